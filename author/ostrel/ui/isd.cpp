// The instrument-settings dialogs that the measuring pages open: a title
// over the bar of their softkeys.
#include <cstdint>

#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

struct IsdS {
    std::int32_t m_dialogId;
    const char16_t* m_pTitle;
    std::int32_t m_softkeysId;
    std::int32_t m_firstSoftkey;
    std::int32_t m_lastSoftkey;
};

// clang-format off
constexpr IsdS DIALOGS[] = {
    {2000, u"Compensator", 2004, 2005, 2008},
    {2020, u"V angle", 2024, 2025, 2028},
    {2040, u"Hz direction", 2043, 2044, 2046},
    {2050, u"Sector beep", 2053, 2054, 2056},
    {2060, u"Reflector height", 2062, 2063, 2064},
    {2070, u"Instrument height", 2072, 2073, 2074},
};
// clang-format on

constexpr std::int32_t TXT_SOFTKEY_LABELS = 2090;
constexpr std::int32_t TXT_SET = TXT_SOFTKEY_LABELS + 4;

// The choices: the mark field of each, and its name beside it.
struct ChoiceS {
    std::int32_t m_fieldId;
    const char16_t* m_pLabel;
};

constexpr ChoiceS CHOICES[] = {
    {2001, u"Single axis"}, {2002, u"Dual axis"}, {2003, u"Off"},
    {2021, u"Zenith angle"}, {2022, u"Elevation"}, {2023, u"Slope %"},
    {2041, u"Clockwise"}, {2042, u"Counter-clockwise"},
    {2051, u"On"}, {2052, u"Off"},
    // The heights are distance fields.
    {2061, u"Refl. height"}, {2071, u"Instr. height"},
};

// A mark of three characters: YES or NO.
constexpr std::int32_t MARK = 2008;
constexpr std::int16_t LABEL_X = 36;

bool addFields(CLayout& io_layout, std::int32_t i_dialogId)
{
    bool bOk = true;
    int line = 0;
    for (const ChoiceS& choice : CHOICES) {
        if (choice.m_fieldId / 10 * 10 != i_dialogId) {
            continue;
        }
        const std::int16_t y = lay::lineY(line);
        const bool bHeight = choice.m_fieldId % 10 == 1 && (i_dialogId == 2060 || i_dialogId == 2070);
        bOk = bOk && io_layout.AddText(choice.m_fieldId, choice.m_pLabel);
        if (bHeight) {
            const lay::ValuePlaceS place = lay::placeValue(choice.m_pLabel, WidgetC::WDG_DISTANCE, y);
            bOk = bOk && lay::text(io_layout, choice.m_fieldId, 0, y) &&
                  io_layout.AddWidget(WidgetC::WDG_DISTANCE, choice.m_fieldId, 0, 0, place.m_x, place.m_y, 1, 1);
            line += place.m_lines;
        } else {
            ++line;
            bOk = bOk && io_layout.AddWidget(MARK, choice.m_fieldId, 0, 0, 0, y, 0, 0) &&
                  lay::text(io_layout, choice.m_fieldId, LABEL_X, y);
        }
    }
    return bOk;
}

} // namespace

bool addIsd(CLayout& io_layout)
{
    // The marks 44 and 45 are the shared set's.
    bool bOk =
               io_layout.AddText(TXT_SOFTKEY_LABELS, u"1") && io_layout.AddText(TXT_SOFTKEY_LABELS + 1, u"2") &&
               io_layout.AddText(TXT_SOFTKEY_LABELS + 2, u"3") && io_layout.AddText(TXT_SOFTKEY_LABELS + 3, u"EXIT") &&
               io_layout.AddText(TXT_SET, u"SET");
    for (const IsdS& dialog : DIALOGS) {
        bOk = bOk && io_layout.AddText(dialog.m_dialogId, dialog.m_pTitle) &&
              io_layout.AddDialog(dialog.m_dialogId, dialog.m_dialogId) && io_layout.AddPage() &&
              lay::text(io_layout, dialog.m_dialogId, 0, 0) && addFields(io_layout, dialog.m_dialogId) &&
              io_layout.AddWidget(WidgetC::WDG_SOFTKEY, dialog.m_softkeysId, 0, 0, 0, 0, 0, 0);
        const std::int32_t count = dialog.m_lastSoftkey - dialog.m_firstSoftkey + 1;
        for (std::int32_t i = 0; i < count && bOk; ++i) {
            // The height dialogs' first softkey sets the typed height; the
            // others' choose an entry by its number.
            const bool bHeight = dialog.m_dialogId == 2060 || dialog.m_dialogId == 2070;
            const std::int32_t label = i == count - 1 ? TXT_SOFTKEY_LABELS + 3
                                       : bHeight      ? TXT_SET
                                                      : TXT_SOFTKEY_LABELS + i;
            bOk = io_layout.addSoftkey(static_cast<std::int16_t>(i), dialog.m_firstSoftkey + i, label);
        }
    }
    return bOk;
}

} // namespace ostrel::ui
