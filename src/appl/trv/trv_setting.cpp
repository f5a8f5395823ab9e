/*
 * Edits the settings of a traverse and makes that traverse the current one. The first refresh
 * after entry loads the current traverse or the defaults; later ones keep the typed entries and
 * recompute the start azimuth from the two point ids. The arrow keys step m_TrvInfoIterator
 * through the job's records, and accepting reads the record at that iterator again, so the
 * iterator has to stay on the traverse shown. An empty m_strNewTrv means that an existing traverse
 * is edited, any other text that a new one is made. Accepting checks the entries, fills
 * m_fsCurrTrv and stores it if needed.
 */
#include "appl/trv/trv_setting.h"

#include <cstring>
#include <memory>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// These limits serve twice: as the range of the entry field and in entriesValid, which also
// catches the 0 that loadTrvAtIterator leaves when a record cannot be loaded.
constexpr double MIN_CYCLES = 1.0;
constexpr double MAX_CYCLES = 6.0;

// Arc seconds in radians, with the traverse's own digits of pi.
constexpr double seconds(double i_dSeconds)
{
    // For example, 10 seconds become about 0.0000485 rad.
    return i_dSeconds * PI / 180.0 / 3600.0;
}

// The newest fixed point of the id in the job as a point block; false (and
// the block unset) when there is none or the pool gives no record object.
bool fixedPoint(const char* i_pJob, const WStringC& i_id, FSPointDataC& o_point)
{
    // Cleared before the lookup, so each early return leaves an unset block and not the caller's
    // previous point.
    o_point = FSPointDataC();
    const TrvTextS id(i_id);
    if (id.m_acText[0] == '\0') {
        return false;
    }
    // The loaded record belongs to this function; the unique_ptr frees it once its values are
    // copied out.
    const std::unique_ptr<FSFixedPointC> pFix(loadLastFixedPoint(id.m_acText, i_pJob));
    if (pFix == nullptr) {
        return false;
    }
    o_point.setPtId(pFix->getPtId());
    o_point.setCode(pFix->getCode());
    o_point.setEast(pFix->getEast());
    o_point.setNorth(pFix->getNorth());
    o_point.setHeight(pFix->getHeight());
    return true;
}

bool samePoint(const FSPointDataC& i_a, const FSPointDataC& i_b)
{
    // NaN is unequal to itself, so without the second test a point with a NaN coordinate would
    // differ from its own copy and force a new record. HUGE_VAL, the unset mark, already compares
    // equal. The point code is left out of the comparison.
    const auto same = [](double i_x, double i_y) { return i_x == i_y || (std::isnan(i_x) && std::isnan(i_y)); };
    return std::strcmp(i_a.getPtId(), i_b.getPtId()) == 0 && same(i_a.getEast(), i_b.getEast()) &&
           same(i_a.getNorth(), i_b.getNorth()) && same(i_a.getHeight(), i_b.getHeight());
}

} // namespace

// The command given to a field decides its route: the new id and the softkeys send m_cmdSetting,
// the two point ids send m_applCmd, which opens the point search. Fields with a null command just
// write their member, which is read when the traverse is accepted.
TrvSettingDlgC::TrvSettingDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_SETTING,
                 {getClassName(), "CMD_TRV_SETTING", "handleTrvSettingDlgCmd"}),
      m_cmdSetting(UserCmdC::CMD_TRV_SETTING, 0), m_applCmd(0), m_selTrvAdg(ADG_SEL_TRV),
      m_newTrvAdg(ADG_NEW_TRV, &m_strNewTrv, &m_cmdSetting), m_operatorAdg(ADG_OPERATOR, &m_strOperator, nullptr),
      m_numCyclesAdg(ADG_NUM_CYCLES, &m_dNumCycles, nullptr),
      m_startAzimuthAdg(ADG_START_AZIMUTH, &m_angStartAzimuth, nullptr),
      m_tol2XAdg(ADG_TOL_2X, &m_angTol2X, nullptr), m_tolVCyclesAdg(ADG_TOL_V_CYCLES, &m_angTolVCycles, nullptr),
      m_trvIdAdg(ADG_TRV_ID, &m_strTrvId, nullptr), m_fstStnAdg(ADG_FST_STN, &m_strFstStnId, &m_applCmd),
      m_bkSgtAdg(ADG_BKSGT, &m_strBkSgtId, &m_applCmd), m_tolRoundAdg(ADG_TOL_ROUND, &m_angTolRound, nullptr),
      m_tol2CAdg(ADG_TOL_2C, &m_angTol2C, nullptr), m_tolCyclesAdg(ADG_TOL_CYCLES, &m_angTolCycles, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    m_selTrvAdg.setEntry(0, &m_strSelTrvId);
    m_numCyclesAdg.setRange(MIN_CYCLES, MAX_CYCLES);
    m_cmdSetting.setSubCode(m_nSubCode);
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_EXIT, SK_BACK, SK_ACCEPT, SK_SEARCH}) {
        m_softkeys.addSoftkey(softkey, &m_cmdSetting);
    }
    m_TrvInfoIterator.setWrap(true);
    QUARLO_ASSERT(true == isValid());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvSettingDlgC::~TrvSettingDlgC()
{
    destroyView();
}

