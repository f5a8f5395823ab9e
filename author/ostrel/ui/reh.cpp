// Remote height: the program name, the reference, base and remote-point
// dialogs and the box that tells a result is stored.
#include <cstdint>

#include "appl/reh/reh_dref.h"
#include "appl/reh/reh_drem.h"
#include "appl/reh/reh_msgtab.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_APPL_NAME = 86;

using form::FieldS;
using form::SoftkeyS;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
constexpr std::int32_t ANGLE = WidgetC::WDG_ANGLE;
constexpr std::int32_t PT = WidgetC::WDG_POINTNO;

// clang-format off
// The point ids keep the focus after ENTER (the next id is typed there, DOWN
// reaches the height below). A key shows six characters: RL measures the reference without reflector
// and REF starts a new reference ("NO REFL" and "NEW REF" are wider).
constexpr FieldS REF1_FIELDS[] = {
    {PT, 5201, u"Ref. point", true, true}, {DIST, 5202, u"Refl. height", true}, {ANGLE, 5205, u"Hz"},
    {ANGLE, 5206, u"V"}, {DIST, 5204, u"Slope dist."}, {DIST, 5203, u"Hor. dist."},
};
constexpr SoftkeyS REF1_SOFTKEYS[] = {
    {RehRefPtDlg1C::SK_ALL, u"ALL"}, {RehRefPtDlg1C::SK_REC, u"REC"}, {RehRefPtDlg1C::SK_DIST, u"DIST"},
    {RehRefPtDlg1C::SK_NO_REFLECTOR, u"RL"}, {RehRefPtDlg1C::SK_EDM, u"EDM"}};

constexpr FieldS REF2_FIELDS[] = {
    {PT, 5221, u"Ref. point", true, true}, {ANGLE, 5224, u"Hz"}, {ANGLE, 5225, u"V"}, {DIST, 5223, u"Slope dist."},
    {DIST, 5222, u"Hor. dist."}, {COORD, 5227, u"East"}, {COORD, 5228, u"North"}, {COORD, 5226, u"Height"},
};
constexpr SoftkeyS REF2_SOFTKEYS[] = {
    {RehRefPtDlg2C::SK_ALL, u"ALL"}, {RehRefPtDlg2C::SK_REC, u"REC"}, {RehRefPtDlg2C::SK_DIST, u"DIST"},
    {RehRefPtDlg2C::SK_REFLECTOR, u"REFL"}, {RehRefPtDlg2C::SK_EDM, u"EDM"}};

constexpr FieldS BASE_FIELDS[] = {
    {PT, 5241, u"Ref. point"}, {DIST, 5244, u"Ref. above"}, {ANGLE, 5246, u"Hz"}, {ANGLE, 5242, u"V"},
    {DIST, 5245, u"Slope dist."}, {DIST, 5243, u"Hor. dist."}, {COORD, 5248, u"East"}, {COORD, 5249, u"North"},
    {COORD, 5247, u"Height"},
};
constexpr SoftkeyS BASE_SOFTKEYS[] = {{RehBasePtDlgC::SK_BASE, u"BASE"}, {RehBasePtDlgC::SK_BACK, u"BACK"}};

constexpr FieldS REMOTE_FIELDS[] = {
    {PT, 5272, u"Remote point", true, true}, {DIST, 5274, u"Height"}, {PT, 5271, u"Ref. point"}, {ANGLE, 5277, u"Hz"},
    {ANGLE, 5278, u"V"}, {DIST, 5276, u"Slope dist."}, {DIST, 5273, u"Hor. dist."}, {COORD, 5279, u"East"},
    {COORD, 5280, u"North"}, {COORD, 5275, u"Pt height"},
};
constexpr SoftkeyS REMOTE_SOFTKEYS[] = {{RehRemPtDlgC::SK_REC, u"REC"}, {RehRemPtDlgC::SK_NEW_REF, u"REF"}};

// The pages that measure and record carry the offset mark.
constexpr form::FormS FORMS[] = {
    {5200, u"REMOTE HEIGHT: REFERENCE", REF1_FIELDS, 5210, REF1_SOFTKEYS, true, false, false, true},
    {5220, u"REMOTE HGT: REF. NO REFL.", REF2_FIELDS, 5230, REF2_SOFTKEYS, true, false, false, true},
    {5240, u"REMOTE HEIGHT: BASE POINT", BASE_FIELDS, 5260, BASE_SOFTKEYS, true},
    {5270, u"REMOTE HEIGHT", REMOTE_FIELDS, 5290, REMOTE_SOFTKEYS, true, false, false, true},
};
// clang-format on

} // namespace

bool addReh(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_APPL_NAME, u"Remote height");
    for (const form::FormS& dialog : FORMS) {
        bOk = bOk && form::addForm(io_layout, dialog);
    }
    for (const combox::BoxS& row : rehbox::boxes()) {
        bOk = bOk && lay::messageBox(io_layout, row, u"Remote height stored", 0);
    }
    return bOk;
}

} // namespace ostrel::ui
