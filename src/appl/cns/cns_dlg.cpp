/*
 * Runs the pages of the construction program, from the choice between a new line and the stored
 * one, through measuring or entering the two line points and checking their distance, to layout,
 * as-built check and shift. The input fields are bound by pointer to members of the shared
 * CnsGlobalC, so a typed value is there before a softkey is pressed, and a page takes up what an
 * earlier page left. Softkey and field commands come in through the common form's handleCmd, which
 * passes them to the page's own handler. That handler replaces the command by its answer: a nop, a
 * change of state or the start of another program. The start point has to be done before the end
 * point, whose proposed id is counted on from it.
 */
#include "appl/cns/cns_dlg.h"

#include <cstring>

#include "appl/cns/cns_appl.h"
#include "appl/cns/cns_glob.h"
#include "appl/cns/cns_msg.h"
#include "appl/com/com_circle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "appl/com/rli_point.h"
#include "appl/esu/esu_appl.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// One more than the longest string, for the terminating zero.
constexpr std::size_t TEXT_SIZE = WStringC::MAXLEN + 1;

// The point-search kind of the construction: measurements, stations and
// hidden-point targets besides the fixed points.
constexpr int SEARCH_KIND = 2;

// Gives an empty id when the system value cannot be read, so callers need no separate error path.
WStringC currentPointId()
{
    char text[TEXT_SIZE] = {};
    if (olmetGetSysString(SYS_POINT_ID, text) != RC_OK) {
        return WStringC();
    }
    WStringC id;
    id.format("%s", text);
    return id;
}

// An id that getString cannot put into the buffer leaves the current point id as it was. A failed
// write is asserted but not reported to the caller.
void setCurrentPointId(const WStringC& i_id)
{
    char text[TEXT_SIZE] = {};
    if (i_id.getString(text, sizeof text)) {
        const RcT rc = olmetSetSysString(SYS_POINT_ID, text);
        QUARLO_ASSERT(RC_OK == rc);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The common form

CnsDialogC::CnsDialogC(IdT i_dialogId, IdT i_softkeysId, ConstructionApplC* i_pAppl, const char* i_pcClassName,
                       const char* i_pcHandlerName, bool i_bMeasurements,
                       std::initializer_list<SoftkeysAdgC::SoftkeyIdT> i_softkeys)
    : UserDialogAdgC(i_dialogId), m_pCnsGlob(i_pAppl != nullptr ? i_pAppl->getCnsGlobal() : nullptr),
      m_userCmd(UserCmdC::CMD_USER, 0), m_softkeys(i_softkeysId), m_pcClassName(i_pcClassName),
      m_pcHandlerName(i_pcHandlerName), m_bMeasurements(i_bMeasurements)
{
    // The application pointer must not be null. The pages with fields take addresses of CnsGlobalC
    // members in their own initialiser lists, through this same pointer, right after this
    // constructor ends.
    QUARLO_ASSERT(NULL != m_pCnsGlob);
    // All softkeys share one command, so its id does not tell which key was pressed. handleCmd
    // asks the softkey bar for the last key instead.
    for (const SoftkeysAdgC::SoftkeyIdT softkey : i_softkeys) {
        m_softkeys.addSoftkey(softkey, &m_userCmd);
    }
}

// Each dialog drops its view in its own destructor, while its fields and
// their checks still exist.
CnsDialogC::~CnsDialogC() = default;

// The page constructors assert this as their last step. It cannot be asserted in the common
// constructor, because the fields of the derived page do not exist yet at that point.
bool CnsDialogC::isValid() const
{
    return DialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG &&
           m_pCnsGlob != nullptr && fieldsValid();
}

void CnsDialogC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event is treated as an invalid one and goes to the base class, like the types not
    // handled here.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(m_pcClassName, "handleKeyEvt", &CnsDialogC::dispatchKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_MEASUREMENT:
        // Pages built without measurements leave these events to the base class, so their
        // handleMeasurementEvt is not called from here.
        if (m_bMeasurements) {
            dispatchEvt(m_pcClassName, "handleMeasurementEvt", &CnsDialogC::dispatchMeasurementEvt, i_pEvt,
                        io_rpCmd);
            return;
        }
        break;
    default:
        break;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void CnsDialogC::dispatchKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    handleKeyEvt(i_pEvt, io_rpCmd);
}

void CnsDialogC::dispatchMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    handleMeasurementEvt(i_pEvt, io_rpCmd);
}

// A page without key handling of its own leaves the command exactly as it came. The layout page
// overrides this to follow edits.
void CnsDialogC::handleKeyEvt(KeyEvtC* /*i_pEvt*/, CommandC*& /*io_rpCmd*/) {}

void CnsDialogC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& /*io_rpCmd*/) {}

// The field has already written its value through its pointer. The reflector height is the
// exception that needs more, because the instrument's system value must follow it. Pages without a
// height field do not set m_pReflHeightAdg, so the null test keeps a null sender from matching a
// null field.
void CnsDialogC::handleField(const EventHandlerC* i_pField, CommandC*& io_rpCmd)
{
    if (i_pField != nullptr && i_pField == m_pReflHeightAdg) {
        writeReflectorHeight();
        reflectorHeightWritten();
    }
    answerNop(io_rpCmd);
}

void CnsDialogC::refreshOnMeasurement(CommandC*& io_rpCmd)
{
    // A command that is already waiting is kept, and the refresh is then left out. Otherwise the
    // new nop stands as the answer to the measurement.
    if (io_rpCmd == nullptr) {
        refresh();
        io_rpCmd = new NopCmdC(0);
    }
}

void CnsDialogC::handleCmd(CommandC*& io_rpCmd)
{
    // Commands of other types, and the case of no command, belong to the base class. The code
    // below may therefore rely on a user command that is not null.
    if (io_rpCmd == nullptr || io_rpCmd->getType() != UserCmdC::CMD_USER) {
        UserDialogAdgC::handleCmd(io_rpCmd);
        return;
    }
    traceCmd(m_pcClassName, "CMD_USER", m_pcHandlerName, io_rpCmd);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_softkeys) {
        handleSoftkey(m_softkeys.getLastSoftkeyId(), io_rpCmd);
        // The softkey handler may have replaced the command, so the pointer is tested and used
        // afresh. With the dialog as sender, the answer cannot be mistaken for a field's command
        // by the test below, should it come through here again.
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
        return;
    }
    // What is neither a softkey nor the dialog itself, but carries the id of the shared command,
    // is taken as one of the page's fields.
    if (pSender != nullptr && pSender != this && io_rpCmd->getId() == m_userCmd.getId()) {
        handleField(pSender, io_rpCmd);
        return;
    }
    answerNop(io_rpCmd);
}