bool TrvSettingDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_selTrvAdg.isValid() &&
           m_newTrvAdg.isValid() && m_operatorAdg.isValid() && m_numCyclesAdg.isValid() &&
           m_startAzimuthAdg.isValid() && m_tol2XAdg.isValid() && m_tolVCyclesAdg.isValid() &&
           m_trvIdAdg.isValid() && m_fstStnAdg.isValid() && m_bkSgtAdg.isValid() && m_tolRoundAdg.isValid() &&
           m_tol2CAdg.isValid() && m_tolCyclesAdg.isValid() && m_softkeys.isValid();
}

bool TrvSettingDlgC::dataValid() const
{
    return m_pTrvGlob != nullptr && m_pTrvGlob->m_strJobName[0] != '\0';
}

void TrvSettingDlgC::handleCmd(CommandC*& io_rpCmd)
{
    // Application commands come from the two point id fields and are handled here, ahead of the
    // base class, which gets the rest.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_APPL) {
        traceCmd(getClassName(), "CMD_APPL", "handleApplCmd", io_rpCmd);
        handleApplCmd(io_rpCmd);
        return;
    }
    TrvDialogC::handleCmd(io_rpCmd);
}

void TrvSettingDlgC::refresh()
{
    QUARLO_ASSERT(m_pTrvGlob && dataValid());
    // A typed new id wins over the selected traverse as the id shown.
    if (m_strNewTrv == WStringC("")) {
        m_strSelTrvId = WStringC(m_fsCurrTrv.getTrvId());
        m_strTrvId = m_strSelTrvId;
    } else {
        m_strTrvId = m_strNewTrv;
    }
    // Both flags must be set for a full load, and loadCurrentTrv clears them. A later refresh,
    // such as the one after a point search, therefore does not overwrite what was typed.
    if (m_pTrvGlob->m_bIsSettingEntry && m_bLoadTrv) {
        loadCurrentTrv();
        return;
    }
    m_pTrvGlob->refreshJobData(&m_fsCurrTrv);
    computeStartAzimuth();
}

void TrvSettingDlgC::loadCurrentTrv()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    glob.m_bIsSettingEntry = false;
    glob.refreshJobData(&m_fsCurrTrv);
    glob.loadCurrTrv(m_fsCurrTrv);
    // With no current record there is nothing to select, so the dialog starts as if a new traverse
    // had been typed.
    if (!glob.m_recIdCurrTrv.isValid()) {
        setDefaults();
        m_bLoadTrv = false;
        return;
    }
    m_strFstStnId = WStringC(m_fsCurrTrv.getFstStnPt().getPtId());
    m_strBkSgtId = WStringC(m_fsCurrTrv.getBkSgtPt().getPtId());
    m_dNumCycles = m_fsCurrTrv.getNumCycles();
    m_angTol2X = m_fsCurrTrv.getTol2X();
    m_angTolVCycles = m_fsCurrTrv.getTolVCycles();
    m_angTolRound = m_fsCurrTrv.getTolRound();
    m_angTol2C = m_fsCurrTrv.getTol2C();
    m_angTolCycles = m_fsCurrTrv.getTolCycles();
    // Moves the iterator to the current traverse, since loadTrvAtIterator below and a later accept
    // work on whatever record it points at. The count bounds the loop, because a wrapping iterator
    // would not end by itself.
    m_TrvInfoIterator.start(glob.m_strJobName);
    const int nTotal = m_TrvInfoIterator.total();
    for (int i = 0; i < nTotal && !(m_TrvInfoIterator.current() == glob.m_recIdCurrTrv); ++i) {
        m_TrvInfoIterator.next();
    }
    QUARLO_ASSERT(m_pTrvGlob->m_sCurrTrvNr == m_fsCurrTrv.getTrvNo());
    QUARLO_ASSERT(true == m_pTrvGlob->m_recIdCurrTrv.isValid());
    loadTrvAtIterator();
    m_bLoadTrv = false;
}

