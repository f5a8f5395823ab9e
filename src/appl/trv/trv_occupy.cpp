/*
 * Lets the user pick, set up, store or delete a traverse station, working directly on the current
 * station object held by the traverse's global state. A refresh fills the text members from that
 * object and proposes what to occupy next; the arrow keys then step through stored stations or
 * targets. Edits land in the text members first and reach the station object through fillCurrStn,
 * so that call has to come before anything that reads or stores the object. The softkeys lead to
 * the targets, to storing or to deleting, and the sub-code left in the command reports the
 * outcome.
 */
#include "appl/trv/trv_occupy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "appl/com/com_func.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// Below this an instrument height counts as not entered.
constexpr double MIN_INSTR_HEIGHT = 0.000001;

// Walks over the job meet stations of other traverses and logically deleted ones, which can still
// be restored; both must be passed over.
bool isLiveStnOfTrv(const FSTrvStationInfoC& i_stn, std::int16_t i_sTrvNo)
{
    return i_stn.getTrvNo() == i_sTrvNo && !i_stn.isLogDeleted();
}

} // namespace

// The fields keep addresses of the text members and of m_cmdOccupy, which the class therefore
// declares ahead of them: they are constructed earlier and destroyed later. The null tests let
// construction finish without a global state, and m_sShownTgNo then starts at -1.
TrvOccupyStnDlgC::TrvOccupyStnDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_OCCUPY_STN,
                 {getClassName(), "CMD_TRV_OCCUPY_STN", "handleOccupyStnDlgCmd"}),
      m_pfsCurrStn(m_pTrvGlob != nullptr ? &m_pTrvGlob->m_fsCurrStn : nullptr),
      m_sShownTgNo(m_pTrvGlob != nullptr ? m_pTrvGlob->m_sCurrTgNo : -1),
      m_cmdOccupy(UserCmdC::CMD_TRV_OCCUPY_STN, 0), m_selStnAdg(ADG_SEL_STN),
      m_newStnAdg(ADG_NEW_STN, &m_strNewStn, &m_cmdOccupy), m_stnTextAdg(ADG_STN_TEXT, &m_strStnText, nullptr),
      m_stnIdAdg(ADG_STN_ID, &m_strStnId, &m_cmdOccupy), m_bkSgtIdAdg(ADG_BKSGT_ID, &m_strBkSgtId, &m_cmdOccupy),
      m_foreSgtIdAdg(ADG_FORESGT_ID, &m_strForeSgtId, &m_cmdOccupy), m_currTgAdg(ADG_CURR_TG),
      m_softkeys(ADG_SOFTKEYS),
      m_instrHeightAdg(ADG_INSTR_HEIGHT, m_pTrvGlob != nullptr ? &m_pTrvGlob->m_dstInstrHeight : nullptr,
                       &m_cmdOccupy)
{
    m_selStnAdg.setEntry(0, &m_strSelStnId);
    m_currTgAdg.setEntry(0, &m_strCurrTgId);
    m_cmdOccupy.setSubCode(SUB_NONE);
    if (m_pTrvGlob != nullptr) {
        m_strBkSgtId = WStringC(m_pfsCurrStn->getBkSgtId());
        m_strForeSgtId = WStringC(m_pfsCurrStn->getForeSgtId());
    }
    // All four softkeys send the same command, so handleSoftkey has to ask the softkey field which
    // one was pressed last.
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_MENU, SK_TARGETS, SK_DEL_LAST, SK_STORE}) {
        m_softkeys.addSoftkey(softkey, &m_cmdOccupy);
    }
    m_StnInfoIterator.setWrap(true);
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvOccupyStnDlgC::~TrvOccupyStnDlgC()
{
    destroyView();
}

bool TrvOccupyStnDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_selStnAdg.isValid() &&
           m_newStnAdg.isValid() && m_stnTextAdg.isValid() && m_stnIdAdg.isValid() && m_bkSgtIdAdg.isValid() &&
           m_foreSgtIdAdg.isValid() && m_currTgAdg.isValid() && m_softkeys.isValid() &&
           m_instrHeightAdg.isValid();
}