// Ends the page's handling of a command. The old command is deleted here, so a caller must not
// touch it afterwards and should return at once; an answerNop after this would replace the state
// change.
void CnsDialogC::changeState(int i_state, CommandC*& io_rpCmd)
{
    m_pCnsGlob->setApplState(i_state);
    delete io_rpCmd;
    io_rpCmd = new DlgCmdC(0);
}

// Leaves the choice of program in CnsGlobalC and answers with an empty application command. The
// next program has to be set before the command goes out, since the command itself does not say
// which one is meant.
void CnsDialogC::startSubProgram(int i_next, CommandC*& io_rpCmd)
{
    m_pCnsGlob->setNextAppl(i_next);
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(0);
}

// Puts the new EDM set-up into the command itself, whereas startSubProgram leaves a number in
// CnsGlobalC. The layout and as-built pages use this way.
void CnsDialogC::startEdmSetup(CommandC*& io_rpCmd)
{
    answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd);
}

// Hands its argument back, so it can stand in a condition. The caller works out whether the id is
// usable, and an unusable one gives an alarm and a message before the false result.
bool CnsDialogC::checkId(bool i_bUsable)
{
    if (i_bUsable) {
        return true;
    }
    olmetBeepAlarm();
    CnsMsg9740C box;
    box.runModal();
    return false;
}

void CnsDialogC::writeReflectorHeight()
{
    const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_pCnsGlob->m_ReflHeight, 0);
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    // A height the system refuses is turned into the unset value, so that the page does not go on
    // showing a height that is not in force.
    if (rc != RC_OK) {
        m_pCnsGlob->m_ReflHeight = HUGE_VAL;
    }
}

bool CnsDialogC::measure()
{
    return measureDistance(0);
}

// The point id mode is 1 just while the recording runs and then goes to 0, not to a remembered
// value. A return added between the two settings would leave the mode at 1 for later recordings.
// The id is passed by reference, so the recording can move it on.
void CnsDialogC::recordUnder(WStringC& io_id, bool i_bKeepId)
{
    if (i_bKeepId) {
        olmetSetSysShort(STA_POINT_ID_MODE, 1);
    }
    recordMeasurement(ConstructionApplC::APPL_ID, 0, false, io_id, nullptr, false, true, true);
    if (i_bKeepId) {
        olmetSetSysShort(STA_POINT_ID_MODE, 0);
    }
}

bool CnsDialogC::isAField(const EventHandlerC* i_pSender, std::initializer_list<const AdgetC*> i_fields) const
{
    for (const AdgetC* pField : i_fields) {
        if (i_pSender == pField) {
            return true;
        }
    }
    return false;
}

void CnsDialogC::startPointSearch(const WStringC& i_pattern, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(0);
    // Without a command no search starts. The pending flag then stays as it was, so that the next
    // activation does not read a result on the strength of this call.
    if (io_rpCmd == nullptr) {
        return;
    }
    m_pCnsGlob->m_PtSrchResult.startPointSearch(io_rpCmd, i_pattern, ConstructionApplC::APPL_ID, false,
                                                SEARCH_KIND, false);
    // The result is not there yet. The page reads it in its next onActivate, when the search has
    // given the display back, and this flag tells that activation from an ordinary one.
    m_bSearchPending = true;
}

bool CnsDialogC::readFoundPoint(FoundPointS& o_point) const
{
    PtSrchResultC& search = m_pCnsGlob->m_PtSrchResult;
    WStringC foundId;
    search.getPointId(foundId);
    // The record id decides which point is read, so the id and the coordinates all come from the
    // one record the search ended on, even if other records carry the same point id.
    return RLi_readPointRecord(search.getRecId(), o_point.m_id, o_point.m_east, o_point.m_north, o_point.m_height);
}

// ---------------------------------------------------------------------------
// The start

CnsStartDlgC::CnsStartDlgC(ConstructionApplC* i_pAppl)
    : CnsDialogC(DIALOG_ID, ADG_SOFTKEYS, i_pAppl, getClassName(), "handleCnsStartDlgCmd", false,
                 {SK_JOB, SK_EDM, SK_NEW_LINE, SK_CONTINUE})
{
    QUARLO_ASSERT(true == isValid());
}

CnsStartDlgC::~CnsStartDlgC()
{
    destroyView();
}

void CnsStartDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    switch (i_softkey) {
    case SK_JOB:
        startSubProgram(NEXT_JOB_SELECTION, io_rpCmd);
        return;
    case SK_EDM:
        startSubProgram(NEXT_EDM_SETUP, io_rpCmd);
        return;
    case SK_NEW_LINE:
        // The tilt is checked before anything is changed, so a refusal leaves station and job
        // set-up as they were.
        if (!checkTilt(true)) {
            answerNop(io_rpCmd);
            return;
        }
        // The order matters: the job's set-up and the station values have to be kept before they
        // are zeroed, or there would be nothing to give back on leaving. The line is reset before
        // the state changes, so the measuring page opens on an empty line.
        glob.keepJobSetUp();
        glob.saveStationValues();
        glob.zeroStationValues();
        markZeroedSetUp(true);
        glob.zeroInstrumentHeight();
        glob.nameConstructionStation();
        glob.resetLine();
        changeState(CnsGlobalC::MEAS_START_PNT, io_rpCmd);
        return;
    case SK_CONTINUE:
        // The line is loaded before the tilt and the room in the job are checked. A refusal
        // further down therefore leaves the loaded line in CnsGlobalC, but the station still
        // untouched.
        if (!glob.loadLine()) {
            CnsMsg9720C box;
            box.runModal();
            answerNop(io_rpCmd);
            return;
        }
        if (!checkTilt(true)) {
            answerNop(io_rpCmd);
            return;
        }
        {
            // Nothing is set up when the job cannot take the set-up's records.
            RecordingPlanC setUp;
            glob.planSetUpRecords(setUp);
            if (!refuseUnlessFits(setUp)) {
                answerNop(io_rpCmd);
                return;
            }
        }
        // The set-up in the line system is the construction's own station;
        // the job's stays under its id, for leaving to give back.
        glob.keepJobSetUp();
        // The kept set-up's face-I readings are its bearings turned by its
        // face: the line's circle is set from there.
        glob.m_HzCorrection = glob.keptFaceTurn();
        // Replaces the station id, so it has to come after keepJobSetUp, which needs the job's own
        // id still in place.
        glob.makeStationId(glob.m_StationId);
        glob.toLineSystem();
        // The reference points are copied after the change to the line system, so reference and
        // current line start out equal and in the same system. Copied earlier, they would still
        // hold the values from before toLineSystem.
        glob.m_StartPt_RefE = glob.m_StartPt_E;
        glob.m_StartPt_RefN = glob.m_StartPt_N;
        glob.m_StartPt_RefH = glob.m_StartPt_H;
        glob.m_EndPt_RefE = glob.m_EndPt_E;
        glob.m_EndPt_RefN = glob.m_EndPt_N;
        glob.m_EndPt_RefH = glob.m_EndPt_H;
        glob.writeStation();
        // These are the records counted in the plan above, which is why the job's room was checked
        // before the station was changed.
        glob.storeSetUpRecords();
        changeState(CnsGlobalC::LAYOUT, io_rpCmd);
        return;
    default:
        answerNop(io_rpCmd);
        return;
    }
}