void TrvSettingDlgC::setDefaults()
{
    // A non-empty new id sends accepting down the branch for new traverses. The two point ids stay
    // empty, so entriesValid refuses these defaults until both are filled in.
    m_strNewTrv = WStringC("DEFAULT");
    m_strTrvId = m_strNewTrv;
    m_strFstStnId = WStringC("");
    m_strBkSgtId = WStringC("");
    m_dNumCycles = 1.0;
    m_angTol2X = seconds(10.0);
    m_angTolVCycles = seconds(10.0);
    m_angTolRound = seconds(8.0);
    m_angTol2C = seconds(18.0);
    m_angTolCycles = seconds(12.0);
}

bool TrvSettingDlgC::computeStartAzimuth()
{
    FSPointDataC first;
    FSPointDataC second;
    // Both ids are looked up even if the first fails. A missing point goes into trvInverse with
    // its unset coordinates, and the return value then reports false. Zenith and slope are just
    // outputs that the call requires.
    const bool bFirst = fixedPoint(m_pTrvGlob->m_strJobName, m_strFstStnId, first);
    const bool bSecond = fixedPoint(m_pTrvGlob->m_strJobName, m_strBkSgtId, second);
    const double a[] = {first.getEast(), first.getNorth(), first.getHeight()};
    const double b[] = {second.getEast(), second.getNorth(), second.getHeight()};
    double dZenith = HUGE_VAL;
    double dSlope = HUGE_VAL;
    trvInverse(a, b, &m_angStartAzimuth, &dZenith, &dSlope);
    return bFirst && bSecond && m_angStartAzimuth != HUGE_VAL;
}

bool TrvSettingDlgC::loadTrvAtIterator()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    FSTrvInformationC trv;
    // A record marked as deleted can still be restored, so the mark is tested separately.
    if (trv.restore(m_TrvInfoIterator.current()) && !trv.isLogDeleted()) {
        m_strSelTrvId = WStringC(trv.getTrvId());
        m_strTrvId = m_strSelTrvId;
        // Dropping the typed new id makes accepting edit this record and not create another.
        m_strNewTrv = WStringC("");
        m_strOperator = WStringC(trv.getOperator());
        m_strFstStnId = WStringC(trv.getFstStnPt().getPtId());
        m_strBkSgtId = WStringC(trv.getBkSgtPt().getPtId());
        m_dNumCycles = trv.getNumCycles();
        m_angTol2X = trv.getTol2X();
        m_angTolVCycles = trv.getTolVCycles();
        m_angTolRound = trv.getTolRound();
        m_angTol2C = trv.getTol2C();
        m_angTolCycles = trv.getTolCycles();
        glob.m_recIdCurrTrv = m_TrvInfoIterator.current();
        glob.m_sCurrTrvNr = trv.getTrvNo();
        computeStartAzimuth();
        return true;
    }
    // Nothing could be loaded, so the fields and the shared current traverse are cleared together;
    // otherwise the dialog would show blanks while the old traverse was still in force. The typed
    // new id is left as it is.
    m_strSelTrvId = m_strTrvId = m_strOperator = m_strFstStnId = m_strBkSgtId = WStringC("");
    m_dNumCycles = 0.0;
    m_angStartAzimuth = m_angTol2X = m_angTolVCycles = m_angTolRound = m_angTol2C = m_angTolCycles = HUGE_VAL;
    glob.m_recIdCurrTrv.setInvalid();
    glob.m_sCurrTrvNr = -1;
    return false;
}

void TrvSettingDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY)) {
        return;
    }
    // A command is already present when the selection field has taken the key. Stepping to another
    // traverse is then added to it; commands of other senders pass through unchanged.
    if (io_rpCmd != nullptr) {
        if (io_rpCmd->getSender() == &m_selTrvAdg) {
            handleSelectKey(i_pEvt);
        }
        return;
    }
    trvRefuseKey(i_pEvt, io_rpCmd);
}

