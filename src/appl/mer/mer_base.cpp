/*
 * Builds the page shared by the four layouts and gives its keys and softkeys their effect. Fields
 * are bound by pointer to the value groups of the base page, so a refresh changes the groups and
 * the fields show them. Softkeys reach runOwnSoftkey() first, and what it does not know is left to
 * the base class. Values changed elsewhere come in through followPoolValue(), while
 * reloadOwnValues() reads the page's own values afresh and records the shown layout as the set
 * one.
 */
#include "appl/mer/mer_base.h"

#include <cmath>

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_appl.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/isd/isd_dlg.h"
#include "appl/mer/mer_appl.h"
#include "appl/mer/mer_hz.h"
#include "appl/mer/mer_pages.h"
#include "appl/mer/mer_stn.h"
#include "appl/sto/sto_appl.h"
#include "appl/tac/tac_appl.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Offsets and not ids, so one table serves the four layouts: the prism type at offset 51 is field
// 351 in the 300 layout and 651 in the 600 layout. The entries must stay in the order of LayoutS.
// 0x3F has six bits set, as many as there are groups bound in the constructor.
constexpr MeasPageDlgC::LayoutS LAYOUT = {
    MerBaseDlgC::FIELD_REFLECTOR_HEIGHT,
    MerBaseDlgC::FIELD_PRISM_TYPE,
    MerBaseDlgC::FIELD_PRISM_CONSTANT,
    MerBaseDlgC::FIELD_PPM,
    MerBaseDlgC::SK_MEASURE_RECORD,
    MerBaseDlgC::SK_MEASURE,
    MerBaseDlgC::SK_RECORD,
    MerBaseDlgC::SK_EDM_MODE,
    MerBaseDlgC::SK_HZ_ZERO,
    // Every group shows its current value.
    0x3F,
    // The current values stay until the angles are read again.
    false,
};

} // namespace

// Each group takes three fields in a row: measured, current, last. Distances use groups 0 to 2,
// coordinates groups 3 to 5; the first coordinate offset is 42, so offset 46 shows
// m_groups[4].m_current and offset 50 ends the block just before the prism type at 51. These
// fields have no command; the instrument height has the page's command, which brings its entry to
// handleUserCmd(). HUGE_VAL stands for no value until reloadOwnValues() runs.
MerBaseDlgC::MerBaseDlgC(IdT i_layoutBase, MeasRecC* i_pAppl)
    : DispatchC(i_layoutBase, APPL_ID, LAYOUT, i_pAppl),
      m_dInstrumentHeight(HUGE_VAL),
      m_distanceAdgs{
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 0)), &m_groups[0].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 1)), &m_groups[0].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 2)), &m_groups[0].m_last, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 3)), &m_groups[1].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 4)), &m_groups[1].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 5)), &m_groups[1].m_last, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 6)), &m_groups[2].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 7)), &m_groups[2].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 8)), &m_groups[2].m_last, nullptr}},
      m_instrumentHeightAdg(fieldId(FIELD_INSTRUMENT_HEIGHT), &m_dInstrumentHeight, &pageCommand()),
      m_coordinateAdgs{
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 0)), &m_groups[3].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 1)), &m_groups[3].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 2)), &m_groups[3].m_last, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 3)), &m_groups[4].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 4)), &m_groups[4].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 5)), &m_groups[4].m_last, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 6)), &m_groups[5].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 7)), &m_groups[5].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 8)), &m_groups[5].m_last, nullptr}}
{
    // A new softkey needs its offset here and, unless the base page handles it, a case in
    // runOwnSoftkey().
    static constexpr IdT SOFTKEYS[] = {
        SK_SET_HZ,      SK_HZ_ZERO,     SK_HZ_ENTRY,    SK_COMPENSATOR,    SK_V_MODE,
        SK_LAYOUT_300,  SK_LAYOUT_400,  SK_LAYOUT_500,  SK_LAYOUT_600,     SK_HZ_DIR,
        SK_SECTOR_BEEP, SK_EDM_SETUP,   SK_EDM_MODE,    SK_REFLECTOR_HEIGHT, SK_INSTRUMENT_HEIGHT,
        SK_STATION,     SK_MEASURE_RECORD, SK_MEASURE,  SK_RECORD,         SK_TAC,
        SK_STAKE_OUT,   SK_HEIGHT_TRANSFER, SK_QUICK_CODE,
    };
    addPageSoftkeys(SOFTKEYS);
    if (getInstrumentClass() == 2) {
        getCodeEntryAdg().setInputOption(InputOptC::OPT_NO_STAR);
    }
    QUARLO_ASSERT(true == isValid());
}

MerBaseDlgC::~MerBaseDlgC()
{
    // The body runs before the field members are destroyed, so the view goes while the fields it
    // shows still exist.
    destroyView();
}

bool MerBaseDlgC::isValid() const
{
    // Called from the constructor, this version runs and not the layout class's, so the widget
    // type is left to the overrides there. Both arrays have nine fields and share the index.
    bool bFields = MeasPageDlgC::isValid() && m_instrumentHeightAdg.isValid();
    for (int i = 0; i < 9; ++i) {
        bFields = bFields && m_distanceAdgs[i].isValid() && m_coordinateAdgs[i].isValid();
    }
    return bFields;
}

MeasRecC* MerBaseDlgC::getMeasRec() const
{
    // The cast holds because the constructor takes nothing but a MeasRecC. The result can be null,
    // as reloadOwnValues() allows for.
    return static_cast<MeasRecC*>(getAppl());
}

void MerBaseDlgC::handleOtherKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The menu key ends here with an answer; the base class does not get to see it.
    if (i_pEvt->getCode() == KeyEvtC::KC_MENU) {
        answerNopUnlessAnswered(io_rpCmd);
        return;
    }
    MeasPageDlgC::handleOtherKey(i_pEvt, io_rpCmd);
}

void MerBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && senderOffset(io_rpCmd) == FIELD_INSTRUMENT_HEIGHT) {
        // The height is stored before the refresh, so that distances and coordinates are not
        // worked out with the old one.
        writeDoubleValue(SYS_INSTRUMENT_HEIGHT, m_dInstrumentHeight);
        refreshDistances(false);
        return;
    }
    MeasPageDlgC::handleUserCmd(io_rpCmd);
}

bool MerBaseDlgC::runOwnSoftkey(IdT i_softkey, CommandC*& io_rpCmd)
{
    // True means the softkey was dealt with here. SK_HZ_ZERO, SK_EDM_MODE, SK_QUICK_CODE and the
    // measure and record keys have no case: false hands them back to the caller.
    switch (i_softkey) {
    case SK_SET_HZ:
        answerDlgCmd(new SetHzDlgC(), DlgCmdC::MD_OPEN, io_rpCmd);
        refreshDistances(true);
        break;
    case SK_HZ_ENTRY:
        // The softkey is answered before the modal box runs, so the box's outcome has no bearing
        // on the command.
        answerNop(io_rpCmd);
        enterHz();
        break;
    case SK_COMPENSATOR: answerDlgCmd(new IsdCompensatorC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_V_MODE: answerDlgCmd(new IsdVModeC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    // The softkey offsets do not follow the layout numbers: the 600 key is offset 61 and the 500
    // key 62. Each therefore names its layout id instead of deriving it.
    case SK_LAYOUT_300: switchLayout(Mer1DlgC::LAYOUT_ID, io_rpCmd); break;
    case SK_LAYOUT_400: switchLayout(Mer2DlgC::LAYOUT_ID, io_rpCmd); break;
    case SK_LAYOUT_500: switchLayout(Mer3DlgC::LAYOUT_ID, io_rpCmd); break;
    case SK_LAYOUT_600: switchLayout(Mer4DlgC::LAYOUT_ID, io_rpCmd); break;
    case SK_HZ_DIR: answerDlgCmd(new IsdHzDirC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_SECTOR_BEEP: answerDlgCmd(new IsdSectorBeepC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_EDM_SETUP: answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd); break;
    case SK_REFLECTOR_HEIGHT: answerDlgCmd(new IsdHrInputDlgC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_INSTRUMENT_HEIGHT: answerDlgCmd(new IsdHiInputDlgC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_STATION: answerDlgCmd(new MerStationInputDlgC(getMeasRec()), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_TAC: answerApplCmd(new TacApplC(), ApplCmdC::MD_START, io_rpCmd); break;
    case SK_STAKE_OUT: answerApplCmd(new StakeOutApplC(), ApplCmdC::MD_START, io_rpCmd); break;
    case SK_HEIGHT_TRANSFER: answerApplCmd(new HgtApplC(0, 1), ApplCmdC::MD_START, io_rpCmd); break;
    default: return false;
    }
    return true;
}

// Writes no status itself: the new page stores its layout when it loads its values in
// reloadOwnValues().
void MerBaseDlgC::switchLayout(IdT i_layoutId, CommandC*& io_rpCmd)
{
    // The 500 layout is shown again without the alarm.
    replacePage(i_layoutId, i_layoutId != Mer3DlgC::LAYOUT_ID, io_rpCmd);
}

DialogAdgC* MerBaseDlgC::makePage(IdT i_layoutId)
{
    // Uses the program's own factory, so a switched page and an activated one are made alike.
    return MeasRecC::makePage(i_layoutId, getMeasRec());
}

void MerBaseDlgC::enterHz()
{
    // The box starts from the current Hz and edits its own copy. Only result 1, the set softkey,
    // passes that copy on; leaving the box changes nothing.
    MerHzEntryMsgC entry(getHz());
    if (entry.runModal() == 1) {
        setHz(entry.getHz());
    }
}

void MerBaseDlgC::refreshDistanceState()
{
    // Only status 1 counts as available here. The flag is set before the distances and angles are
    // read again, so that they are shown under the new state.
    setDistanceValid(readStatusValue(STA_DISTANCE_AVAILABLE) == 1);
    refreshDistances(true);
    readAngles();
}

void MerBaseDlgC::reloadOwnValues()
{
    // Without a program the page still loads its values but leaves the layout setting as it is.
    // Otherwise a page with base 400 stores 2, and the next activation that has no kept page
    // builds that layout.
    if (getMeasRec() != nullptr) {
        MeasRecC::storeLayoutSetting(getLayoutBase());
    }
    m_pointId.format("%s", SysTextS(SYS_POINT_ID).m_sz);
    m_dInstrumentHeight = readMeasured(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED);
}

// Returns true for the two values handled here and otherwise the base page's answer.
bool MerBaseDlgC::followPoolValue(std::uint32_t i_pool, std::uint16_t i_id)
{
    if (i_pool == POOL_STATUS && i_id == STA_DISTANCE_AVAILABLE) {
        const std::int16_t distance = readStatusValue(STA_DISTANCE_AVAILABLE);
        setDistanceValid(distance != 0);
        // The argument is true just when the distance has gone: status 0 marks it invalid and
        // passes true, status 1 marks it valid and passes false.
        refreshDistances(distance == 0);
        readAngles();
    } else if (i_pool == POOL_SYSTEM && i_id == SYS_INSTRUMENT_HEIGHT) {
        // Keeps the field in step when another dialog, such as the station input, writes the
        // height. It only reads, so following a change does not cause another.
        m_dInstrumentHeight = readMeasured(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED);
    } else {
        return MeasPageDlgC::followPoolValue(i_pool, i_id);
    }
    return true;
}