// ---------------------------------------------------------------------------
// Measuring a line point

namespace {

// The ids of the start point's dialog; the end point's lie 20 above.
enum MeasIdT : AdgetC::IdT {
    MEAS_DIALOG = 9520,
    MEAS_ID = 9521,
    MEAS_REFL_HEIGHT = 9522,
    MEAS_HD = 9523,
    MEAS_DH = 9524,
    MEAS_SOFTKEYS = 9525,
    // The softkey ids are taken from the class, so the header and this table cannot drift apart.
    MEAS_SK_EDM = CnsMeasPntDlgC::SK_EDM,
    MEAS_SK_ALL = CnsMeasPntDlgC::SK_ALL,
    MEAS_SK_DIST = CnsMeasPntDlgC::SK_DIST,
    MEAS_SK_REC = CnsMeasPntDlgC::SK_REC,
    MEAS_SK_COORD = CnsMeasPntDlgC::SK_COORD,
};
// The end point's dialogs are the start point's, each id 20 higher.
constexpr AdgetC::IdT END_POINT_ID_OFFSET = 20;

// The id of a start-point dialog's element in the start or end point's dialog.
constexpr AdgetC::IdT pointDlgId(AdgetC::IdT i_startId, bool i_bStart)
{
    // For example, the distance field 9523 stays 9523 on the start point's page and becomes 9543
    // on the end point's. An id added to the start page must leave the number 20 above it free.
    return static_cast<AdgetC::IdT>(i_bStart ? i_startId : i_startId + END_POINT_ID_OFFSET);
}

// The start point's id of an element of the start or end point's dialog.
constexpr int startPointDlgId(int i_id, bool i_bStart)
{
    // Undoes pointDlgId so that one switch serves both pages: 9543 on the end point's page comes
    // back as 9523. The result is a plain int, so an id below 20 turns negative and ends in the
    // default case.
    return i_bStart ? i_id : i_id - END_POINT_ID_OFFSET;
}

} // namespace

CnsMeasPntDlgC::CnsMeasPntDlgC(ConstructionApplC* i_pAppl, bool i_bStart)
    : CnsDialogC(pointDlgId(MEAS_DIALOG, i_bStart), pointDlgId(MEAS_SOFTKEYS, i_bStart), i_pAppl,
                 i_bStart ? "CnsMeasStartPntDlgC" : "CnsMeasEndPntDlgC",
                 i_bStart ? "handleCnsMeasStartPntDlgCmd" : "handleCnsMeasEndPntDlgCmd", true,
                 {pointDlgId(MEAS_SK_EDM, i_bStart), pointDlgId(MEAS_SK_ALL, i_bStart), pointDlgId(MEAS_SK_DIST, i_bStart),
                  pointDlgId(MEAS_SK_REC, i_bStart), pointDlgId(MEAS_SK_COORD, i_bStart)}),
      m_bStart(i_bStart),
      m_idAdg(pointDlgId(MEAS_ID, i_bStart), i_bStart ? &m_pCnsGlob->m_StartPt_Id : &m_pCnsGlob->m_EndPt_Id, &m_userCmd),
      m_reflHeightAdg(pointDlgId(MEAS_REFL_HEIGHT, i_bStart), &m_pCnsGlob->m_ReflHeight, &m_userCmd),
      m_hdAdg(pointDlgId(MEAS_HD, i_bStart), i_bStart ? &m_pCnsGlob->m_StartPt_HD : &m_pCnsGlob->m_EndPt_HD, nullptr),
      m_dhAdg(pointDlgId(MEAS_DH, i_bStart), i_bStart ? &m_pCnsGlob->m_StartPt_DH : &m_pCnsGlob->m_EndPt_DH, nullptr)
{
    // Tells the common form which field is the reflector height. Without this, handleField would
    // treat an edit of it like any other and not write it to the system.
    m_pReflHeightAdg = &m_reflHeightAdg;
    // The page opens with both distances unset, so that figures from an earlier visit are not
    // taken for a new measurement.
    CnsGlobalC& glob = *m_pCnsGlob;
    (m_bStart ? glob.m_StartPt_HD : glob.m_EndPt_HD) = HUGE_VAL;
    (m_bStart ? glob.m_StartPt_DH : glob.m_EndPt_DH) = HUGE_VAL;
    // A point given by its entry dialog keeps the id given there: the
    // accept is the last word on it.
    const bool bKnown = (m_bStart ? glob.m_bStartKnown : glob.m_bEndKnown) != 0;
    // The start point takes the instrument's current id and the end point the one after the start
    // point's: a start point 11 proposes 12. The keep flag is set when the plausibility check
    // sends the surveyor back, so that the ids of the first attempt stay.
    if (glob.m_bKeepPointIds == 0 && !bKnown) {
        if (m_bStart) {
            glob.m_StartPt_Id = currentPointId();
        } else {
            glob.m_EndPt_Id = glob.m_StartPt_Id;
            incrementPointId(glob.m_EndPt_Id);
        }
    }
    QUARLO_ASSERT(true == isValid());
}

CnsMeasPntDlgC::~CnsMeasPntDlgC()
{
    destroyView();
}

bool CnsMeasPntDlgC::fieldsValid() const
{
    return m_idAdg.isValid() && m_reflHeightAdg.isValid() && m_hdAdg.isValid() && m_dhAdg.isValid();
}

WStringC& CnsMeasPntDlgC::pointId()
{
    return m_bStart ? m_pCnsGlob->m_StartPt_Id : m_pCnsGlob->m_EndPt_Id;
}