void TrvSettingDlgC::handleSelectKey(KeyEvtC* i_pEvt)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code != KeyEvtC::KC_LEFT && code != KeyEvtC::KC_RIGHT) {
        return;
    }
    m_TrvInfoIterator.start(m_pTrvGlob->m_strJobName);
    // The iterator restarts on the job: find the shown traverse again.
    const int nTotal = m_TrvInfoIterator.total();
    for (int i = 0; i < nTotal && !(m_TrvInfoIterator.current() == m_pTrvGlob->m_recIdCurrTrv); ++i) {
        m_TrvInfoIterator.next();
    }
    // With fewer than two records there is no other one to step to.
    if (nTotal < 2) {
        olmetBeepAlarm();
        return;
    }
    // Tries at most as many records as the job has, passing over those that do not load. With
    // records A, B, C and A shown, KC_RIGHT tries B, C and then A again, so if B is deleted, C
    // appears. The alarm below sounds when none of them loads.
    for (int i = 0; i < nTotal; ++i) {
        const bool bStepped = code == KeyEvtC::KC_LEFT ? m_TrvInfoIterator.prev() : m_TrvInfoIterator.next();
        if (!bStepped) {
            // At an end: round to the other one.
            m_TrvInfoIterator.start(m_pTrvGlob->m_strJobName, code == KeyEvtC::KC_LEFT);
        }
        if (loadTrvAtIterator()) {
            return;
        }
    }
    olmetBeepAlarm();
}

void TrvSettingDlgC::handleTrvSettingDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_TRV_SETTING == io_rpCmd->getType ());
    if (io_rpCmd->getSender() == &m_newTrvAdg) {
        setSubCode(io_rpCmd, SUB_NEW_ID);
        // The typed id is shown at once; nothing is stored until SK_ACCEPT.
        m_strTrvId = m_strNewTrv;
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_EXIT:
        setSubCode(io_rpCmd, SUB_EXIT);
        return;
    case SK_BACK:
        setSubCode(io_rpCmd, SUB_BACK);
        return;
    case SK_ACCEPT: {
        const DialogWdgC* const pWdg = getDialogWdg();
        // For a new traverse, accepting on page 0 just turns to the next page and sets no
        // sub-code. The traverse is taken over by accepting from a page other than 0.
        if (!(m_strNewTrv == WStringC("")) && pWdg != nullptr && pWdg->getCurrentPageNo() == 0) {
            getDialogWdg()->nextPage();
            return;
        }
        setSubCode(io_rpCmd, SUB_ACCEPT);
        takeTrvOver();
        return;
    }
    case SK_SEARCH: {
        // The search over every point.
        delete io_rpCmd;
        // io_rpCmd is a reference to the caller's pointer, so the caller goes on with this command
        // in place of the deleted one. The softkey was read before the deletion, and the old
        // command must not be touched after it.
        io_rpCmd = new ApplCmdC(0);
        if (io_rpCmd == nullptr) {
            return;
        }
        m_PtSrchResult.startPointSearch(io_rpCmd, WStringC("*"), TraverseApplC::APPL_ID, false,
                                        PtSrchResultC::KIND_MEAS_STATION, false);
        // Remembers which of the three searches was started; handleApplCmd does the same for the
        // two id fields.
        m_nSubCode = SUB_SEARCH;
        io_rpCmd->setSender(this);
        return;
    }
    default:
        return;
    }
}

// The search runs as a program of its own; when it ends, the refresh of the
// activation computes the start azimuth from the ids as typed.
void TrvSettingDlgC::handleApplCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_APPL == io_rpCmd->getType());
    // Points at the id of the field that sent the command, so the search starts from the text
    // typed there. Other senders leave the command as it came.
    const WStringC* pId = nullptr;
    if (io_rpCmd->getSender() == &m_fstStnAdg) {
        m_nSubCode = SUB_FST_STN;
        pId = &m_strFstStnId;
    } else if (io_rpCmd->getSender() == &m_bkSgtAdg) {
        m_nSubCode = SUB_BKSGT;
        pId = &m_strBkSgtId;
    } else {
        return;
    }
    m_PtSrchResult.startPointSearch(io_rpCmd, *pId, TraverseApplC::APPL_ID, false, PtSrchResultC::KIND_MEAS_STATION,
                                    false);
    io_rpCmd->setSender(this);
}