// The pointer is tested first because the other operands dereference it. When this fails, refresh
// leaves the dialog untouched.
bool TrvOccupyStnDlgC::dataValid() const
{
    return m_pTrvGlob != nullptr && m_pTrvGlob->m_strJobName[0] != '\0' && m_pTrvGlob->m_bIsTrvDefined &&
           m_pTrvGlob->m_recIdCurrTrv.isValid();
}

void TrvOccupyStnDlgC::clearTgTable()
{
    // Index 0 is removed each time until the table is empty. A refused removal also ends the loop,
    // which would otherwise never finish; the count is then forced to 0 below.
    while (m_pfsCurrStn->getTgNum() > 0 && m_pfsCurrStn->removeTgId(0)) {
    }
    m_pfsCurrStn->setTgNum(0);
}

// Leaves m_strNewStn alone. The shown target becomes -1, which showCurrTgId maps to the first
// entry.
void TrvOccupyStnDlgC::clearStnFields()
{
    for (WStringC* pText :
         {&m_strSelStnId, &m_strStnId, &m_strStnText, &m_strForeSgtId, &m_strBkSgtId, &m_strCurrTgId}) {
        *pText = WStringC();
    }
    m_sTgNum = 0;
    clearTgTable();
    m_sShownTgNo = -1;
}

void TrvOccupyStnDlgC::showCurrTgId()
{
    // An index outside 0 to 2, such as the -1 of a cleared dialog, falls back to entry 0 and so
    // stays inside the table.
    m_strCurrTgId = WStringC(m_pfsCurrStn->getTgId()[m_sShownTgNo >= 0 && m_sShownTgNo <= 2 ? m_sShownTgNo : 0]);
}

// Takes one of three ways: a station being set up is shown again from the station object, a first
// entry loads the current station and proposes the next, and any other refresh changes nothing.
void TrvOccupyStnDlgC::refresh()
{
    if (!QUARLO_ASSERT(m_pTrvGlob && dataValid())) {
        return;
    }
    TrvGlobalC& glob = *m_pTrvGlob;
    if (glob.m_bIsNewStn) {
        // Back from the targets of a station being set up.
        m_strNewStn = WStringC(m_pfsCurrStn->getStnId());
        m_strStnId = m_strNewStn;
        m_sTgNum = m_pfsCurrStn->getTgNum();
        // The walk stops on the first live station of this traverse and leaves the iterator there,
        // so the arrow keys step on from the station the list shows.
        m_StnInfoIterator.start(glob.m_strJobName, false);
        m_strSelStnId = WStringC();
        const int nTotal = m_StnInfoIterator.total();
        for (int i = 0; i < nTotal; ++i, m_StnInfoIterator.next()) {
            FSTrvStationInfoC stn;
            if (stn.restore(m_StnInfoIterator.current()) && isLiveStnOfTrv(stn, glob.m_sCurrTrvNr)) {
                m_strSelStnId = WStringC(stn.getStnId());
                break;
            }
        }
        showCurrStn();
        return;
    }
    // m_bLoadStn is cleared at the end of the first full load, so one dialog object loads only
    // once and later refreshes do not overwrite what the user has typed.
    if (!(glob.m_bIsOccupyEntry && m_bLoadStn)) {
        return;
    }
    glob.m_bIsOccupyEntry = false;
    glob.refreshJobData(m_pfsCurrStn);
    // With the targets already set, the station object holds edits that are not stored yet;
    // extracting the station again would lose them.
    if (!glob.m_bIsTgSet) {
        if (glob.extractStn(*m_pfsCurrStn, glob.m_recIdCurrStn, glob.m_sCurrTrvNr, -1)) {
            QUARLO_ASSERT(m_pTrvGlob->m_sCurrTrvNr == m_pfsCurrStn->getTrvNo());
            glob.m_sCurrStnNr = m_pfsCurrStn->getStnNo();
            m_strSelStnId = WStringC(m_pfsCurrStn->getStnId());
            m_strStnId = m_strSelStnId;
            m_strStnText = WStringC(m_pfsCurrStn->getStnText());
            m_sTgNum = m_pfsCurrStn->getTgNum();
        } else {
            clearStnFields();
            m_pfsCurrStn->clear();
            // An invalid record address makes showCurrStn put the id into the new-station field
            // instead of the selection list.
            glob.m_recIdCurrStn.setInvalid();
            glob.m_sCurrStnNr = -1;
        }
    }
    showCurrStn();
    // Looks for the record with the station object's traverse and station numbers. The iterator is
    // stepped only after a miss, because loadStnAtIterator reads the record it stands on.
    m_StnInfoIterator.start(glob.m_strJobName, true);
    const int nTotal = m_StnInfoIterator.total();
    bool bFound = false;
    for (int i = 0; i < nTotal && !bFound; ++i) {
        FSTrvStationInfoC stn;
        bFound = stn.restore(m_StnInfoIterator.current()) && stn.getTrvNo() == m_pfsCurrStn->getTrvNo() &&
                 stn.getStnNo() == m_pfsCurrStn->getStnNo();
        if (!bFound) {
            m_StnInfoIterator.prev();
        }
    }
    if (bFound && !glob.m_bIsTgSet) {
        loadStnAtIterator();
    }
    // A last station not ended is proposed itself, with its sights, targets
    // and instrument height: its fore sight is no station before it ended.
    if (!(bFound && !glob.m_bIsTgSet && glob.isLastStnOpen(m_pfsCurrStn->getStnNo()))) {
        proposeNextStn();
    }
    m_bLoadStn = false;
}

