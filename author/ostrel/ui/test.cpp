// Dialogs that only tests and scripts use: the page of a test program, over
// which the boxes are shown.
#include <iterator>

#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t DLG_TEST_PROGRAM = 390;
constexpr std::int32_t TXT_TEST_PROGRAM = 300;

// A measuring page on the common measure dialog: reflector height and Hz to
// type, then V, the distance's V, slope and horizontal distance and height
// difference.
constexpr std::int32_t DLG_TEST_MEASURE = 301;
constexpr std::int32_t TXT_FIRST_MEASURE_LABEL = 380;

bool addTestMeasure(CLayout& io_layout)
{
    struct FieldS {
        std::int32_t m_type;
        std::int32_t m_adget;
        const char16_t* m_pLabel;
        std::int16_t m_focus;
    };
    static constexpr FieldS FIELDS[] = {
        {WidgetC::WDG_DISTANCE, 80, u"Refl. ht", 1}, {WidgetC::WDG_ANGLE, 81, u"Hz", 2},
        {WidgetC::WDG_ANGLE, 82, u"V", 0},           {WidgetC::WDG_ANGLE, 83, u"V dist", 0},
        {WidgetC::WDG_DISTANCE, 84, u"Slope", 0},    {WidgetC::WDG_DISTANCE, 85, u"Horiz.", 0},
        {WidgetC::WDG_DISTANCE, 86, u"dH", 0},
    };
    // The page has no softkey bar: its seven rows fit down to the bottom.
    bool bOk = io_layout.AddDialog(DLG_TEST_MEASURE, DLG_TEST_MEASURE) && io_layout.AddPage();
    std::int16_t y = 0;
    for (std::size_t i = 0; i < std::size(FIELDS) && bOk; ++i) {
        const auto textId = static_cast<std::int32_t>(TXT_FIRST_MEASURE_LABEL + i);
        const lay::ValuePlaceS place = lay::placeValue(FIELDS[i].m_pLabel, FIELDS[i].m_type, y);
        bOk = io_layout.AddText(textId, FIELDS[i].m_pLabel) && lay::text(io_layout, textId, 0, y) &&
              io_layout.AddWidget(FIELDS[i].m_type, FIELDS[i].m_adget, 0, 0, place.m_x, place.m_y,
                                  FIELDS[i].m_focus, FIELDS[i].m_focus);
        y = static_cast<std::int16_t>(y + lay::LINE_HEIGHT * place.m_lines);
    }
    return bOk;
}

} // namespace

bool addTest(CLayout& io_layout)
{
    return io_layout.AddText(TXT_TEST_PROGRAM, u"Test program") &&
           io_layout.AddDialog(DLG_TEST_PROGRAM, DLG_TEST_PROGRAM) && io_layout.AddPage() &&
           lay::text(io_layout, TXT_TEST_PROGRAM, 0, lay::lineY(0)) && addTestMeasure(io_layout);
}

} // namespace ostrel::ui