bool CnsMeasPntDlgC::isIdUsable() const
{
    return m_bStart ? m_pCnsGlob->isStartIdUsable() : m_pCnsGlob->isEndIdUsable();
}

void CnsMeasPntDlgC::refresh()
{
    // Until a distance has been measured here the fields stay unset, even if the instrument still
    // holds one from before.
    if (!m_bMeasured) {
        return;
    }
    if (m_bStart) {
        m_pCnsGlob->takeStartMeasurement();
    } else {
        m_pCnsGlob->takeEndMeasurement();
    }
}

void CnsMeasPntDlgC::onActivate()
{
    // A program on top (the hidden point from FNC) recorded under the id
    // proposed here: the line point takes the id it left in text 11. A point
    // given by its entry dialog keeps its id.
    WStringC id = pointId();
    const CnsGlobalC& glob = *m_pCnsGlob;
    const bool bKnown = (m_bStart ? glob.m_bStartKnown : glob.m_bEndKnown) != 0;
    // The change is taken into a copy, and takeChanged stands first in the condition so that it
    // runs even when the id is fixed. The line point's id is written only if all three tests
    // agree.
    if (m_idHold.takeChanged(id) && glob.m_bKeepPointIds == 0 && !bKnown) {
        pointId() = id;
    }
    // The height is loaded before the refresh, since a program on top may have changed it and the
    // measurement is then taken again with the height now in force.
    m_pCnsGlob->loadReflectorHeight();
    refresh();
    UserDialogAdgC::onActivate();
}

void CnsMeasPntDlgC::onDeactivate()
{
    // Belongs with takeChanged in onActivate: the id held here is what the next activation
    // compares with.
    m_idHold.hold();
    UserDialogAdgC::onDeactivate();
}

void CnsMeasPntDlgC::handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_MEASUREMENT);
    refreshOnMeasurement(io_rpCmd);
}

void CnsMeasPntDlgC::reflectorHeightWritten()
{
    // Takes the measurement again under the new height. Unlike refresh, this does not ask for
    // m_bMeasured first.
    if (m_bStart) {
        m_pCnsGlob->takeStartMeasurement();
    } else {
        m_pCnsGlob->takeEndMeasurement();
    }
}

void CnsMeasPntDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd)
{
    // The keys of both pages are brought back to the start point's ids, so the cases below are
    // written once.
    switch (startPointDlgId(i_softkey, m_bStart)) {
    case MEAS_SK_DIST:
        m_bMeasured = measure();
        refresh();
        answerNop(io_rpCmd);
        return;
    case MEAS_SK_REC:
        // A line point the job or the line cannot take leaves the page as
        // it was.
        if (m_bMeasured && checkId(isIdUsable()) && checkApart() && recordLinePoint()) {
            setCurrentPointId(pointId());
            lineStep(io_rpCmd);
            return;
        }
        answerNop(io_rpCmd);
        return;
    case MEAS_SK_ALL:
        // The id is checked before the measurement, so an unusable one costs no sighting. Whether
        // the two targets lie apart can be tested only afterwards, and it has to be tested before
        // the record is written.
        if (checkId(isIdUsable())) {
            m_bMeasured = measure();
            refresh();
            if (m_bMeasured && checkApart() && recordLinePoint()) {
                setCurrentPointId(pointId());
                lineStep(io_rpCmd);
                return;
            }
        }
        answerNop(io_rpCmd);
        return;
    case MEAS_SK_COORD:
        changeState(m_bStart ? CnsGlobalC::ENTER_START_PNT : CnsGlobalC::ENTER_END_PNT, io_rpCmd);
        return;
    case MEAS_SK_EDM:
        startSubProgram(NEXT_EDM_SETUP, io_rpCmd);
        return;
    default:
        answerNop(io_rpCmd);
        return;
    }
}

bool CnsMeasPntDlgC::recordLinePoint()
{
    // The sight as a record with its distance takes it (what cannot be read
    // is refused there); its point left unset.
    const auto read = [](std::uint16_t i_id) {
        double display = 0.0;
        double value = HUGE_VAL;
        return olmetGetSysDouble(i_id, READ_MODE_PLAIN, &display, &value) == RC_OK ? value : HUGE_VAL;
    };
    RecordSightS sight{read(SYS_HZ), read(SYS_V), read(SYS_SLOPE_DIST)};
    sight.m_bOwnPoint = true;
    // A copy goes into the recording, which takes the id by reference. The line point keeps the id
    // it was recorded under, and the callers then make that one current.
    WStringC id = pointId();
    // The end point of a line of new points sets the instrument up at once:
    // its station and orientation records belong to its recording.
    RecordingPlanC setUp;
    // The plan stays empty for a start point, which sets nothing up yet. It is also empty when
    // both points are known, because the plausibility check then plans these records itself before
    // it computes the station.
    if (!m_bStart && !m_pCnsGlob->bothPointsKnown()) {
        m_pCnsGlob->planSetUpRecords(setUp);
    }
    return recordMeasurementOf(sight, ConstructionApplC::APPL_ID, FSMeasurementC::SUB_APPL_ZEROED_STATION, false, id,
                               nullptr, true, true, &setUp);
}

// An end point on the start point's target forms no line: refused before
// its sight is recorded, so that the job holds no end point the line never
// had and the point id stays for the end point measured next.
bool CnsMeasPntDlgC::checkApart()
{
    // A start point has no other target to be compared with, so it passes.
    if (m_bStart || m_pCnsGlob->targetsApart()) {
        return true;
    }
    CnsMsg9745C box;
    box.runModal();
    return false;
}

void CnsMeasPntDlgC::lineStep(CommandC*& io_rpCmd)
{
    if (m_bStart) {
        changeState(CnsGlobalC::MEAS_END_PNT, io_rpCmd);
        return;
    }
    finishLine(io_rpCmd);
}

void CnsMeasPntDlgC::finishLine(CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    // With two known points there are two lengths to compare, so the station is not computed until
    // the surveyor has seen the difference. Otherwise the line follows from the measurements alone
    // and the layout can begin at once.
    if (glob.bothPointsKnown()) {
        changeState(CnsGlobalC::PLAUSIBILITY_CHECK, io_rpCmd);
        return;
    }
    if (glob.computeStation()) {
        changeState(CnsGlobalC::LAYOUT, io_rpCmd);
        return;
    }
    CnsMsg9680C box;
    // The answer 1 starts the line over, and anything else stays on this page. The known flags are
    // cleared as well, because the measuring pages would otherwise keep the ids of the entered
    // points. Unlike the repeat from the plausibility check, the keep flag is not set here.
    if (box.runModal() == 1) {
        glob.resetLine();
        glob.setStartKnown(false);
        glob.setEndKnown(false);
        changeState(CnsGlobalC::MEAS_START_PNT, io_rpCmd);
        return;
    }
    answerNop(io_rpCmd);
}