// Walks back from the newest record to the last live station of the traverse, or to the traverse's
// own record if that comes first. After station B with fore sight C, the proposal is station C
// with back sight B and an empty fore sight. With no station yet, the traverse's first station and
// its back sight are proposed.
void TrvOccupyStnDlgC::proposeNextStn()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    FSJobItemIteratorC records;
    records.addTypeFilter(FSItemC::FS_TRV_STATION_INFO);
    records.addTypeFilter(FSItemC::FS_TRV_INFORMATION);
    records.init(glob.m_strJobName, true);
    const int nTotal = records.total();
    bool bFound = false;
    for (int i = 0; i < nTotal && !bFound; ++i, records.prev()) {
        const FSAddressC address = records.current();
        if (FSItemC::getItemType(address) == FSItemC::FS_TRV_STATION_INFO) {
            FSTrvStationInfoC last;
            bFound = last.restore(address) && isLiveStnOfTrv(last, glob.m_sCurrTrvNr);
            if (bFound) {
                m_strNewStn = WStringC(last.getForeSgtId());
                m_strStnId = m_strNewStn;
                m_strBkSgtId = WStringC(last.getStnId());
                m_strForeSgtId = WStringC();
                clearTgTable();
                m_pfsCurrStn->insertTgId(0, last.getStnId());
                // The back sight's id stays in entry 0 for display while the count is 0. That
                // count makes storeStn build the target list from the two sights once both are
                // known.
                m_pfsCurrStn->setTgNum(0);
            }
            continue;
        }
        FSTrvInformationC trv;
        bFound = trv.restore(address) && trv.getTrvNo() == glob.m_sCurrTrvNr && !trv.isLogDeleted();
        if (bFound) {
            m_strNewStn = WStringC(trv.getFstStnPt().getPtId());
            m_strStnId = m_strNewStn;
            m_strBkSgtId = WStringC(trv.getBkSgtPt().getPtId());
        }
    }
    // The instrument is set up anew, so the old height must not carry over. Zero lies below
    // MIN_INSTR_HEIGHT, so storing is refused until a height is entered.
    glob.m_dstInstrHeight = 0.0;
}

void TrvOccupyStnDlgC::showCurrStn()
{
    const WStringC id(m_pfsCurrStn->getStnId());
    // A valid record address means the station is already stored and belongs in the selection
    // list; otherwise its id is shown as a new one.
    if (m_pTrvGlob->m_recIdCurrStn.isValid()) {
        m_strSelStnId = id;
    } else {
        m_strNewStn = id;
    }
    m_strStnId = id;
    m_strStnText = WStringC(m_pfsCurrStn->getStnText());
    m_strForeSgtId = WStringC(m_pfsCurrStn->getForeSgtId());
    m_strBkSgtId = WStringC(m_pfsCurrStn->getBkSgtId());
    showCurrTgId();
}

