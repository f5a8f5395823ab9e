/*
 * Runs the main stake-out dialog on values that the engine holds: the fields are bound to them by
 * address, so an action lets the engine compute first and then derives the shown distances and
 * hints. Key, measurement event and softkey lead to the same few measuring and recording methods.
 * A point search or browse leaves the dialog through an application command; the request and a
 * pending flag are kept meanwhile, and the next activation takes up the result before anything is
 * computed. Requests for another dialog go to the application as a sub-command.
 */
#include "appl/sto/sto_comp.h"

#include "appl/com/com_keymeas.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/com/sto_values.h"
#include "appl/esu/esu_appl.h"
#include "appl/sto/sto_appl.h"
#include "appl/sto/sto_glob.h"
#include "appl/sto/sto_msg.h"
#include "appl/sto/sto_rec.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Indices into m_hints, which has room for exactly these five; another hint needs a larger array
// as well.
enum HintT { HINT_HZ, HINT_SHOWN_1, HINT_LONG, HINT_TRANS, HINT_SHOWN_2 };

} // namespace

// The two commands are declared in the class ahead of the fields, so they are constructed before
// their addresses are handed out. The fields point into the engine, which therefore has to outlive
// the dialog.
StoComputeDlgC::StoComputeDlgC(StakeOutApplC* i_pAppl)
    : StoDialogC(DIALOG_ID, i_pAppl), m_computeCmd(UserCmdC::CMD_STO_COMPUTE, 0), m_searchCmd(0),
      m_patternAdg(ADG_PATTERN, &m_pStoGlob->m_searchPattern, &m_searchCmd), m_pointListAdg(ADG_POINT_LIST),
      m_sourceAdg(ADG_SOURCE, &m_pStoGlob->m_targetSource, nullptr),
      m_reflHeightAdg(ADG_REFL_HEIGHT, &m_pStoGlob->m_reflHeight, &m_computeCmd),
      m_hintHzAdg(ADG_HINT_HZ, &m_hints[HINT_HZ], nullptr),
      m_hintShown1Adg(ADG_HINT_SHOWN_1, &m_hints[HINT_SHOWN_1], nullptr),
      m_hintLongAdg(ADG_HINT_LONG, &m_hints[HINT_LONG], nullptr),
      m_hintTransAdg(ADG_HINT_TRANS, &m_hints[HINT_TRANS], nullptr),
      m_hintShown2Adg(ADG_HINT_SHOWN_2, &m_hints[HINT_SHOWN_2], nullptr),
      m_diffHzAdg(ADG_DIFF_HZ, &m_pStoGlob->m_diffHz, nullptr), m_shown1Adg(ADG_SHOWN_1, &m_dShown1, nullptr),
      m_shown2Adg(ADG_SHOWN_2, &m_dShown2, nullptr), m_diffLongAdg(ADG_DIFF_LONG, &m_pStoGlob->m_diffLong, nullptr),
      m_diffTransAdg(ADG_DIFF_TRANS, &m_pStoGlob->m_diffTrans, nullptr),
      m_diffEAdg(ADG_DIFF_E, &m_pStoGlob->m_diffE, nullptr), m_diffNAdg(ADG_DIFF_N, &m_pStoGlob->m_diffN, nullptr),
      m_measHzAdg(ADG_MEAS_HZ, &m_pStoGlob->m_measHz, nullptr, AngleAdgC::KIND_HZ), m_softkeys(ADG_SOFTKEYS)
{
    // The list has a single entry, bound to the target's id; stepping changes the target behind it
    // instead of moving through entries.
    m_pointListAdg.setEntry(0, &m_pStoGlob->m_targetPtId);
    m_computeCmd.setSubCmd(m_request);
    // These softkeys share one command, so the handler has to ask the softkey bar which of them
    // was pressed. The search key carries an application command instead and takes the same way as
    // the pattern field.
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_MEASURE, SK_RECORD, SK_MEASURE_RECORD, SK_EDM, SK_BROWSE,
                                                   SK_MANUAL, SK_COORD_ENTRY, SK_COORD_VIEW}) {
        m_softkeys.addSoftkey(softkey, &m_computeCmd);
    }
    m_softkeys.addSoftkey(SK_SEARCH, &m_searchCmd);
    QUARLO_ASSERT(true == isValid());
}