// ---------------------------------------------------------------------------
// Entering a line point

namespace {

// Numbered like the measuring page: pointDlgId turns 9560 into 9580 for the end point.
enum EnterIdT : AdgetC::IdT {
    ENTER_DIALOG = 9560,
    ENTER_ID = 9561,
    ENTER_EAST = 9562,
    ENTER_NORTH = 9563,
    ENTER_HEIGHT = 9564,
    ENTER_SOFTKEYS = 9565,
    ENTER_SK_SEARCH_ID = CnsEnterPntEnhC::SK_SEARCH_ID,
    ENTER_SK_SEARCH_ALL = CnsEnterPntEnhC::SK_SEARCH_ALL,
    ENTER_SK_ACCEPT = CnsEnterPntEnhC::SK_ACCEPT,
};

} // namespace

// The fields edit the line point in CnsGlobalC directly. Accepting therefore copies no values but
// checks them and sets the known flag; leaving the page another way does not undo what was typed.
CnsEnterPntEnhC::CnsEnterPntEnhC(ConstructionApplC* i_pAppl, bool i_bStart)
    : CnsDialogC(pointDlgId(ENTER_DIALOG, i_bStart), pointDlgId(ENTER_SOFTKEYS, i_bStart), i_pAppl,
                 i_bStart ? "CnsEnterStartPntEnhC" : "CnsEnterEndPntEnhC",
                 i_bStart ? "handleCnsEnterStartPntEnhCmd" : "handleCnsEnterEndPntEnhCmd", false,
                 {pointDlgId(ENTER_SK_SEARCH_ID, i_bStart), pointDlgId(ENTER_SK_SEARCH_ALL, i_bStart),
                  pointDlgId(ENTER_SK_ACCEPT, i_bStart)}),
      m_bStart(i_bStart),
      m_idAdg(pointDlgId(ENTER_ID, i_bStart), i_bStart ? &m_pCnsGlob->m_StartPt_Id : &m_pCnsGlob->m_EndPt_Id,
              &m_userCmd),
      m_eastAdg(pointDlgId(ENTER_EAST, i_bStart), i_bStart ? &m_pCnsGlob->m_StartPt_E : &m_pCnsGlob->m_EndPt_E,
                &m_userCmd),
      m_northAdg(pointDlgId(ENTER_NORTH, i_bStart), i_bStart ? &m_pCnsGlob->m_StartPt_N : &m_pCnsGlob->m_EndPt_N,
                 &m_userCmd),
      m_heightAdg(pointDlgId(ENTER_HEIGHT, i_bStart), i_bStart ? &m_pCnsGlob->m_StartPt_H : &m_pCnsGlob->m_EndPt_H,
                  &m_userCmd)
{
    QUARLO_ASSERT(true == isValid());
}

CnsEnterPntEnhC::~CnsEnterPntEnhC()
{
    destroyView();
}

bool CnsEnterPntEnhC::fieldsValid() const
{
    return m_idAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid();
}

void CnsEnterPntEnhC::onActivate()
{
    // The flag is cleared first, so that a later activation does not overwrite typed values with
    // an old search result. The point is taken before the base class activates the page, so the
    // page comes up with the new values.
    if (m_bSearchPending) {
        m_bSearchPending = false;
        takeFoundPoint();
    }
    UserDialogAdgC::onActivate();
}

void CnsEnterPntEnhC::takeFoundPoint()
{
    FoundPointS point;
    // A point that cannot be read leaves id and coordinates as they were typed.
    if (!readFoundPoint(point)) {
        return;
    }
    CnsGlobalC& glob = *m_pCnsGlob;
    (m_bStart ? glob.m_StartPt_Id : glob.m_EndPt_Id) = point.m_id;
    (m_bStart ? glob.m_StartPt_E : glob.m_EndPt_E) = point.m_east;
    (m_bStart ? glob.m_StartPt_N : glob.m_EndPt_N) = point.m_north;
    (m_bStart ? glob.m_StartPt_H : glob.m_EndPt_H) = point.m_height;
    // The point is taken over even without a full position, and the message asks the surveyor to
    // notice. The accept key refuses it until east and north are filled in.
    if (!isSet(point.m_east) || !isSet(point.m_north)) {
        ErrMsg6110C box;
        box.runModal();
    }
}

void CnsEnterPntEnhC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    const WStringC& id = m_bStart ? glob.m_StartPt_Id : glob.m_EndPt_Id;
    switch (startPointDlgId(i_softkey, m_bStart)) {
    case ENTER_SK_SEARCH_ID:
        startPointSearch(id, io_rpCmd);
        return;
    case ENTER_SK_SEARCH_ALL:
        startPointSearch(WStringC("*"), io_rpCmd);
        return;
    case ENTER_SK_ACCEPT: {
        const double east = m_bStart ? glob.m_StartPt_E : glob.m_EndPt_E;
        const double north = m_bStart ? glob.m_StartPt_N : glob.m_EndPt_N;
        // East, north and a valid id are required, while a height may stay unset. A refusal keeps
        // the page and what was typed.
        if (!isSet(east) || !isSet(north) || !isPointIdValid(id, false)) {
            ErrMsg6060C box;
            box.runModal();
            answerNop(io_rpCmd);
            return;
        }
        // The start point's id becomes current at once. The end point's does so on the measuring
        // page, after its sight has been recorded. The known flag has to be set before the change
        // of state, because the measuring page's constructor reads it to decide whether to propose
        // an id.
        if (m_bStart) {
            setCurrentPointId(id);
            glob.setStartKnown(true);
            changeState(CnsGlobalC::MEAS_START_PNT, io_rpCmd);
        } else {
            glob.setEndKnown(true);
            changeState(CnsGlobalC::MEAS_END_PNT, io_rpCmd);
        }
        return;
    }
    default:
        answerNop(io_rpCmd);
        return;
    }
}

// ---------------------------------------------------------------------------
// The plausibility check

