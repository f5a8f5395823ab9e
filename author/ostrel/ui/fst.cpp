// Free station: its boxes, laid out from their rows of the free-station box
// table, and its dialogs as forms cut to fit (the program reads none of
// their pages), among them the tolerance dialog: the station and its four
// standard deviations, the number of targets, and the two softkeys back to
// the start and on to the results.
#include <cstdint>

#include "appl/fst/fst_dmeasure.h"
#include "appl/fst/fst_dres.h"
#include "appl/fst/fst_dsett.h"
#include "appl/fst/fst_dsetup.h"
#include "appl/fst/fst_dtol.h"
#include "appl/fst/fst_dview.h"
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

// clang-format off
constexpr lay::BoxTextS BOX_TEXTS[] = {
    {3890, u"Leave without storing?"},
    {3885, u"Invalid station id"},
    {3650, u"Several points found"},
    {3910, u"Five targets in use"},
    {3900, u"Target incomplete"},
    {3980, u"Too few targets"},
    {3990, u"No station. Quit?"},
    {3920, u"No station height"},
    // The limit the box shows under the target is in radians, whatever
    // the angle unit.
    {3940, u"Hz faces, limit rad"},
    {3950, u"V faces differ"},
    {3960, u"Distances differ"},
    {3970, u"Refl. heights differ"},
};

// The face boxes: the target, the limit and the second text under the
// message.
bool addFaceBoxFields(CLayout& io_layout, std::uint16_t i_dialogId)
{
    if (i_dialogId < 3940 || i_dialogId > 3970 || i_dialogId % 10 != 0) {
        return true;
    }
    const std::int32_t first = i_dialogId + 1;
    return io_layout.AddWidget(WidgetC::WDG_POINTNO, first, 0, 0, 0, lay::lineY(1), 0, 0) &&
           io_layout.AddWidget(WidgetC::WDG_STRING, first + 1, 0, 0, 0, lay::lineY(2), 0, 0) &&
           io_layout.AddWidget(WidgetC::WDG_STRING, first + 2, 0, 0, 0, lay::lineY(3), 0, 0);
}
using form::FieldS;
using form::SoftkeyS;
constexpr std::int32_t ANGLE = WidgetC::WDG_ANGLE;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
constexpr std::int32_t PTNO = WidgetC::WDG_POINTNO;
constexpr std::int32_t STRING_8 = 2013;

constexpr FieldS SETUP_FIELDS[] = {
    {form::STRING, 3731, u"Job"},
    {PTNO,         3732, u"Station",       true},
    {DIST,         3733, u"Inst. height",  true},
};
constexpr SoftkeyS SETUP_SOFTKEYS[] = {{FstSetupDlgC::SK_BACK, u"BACK"}, {FstSetupDlgC::SK_QUIT, u"QUIT"},
                                       {FstSetupDlgC::SK_CONTINUE, u"OK"}};

constexpr FieldS TARGET_FIELDS[] = {
    {PTNO,  3601, u"Target",       true},
    {DIST,  3602, u"Refl. height", true},
    {COORD, 3603, u"East",         true},
    {COORD, 3604, u"North",        true},
    {DIST,  3605, u"Height",       true},
};
constexpr SoftkeyS TARGET_SOFTKEYS[] = {
    {FstTargetDlgC::SK_LIST_ALL, u"LIST"}, {FstTargetDlgC::SK_SEARCH, u"FIND"},
    {FstTargetDlgC::SK_ENTER_COORDINATES, u"ENH"}, {FstTargetDlgC::SK_MEASURE, u"MEAS"}, {FstTargetDlgC::SK_USE, u"OK"},
    {FstTargetDlgC::SK_BACK, u"BACK"}};

constexpr FieldS VIEW_FIELDS[] = {
    {PTNO,                3541, u"Point"},
    {form::STRING,        3542, u"Text"},
    {COORD,               3543, u"East"},
    {COORD,               3544, u"North"},
    {DIST,                3545, u"Height"},
    {WidgetC::WDG_DATE,   3546, u"Date"},
    {WidgetC::WDG_TIME,   3547, u"Time"},
};
constexpr SoftkeyS VIEW_SOFTKEYS[] = {{FstCoordViewDlgC::SK_CLOSE, u"OK"}};

// The distances are the kept ones: ALL records and clears the measured
// values, and the last target's SD, HD and dH stay to be read. The target
// count and faces ("3/I II") are short enough to stand beside their label.
constexpr FieldS MEASURE_FIELDS[] = {
    {PTNO,         3761, u"Target"},
    {STRING_8,     3762, u"Target/face"},
    {DIST,         3701, u"Refl. height", true},
    {ANGLE,        3702, u"Hz"},
    {ANGLE,        3705, u"V"},
    {DIST,         3710, u"Slope dist."},
    {DIST,         3712, u"Hor. dist."},
    {DIST,         3715, u"Height diff."},
};
constexpr SoftkeyS MEASURE_SOFTKEYS[] = {{FstMeasureDlgC::SK_ALL, u"ALL"},  {FstMeasureDlgC::SK_REC, u"REC"},
                                         {FstMeasureDlgC::SK_COMPUTE, u"COMP"}, {FstMeasureDlgC::SK_NEXT, u"NEXT"},
                                         {FstMeasureDlgC::SK_DIST, u"DIST"}, {FstMeasureDlgC::SK_VIEW, u"VIEW"},
                                         {FstMeasureDlgC::SK_EDM, u"EDM"}};