// The fields go before the dialog drops its view: no widget may outlive them.
StoComputeDlgC::~StoComputeDlgC()
{
    destroyView();
}

bool StoComputeDlgC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_patternAdg.isValid() &&
           m_pointListAdg.isValid() && m_sourceAdg.isValid() && m_reflHeightAdg.isValid() &&
           m_hintHzAdg.isValid() && m_hintShown1Adg.isValid() && m_hintLongAdg.isValid() &&
           m_hintTransAdg.isValid() && m_hintShown2Adg.isValid() && m_diffHzAdg.isValid() &&
           m_shown1Adg.isValid() && m_shown2Adg.isValid() && m_diffLongAdg.isValid() && m_diffTransAdg.isValid() &&
           m_diffEAdg.isValid() && m_diffNAdg.isValid() && m_measHzAdg.isValid() && m_softkeys.isValid() &&
           m_pAppl != nullptr && m_pStoGlob != nullptr;
}

bool StoComputeDlgC::isTargetValid() const
{
    return m_pStoGlob->isTargetValid();
}

// Tests east and height of station, target and measured point; the norths are not among the values
// passed.
bool StoComputeDlgC::isComplete() const
{
    const StoGlobalC& glob = *m_pStoGlob;
    return sto::allSet({glob.m_stationE, glob.m_stationH, glob.m_targetE, glob.m_targetH, glob.m_measE,
                        glob.m_measH});
}

// Keeps two copies of the request in step: m_request decides in evaluateSearch how a result is
// taken, and the sub-command goes out with m_computeCmd.
void StoComputeDlgC::setRequest(int i_request)
{
    m_request = i_request;
    m_computeCmd.setSubCmd(m_request);
}

// ---------------------------------------------------------------------------
// Activation

void StoComputeDlgC::beforeActivation()
{
    std::int16_t offsets = 0;
    // The value is kept for stepCandidate, which restores the setting. When it cannot be read, the
    // value of an earlier activation stays in force.
    if (olmetGetSysShort(STA_OFFSETS_ACTIVE, &offsets) == RC_OK) {
        m_sSavedOffsets = offsets;
    }
    olmetMeasStub();
    // The flag lets a search result be taken up once. An activation for another reason, such as
    // the return from the EDM set-up, must not replace the target. The evaluation comes before
    // updateAllTarget so that the engine computes with the new point.
    if (m_bSearchPending) {
        evaluateSearch();
        m_bSearchPending = false;
    }
    m_pStoGlob->updateAllTarget();
    // A distance a setting ended over the page (the EDM set-up) shows as
    // dashes, as after a measurement event without one.
    showDifferences();
}

