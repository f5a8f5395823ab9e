/*
 * Turns keys, softkeys and measurement events into measured, recorded or searched points and hands
 * them to the subclass through takeMeasured or takeFound. Measuring is done within one call:
 * measure, record, re-read the values, then let the subclass take them. A search spans two:
 * searchPoint issues a command and sets m_bSearchPending, and the next onActivate collects the
 * result. Where both groups are refreshed, group A must come before group B, because a one-group
 * dialog writes both into m_groupA and the later read is the one that stays.
 */
#include "appl/are/are_dbas.h"

#include "appl/are/are_appl.h"
#include "appl/are/are_data.h"
#include "appl/are/are_msg.h"
#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/esu/esu_appl.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

// One command object serves the fields and softkeys of the dialogs built on this base, so
// handleUserCmd has to go by the sender.
UserCmdC s_applCmd(UserCmdC::CMD_USER, 0);

// The target's values of a group, in the order of MeasuredE.
constexpr std::uint16_t MEASURED_IDS[] = {31, 32, 33, 81, 82, 83};
constexpr int INPUT_OPTION_NO_WILDCARD = 1;
// The EDM switches of these dialogs are made as for measure and record.
constexpr char MEASURE_RECORD_APPL_ID = 'd';

struct FoundS {
    WStringC m_ptId;
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
};

template <class RecordT>
bool readFound(const FSAddressC& i_address, FoundS& o_found)
{
    RecordT record;
    if (!record.restore(i_address)) {
        return false;
    }
    o_found.m_ptId = WStringC(record.getPtId());
    o_found.m_dEast = record.getEast();
    o_found.m_dNorth = record.getNorth();
    o_found.m_dHeight = record.getHeight();
    return true;
}

// The item type picks the record class to restore. Any other type gives false, on which
// takeSearchResult asserts.
bool readFound(const FSAddressC& i_address, FoundS& o_found)
{
    switch (FSItemC::getItemType(i_address)) {
    case FSItemC::FS_FIXED_POINT:
        return readFound<FSFixedPointC>(i_address, o_found);
    case FSItemC::FS_MEASUREMENT:
        return readFound<FSMeasurementC>(i_address, o_found);
    case FSItemC::FS_HIDDENPOINT_TARGET:
        return readFound<FSHiddenPointTargetC>(i_address, o_found);
    default:
        return false;
    }
}

} // namespace

AreMeasBaseDlgC::AreMeasBaseDlgC(IdT i_dialogId, AreaDataC* i_pAreaData, IdT i_heightDiffId, bool i_bOneGroup)
    : DispatchC(i_dialogId),
      m_pAreaData(i_pAreaData),
      m_softkeys(ADG_SOFTKEYS),
      m_bOneGroup(i_bOneGroup),
      m_ptIdAdg(ADG_POINT_ID, &m_ptId, &s_applCmd),
      m_hzAdg(ADG_HZ, &m_dHz, nullptr, AngleAdgC::KIND_HZ),
      m_vAdg(ADG_V, &m_dV, nullptr, AngleAdgC::KIND_V),
      m_reflHeightAdg(ADG_REFLECTOR_HEIGHT, &m_dReflHeight, &s_applCmd),
      m_slopeAdg(4906, &m_groupA[SLOPE], nullptr),
      m_horizAdg(4909, &m_groupA[HORIZ], nullptr),
      m_heightDiffAdg(i_heightDiffId, &m_groupA[HDIFF], nullptr),
      m_eastAdg(4916, &m_groupA[EAST], nullptr),
      m_northAdg(4918, &m_groupA[NORTH], nullptr),
      m_heightAdg(4920, &m_groupA[HEIGHT], nullptr)
{
    QUARLO_ASSERT(NULL != m_pAreaData);
    // The loop needs consecutive softkey ids: 4926 to 4933 gives eight softkeys, all with the same
    // command.
    for (SoftkeysAdgC::SoftkeyIdT softkey = SK_SEARCH_ALL; softkey <= SK_RECORD; ++softkey) {
        m_softkeys.addSoftkey(softkey, &s_applCmd);
    }
    m_ptIdAdg.setInputOption(INPUT_OPTION_NO_WILDCARD);
    clearDistance();
}

AreMeasBaseDlgC::~AreMeasBaseDlgC() = default;

CommandC* AreMeasBaseDlgC::applCmd()
{
    return &s_applCmd;
}

bool AreMeasBaseDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pAreaData != nullptr && m_ptIdAdg.isValid() && m_hzAdg.isValid() &&
           m_vAdg.isValid() && m_reflHeightAdg.isValid() && m_slopeAdg.isValid() && m_horizAdg.isValid() &&
           m_heightDiffAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid() &&
           m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

// The pending command is deleted before the report takes its place, so the caller must not keep
// another pointer to it; a null one does no harm.
void areReport(DialogAdgC* i_pSender, std::int32_t i_value, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = new UserDlgCmdC(0, i_value);
    if (QUARLO_ASSERT(NULL != io_rpCmd)) {
        io_rpCmd->setSender(i_pSender);
    }
}