// Takes over the station under the iterator and returns false if it is not a live one of this job
// and traverse. handleSelectKey relies on that result to go on to the next record.
bool TrvOccupyStnDlgC::loadStnAtIterator()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    FSTrvStationInfoC stored;
    const bool bTaken = m_StnInfoIterator.total() > 0 && stored.restore(m_StnInfoIterator.current()) &&
                        std::strcmp(stored.getJobName(), glob.m_strJobName) == 0 &&
                        isLiveStnOfTrv(stored, glob.m_sCurrTrvNr);
    if (!bTaken) {
        // A typed id survives a failed load; only without one are the fields emptied and the
        // station number set to -1, meaning no station.
        if (m_strNewStn.isEmpty()) {
            clearStnFields();
            fillCurrStn(-1);
        } else {
            m_strSelStnId = WStringC();
            m_strStnId = m_strNewStn;
        }
        return false;
    }
    m_strSelStnId = WStringC(stored.getStnId());
    m_strStnId = m_strSelStnId;
    m_strNewStn = WStringC();
    m_strStnText = WStringC(stored.getStnText());
    m_strForeSgtId = WStringC(stored.getForeSgtId());
    m_strBkSgtId = WStringC(stored.getBkSgtId());
    m_sTgNum = stored.getTgNum();
    clearTgTable();
    for (int i = 0; i < m_sTgNum && i < FSTrvStationInfoC::MAX_TARGETS; ++i) {
        m_pfsCurrStn->insertTgId(i, stored.getTgId()[i]);
    }
    m_sShownTgNo = 0;
    m_strCurrTgId = WStringC(stored.getTgId()[0]);
    glob.m_dstInstrHeight = stored.getInstrHeight();
    const RcT rc = olmetSetSysDouble(SYS_INSTRUMENT_HEIGHT, glob.m_dstInstrHeight, 0);
    // HUGE_VAL marks the height as not set. sightsAndStnGiven and storeStn both test for it, so a
    // height the system refused cannot be stored.
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    if (rc != RC_OK) {
        glob.m_dstInstrHeight = HUGE_VAL;
        olmetBeepAlarm();
    }
    // Set after the inserts, so that the count is the stored one.
    m_pfsCurrStn->setTgNum(m_sTgNum);
    // Comes after the text members and m_sShownTgNo are set, since it copies them into the station
    // object and the global state.
    fillCurrStn(stored.getStnNo());
    glob.m_recIdCurrStn = m_StnInfoIterator.current();
    return glob.m_recIdCurrStn.isValid();
}

// Copies the text members into the station object and makes i_sStnNo the current number. The
// coordinates come from the global state, so a caller that has found another place must write it
// again afterwards.
void TrvOccupyStnDlgC::fillCurrStn(std::int16_t i_sStnNo)
{
    TrvGlobalC& glob = *m_pTrvGlob;
    trvFillStation(*m_pfsCurrStn, glob, i_sStnNo, m_strStnId, m_strStnText, m_strForeSgtId, m_strBkSgtId);
    m_pfsCurrStn->setStnEast(glob.m_dStnEast);
    m_pfsCurrStn->setStnNorth(glob.m_dStnNorth);
    m_pfsCurrStn->setStnHeight(glob.m_dStnHeight);
    glob.m_sCurrStnNr = i_sStnNo;
    glob.m_sCurrTgNo = m_sShownTgNo;
}

void TrvOccupyStnDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY)) {
        return;
    }
    // Without a command there is no sender to tell which list the key was meant for.
    if (io_rpCmd == nullptr) {
        trvRefuseKey(i_pEvt, io_rpCmd);
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT) {
        handleSelectKey(code, io_rpCmd->getSender());
    }
}