// Takes up what a search or browse left behind. The outcome depends on the request and on whether
// a result exists: without one, the current job is searched here; with one, that result is used.
// Any other request leaves the target as it is.
void StoComputeDlgC::evaluateSearch()
{
    StoGlobalC& glob = *m_pStoGlob;
    PtSrchResultC& search = glob.m_ptSrchResult;
    // Read before the searches below, which can change the result.
    const bool bNoResult = search.getResult() == PtSrchResultC::SR_INVALID;
    if (m_request == REQ_SEARCH) {
        if (glob.m_searchPattern.isEmpty()) {
            glob.m_searchPattern = WStringC("*");
        }
        // Nothing was found or chosen on the way, so the job is searched with the pattern and the
        // result is loaded here. With a result present, the point is taken directly.
        if (bNoResult) {
            search.searchCurrentJob(glob.m_searchPattern);
            search.countCandidates();
            search.m_entryMode = false;
            glob.m_targetLoaded = glob.loadSearchResult();
        }
        takeFoundPoint();
        return;
    }
    if (m_request != REQ_BROWSE) {
        return;
    }
    if (bNoResult) {
        if (glob.m_searchPattern.isEmpty()) {
            glob.m_searchPattern = WStringC("*");
        }
        search.searchCurrentJob(glob.m_searchPattern);
        search.countCandidates();
        search.m_entryMode = false;
        // The browse ended without a choice. The search is repeated with the pattern and set back
        // to the kind and record that startBrowse saved, so the operator returns to the point he
        // had before.
        search.locateCandidate(static_cast<char>(glob.m_savedPtKind), glob.m_savedRecId);
        takeFoundPoint();
        return;
    }
    // The browse ends on a point of the job's fixed points, unless it
    // chose a measurement: its kind is set before it is loaded, whatever
    // kind the search held before the browse.
    search.m_pointType = search.getResult() == PtSrchResultC::SR_MEASUREMENT ? char(FSItemC::FS_MEASUREMENT)
                                                                             : char(FSItemC::FS_FIXED_POINT);
    // The load comes before the pattern is copied, because the pattern is taken from the target's
    // id and would otherwise name the previous point.
    glob.loadSearchResult();
    glob.m_searchPattern = glob.m_targetPtId;
    search.countCandidates();
    checkTarget();
}

// Writes the id of the point found back into the pattern, so the pattern field shows the point and
// a later search starts from it.
void StoComputeDlgC::takeFoundPoint()
{
    m_pStoGlob->m_ptSrchResult.getPointId(m_pStoGlob->m_searchPattern);
    checkTarget();
}

// Reloads the target from the search's present candidate and then tests it. An unusable target is
// reported but not undone, which is why recording tests it again.
void StoComputeDlgC::checkTarget()
{
    m_pStoGlob->reloadTarget();
    if (!isTargetValid()) {
        ErrMsg6060C box;
        box.runModal();
    }
}

// ---------------------------------------------------------------------------
// Events

void StoComputeDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event is treated as an invalid type and so reaches the base class without being
    // dereferenced.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &StoComputeDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_MEASUREMENT:
        dispatchEvt(getClassName(), "handleMeasurementEvt", &StoComputeDlgC::handleMeasurementEvt, i_pEvt,
                    io_rpCmd);
        return;
    default:
        UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void StoComputeDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt == nullptr) {
        return;
    }
    // A command already present means that a field has answered the key. Left and right in the
    // point list are the exception: they also step the target, while the list's command stays in
    // place. With other keys nothing more is done, so a key typed into a field cannot start a
    // measurement.
    if (io_rpCmd != nullptr) {
        if (io_rpCmd->getSender() == &m_pointListAdg &&
            (i_pEvt->getCode() == KeyEvtC::KC_LEFT || i_pEvt->getCode() == KeyEvtC::KC_RIGHT)) {
            stepCandidate(i_pEvt->getCode() == KeyEvtC::KC_RIGHT);
        }
        return;
    }
    measkey::handle(
        i_pEvt->getCode(),
        [this] { measure(); },
        [this] { measureAndRecord(); }, io_rpCmd);
}

void StoComputeDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    // An event that already has an answer is left alone, and the display is not refreshed for it.
    if (io_rpCmd != nullptr) {
        return;
    }
    showMeasurement();
    io_rpCmd = new NopCmdC(0);
}

// The engine has to compute first, since showDifferences merely copies and interprets its values.
void StoComputeDlgC::showMeasurement()
{
    m_pStoGlob->updateMeasTarget();
    showDifferences();
}

