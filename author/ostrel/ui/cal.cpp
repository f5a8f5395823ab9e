// The calibration: its menu, the view of the stored values, the pointing in
// both faces, the result and the end display, and its boxes. The
// instruction texts of each calibration follow one another from 8000, so
// titles and labels take ids of their own from 8130 on.
#include <cstdint>

#include "appl/cal/cal_dlg.h"
#include "appl/cal/cal_msgtab.h"
#include "appl/cal/cal_res.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// An instruction line as wide as the display: 25 characters.
constexpr std::int32_t INSTRUCTION = 2030;

// clang-format off
// Face I, change face, face II, result (three lines each a calibration),
// end display (two lines each).
constexpr const char16_t* INSTRUCTIONS[] = {
    u"Aim at a target near",      u"level in face I with the", u"compensator off; then OK.",
    u"Aim at a target near",      u"level in face I with the", u"compensator on; then OK.",
    u"Aim at a steep target",     u"(30 to 70 gon off level)", u"in face I; then OK.",
    u"Turn the telescope over",   u"and aim at the same",      u"target in face II.",
    u"Turn the telescope over",   u"and aim at the same",      u"target in face II.",
    u"Turn the telescope over",   u"and aim at the same",      u"steep target in face II.",
    u"Aim at the same target",    u"in face II; then OK.",     u"dHz and dV should be 0.",
    u"Aim at the same target",    u"in face II; then OK.",     u"dHz and dV should be 0.",
    u"Aim at the same steep",     u"target in face II; then",  u"OK. dV should be 0.",
    u"Calibration 1 is done.",    u"OK stores the new value;", u"ESC ends without it.",
    u"Calibration 2 is done.",    u"OK stores the new value;", u"ESC ends without it.",
    u"Calibration 3 is done.",    u"OK stores the new value;", u"ESC ends without it.",
    u"Calibration 1 complete:",   u"its new value is stored.",
    u"Calibration 2 complete:",   u"its new value is stored.",
    u"Calibration 3 complete:",   u"its new value is stored.",
};
// clang-format on
constexpr std::int32_t TXT_FIRST_INSTRUCTION = 8000;

enum : std::int32_t {
    TXT_MAIN = 8130,
    TXT_VIEW,
    TXT_FACE_1,
    TXT_CHANGE_FACE,
    TXT_FACE_2,
    TXT_RESULT,
    TXT_DONE,
    TXT_CHOOSE,
    TXT_VALUE_0,
    TXT_VALUE_1,
    TXT_VALUE_2,
    TXT_SK_MODE_0,
    TXT_SK_MODE_1,
    TXT_SK_MODE_2,
    TXT_SK_VIEW,
    TXT_SK_BACK,
    TXT_SK_ACCEPT,
    TXT_OK,
    TXT_YES,
    TXT_NO,
    TXT_END,
};

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr TextS TEXTS[] = {
    {TXT_MAIN, u"Calibration"},       {TXT_VIEW, u"Calibration values"},
    {TXT_FACE_1, u"Face I"},          {TXT_CHANGE_FACE, u"Change face"},
    {TXT_FACE_2, u"Face II"},         {TXT_RESULT, u"Calibration result"},
    {TXT_DONE, u"Calibration done"},  {TXT_CHOOSE, u"Choose a calibration"},
    {TXT_SK_MODE_0, u"CAL 1"},
    {TXT_SK_MODE_1, u"CAL 2"},        {TXT_SK_MODE_2, u"CAL 3"},
    {TXT_SK_VIEW, u"VIEW"},           {TXT_SK_BACK, u"BACK"},
    {TXT_SK_ACCEPT, u"OK"},       {TXT_OK, u"OK"},
    {TXT_YES, u"YES"},                {TXT_NO, u"NO"},
    {TXT_END, u"End the calibration?"},
    // Field labels under the ids of their fields.
    {8044, u"Hz"}, {8045, u"V"}, {8084, u"Hz"}, {8085, u"V"}, {8086, u"dHz"}, {8087, u"dV"},
    {8104, u"Stored"}, {8105, u"New"},
};

constexpr lay::BoxTextS BOX_TEXTS[] = {
    {8160, u"V out of range"},
    {8165, u"Hz not turned over"},
    {8170, u"Calibration refused"},
    {8175, u"No new value"},
    {8180, u"End the calibration?"},
};

// A field at FIELD_X on line i_line beside the label i_labelId.
bool field(CLayout& io_layout, std::int32_t i_type, std::int32_t i_id, std::int32_t i_labelId, int i_line)
{
    const std::int16_t y = lay::lineY(i_line);
    return lay::text(io_layout, i_labelId, 0, y) &&
           io_layout.AddWidget(i_type, i_id, 0, 0, lay::FIELD_X, y, 0, 0);
}