// The sender decides whether the key steps through stored stations or through the targets of the
// current one.
void TrvOccupyStnDlgC::handleSelectKey(KeyEvtC::CodeT i_code, const void* i_pSender)
{
    if (i_pSender == &m_selStnAdg) {
        const int nTotal = m_StnInfoIterator.total();
        if (nTotal <= 0) {
            olmetBeepAlarm();
            return;
        }
        // At most one step per record, so a job without a live station of this traverse ends in
        // the alarm instead of looping for ever.
        for (int i = 0; i < nTotal; ++i) {
            const bool bStepped = i_code == KeyEvtC::KC_LEFT ? m_StnInfoIterator.prev() : m_StnInfoIterator.next();
            if (!bStepped) {
                // When stepping fails at an end, the walk restarts from the other: left goes on
                // from the newest record, right from the oldest.
                m_StnInfoIterator.start(m_pTrvGlob->m_strJobName, i_code == KeyEvtC::KC_LEFT);
            }
            if (loadStnAtIterator()) {
                return;
            }
        }
        olmetBeepAlarm();
        return;
    }
    if (i_pSender != &m_currTgAdg) {
        return;
    }
    stepShownTarget(i_code == KeyEvtC::KC_LEFT, m_pfsCurrStn->getTgNum(), m_sShownTgNo);
    showCurrTgId();
}

// Tells the fields apart by the sender and notes in the sub-code what happened. Softkeys go first,
// as they choose their own sub-codes.
void TrvOccupyStnDlgC::handleOccupyStnDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_TRV_OCCUPY_STN == io_rpCmd->getType ());
    if (io_rpCmd->getSender() == &m_softkeys) {
        handleSoftkey(io_rpCmd);
        return;
    }
    auto* const pCmd = static_cast<TrvCmdC*>(io_rpCmd);
    TrvGlobalC& glob = *m_pTrvGlob;
    if (io_rpCmd->getSender() == &m_newStnAdg) {
        setSubCode(pCmd, SUB_NEW_STN);
        if (!m_strNewStn.isEmpty()) {
            m_strStnId = m_strNewStn;
        }
        // This flag sends the next refresh down its first branch, which shows the station object
        // as it stands instead of loading a stored one.
        glob.m_bIsNewStn = !m_strNewStn.isEmpty();
        if (glob.m_bIsNewStn) {
            // Must come before setStnId, which would otherwise be wiped with the data of the
            // former station.
            m_pfsCurrStn->clear();
        }
        m_pfsCurrStn->setStnId(TrvTextS(m_strStnId).m_acText);
        return;
    }
    if (io_rpCmd->getSender() == &m_instrHeightAdg) {
        setSubCode(pCmd, SUB_INSTR_HEIGHT);
        QUARLO_ASSERT(true == isValid ());
        const RcT rc = olmetSetSysDouble(SYS_INSTRUMENT_HEIGHT, glob.m_dstInstrHeight, 0);
        QUARLO_ASSERT(RC_NOT_IMPL != rc);
        if (rc != RC_OK) {
            glob.m_dstInstrHeight = HUGE_VAL;
        }
        glob.refreshJobData(m_pfsCurrStn);
        return;
    }
    setSubCode(pCmd, SUB_NONE);
}

bool TrvOccupyStnDlgC::sightsItself() const
{
    // A typed id takes precedence over the shown one. An empty id never matches, so a blank form
    // with empty sights is not reported as sighting itself.
    const WStringC& stnId = m_strNewStn.isEmpty() ? m_strStnId : m_strNewStn;
    return !stnId.isEmpty() && (stnId == m_strBkSgtId || stnId == m_strForeSgtId);
}

bool TrvOccupyStnDlgC::refuseSightingItself()
{
    if (!sightsItself()) {
        return false;
    }
    olmetBeepAlarm();
    TrvErrorManualEntryDlgC box;
    box.runModal();
    return true;
}

// Stricter than the test in storeStn, which accepts a station picked from the list without looking
// at its sights.
bool TrvOccupyStnDlgC::sightsAndStnGiven() const
{
    return !m_strBkSgtId.isEmpty() && !m_strForeSgtId.isEmpty() && !m_strStnId.isEmpty() &&
           m_pTrvGlob->m_dstInstrHeight != HUGE_VAL;
}