void StoComputeDlgC::showDifferences()
{
    const StoGlobalC& glob = *m_pStoGlob;
    // In distance mode the first field holds the whole distance to the target and the second is
    // unset. With a target 25.000 away it shows 25.000 and no height; after a measurement with
    // differences of 0.120 and -0.050 it shows these two instead.
    m_dShown1 = m_bDistanceMode ? glob.m_targetHD : glob.m_diffHD;
    m_dShown2 = m_bDistanceMode ? HUGE_VAL : glob.m_diffH;
    m_hints[HINT_HZ] = stoHint(glob.m_diffHz, StoHintT::RIGHT_LEFT);
    // The hints follow the values just set, so the second and fifth depend on the mode too and
    // must be derived after it has been applied.
    m_hints[HINT_SHOWN_1] = stoHint(m_dShown1, StoHintT::AWAY_TOWARDS);
    m_hints[HINT_LONG] = stoHint(glob.m_diffLong, StoHintT::AWAY_TOWARDS);
    m_hints[HINT_TRANS] = stoHint(glob.m_diffTrans, StoHintT::RIGHT_LEFT_DASHED);
    m_hints[HINT_SHOWN_2] = stoHint(m_dShown2, StoHintT::FILL_CUT);
}

// Only measurements that a program may take as a known point are stepped
// onto. A ring in which none is acceptable ends after one round, where it
// began.
void StoComputeDlgC::stepCandidate(bool i_bForward)
{
    PtSrchResultC& search = m_pStoGlob->m_ptSrchResult;
    const int count = search.getCandidateCount();
    bool bTaken = false;
    // With no candidate or a single one there is nothing to step to, so the operator just hears
    // the alarm.
    if (count < 2) {
        olmetBeepAlarm();
    } else {
        // Stops at the first acceptable candidate. With three candidates, the first current and
        // the second not acceptable, a step forward refuses the second, takes the third and ends
        // after two rounds of the loop.
        for (int step = 0; step < count && !bTaken; ++step) {
            if (i_bForward) {
                search.nextCandidate();
            } else {
                search.prevCandidate();
            }
            WStringC id;
            search.getPointId(id);
            bTaken = isStakeableCandidate(search.getRecId());
        }
        if (!bTaken) {
            olmetBeepAlarm();
        }
    }
    // The page shows the new target at once: what is left to go is the
    // station's distance to it, and the hints point to it.
    if (bTaken && search.getRecId().isValid()) {
        // The mode is set before the values are shown, and the old differences are dropped after
        // the new target is loaded: they belong to the previous target and would otherwise point
        // the wrong way.
        m_bDistanceMode = true;
        checkTarget();
        m_pStoGlob->dropMeasuredDiffs();
        showDifferences();
    }
    // Reached whether or not a candidate was taken. The setting is switched on again if it was on
    // at activation; with any other saved value it is not touched.
    if (m_sSavedOffsets == 1) {
        const RcT rc = olmetSetSysShort(STA_OFFSETS_ACTIVE, 1);
        QUARLO_ASSERT(RC_OK == rc);
    }
}

// ---------------------------------------------------------------------------
// Commands

void StoComputeDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_APPL) {
        traceCmd(getClassName(), "CMD_APPL", "handleApplCmd", io_rpCmd);
        handleApplCmd(io_rpCmd);
        return;
    }
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_STO_COMPUTE) {
        traceCmd(getClassName(), "CMD_STO_COMPUTE", "handleStoComputeDlgCmd", io_rpCmd);
        handleStoComputeDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

// Starts the search for the pattern typed. Application commands from other senders pass through
// unchanged.
void StoComputeDlgC::handleApplCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_patternAdg && io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    // The command is passed by reference and may come back as none, hence the test before the
    // sender is set.
    m_pStoGlob->m_ptSrchResult.startPointSearch(io_rpCmd, m_pStoGlob->m_searchPattern, StakeOutApplC::APPL_ID,
                                                false, 0, false);
    setRequest(REQ_SEARCH);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
    // Makes the next activation evaluate the result.
    m_bSearchPending = true;
}

void StoComputeDlgC::startBrowse(CommandC*& io_rpCmd)
{
    // The search needs an application command, so the compute command is deleted before its
    // pointer is overwritten.
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(0);
    PtSrchResultC& search = m_pStoGlob->m_ptSrchResult;
    // Saved before the search starts, since browsing works on the same search object;
    // evaluateSearch goes back to this point if nothing is chosen.
    m_pStoGlob->m_savedPtKind = static_cast<std::uint8_t>(search.getPointType());
    m_pStoGlob->m_savedRecId = search.getRecId();
    // No command could be made: the browse does not start, and request and pending flag stay as
    // they were.
    if (io_rpCmd == nullptr) {
        return;
    }
    search.startPointSearch(io_rpCmd, WStringC(), StakeOutApplC::APPL_ID, false, 0, true);
    setRequest(REQ_BROWSE);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
    m_bSearchPending = true;
}