// The operator and the start azimuth may be missing. The cycle count must lie within 1 to 6, both
// included, and an unset count of HUGE_VAL fails the upper limit.
bool TrvSettingDlgC::entriesValid() const
{
    const WStringC empty("");
    return !(m_strTrvId == empty) && !(m_strFstStnId == empty) && !(m_strBkSgtId == empty) &&
           !(m_dNumCycles < MIN_CYCLES) && !(m_dNumCycles > MAX_CYCLES) && m_angTol2X != HUGE_VAL &&
           m_angTolVCycles != HUGE_VAL && m_angTolRound != HUGE_VAL && m_angTol2C != HUGE_VAL &&
           m_angTolCycles != HUGE_VAL;
}

void TrvSettingDlgC::takeTrvOver()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    const std::unique_ptr<FSTrvInformationC> pStored(new FSTrvInformationC());
    if (pStored == nullptr) {
        return;
    }
    // Checked before anything shared is touched, so a refused entry leaves the current traverse in
    // force.
    if (!entriesValid()) {
        TrvErrorManualEntryDlgC box;
        box.runModal();
        return;
    }
    if (!(m_strSelTrvId == WStringC("")) && m_strNewTrv == WStringC("")) {
        if (m_TrvInfoIterator.total() > 0 && pStored->restore(m_TrvInfoIterator.current()) &&
            !pStored->isLogDeleted()) {
            glob.keepSetUpAtSettings(false);
            // The edited traverse keeps its number, because stations are looked up by traverse
            // number and station number.
            fillTrvRecord(pStored->getTrvNo());
            // pStored still holds the record as it was and m_fsCurrTrv the entries. If they agree,
            // the existing record simply becomes current and no second one is written.
            if (isSameTrv(*pStored, m_fsCurrTrv)) {
                glob.m_recIdCurrTrv = m_TrvInfoIterator.current();
                glob.m_sCurrTrvNr = pStored->getTrvNo();
                glob.m_bIsTrvDefined = true;
            } else if (storeCurrTrv()) {
                // The old record goes only once the changed one is stored.
                pStored->logDelete();
            }
            // The first station and its back sight are where a traverse
            // starts; one with stations goes on from where it stopped.
            if (glob.m_bIsTrvDefined) {
                glob.resumeStation();
            }
            return;
        }
        // The selected record can no longer be restored or is deleted, so no traverse is left
        // current.
        glob.m_recIdCurrTrv.setInvalid();
        glob.m_sCurrTrvNr = -1;
        glob.m_bIsTrvDefined = false;
        return;
    }
    QUARLO_ASSERT(!(m_strNewTrv == WStringC("")));
    glob.keepSetUpAtSettings(true);
    // Comes before fillTrvRecord, which writes the station and back sight of the new traverse into
    // the shared state.
    glob.reset();
    FSTrvInformationIteratorC newest;
    newest.start(glob.m_strJobName, true);
    // The first traverse of a job gets number 0. Otherwise the number is one above that of the
    // record restored here, so 4 leads to 5.
    std::int16_t sTrvNo = 0;
    if (newest.total() > 0 && pStored->restore(newest.current())) {
        sTrvNo = static_cast<std::int16_t>(pStored->getTrvNo() + 1);
    }
    fillTrvRecord(sTrvNo);
    storeCurrTrv();
}

bool TrvSettingDlgC::storeCurrTrv()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    m_fsCurrTrv.setDateTime(getCurrentDateTime());
    m_fsCurrTrv.setApplicationId(TraverseApplC::APPL_ID);
    m_fsCurrTrv.setSubApplicationId(0);
    m_fsCurrTrv.setJobName(glob.m_strJobName);
    // The shared record id, number and defined flag change after a successful store. On failure
    // they keep their values, and the false returned stops takeTrvOver from deleting the old
    // record.
    if (m_fsCurrTrv.store()) {
        glob.m_recIdCurrTrv = m_fsCurrTrv.getRecId();
        glob.m_sCurrTrvNr = m_fsCurrTrv.getTrvNo();
        glob.m_bIsTrvDefined = true;
        return true;
    }
    ErrMsg6040C box;
    box.runModal();
    return false;
}