// A key refused for its input returns before its sub-code is set, so the refusal is not reported
// as a change of dialog or a stored station.
void TrvOccupyStnDlgC::handleSoftkey(CommandC*& io_rpCmd)
{
    auto* const pCmd = static_cast<TrvCmdC*>(io_rpCmd);
    TrvGlobalC& glob = *m_pTrvGlob;
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MENU:
        setSubCode(pCmd, SUB_MENU);
        return;
    case SK_TARGETS:
        if (refuseSightingItself()) {
            return;
        }
        if (!sightsAndStnGiven()) {
            olmetBeepAlarm();
            TrvErrorManualEntryDlgC box;
            box.runModal();
            return;
        }
        // The typed texts must be in the station object before the targets are edited, because
        // refresh reads them back from there.
        fillCurrStn(m_pfsCurrStn->getStnNo());
        setSubCode(pCmd, SUB_TARGETS);
        return;
    case SK_DEL_LAST: {
        olmetBeepNormal();
        TrvSureToDeleteDlgC box;
        // The box answers 1 for its first softkey and 0 for its second, so only an explicit yes
        // deletes.
        if (box.runModal() == 1) {
            setSubCode(pCmd, SUB_MENU);
            deleteLastStn();
            // Measured again, the station must be reduced from where it was
            // the first time, and a later one must find its place.
            m_pTrvGlob->standAsBeforeLastStn();
        }
        return;
    }
    case SK_STORE:
        // The previous station's id typed as the new station would replace
        // that station by one that sights itself, and the traverse could not
        // be closed any more; it is refused before anything is stored.
        if (refuseSightingItself()) {
            return;
        }
        // An unset height is not below the least one; storing refuses it.
        if (glob.m_dstInstrHeight < MIN_INSTR_HEIGHT) {
            olmetBeepAlarm();
            const std::unique_ptr<TrvNoHiOrHrDlgC> pBox(new TrvNoHiOrHrDlgC());
            if (pBox != nullptr) {
                pBox->runModal();
            }
            // The box closes by itself after 2000 ms; the focus then stands on the field that has
            // to be filled in.
            setFocus(&m_instrHeightAdg);
            return;
        }
        // Success is assumed first and overwritten on failure: SUB_NONE keeps the dialog open for
        // another id when no place was found, and SUB_MENU leaves it in the other cases.
        setSubCode(pCmd, SUB_STORED);
        if (!storeStn()) {
            setSubCode(pCmd, m_bNoPlace ? SUB_NONE : SUB_MENU);
        }
        return;
    default:
        return;
    }
}

bool TrvOccupyStnDlgC::storeCurrStn()
{
    m_pfsCurrStn->setJobName(m_pTrvGlob->m_strJobName);
    // The traverse keeps its stations in the job whatever the record
    // destination; a station the job cannot take is refused before it is
    // counted as occupied.
    RecordingPlanC plan;
    plan.setInJob();
    plan.addRecord(*m_pfsCurrStn);
    return WholeRecordingC::run(plan, [this] { return m_pfsCurrStn->store(); });
}