void StoComputeDlgC::handleStoComputeDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_reflHeightAdg) {
        // The field has already put the new height into the engine. It is written out first, then
        // the differences are computed with it.
        m_pStoGlob->writeReflHeight();
        m_pStoGlob->calcTargetDiffs();
        answerNop(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MEASURE:
        measure();
        break;
    case SK_RECORD:
        // Failures are reported inside record, so just the success message is left to the caller.
        if (record()) {
            StoMsg4310C box;
            box.runModal();
        }
        break;
    case SK_MEASURE_RECORD:
        measureAndRecord();
        break;
    case SK_EDM:
        // Returns without the empty answer at the end, which would replace the command that starts
        // the EDM set-up.
        if (answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd)) {
            io_rpCmd->setSender(this);
        }
        return;
    case SK_BROWSE:
        startBrowse(io_rpCmd);
        return;
    case SK_MANUAL:
    case SK_COORD_ENTRY:
    case SK_COORD_VIEW: {
        const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
        setRequest(softkey == SK_MANUAL ? REQ_MANUAL_ENTRY : softkey == SK_COORD_ENTRY ? REQ_COORD_ENTRY
                                                                                          : REQ_COORD_VIEW);
        // The command stays alive and travels on to the application with the dialog as its sender.
        // Its sub-command is set separately because setRequest reaches m_computeCmd, and the
        // command in hand may be a copy of it. The cast relies on handleCmd having checked the
        // type.
        io_rpCmd->setSender(this);
        static_cast<StoCmdC*>(io_rpCmd)->setSubCmd(m_request);
        return;
    }
    default:
        QUARLO_ASSERT(false);
        return;
    }
    // Measuring and recording end within the dialog, so the application gets no request to change
    // it.
    answerNop(io_rpCmd);
}

// ---------------------------------------------------------------------------
// Measuring and recording

// The distance measured is shown at once as the differences to the target:
// the instrument sends no measurement event for it.
bool StoComputeDlgC::measure()
{
    // Must be off before the values are shown, or the fields would keep the distance to the target
    // instead of the differences.
    m_bDistanceMode = false;
    const bool bMeasured = measureDistance(0);
    // Runs after a failed measurement too, so the fields follow what the engine holds then.
    showMeasurement();
    return bMeasured;
}

void StoComputeDlgC::measureAndRecord()
{
    m_bDistanceMode = false;
    // Tested before measuring, so no distance is measured for a target that could not be recorded.
    if (!isTargetValid()) {
        olmetBeepAlarm();
        ErrMsg6060C box;
        box.runModal();
        return;
    }
    // Without a distance nothing is recorded, and the success message needs both steps.
    if (measure() && record()) {
        StoMsg4310C box;
        box.runModal();
    }
}

// Refuses an invalid target first, then has the engine compute anew, and stores the point only
// when that succeeds. Each failure shows its own message and returns false; success is silent, so
// callers add their message.
bool StoComputeDlgC::record()
{
    BusyStateAdgC busy(StoGlobalC::ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    if (!isTargetValid()) {
        olmetBeepAlarm();
        ErrMsg6060C box;
        box.runModal();
        return false;
    }
    if (!m_pStoGlob->updateAllTarget()) {
        ErrMsg6070C box;
        box.runModal();
        return false;
    }
    const StoGlobalC& glob = *m_pStoGlob;
    // The id and coordinates passed are those of the target.
    const bool bOk = stoRecordPoint(*m_pAppl, glob.m_targetPtId, glob.m_targetE, glob.m_targetN, glob.m_targetH);
    if (!bOk) {
        ErrMsg6040C box;
        box.runModal();
    }
    return bOk;
}