CnsPlausibilityCheckDlgC::CnsPlausibilityCheckDlgC(ConstructionApplC* i_pAppl)
    : CnsDialogC(DIALOG_ID, 9604, i_pAppl, getClassName(), "handleCnsPlausibilityCheckDlgCmd", false, {9605, 9606}),
      m_coordLengthAdg(9601, &m_pCnsGlob->m_CoordLength, &m_userCmd),
      m_measLengthAdg(9602, &m_pCnsGlob->m_MeasLength, &m_userCmd),
      m_lengthDiffAdg(9603, &m_pCnsGlob->m_LengthDiff, &m_userCmd)
{
    QUARLO_ASSERT(true == isValid());
}

CnsPlausibilityCheckDlgC::~CnsPlausibilityCheckDlgC()
{
    destroyView();
}

bool CnsPlausibilityCheckDlgC::fieldsValid() const
{
    return m_coordLengthAdg.isValid() && m_measLengthAdg.isValid() && m_lengthDiffAdg.isValid();
}

void CnsPlausibilityCheckDlgC::onActivate()
{
    // The difference is worked out last, after both lengths. All three are computed on each
    // activation, so the page shows the line as it stands now.
    m_pCnsGlob->coordinateLine();
    m_pCnsGlob->measuredLine();
    m_pCnsGlob->lengthDifference();
    UserDialogAdgC::onActivate();
}

void CnsPlausibilityCheckDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    // Used by the repeat key and after a failed computation. The keep flag must be set before the
    // state changes, since the new measuring page looks at it while it is being built. The command
    // is captured by reference because changeState puts a new one in its place.
    const auto measureAgain = [&glob, this, &io_rpCmd] {
        glob.m_bKeepPointIds = 1;
        glob.resetLine();
        glob.setStartKnown(false);
        glob.setEndKnown(false);
        changeState(CnsGlobalC::MEAS_START_PNT, io_rpCmd);
    };
    switch (i_softkey) {
    case 9605:
        measureAgain();
        return;
    case 9606: {
        // The set-up's records go in whole or the check stays as it was.
        RecordingPlanC setUp;
        glob.planSetUpRecords(setUp);
        if (!refuseUnlessFits(setUp)) {
            answerNop(io_rpCmd);
            return;
        }
        if (glob.computeStation()) {
            changeState(CnsGlobalC::LAYOUT, io_rpCmd);
            return;
        }
        CnsMsg9680C box;
        if (box.runModal() == 1) {
            measureAgain();
            return;
        }
        answerNop(io_rpCmd);
        return;
    }
    default:
        answerNop(io_rpCmd);
        return;
    }
}

// ---------------------------------------------------------------------------
// The as-built check

CnsAsBuiltCheckDlgC::CnsAsBuiltCheckDlgC(ConstructionApplC* i_pAppl)
    : CnsDialogC(DIALOG_ID, 9647, i_pAppl, getClassName(), "handleCnsAsBuiltCheckDlgCmd", true,
                 {9648, 9649, 9650, 9651, 9652, 9653}),
      m_idAdg(9641, &m_pCnsGlob->m_AsBuiltPtId, &m_userCmd),
      m_reflHeightAdg(9642, &m_pCnsGlob->m_ReflHeight, &m_userCmd),
      m_alongAdg(9643, &m_pCnsGlob->m_AsBuiltAlong, &m_userCmd),
      m_offsetAdg(9644, &m_pCnsGlob->m_AsBuiltOffset, &m_userCmd),
      m_heightDiffAdg(9645, &m_pCnsGlob->m_AsBuiltHeightDiff, &m_userCmd),
      m_posAdg(9646, &m_pCnsGlob->m_AsBuiltAlong, &m_pCnsGlob->m_AsBuiltOffset, &m_pCnsGlob->m_StationAlong,
               &m_pCnsGlob->m_StationOffset)
{
    m_pReflHeightAdg = &m_reflHeightAdg;
    proposeAsBuiltId();
    // The figures from an earlier as-built point are dropped when the page is built, so nothing is
    // shown until a distance has been measured here.
    m_pCnsGlob->m_AsBuiltAlong = HUGE_VAL;
    m_pCnsGlob->m_AsBuiltOffset = HUGE_VAL;
    m_pCnsGlob->m_AsBuiltHeightDiff = HUGE_VAL;
    QUARLO_ASSERT(true == isValid());
}

CnsAsBuiltCheckDlgC::~CnsAsBuiltCheckDlgC()
{
    destroyView();
}

// The current point id, unless it is a line point's or the job holds a
// point under it: the line's end leaves its own id current, and an as-built
// point under a known id would stand for that point in every download. Then
// the next id that is neither (a line from 12 to 11 proposes 13). Left empty
// for the surveyor to type when no such id is left to count to.
void CnsAsBuiltCheckDlgC::proposeAsBuiltId()
{
    CnsGlobalC& glob = *m_pCnsGlob;
    const WStringC current = currentPointId();
    WStringC id(current);
    const auto isLinePoint = [&glob](const WStringC& i_id) {
        // An empty id does not count as a line point's, even while a line point's own id is empty.
        return !i_id.isEmpty() && (i_id == glob.m_StartPt_Id || i_id == glob.m_EndPt_Id);
    };
    if (!countPastJobIds(id, false, false, isLinePoint)) {
        glob.m_AsBuiltPtId = WStringC();
        return;
    }
    // The current point id is written back just when counting has moved it on.
    if (id != current) {
        setCurrentPointId(id);
    }
    glob.m_AsBuiltPtId = id;
}

bool CnsAsBuiltCheckDlgC::fieldsValid() const
{
    return m_idAdg.isValid() && m_reflHeightAdg.isValid() && m_alongAdg.isValid() && m_offsetAdg.isValid() &&
           m_heightDiffAdg.isValid() && m_posAdg.isValid();
}

void CnsAsBuiltCheckDlgC::refresh()
{
    if (m_bMeasured) {
        m_pCnsGlob->measurementVsLine();
    }
}

void CnsAsBuiltCheckDlgC::onActivate()
{
    // A program on top (the hidden point from FNC) recorded under the id
    // proposed here: the as-built point takes the id it left in text 11.
    m_idHold.takeChanged(m_pCnsGlob->m_AsBuiltPtId);
    m_pCnsGlob->loadReflectorHeight();
    refresh();
    UserDialogAdgC::onActivate();
}

void CnsAsBuiltCheckDlgC::onDeactivate()
{
    m_idHold.hold();
    UserDialogAdgC::onDeactivate();
}

void CnsAsBuiltCheckDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    refreshOnMeasurement(io_rpCmd);
}

void CnsAsBuiltCheckDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    const auto record = [this, &glob] {
        if (!m_bMeasured) {
            return;
        }
        // Each as-built point is a new point: recorded, its id goes on to
        // the next one, in the field and as the current point id.
        if (checkId(glob.isAsBuiltIdUsable())) {
            recordUnder(glob.m_AsBuiltPtId, false);
        }
        setCurrentPointId(glob.m_AsBuiltPtId);
    };
    switch (i_softkey) {
    case 9648:
        changeState(CnsGlobalC::LAYOUT, io_rpCmd);
        return;
    case 9649:
        // The id is checked before measuring, so that an unusable one is reported without a
        // sighting. The helper checks it once more, because the record key reaches it directly,
        // and it does nothing when the measurement failed.
        if (checkId(glob.isAsBuiltIdUsable())) {
            m_bMeasured = measure();
            refresh();
            record();
        }
        break;
    case 9650:
        m_bMeasured = measure();
        refresh();
        break;
    case 9651:
        record();
        break;
    case 9652:
        changeState(CnsGlobalC::SHIFT_LINE, io_rpCmd);
        return;
    case 9653:
        startEdmSetup(io_rpCmd);
        return;
    default:
        break;
    }
    // The cases that made a command of their own have returned above. Falling through to this nop
    // would throw their answer away.
    answerNop(io_rpCmd);
}

// ---------------------------------------------------------------------------
// The shift of the line

CnsShiftLineDlgC::CnsShiftLineDlgC(ConstructionApplC* i_pAppl)
    : CnsDialogC(DIALOG_ID, 9664, i_pAppl, getClassName(), "handleCnsShiftLineDlgCmd", false, {9665, 9666, 9667}),
      m_offsetAdg(9661, &m_pCnsGlob->m_ShiftOffset, &m_userCmd),
      m_alongAdg(9662, &m_pCnsGlob->m_ShiftAlong, &m_userCmd),
      m_heightAdg(9663, &m_pCnsGlob->m_ShiftHeight, &m_userCmd)
{
    QUARLO_ASSERT(true == isValid());
}

CnsShiftLineDlgC::~CnsShiftLineDlgC()
{
    destroyView();
}

bool CnsShiftLineDlgC::fieldsValid() const
{
    return m_offsetAdg.isValid() && m_alongAdg.isValid() && m_heightAdg.isValid();
}

void CnsShiftLineDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    switch (i_softkey) {
    case 9665:
        glob.m_ShiftOffset = 0.0;
        glob.m_ShiftAlong = 0.0;
        glob.m_ShiftHeight = 0.0;
        break;
    case 9666:
        // Turns the shift round: an offset of 2 and an along value of -3 become -2 and 3. Unset
        // values are skipped, because the unset mark is itself a number whose sign would change.
        for (double* p : {&glob.m_ShiftOffset, &glob.m_ShiftAlong, &glob.m_ShiftHeight}) {
            if (isSet(*p)) {
                *p = -*p;
            }
        }
        break;
    case 9667:
        // The line is shifted before the state changes, so the next page is built on the shifted
        // line. The previous state is asked for because both the layout and the as-built check
        // lead here.
        glob.shiftLine();
        changeState(glob.getPrevApplState(), io_rpCmd);
        return;
    default:
        break;
    }
    answerNop(io_rpCmd);
}

// ---------------------------------------------------------------------------
// The layout

CnsLayoutDlgC::CnsLayoutDlgC(ConstructionApplC* i_pAppl)
    : CnsDialogC(DIALOG_ID, 9627, i_pAppl, getClassName(), "handleCnsLayoutDlgCmd", true,
                 {9628, 9629, 9630, 9631, 9632, 9633}),
      m_idAdg(ADG_POINT_ID, &m_pCnsGlob->m_LayoutPtId, &m_userCmd),
      m_reflHeightAdg(9622, &m_pCnsGlob->m_ReflHeight, &m_userCmd),
      m_alongAdg(ADG_ALONG, &m_pCnsGlob->m_LayoutAlong, &m_userCmd),
      m_offsetAdg(9624, &m_pCnsGlob->m_LayoutOffset, &m_userCmd),
      m_heightAdg(9625, &m_pCnsGlob->m_LayoutHeight, &m_userCmd),
      m_posAdg(9626, &m_pCnsGlob->m_LayoutDiffAlong, &m_pCnsGlob->m_LayoutDiffOffset,
               &m_pCnsGlob->m_LayoutDiffHeight, &m_pCnsGlob->m_LayoutDiffHz)
{
    m_pReflHeightAdg = &m_reflHeightAdg;
    // The differences start unset when the page is built. The activation then works out what can
    // be known without a distance.
    m_pCnsGlob->m_LayoutDiffAlong = HUGE_VAL;
    m_pCnsGlob->m_LayoutDiffOffset = HUGE_VAL;
    m_pCnsGlob->m_LayoutDiffHeight = HUGE_VAL;
    QUARLO_ASSERT(true == isValid());
}

CnsLayoutDlgC::~CnsLayoutDlgC()
{
    destroyView();
}

bool CnsLayoutDlgC::fieldsValid() const
{
    return m_idAdg.isValid() && m_reflHeightAdg.isValid() && m_alongAdg.isValid() && m_offsetAdg.isValid() &&
           m_heightAdg.isValid() && m_posAdg.isValid();
}

void CnsLayoutDlgC::refresh()
{
    // Without a distance measured on this page just the direction to the point is worked out; with
    // one, the full differences are.
    m_pCnsGlob->layoutDifferences(!m_bMeasured);
}

void CnsLayoutDlgC::onActivate()
{
    m_pCnsGlob->loadReflectorHeight();
    // An activation drops the earlier distance, so after another program or page the record key
    // does nothing until the surveyor has measured again. The flag is cleared before the refresh,
    // which chooses by it between direction and full differences.
    m_bMeasured = false;
    refresh();
    if (m_bSearchPending) {
        m_bSearchPending = false;
        takeFoundPoint();
    }
    UserDialogAdgC::onActivate();
}

// The job's points are in the line system once the instrument is set up:
// E is the offset, N the along value.
void CnsLayoutDlgC::takeFoundPoint()
{
    CnsGlobalC& glob = *m_pCnsGlob;
    FoundPointS point;
    // Brings back the last accepted id, since the field may still hold the pattern that was
    // searched for.
    if (!readFoundPoint(point)) {
        glob.m_LayoutPtId = m_LastLayoutPtId;
        return;
    }
    glob.m_LayoutPtId = point.m_id;
    glob.m_LayoutOffset = point.m_east;
    glob.m_LayoutAlong = point.m_north;
    glob.m_LayoutHeight = point.m_height;
    // Marks the id as belonging to the point whose values are shown. handleKeyEvt clears such an
    // id as soon as one of the values is changed by hand.
    glob.m_bLayoutIdOfPoint = 1;
    m_LastLayoutPtId = point.m_id;
    if (!isSet(point.m_east) || !isSet(point.m_north)) {
        ErrMsg6110C box;
        box.runModal();
        return;
    }
    // Direction only, because the distance was dropped when the page was activated. With east or
    // north unset the function has already returned, as there is no position to work with.
    glob.layoutDifferences(true);
}