// Completes the targets, looks for a stored station with the same id, finds the coordinates, and
// then keeps, replaces or adds the record. The occupied flags are set only at the end, so a failed
// attempt does not count as an occupied station.
bool TrvOccupyStnDlgC::storeStn()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    m_bNoPlace = false;
    glob.m_bIsTgSet = false;
    if (!m_strNewStn.isEmpty()) {
        m_strStnId = m_strNewStn;
    }
    // Without targets of its own, the station gets its two sights: the back sight as target 0 and
    // the fore sight as target 1.
    if (m_pfsCurrStn->getTgNum() <= 0 && !m_strBkSgtId.isEmpty() && !m_strForeSgtId.isEmpty()) {
        clearTgTable();
        m_pfsCurrStn->insertTgId(0, TrvTextS(m_strBkSgtId).m_acText);
        m_pfsCurrStn->insertTgId(1, TrvTextS(m_strForeSgtId).m_acText);
        m_sTgNum = m_pfsCurrStn->getTgNum();
    } else {
        // A station picked from the list needs only its id, a typed one needs both sights, and
        // either needs a height that is set.
        const bool bGiven = (m_strNewStn.isEmpty() ? !m_strStnId.isEmpty()
                                                   : !m_strBkSgtId.isEmpty() && !m_strForeSgtId.isEmpty()) &&
                            glob.m_dstInstrHeight != HUGE_VAL;
        if (!bGiven) {
            olmetBeepAlarm();
            TrvErrorManualEntryDlgC box;
            box.runModal();
            return false;
        }
        if (!m_strSelStnId.isEmpty() && m_strNewStn.isEmpty()) {
            FSTrvStationInfoC fsTrvStnInfo;
            if (QUARLO_ASSERT(m_StnInfoIterator.total() > 0 && fsTrvStnInfo.restore(m_StnInfoIterator.current()) &&
                              fsTrvStnInfo.getTrvNo() == m_pTrvGlob->m_sCurrTrvNr &&
                              !fsTrvStnInfo.isLogDeleted())) {
                // Takes the number from the picked record, because the search below finds the
                // selected station by number.
                m_pfsCurrStn->setStnNo(fsTrvStnInfo.getStnNo());
            }
        }
    }
    fillCurrStn(m_pfsCurrStn->getStnNo());
    // A station picked from the stored ones is that record, even when a loop
    // has given its id to two stations; a typed id finds the newest.
    const bool bSelected = !m_strSelStnId.isEmpty() && m_strNewStn.isEmpty();
    const std::int16_t sSelectedNo = m_pfsCurrStn->getStnNo();
    FSTrvStationInfoC sameId;
    bool bSameId = false;
    int nSameId = 0;
    // Starting from -1 gives the first station of a traverse the number 0.
    std::int16_t sLastNo = -1;
    FSTrvStationInfoIteratorC it;
    it.start(glob.m_strJobName, true);
    const int nTotal = it.total();
    for (int i = 0; i < nTotal; ++i, it.prev()) {
        FSTrvStationInfoC stn;
        if (!stn.restore(it.current()) || !isLiveStnOfTrv(stn, glob.m_sCurrTrvNr)) {
            continue;
        }
        // The largest number, not the newest record's: a station replaced
        // late must not lend its number to the next one.
        sLastNo = std::max(sLastNo, stn.getStnNo());
        if (std::strcmp(stn.getStnId(), m_pfsCurrStn->getStnId()) != 0) {
            continue;
        }
        ++nSameId;
        // The walk runs from the newest record back, so the first match wins. With A as stations 0
        // and 2, typing A finds number 2, while picking number 0 from the list finds number 0.
        if (!bSameId && (!bSelected || stn.getStnNo() == sSelectedNo)) {
            sameId = stn;
            bSameId = true;
        }
    }
    // Occupying the start point again after later stations closes the loop:
    // a station of its own, never a replacement of station 0 and its
    // observations.
    if (bSameId && !bSelected && nSameId == 1 && sameId.getStnNo() == 0 && sLastNo > 0) {
        // With A, B and C stored as 0, 1 and 2, typing A adds station 3. Typing A once more finds
        // two stations of that id, so the newest, number 3, is the one replaced.
        bSameId = false;
    }
    // The station stands where the instrument was set on it, where it was
    // stored before, or on the job's point of its id; a station in force
    // under another id is no place for it.
    FSPointDataC place;
    if (!glob.findStationPlace(m_pfsCurrStn->getStnId(), bSameId ? &sameId : nullptr, place)) {
        // Tells handleSoftkey that the id was the trouble, not the storage.
        m_bNoPlace = true;
        olmetBeepAlarm();
        TrvErrorManualEntryDlgC box;
        box.runModal();
        return false;
    }
    const auto toPlace = [this, &place]() {
        m_pfsCurrStn->setStnEast(place.getEast());
        m_pfsCurrStn->setStnNorth(place.getNorth());
        m_pfsCurrStn->setStnHeight(place.getHeight());
    };
    // Replaces the coordinates that fillCurrStn took from the global state.
    toPlace();
    m_pfsCurrStn->setDateTime(getCurrentDateTime());
    m_pfsCurrStn->setApplicationId(TraverseApplC::APPL_ID);
    m_pfsCurrStn->setSubApplicationId(0);
    std::int16_t sStnNo = 0;
    bool bStored = true;
    if (bSameId) {
        sStnNo = sameId.getStnNo();
        m_pfsCurrStn->setStnNo(sStnNo);
        // An unchanged station is not written again; the current record and number just point to
        // the stored one.
        if (isSameStn(sameId, *m_pfsCurrStn)) {
            bStored = false;
            glob.m_recIdCurrStn = sameId.getRecId();
            glob.m_sCurrStnNr = sStnNo;
        } else {
            // The new record is stored before the old one is deleted, so a failed storage leaves
            // the old station in force.
            if (!storeCurrStn()) {
                return false;
            }
            TrvStnExistedDlgC box;
            box.runModal();
            sameId.logDelete();
        }
    } else {
        // One above the largest number in use: after 0, 1 and 2 comes 3.
        sStnNo = static_cast<std::int16_t>(sLastNo + 1);
        fillCurrStn(sStnNo);
        // Needed a second time, because fillCurrStn has just put the global coordinates back.
        toPlace();
        if (!storeCurrStn()) {
            return false;
        }
    }
    if (bStored) {
        // Reads the station back to obtain the address of its new record, which the global state
        // keeps as the current one.
        const bool bRetrieve = glob.extractStn(*m_pfsCurrStn, glob.m_recIdCurrStn, glob.m_sCurrTrvNr, sStnNo);
        QUARLO_ASSERT(true == bRetrieve);
        glob.m_sCurrStnNr = m_pfsCurrStn->getStnNo();
    }
    glob.m_bIsStnOccupied = true;
    glob.noteStnOccupied();
    glob.m_bIsNewStn = false;
    glob.m_bIsStnFinished = false;
    return true;
}