// A dialog with its title and its instruction fields from line 0.
bool dialog(CLayout& io_layout, std::int32_t i_dialogId, std::int32_t i_titleId, std::int32_t i_firstField,
            int i_nofFields)
{
    bool bOk = io_layout.AddDialog(i_dialogId, i_dialogId) && io_layout.AddPage() &&
               lay::text(io_layout, i_titleId, 0, 0);
    for (int i = 0; i < i_nofFields; ++i) {
        bOk = bOk && io_layout.AddWidget(INSTRUCTION, i_firstField + i, 0, 0, 0, lay::lineY(i), 0, 0);
    }
    return bOk;
}

bool softkey(CLayout& io_layout, std::int32_t i_softkeysId, std::int32_t i_softkey, std::int32_t i_label)
{
    return io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, 0, 0) &&
           io_layout.addSoftkey(0, i_softkey, i_label);
}

bool addMain(CLayout& io_layout)
{
    bool bOk = dialog(io_layout, 8000, TXT_MAIN, 0, 0) && lay::text(io_layout, TXT_CHOOSE, 0, lay::lineY(0)) &&
               io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 8001, 0, 0, 0, 0, 0, 0);
    constexpr std::int32_t LABELS[] = {TXT_SK_MODE_0, TXT_SK_MODE_1, TXT_SK_MODE_2, TXT_SK_VIEW};
    for (std::int16_t i = 0; i < 4; ++i) {
        bOk = bOk && io_layout.addSoftkey(i, CalMainDlgC::SK_MODE_0 + i, LABELS[i]);
    }
    return bOk;
}

// Each stored value named after the error it corrects: 8021 shows 934,
// 8022 shows 946 and 8023 shows 935.
bool addView(CLayout& io_layout)
{
    constexpr std::int32_t DIFF = WidgetC::WDG_ANGLE_DIFFERENCE;
    constexpr lay::FormRowS ROWS[] = {{DIFF, 8021, TXT_VALUE_0, u"Hz collim.", 0},
                                      {DIFF, 8022, TXT_VALUE_1, u"V index", 0},
                                      {DIFF, 8023, TXT_VALUE_2, u"Tilt axis", 0}};
    return dialog(io_layout, 8020, TXT_VIEW, 0, 0) && lay::formRows(io_layout, ROWS, lay::FIRST_LINE_Y, true) &&
           softkey(io_layout, 8024, CalViewDlgC::SK_BACK, TXT_SK_BACK);
}

bool addFace1(CLayout& io_layout)
{
    return dialog(io_layout, 8040, TXT_FACE_1, 8041, 3) && field(io_layout, WidgetC::WDG_ANGLE, 8044, 8044, 3) &&
           field(io_layout, WidgetC::WDG_ANGLE, 8045, 8045, 4) && softkey(io_layout, 8046, 8047, TXT_SK_ACCEPT);
}

bool addFace2(CLayout& io_layout)
{
    // The instruction and the angles fill the page above the bar; the
    // differences to face I follow on a second page (PAGE).
    return dialog(io_layout, 8060, TXT_CHANGE_FACE, 8061, 3) && dialog(io_layout, 8080, TXT_FACE_2, 8081, 3) &&
           field(io_layout, WidgetC::WDG_ANGLE, 8084, 8084, 3) && field(io_layout, WidgetC::WDG_ANGLE, 8085, 8085, 4) &&
           softkey(io_layout, 8088, 8089, TXT_SK_ACCEPT) && io_layout.AddPage() &&
           lay::text(io_layout, TXT_FACE_2, 0, 0) && field(io_layout, WidgetC::WDG_ANGLE_DIFFERENCE, 8086, 8086, 0) &&
           field(io_layout, WidgetC::WDG_ANGLE_DIFFERENCE, 8087, 8087, 1) &&
           softkey(io_layout, 8088, 8089, TXT_SK_ACCEPT);
}

bool addResult(CLayout& io_layout)
{
    return dialog(io_layout, 8100, TXT_RESULT, 8101, 3) &&
           field(io_layout, WidgetC::WDG_ANGLE_DIFFERENCE, 8104, 8104, 3) &&
           field(io_layout, WidgetC::WDG_ANGLE_DIFFERENCE, 8105, 8105, 4) &&
           softkey(io_layout, 8106, CalResDlgC::SK_ACCEPT, TXT_SK_ACCEPT) && dialog(io_layout, 8120, TXT_DONE, 8121, 2);
}

} // namespace

bool addCal(CLayout& io_layout)
{
    bool bOk = true;
    std::int32_t id = TXT_FIRST_INSTRUCTION;
    for (const char16_t* pText : INSTRUCTIONS) {
        bOk = bOk && io_layout.AddText(id++, pText);
    }
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    bOk = bOk && addMain(io_layout) && addView(io_layout) && addFace1(io_layout) && addFace2(io_layout) &&
          addResult(io_layout);
    bOk = bOk && lay::messageBoxes(io_layout, calbox::boxes(), BOX_TEXTS, {TXT_YES, TXT_NO, TXT_OK});
    return bOk;
}

} // namespace ostrel::ui
