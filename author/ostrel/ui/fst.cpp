// Free station: its boxes, laid out from their rows of the free-station box
// table, and the tolerance dialog: the station and its four standard
// deviations, one a line with its label, the number of targets, and the two
// softkeys back to the start and on to the results.
#include <cstddef>
#include <cstdint>

#include "appl/fst/fst_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The labels of the common set's softkeys.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

constexpr std::int32_t DLG_TOLERANCE = 3520;
constexpr std::int32_t ADG_SOFTKEYS = 3528;
constexpr std::int16_t SK_BACK = 3529;
constexpr std::int16_t SK_RESULTS = 3530;
constexpr std::int32_t STRING_FIELD_OF_WIDTH_8 = 2013;
constexpr std::int16_t NOT_FOCUSED = 0;

// The labels are the texts of their fields' adget ids.
struct RowS {
    std::int32_t m_type;
    std::int32_t m_adgetId;
    const char16_t* m_pLabel;
};

// clang-format off
constexpr RowS TOLERANCE_ROWS[] = {
    {WidgetC::WDG_POINTNO,           3521, u"Station"},
    {WidgetC::WDG_DISTANCE,          3522, u"Std. dev. E"},
    {WidgetC::WDG_DISTANCE,          3523, u"Std. dev. N"},
    {WidgetC::WDG_DISTANCE,          3524, u"Std. dev. H"},
    {WidgetC::WDG_ANGLE_DIFFERENCE,  3525, u"Std. dev. Hz"},
    {STRING_FIELD_OF_WIDTH_8,        3526, u"Targets"},
    {STRING_FIELD_OF_WIDTH_8,        3527, u"Rejected"},
};

struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_pMessage;
    std::int32_t m_label1;
    std::int32_t m_label2;
};

constexpr BoxTextS BOX_TEXTS[] = {
    {3890, u"Leave without storing?", TXT_YES, TXT_NO},
    {3885, u"Invalid station id",     0,       0},
    {3650, u"Several points found",   0,       0},
    {3910, u"Five targets in use",    TXT_OK,  0},
    {3900, u"Target incomplete",      TXT_OK,  0},
    {3980, u"Too few targets",        TXT_OK,  0},
    {3990, u"No station. Quit?",      TXT_YES, TXT_NO},
    {3920, u"No station height",      TXT_OK,  0},
};
using form::FieldS;
using form::SoftkeyS;
constexpr std::int32_t ANGLE = WidgetC::WDG_ANGLE;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
constexpr std::int32_t PTNO = WidgetC::WDG_POINTNO;

constexpr FieldS SETUP_FIELDS[] = {
    {form::STRING, 3731, u"Job"},
    {PTNO,         3732, u"Station",       true},
    {DIST,         3733, u"Inst. height",  true},
};
constexpr SoftkeyS SETUP_SOFTKEYS[] = {{3735, u"BACK"}, {3736, u"QUIT"}, {3737, u"OK"}};

constexpr FieldS TARGET_FIELDS[] = {
    {PTNO,  3601, u"Target",       true},
    {DIST,  3602, u"Refl. height", true},
    {COORD, 3603, u"East",         true},
    {COORD, 3604, u"North",        true},
    {DIST,  3605, u"Height",       true},
};
constexpr SoftkeyS TARGET_SOFTKEYS[] = {
    {3607, u"LIST"}, {3608, u"FIND"}, {3609, u"ENH"}, {3610, u"MEAS"}, {3611, u"OK"}, {3612, u"BACK"}};

constexpr FieldS VIEW_FIELDS[] = {
    {PTNO,                3541, u"Point"},
    {form::STRING,        3542, u"Text"},
    {COORD,               3543, u"East"},
    {COORD,               3544, u"North"},
    {DIST,                3545, u"Height"},
    {WidgetC::WDG_DATE,   3546, u"Date"},
    {WidgetC::WDG_TIME,   3547, u"Time"},
};
constexpr SoftkeyS VIEW_SOFTKEYS[] = {{3549, u"OK"}};

constexpr FieldS MEASURE_FIELDS[] = {
    {DIST,  3701, u"Refl. height", true},
    {ANGLE, 3702, u"Hz"},
    {ANGLE, 3705, u"V"},
    {DIST,  3709, u"Slope dist."},
    {DIST,  3711, u"Hor. dist."},
    {DIST,  3714, u"Height diff."},
};

constexpr form::FormS FORMS[] = {
    {3730, u"FREE STATION", SETUP_FIELDS, 3734, SETUP_SOFTKEYS},
    {3600, u"TARGET", TARGET_FIELDS, 3606, TARGET_SOFTKEYS},
    {3540, u"TARGET POINT", VIEW_FIELDS, 3548, VIEW_SOFTKEYS},
    {3760, u"MEASURE TARGET", MEASURE_FIELDS, 3766, {}},
};
// clang-format on

bool addToleranceDialog(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(SK_BACK, u"BACK") && io_layout.AddText(SK_RESULTS, u"RESULT") &&
               io_layout.AddDialog(DLG_TOLERANCE, DLG_TOLERANCE) && io_layout.AddPage();
    std::int16_t y = 0;
    for (const RowS& row : TOLERANCE_ROWS) {
        bOk = bOk && io_layout.AddText(row.m_adgetId, row.m_pLabel) && lay::text(io_layout, row.m_adgetId, 0, y) &&
              io_layout.AddWidget(row.m_type, row.m_adgetId, 0, 0, lay::FIELD_X, y, NOT_FOCUSED, NOT_FOCUSED);
        y = static_cast<std::int16_t>(y + lay::LINE_HEIGHT);
    }
    return bOk && lay::softkeys(io_layout, ADG_SOFTKEYS, SK_BACK, SK_BACK, SK_RESULTS, SK_RESULTS);
}

} // namespace

bool addFst(CLayout& io_layout)
{
    bool bOk = addToleranceDialog(io_layout);
    for (const form::FormS& dialog : FORMS) {
        bOk = bOk && form::addForm(io_layout, dialog);
    }
    for (const combox::BoxS& row : fstbox::boxes()) {
        for (const BoxTextS& box : BOX_TEXTS) {
            if (box.m_dialogId == row.m_dialogId) {
                bOk = bOk && lay::messageBox(io_layout, row, box.m_pMessage, box.m_label1, box.m_label2);
            }
        }
    }
    return bOk;
}

} // namespace ostrel::ui