// The order matters: the stored id is read first so that a found point's id can replace it, and
// the results come last because taking the found point may change them.
void AreMeasBaseDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_dReflHeight = readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    m_ptId = WStringC(SysTextS(SYS_POINT_ID).m_sz);
    if (m_bSearchPending) {
        // Cleared before the result is taken, so a later activation does not take the same point
        // again.
        m_bSearchPending = false;
        takeSearchResult();
    }
    olmetMeasStub();
    refreshGroupA();
    refreshGroupB();
    refreshResults();
}

void AreMeasBaseDlgC::takeSearchResult()
{
    m_ptSrchResult.getPointId(m_ptId);
    const FSAddressC address = m_ptSrchResult.getRecId();
    if (!address.isValid()) {
        return;
    }
    FoundS found;
    if (QUARLO_ASSERT(readFound(address, found))) {
        // The id goes into the field before takeFound, since a subclass may advance it from there,
        // as AreaMdhDlgC does.
        m_ptId = found.m_ptId;
        takeFound(found.m_dEast, found.m_dNorth, found.m_dHeight);
    }
    clearDistance();
}

void AreMeasBaseDlgC::refreshGroupA()
{
    // Without a distance all six values become unset instead of keeping those read earlier. Ids
    // pair with MeasuredE by index: EAST is 3 and reads id 81.
    const bool bDistance = readStatusValue(STA_DISTANCE_AVAILABLE) == 1;
    for (int i = 0; i < NOF_MEASURED; ++i) {
        m_groupA[i] = bDistance ? readMeasured(MEASURED_IDS[i], READ_MODE_STORED) : HUGE_VAL;
    }
}

void AreMeasBaseDlgC::refreshGroupB()
{
    const bool bDistance = readStatusValue(STA_DISTANCE_AVAILABLE) == 1;
    // In a one-group dialog this overwrites what refreshGroupA put there, so the READ_MODE_PLAIN
    // values are the ones left.
    double* const pValues = m_bOneGroup ? m_groupA : m_groupB;
    for (int i = 0; i < NOF_MEASURED; ++i) {
        pValues[i] = bDistance ? readMeasured(MEASURED_IDS[i], READ_MODE_PLAIN) : HUGE_VAL;
    }
}

void AreMeasBaseDlgC::writePointId()
{
    const RcT rc = olmetSetSysString(SYS_POINT_ID, NarrowTextS(m_ptId).m_sz);
    QUARLO_ASSERT(RC_OK == rc);
}

// The new id must reach the system text too: onActivate reloads the field from it and would
// otherwise bring the old id back.
void AreMeasBaseDlgC::advancePointId()
{
    incrementPointId(m_ptId);
    writePointId();
}

void AreMeasBaseDlgC::restartMeasuring()
{
    if (readStatusValue(STA_MEASURING) == 0) {
        clearDistance();
    }
}

bool AreMeasBaseDlgC::refuseWhenFull() const
{
    if (!m_pAreaData->isFull()) {
        return false;
    }
    AreMsg4980C box;
    box.runModal();
    return true;
}