// The search's command names the dialog as its sender.
void CnsLayoutDlgC::startSearch(const WStringC& i_pattern, CommandC*& io_rpCmd)
{
    startPointSearch(i_pattern, io_rpCmd);
    // The search may start from a key event, which does not pass through the softkey branch of
    // handleCmd where the sender is otherwise set.
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
}

// Returns true just when the values of one existing point have been taken. An id found both as a
// fixed and as a measured point goes to the search, so that the surveyor chooses. One found in
// neither is a pattern to search for or the name of a new point.
bool CnsLayoutDlgC::lookUpId(CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    // Both searches run in any case, because finding the point in both places is a case of its
    // own.
    const bool bFixed = glob.findFixedPoint(glob.m_LayoutPtId);
    const bool bMeasured = glob.findMeasuredPoint(glob.m_LayoutPtId);
    if (bFixed && bMeasured) {
        startSearch(glob.m_LayoutPtId, io_rpCmd);
        return false;
    }
    if (!bFixed && !bMeasured) {
        // A pattern asks for the point search; any other id names a new
        // point, laid out at the values shown and recorded under that id.
        if (std::strchr(NarrowTextS(glob.m_LayoutPtId).m_sz, '*') != nullptr) {
            startSearch(glob.m_LayoutPtId, io_rpCmd);
        } else {
            // The values shown stay as they are. With the flag at 0, later edits of them do not
            // clear the new name.
            m_LastLayoutPtId = glob.m_LayoutPtId;
            glob.m_bLayoutIdOfPoint = 0;
        }
        return false;
    }
    glob.m_LayoutAlong = bFixed ? glob.m_FoundFixN : glob.m_FoundMeasN;
    glob.m_LayoutOffset = bFixed ? glob.m_FoundFixE : glob.m_FoundMeasE;
    glob.m_LayoutHeight = bFixed ? glob.m_FoundFixH : glob.m_FoundMeasH;
    glob.m_bLayoutIdOfPoint = 1;
    return true;
}

void CnsLayoutDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
        // An edit begins: the measured distance no longer fits the values.
        clearDistance();
        m_bMeasured = false;
        // Keeps the values from before the edit, so that ENTER can tell whether one was really
        // changed or just confirmed.
        m_PrevAlong = glob.m_LayoutAlong;
        m_PrevOffset = glob.m_LayoutOffset;
        m_PrevHeight = glob.m_LayoutHeight;
    }
    // Everything below belongs to the end of an input; other keys are done once the start of an
    // edit has been noted.
    if (i_pEvt == nullptr || i_pEvt->getCode() != KeyEvtC::KC_ENTER) {
        return;
    }
    // A measured distance is used again just when ENTER came without a command or from the
    // reflector height, as neither changes the point to be laid out. After an input in another
    // field only the direction is worked out.
    bool bAngleOnly = true;
    if (io_rpCmd == nullptr || io_rpCmd->getSender() == &m_reflHeightAdg) {
        bAngleOnly = !m_bMeasured;
    }
    bool bTaken = false;
    // The id is looked up when its input is finished, not when an edit command begins one. The
    // lookup may replace the command by a search.
    if (io_rpCmd != nullptr && io_rpCmd->getSender() == &m_idAdg && io_rpCmd->getType() != CommandC::CMD_ED) {
        bTaken = lookUpId(io_rpCmd);
    }
    glob.layoutDifferences(bAngleOnly);
    // A NaN compares unequal even to itself, so two NaNs are singled out as no change. From NaN to
    // 5.0 is a change; from 5.0 to 5.0 or from NaN to NaN is not.
    const auto changed = [](double i_now, double i_before) {
        return i_now != i_before && !(std::isnan(i_now) && std::isnan(i_before));
    };
    // If point 7 was taken with 12.5 along and 13.0 is then typed, the id is cleared, because 13.0
    // is not where point 7 lies. Values that lookUpId has just brought in also count as changed,
    // but bTaken keeps their id. The id that results is what a failed search goes back to.
    if (changed(glob.m_LayoutAlong, m_PrevAlong) || changed(glob.m_LayoutOffset, m_PrevOffset) ||
        changed(glob.m_LayoutHeight, m_PrevHeight)) {
        // Typed values no longer belong to a point whose values were taken;
        // a new id is the name of the point being laid out.
        if (!bTaken && glob.m_bLayoutIdOfPoint != 0) {
            glob.m_LayoutPtId = WStringC();
            glob.m_bLayoutIdOfPoint = 0;
        }
        m_LastLayoutPtId = glob.m_LayoutPtId;
    }
}

void CnsLayoutDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    refreshOnMeasurement(io_rpCmd);
}

void CnsLayoutDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd)
{
    CnsGlobalC& glob = *m_pCnsGlob;
    switch (i_softkey) {
    case 9628:
        changeState(CnsGlobalC::AS_BUILT_CHECK, io_rpCmd);
        return;
    case 9629:
        // Checks the id, measures and records in that order. The differences are refreshed even
        // after a failed measurement, when they fall back to the direction.
        if (checkId(glob.isLayoutIdUsable())) {
            m_bMeasured = measure();
            refresh();
            if (m_bMeasured) {
                recordUnder(glob.m_LayoutPtId, true);
            }
        }
        break;
    case 9630:
        m_bMeasured = measure();
        refresh();
        break;
    case 9631:
        // The distance is asked for first, so the key does nothing, and gives no id alarm, when
        // there is nothing to record.
        if (m_bMeasured && checkId(glob.isLayoutIdUsable())) {
            recordUnder(glob.m_LayoutPtId, true);
        }
        break;
    case 9632:
        changeState(CnsGlobalC::SHIFT_LINE, io_rpCmd);
        return;
    case 9633:
        startEdmSetup(io_rpCmd);
        return;
    default:
        break;
    }
    // Reached by the keys that stay on this page. Those that change the state or start a program
    // have returned with their own command.
    answerNop(io_rpCmd);
}
