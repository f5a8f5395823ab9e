// The Topcon set-out: the box shown when the units of the records do not
// take, and the set-out dialog with the point, the angles and the distance
// to the target.
#include <iterator>

#include "ioa/topcon/tpcnmsg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// This number is both the dialog's id and the id of its first message line, so changing it moves
// both.
constexpr std::int32_t DLG_UNITS_BOX = 8540;
constexpr std::int32_t ADG_UNITS_SOFTKEYS = 8541;
constexpr std::int16_t SK_UNITS_OK = TpcnMsg8540C::SK_OK;
constexpr std::int32_t TXT_UNITS_LINE2 = 8543;
constexpr std::int32_t TXT_UNITS_OK = 8544;

// Dialog and title share 8520. The field ids 8521 to 8526 and the label texts from 8530 must stay
// clear of each other.
constexpr std::int32_t DLG_SETOUT = 8520;
constexpr std::int32_t TXT_SETOUT_TITLE = 8520;
constexpr std::int32_t TXT_FIRST_SETOUT_LABEL = 8530;

// The && chain stops at the first step that fails and returns false; what was added before then is
// not taken back.
bool addUnitsBox(CLayout& io_layout)
{
    return io_layout.AddText(DLG_UNITS_BOX, u"Units cannot be set") &&
           io_layout.AddText(TXT_UNITS_LINE2, u"Set-out not started") &&
           io_layout.AddText(TXT_UNITS_OK, u"OK") && io_layout.AddDialog(DLG_UNITS_BOX, DLG_UNITS_BOX) &&
           io_layout.AddPage() && lay::text(io_layout, DLG_UNITS_BOX, 0, lay::lineY(0)) &&
           lay::text(io_layout, TXT_UNITS_LINE2, 0, lay::lineY(1)) &&
           lay::softkeys(io_layout, ADG_UNITS_SOFTKEYS, SK_UNITS_OK, TXT_UNITS_OK, 2, 0);
}

bool addSetoutDialog(CLayout& io_layout)
{
    // m_focus is the place in the focus order, passed twice to AddWidget; 0 marks a field that
    // only shows.
    struct FieldS {
        std::int32_t m_type;
        std::int32_t m_adget;
        const char16_t* m_pLabel;
        std::int16_t m_focus;
    };
    static constexpr FieldS FIELDS[] = {
        {WidgetC::WDG_POINTNO, 8521, u"Point", 1},   {WidgetC::WDG_ANGLE, 8522, u"Hz", 0},
        {WidgetC::WDG_ANGLE, 8523, u"V", 0},          {WidgetC::WDG_DISTANCE, 8524, u"dHD", 0},
        {WidgetC::WDG_DISTANCE, 8525, u"HD", 0},      {WidgetC::WDG_DISTANCE, 8526, u"Refl. ht", 2},
    };
    bool bOk = io_layout.AddText(TXT_SETOUT_TITLE, u"Topcon set-out") &&
               io_layout.AddDialog(DLG_SETOUT, DLG_SETOUT) && io_layout.AddPage() &&
               lay::text(io_layout, TXT_SETOUT_TITLE, 0, 0);
    // Six rows under the title fill the display, which has no bar.
    std::int16_t y = lay::FIRST_LINE_Y;
    for (std::size_t i = 0; i < std::size(FIELDS) && bOk; ++i) {
        // Label ids follow the row order: row 0 gets 8530, row 5 gets 8535. An eleventh row would
        // reach 8540, the text id of the units box.
        const auto textId = static_cast<std::int32_t>(TXT_FIRST_SETOUT_LABEL + i);
        const lay::ValuePlaceS place = lay::placeValue(FIELDS[i].m_pLabel, FIELDS[i].m_type, y);
        bOk = io_layout.AddText(textId, FIELDS[i].m_pLabel) && lay::text(io_layout, textId, 0, y) &&
              io_layout.AddWidget(FIELDS[i].m_type, FIELDS[i].m_adget, 0, 0, place.m_x, place.m_y, FIELDS[i].m_focus,
                                  FIELDS[i].m_focus);
        // A value placed on more than one line pushes the later rows down by that many line
        // heights, so a longer label can cost the last row its place.
        y = static_cast<std::int16_t>(y + lay::LINE_HEIGHT * place.m_lines);
    }
    return bOk;
}

} // namespace

bool addTpcn(CLayout& io_layout)
{
    // If the units box fails, the set-out dialog is not added.
    return addUnitsBox(io_layout) && addSetoutDialog(io_layout);
}

} // namespace ostrel::ui