void TrvSettingDlgC::fillTrvRecord(std::int16_t i_sTrvNo)
{
    TrvGlobalC& glob = *m_pTrvGlob;
    // The point block of the id, and whether its E and N are known; the
    // system values get the point only then.
    const auto fillPoint = [&glob](const WStringC& i_id, FSPointDataC& o_point) {
        // Without a fixed point the block carries just the typed id, so the record still names the
        // point. A fixed point that has a height but no east or north fills the block, yet returns
        // false, and its flag in the record is then not valid.
        if (!fixedPoint(glob.m_strJobName, i_id, o_point)) {
            o_point = FSPointDataC();
            if (!(i_id == WStringC(""))) {
                o_point.setPtId(TrvTextS(i_id).m_acText);
            }
            return false;
        }
        return o_point.getEast() != HUGE_VAL && o_point.getNorth() != HUGE_VAL;
    };
    FSPointDataC first;
    const bool bFirstKnown = fillPoint(m_strFstStnId, first);
    m_fsCurrTrv.setFstStnPt(first);
    m_fsCurrTrv.setFstStnCrdValid(bFirstKnown);
    if (bFirstKnown) {
        glob.setStation(first);
    } else {
        // Unknown coordinates under the station's own id: the station of an
        // earlier set-up is no longer in force.
        FSPointDataC unknown;
        unknown.setPtId(TrvTextS(m_strFstStnId).m_acText);
        glob.setStation(unknown);
    }
    FSPointDataC sight;
    const bool bSightKnown = fillPoint(m_strBkSgtId, sight);
    m_fsCurrTrv.setBkSgtPt(sight);
    m_fsCurrTrv.setBkSgtCrdValid(bSightKnown);
    // Unlike the station, an unknown back sight reaches the shared state as an empty block without
    // its id; the id is kept in the record alone.
    glob.setBkSgtCoords(bSightKnown ? sight : FSPointDataC());
    m_fsCurrTrv.setTrvId(TrvTextS(m_strTrvId).m_acText);
    m_fsCurrTrv.setTrvNo(i_sTrvNo);
    m_fsCurrTrv.setOperator(TrvTextS(m_strOperator).m_acText);
    m_fsCurrTrv.setStartAzimuth(m_angStartAzimuth);
    // The cast drops any fraction, so 2.5 cycles are stored as 2. entriesValid has already limited
    // the value to 1 to 6.
    m_fsCurrTrv.setNumCycles(static_cast<std::int16_t>(m_dNumCycles));
    m_fsCurrTrv.setTol2X(m_angTol2X);
    m_fsCurrTrv.setTolVCycles(m_angTolVCycles);
    m_fsCurrTrv.setTolRound(m_angTolRound);
    m_fsCurrTrv.setTol2C(m_angTol2C);
    m_fsCurrTrv.setTolCycles(m_angTolCycles);
}

// Compares exactly, so the smallest edit counts as a change. The points in i_filled were just
// looked up, so a first station whose east has moved from 100.0 to 100.5 also leads to a new
// record although nothing was typed. The date is not compared, as storeCurrTrv sets it anew on
// each store.
bool TrvSettingDlgC::isSameTrv(const FSTrvInformationC& i_stored, const FSTrvInformationC& i_filled)
{
    const auto same = [](double i_x, double i_y) { return i_x == i_y; };
    return std::strcmp(i_stored.getTrvId(), i_filled.getTrvId()) == 0 &&
           std::strcmp(i_stored.getOperator(), i_filled.getOperator()) == 0 &&
           i_stored.isBkSgtCrdValid() == i_filled.isBkSgtCrdValid() &&
           i_stored.isFstStnCrdValid() == i_filled.isFstStnCrdValid() &&
           samePoint(i_stored.getFstStnPt(), i_filled.getFstStnPt()) &&
           samePoint(i_stored.getBkSgtPt(), i_filled.getBkSgtPt()) &&
           same(i_stored.getStartAzimuth(), i_filled.getStartAzimuth()) &&
           i_stored.getNumCycles() == i_filled.getNumCycles() && same(i_stored.getTol2X(), i_filled.getTol2X()) &&
           same(i_stored.getTolVCycles(), i_filled.getTolVCycles()) &&
           same(i_stored.getTolRound(), i_filled.getTolRound()) && same(i_stored.getTol2C(), i_filled.getTol2C()) &&
           same(i_stored.getTolCycles(), i_filled.getTolCycles());
}