// Deletes the newest live station together with the observations recorded after it. For the
// records S1, M1, S2, M2, M3 it collects M3 and M2, stops at S2 and deletes these three, leaving
// S1 and M1.
void TrvOccupyStnDlgC::deleteLastStn()
{
    FSJobItemIteratorC records;
    records.addTypeFilter(FSItemC::FS_TRV_STATION_INFO);
    records.addTypeFilter(FSItemC::FS_TRV_MEAS);
    records.init(m_pTrvGlob->m_strJobName, true);
    // The walk is done before deleting anything: a deletion must not move
    // the iterator under it.
    std::vector<FSAddressC> observations;
    FSAddressC station;
    const int nTotal = records.total();
    for (int i = 0; i < nTotal && !station.isValid(); ++i, records.prev()) {
        const FSAddressC address = records.current();
        if (FSItemC::getItemType(address) == FSItemC::FS_TRV_STATION_INFO) {
            FSTrvStationInfoC stn;
            // A station already deleted leaves the address invalid, so the walk goes on to an
            // older one.
            if (stn.restore(address) && !stn.isLogDeleted()) {
                station = address;
            }
        } else {
            observations.push_back(address);
        }
    }
    for (const FSAddressC& address : observations) {
        FSTrvMeasC meas;
        if (meas.restore(address) && !meas.isLogDeleted()) {
            meas.logDelete();
        }
    }
    FSTrvStationInfoC stn;
    if (station.isValid() && stn.restore(station)) {
        stn.logDelete();
    }
}

// Decides in storeStn whether a stored station must be replaced. Heights are compared exactly, so
// the smallest change counts as a different station.
bool TrvOccupyStnDlgC::isSameStn(const FSTrvStationInfoC& i_stored, const FSTrvStationInfoC& i_curr)
{
    if (i_stored.getTgNum() != i_curr.getTgNum()) {
        return false;
    }
    // The counts are equal here, so one bound serves both tables. Ids are compared position by
    // position: the same targets in another order make a different station.
    for (int i = 0; i < i_curr.getTgNum() && i < FSTrvStationInfoC::MAX_TARGETS; ++i) {
        if (std::strcmp(i_stored.getTgId()[i], i_curr.getTgId()[i]) != 0) {
            return false;
        }
    }
    return i_stored.getInstrHeight() == i_curr.getInstrHeight() &&
           std::strcmp(i_stored.getStnId(), i_curr.getStnId()) == 0 &&
           std::strcmp(i_stored.getStnText(), i_curr.getStnText()) == 0 &&
           std::strcmp(i_stored.getForeSgtId(), i_curr.getForeSgtId()) == 0 &&
           std::strcmp(i_stored.getBkSgtId(), i_curr.getBkSgtId()) == 0;
}