// The results, deviation, residuals and tolerance dialogs each show a
// number the program always sets to 0 (3807, 3627, 3848, 3527): no target
// is ever left out of the computation, so the row says the field is not in
// use rather than promising a count of rejected targets; the value ("0")
// stands beside it, so the pages break where they did.
constexpr const char16_t* NOT_IN_USE = u"Not in use";
constexpr FieldS RESULTS_FIELDS[] = {
    {PTNO,         3801, u"Station"},
    {COORD,        3802, u"East"},
    {COORD,        3803, u"North"},
    {COORD,        3804, u"Height"},
    {DIST,         3805, u"Inst. height"},
    {form::STRING, 3806, u"Targets"},
    {STRING_8, 3807, NOT_IN_USE},
};
constexpr SoftkeyS RESULTS_SOFTKEYS[] = {{3809, u"RESID"}, {3810, u"BACK"}, {3811, u"STDEV"}, {3812, u"STORE"}};

constexpr FieldS DEVIATION_FIELDS[] = {
    {PTNO,                        3621, u"Station"},
    {DIST,                        3622, u"Std. dev. E"},
    {DIST,                        3623, u"Std. dev. N"},
    {DIST,                        3624, u"Std. dev. H"},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 3625, u"Std. dev. Hz"},
    {form::STRING,                3626, u"Targets"},
    {STRING_8,                    3627, NOT_IN_USE},
};
constexpr SoftkeyS DEVIATION_SOFTKEYS[] = {{3629, u"BACK"}, {3630, u"RESID"}, {3631, u"STORE"}};

// The targets by their ids, whole.
constexpr std::int32_t TARGET_LIST = 1027;
constexpr FieldS RESIDUALS_FIELDS[] = {
    {TARGET_LIST,                 3841, u"Target", true},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 3842, u"Res. Hz"},
    {DIST,                        3843, u"Res. dist."},
    {DIST,                        3844, u"Res. cross"},
    {DIST,                        3845, u"Res. height"},
    {form::STRING,                3846, u"Target no."},
    {form::STRING,                3847, u"Targets"},
    {STRING_8,                    3848, NOT_IN_USE},
};
constexpr SoftkeyS RESIDUALS_SOFTKEYS[] = {{3850, u"BACK"}, {3851, u"STORE"}};

constexpr SoftkeyS STORE_SOFTKEYS[] = {{FstStoreDlgC::SK_END, u"END"}, {FstStoreDlgC::SK_START_DIALOG, u"START"}};

// Shown when a standard deviation exceeds its limit.
constexpr FieldS TOLERANCE_FIELDS[] = {
    {PTNO,                          3521, u"Station"},
    {DIST,                          3522, u"Std. dev. E"},
    {DIST,                          3523, u"Std. dev. N"},
    {DIST,                          3524, u"Std. dev. H"},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 3525, u"Std. dev. Hz"},
    {STRING_8,                      3526, u"Targets"},
    {STRING_8,                      3527, NOT_IN_USE},
};
constexpr SoftkeyS TOLERANCE_SOFTKEYS[] = {{FstExceedToleranceDlgC::SK_BACK, u"BACK"},
                                           {FstExceedToleranceDlgC::SK_RESULTS, u"RSLT"}};

constexpr FieldS SETTINGS_FIELDS[] = {
    {WidgetC::WDG_SELECTION, 3501, u"Check", true},
    {DIST,                   3502, u"Limit E",  true},
    {DIST,                   3503, u"Limit N",  true},
    {DIST,                   3504, u"Limit H",  true},
    {ANGLE,                  3505, u"Limit Hz", true},
};
constexpr SoftkeyS SETTINGS_SOFTKEYS[] = {{FstSetToleranceDlgC::SK_LEAVE, u"BACK"},
                                          {FstSetToleranceDlgC::SK_SAVE, u"SAVE"}};

constexpr form::FormS FORMS[] = {
    {3730, u"FREE STATION", SETUP_FIELDS, 3734, SETUP_SOFTKEYS, true},
    {3600, u"TARGET", TARGET_FIELDS, 3606, TARGET_SOFTKEYS, true},
    {3540, u"TARGET POINT", VIEW_FIELDS, 3548, VIEW_SOFTKEYS, true},
    {3760, u"MEASURE TARGET", MEASURE_FIELDS, 3766, MEASURE_SOFTKEYS, true},
    {3800, u"FREE STATION RESULT", RESULTS_FIELDS, 3808, RESULTS_SOFTKEYS, true},
    {3620, u"STANDARD DEVIATION", DEVIATION_FIELDS, 3628, DEVIATION_SOFTKEYS, true},
    {3840, u"RESIDUALS", RESIDUALS_FIELDS, 3849, RESIDUALS_SOFTKEYS, true},
    {3880, u"Storing the station...", {}, 3881, STORE_SOFTKEYS},
    {3520, u"TOLERANCE EXCEEDED", TOLERANCE_FIELDS, 3528, TOLERANCE_SOFTKEYS, true},
    {3500, u"TOLERANCES", SETTINGS_FIELDS, 3506, SETTINGS_SOFTKEYS, true},
};
// clang-format on

} // namespace

bool addFst(CLayout& io_layout)
{
    // The program's name, which the start dialog shows as its title.
    bool bOk = io_layout.AddText(85, u"Free station");
    // The label of the compute softkey, which the measure dialog shows only
    // while it can compute, and the texts of the check list.
    bOk = bOk && io_layout.AddText(70, u"On") && io_layout.AddText(71, u"Off");
    for (const form::FormS& dialog : FORMS) {
        bOk = bOk && form::addForm(io_layout, dialog);
    }
    bOk = bOk && lay::messageBoxes(io_layout, fstbox::boxes(), BOX_TEXTS, {TXT_YES, TXT_NO, TXT_OK}, addFaceBoxFields);
    return bOk;
}

} // namespace ostrel::ui