// Acts only while no command is pending, so an earlier answer is not overwritten. Keys not listed,
// and ESC when reportsEsc is false, leave io_rpCmd null.
void AreMeasBaseDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ESC:
        if (reportsEsc()) {
            areReport(this, 2, io_rpCmd);
        }
        return;
    case KeyEvtC::KC_USER:
        runUserKey(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS:
        measureDist(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS_REC:
        measureAndRecord(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        answerDlgCmd(new FncDlgC(AreaC::APPL_ID, AreaC::APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    default:
        return;
    }
}

// The paired EDM function is run here, with the letter for measure and record; the others go to
// runUserKeyFunction. When that returns false, the user hears the alarm beep and the command is
// not answered here.
void AreMeasBaseDlgC::runUserKey(CommandC*& io_rpCmd)
{
    const std::int16_t function = readStatusValue(STA_USER_KEY);
    if (function == FN_PAIRED_EDM) {
        fncToggleParam211(MEASURE_RECORD_APPL_ID);
    } else if (!runUserKeyFunction(function, AreaC::APPL_ID, io_rpCmd)) {
        olmetBeepAlarm();
        return;
    }
    if (function == FN_EDM_MODE || function == FN_PAIRED_EDM) {
        // A mode brings its own reflector height (none without a prism):
        // the field shows the one in force.
        m_dReflHeight = readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        refreshGroupB();
    } else if (function == FN_DISTANCE_UNIT || function == FN_ANGLE_UNIT) {
        refreshGroupA();
        refreshGroupB();
    }
    // A function may already have put its own command here, which a nop must not replace.
    if (io_rpCmd == nullptr) {
        answerNop(io_rpCmd);
    }
}

void AreMeasBaseDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_e*/, CommandC*& io_rpCmd)
{
    m_dHz = readMeasured(SYS_HZ, READ_MODE_STORED);
    m_dV = readMeasured(SYS_V, READ_MODE_STORED);
    refreshGroupA();
    refreshGroupB();
    if (io_rpCmd == nullptr) {
        answerNop(io_rpCmd);
    }
}

bool AreMeasBaseDlgC::recordMeasured()
{
    return recordMeasurement(AreaC::APPL_ID, 0, false, m_ptId, nullptr, false, true, true);
}

// The order of the tests matters: with 50 corners nothing is measured or recorded, and the
// subclass is given a point only after it was recorded.
void AreMeasBaseDlgC::measureAndRecord(CommandC*& io_rpCmd)
{
    // A corner the job refused (box 6040) is not counted: the page stays
    // as it was, under the same id.
    if (!refuseWhenFull() && measureDistance(0) && recordMeasured()) {
        // The value arrays still hold an earlier read at this point, and takeMeasured must get the
        // values of this measurement.
        refreshGroupB();
        // True means io_rpCmd already carries the dialog's own answer, so the nop below must not
        // run.
        if (takeMeasured(m_bOneGroup ? m_groupA : m_groupB, io_rpCmd)) {
            return;
        }
    }
    refreshGroupA();
    refreshGroupB();
    answerNop(io_rpCmd);
}

void AreMeasBaseDlgC::measureDist(CommandC*& io_rpCmd)
{
    measureDistance(0);
    refreshGroupA();
    refreshGroupB();
    answerNop(io_rpCmd);
}

// Records the distance already there instead of measuring a new one. A failed tilt check ends with
// a nop and without a refresh; a missing distance gives the beep and the box.
void AreMeasBaseDlgC::record(CommandC*& io_rpCmd)
{
    if (!refuseWhenFull()) {
        if (!checkTilt(true)) {
            answerNop(io_rpCmd);
            return;
        }
        autoSwitchEdmMode(MEASURE_RECORD_APPL_ID, false);
        if (readStatusValue(STA_DISTANCE_AVAILABLE) == 1) {
            // The corner is where the display showed it; the other dialogs
            // take the values just read.
            double shown[NOF_MEASURED];
            // Copied before recording, so a two-group dialog passes on the displayed values even
            // if group A changes meanwhile. A one-group dialog passes m_groupA as refreshGroupB
            // has just re-read it.
            std::copy(std::begin(m_groupA), std::end(m_groupA), shown);
            if (recordMeasured()) {
                refreshGroupB();
                if (takeMeasured(m_bOneGroup ? m_groupA : shown, io_rpCmd)) {
                    return;
                }
            }
        } else {
            olmetBeepAlarm();
            AreMsg4985C box;
            box.runModal();
        }
    }
    refreshGroupA();
    refreshGroupB();
    answerNop(io_rpCmd);
}

// Replaces the pending command with the one that starts the search, for "*" or for the id in the
// field. The point is not known on return: m_bSearchPending makes the next onActivate fetch it.
void AreMeasBaseDlgC::searchPoint(bool i_bAll, bool i_bEntry, CommandC*& io_rpCmd)
{
    if (refuseWhenFull()) {
        answerNop(io_rpCmd);
        return;
    }
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    QUARLO_ASSERT(NULL != io_rpCmd);
    m_ptSrchResult.startPointSearch(io_rpCmd, i_bAll ? WStringC("*") : m_ptId, AreaC::APPL_ID, true,
                                    PtSrchResultC::KIND_MEAS_HIDDEN, i_bEntry);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
    m_bSearchPending = true;
}

// Claiming the result softkey here keeps the assertion in handleUserCmd from failing in a dialog
// that does nothing with it; other ids give false.
bool AreMeasBaseDlgC::handleOwnSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& /*io_rpCmd*/)
{
    // The result softkey is in the bar of every measuring dialog; only the
    // corner dialog gives it an action.
    return i_softkey == SK_RESULT;
}

void AreMeasBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // Read before a branch replaces or deletes the command that holds it.
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_ptIdAdg) {
        // Taken at once, so that a page opened on top and left (coding, the
        // EDM set-up, the FNC menu) finds the typed id when this one is
        // shown again, and the corner is recorded under it.
        answerNop(io_rpCmd);
        writePointId();
        return;
    }
    if (pSender == &m_reflHeightAdg) {
        answerNop(io_rpCmd);
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight, 0);
        QUARLO_ASSERT(RC_OK == rc);
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    switch (softkey) {
    case SK_SEARCH_ALL:
        searchPoint(true, false, io_rpCmd);
        return;
    case SK_SEARCH:
        searchPoint(false, false, io_rpCmd);
        return;
    case SK_SEARCH_ENTRY:
        searchPoint(false, true, io_rpCmd);
        return;
    case SK_EDM_SETUP:
        answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd);
        return;
    case SK_MEASURE_RECORD:
        measureAndRecord(io_rpCmd);
        return;
    case SK_MEASURE:
        measureDist(io_rpCmd);
        return;
    case SK_RECORD:
        record(io_rpCmd);
        return;
    default:
        // Softkeys outside the list above go to the subclass; one it does not claim trips the
        // assertion.
        QUARLO_ASSERT(handleOwnSoftkey(softkey, io_rpCmd));
        return;
    }
}
