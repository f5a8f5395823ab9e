/*
 * Takes the closing of a traverse from the dialog's fields to a stored closure result. Softkeys
 * and point fields arrive as commands, and the close softkey leads to closeTraverse(), which
 * checks the entries, fills m_fsCurrTrvResult, computes the closure and stores the record. The
 * computation selects a case from the traverse and the prepared result, then carries azimuth,
 * position and length in one TrvWalkS from station to station. prepareClosureResult() has to run
 * before computeClosure(), since the case is selected from what it fills in. HUGE_VAL stands for a
 * value that is not set.
 */
#include "appl/trv/trv_close.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;
// Station numbers that closing looks through for a point.
constexpr std::int16_t MAX_STATIONS = 30;
// Upper limit of a ratio, also used when the misclosure is practically zero. It fits into 32 bits,
// so a capped value can be stored as it is.
constexpr std::uint32_t MAX_RATIO = 100000000;
// The second pass always runs with a correction: its size tells the last
// station step which pass it is in.
constexpr double MIN_CORRECTION = 1e-10;
// Has to stay below MIN_CORRECTION and above zero: the first pass runs with exactly 0.0, the
// second with at least 1e-10, and closeLastStation() tells them apart by this limit.
constexpr double PASS_2_CORRECTION = 1e-12;
// Serves two checks: a misclosure too small to divide by, and a closing sight whose distance
// counts as missing.
constexpr double MIN_DISTANCE = 1e-6;

std::uint32_t ratio(double i_dLength, double i_dMisCl)
{
    if (!isSet(i_dLength) || !isSet(i_dMisCl)) {
        return 0;
    }
    if (std::fabs(i_dMisCl) < MIN_DISTANCE) {
        return MAX_RATIO;
    }
    const double dRatio = std::trunc(i_dLength / std::fabs(i_dMisCl));
    // The limit is tested before the cast, because converting a double that does not fit into the
    // integer type is undefined.
    return dRatio >= MAX_RATIO ? MAX_RATIO : static_cast<std::uint32_t>(dRatio);
}

// An unset value passes through as HUGE_VAL instead of being rounded, so later isSet() checks
// still recognise it.
double round3(double i_dValue)
{
    return isSet(i_dValue) ? trvRound(i_dValue, 3) : HUGE_VAL;
}

} // namespace

// The three softkeys share m_cmdCloseTrv, so its handler has to ask for the last softkey pressed.
// Both point fields share m_cmdPtSrch, and handleApplCmd() tells them apart by the sender.
TrvCloseTrvDlgC::TrvCloseTrvDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_CLOSE,
                 {getClassName(), "CMD_TRV_CLOSE", "handleCloseTrvDlgCmd"}),
      m_cmdCloseTrv(UserCmdC::CMD_TRV_CLOSE, 0), m_cmdPtSrch(0), m_trvIdAdg(ADG_TRV_ID, &m_strTrvId, nullptr),
      m_operatorAdg(ADG_OPERATOR, &m_strOperator, nullptr), m_fnlStnAdg(ADG_FNL_STN, &m_strFnlStnId, &m_cmdPtSrch),
      m_foreSgtAdg(ADG_FORESGT, &m_strForeSgtId, &m_cmdPtSrch),
      m_closeAzimuthAdg(ADG_CLOSE_AZIMUTH, &m_angCloseAzimuth, nullptr), m_softkeys(ADG_SOFTKEYS)
{
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_MENU, SK_SEARCH, SK_CLOSE}) {
        m_softkeys.addSoftkey(softkey, &m_cmdCloseTrv);
    }
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvCloseTrvDlgC::~TrvCloseTrvDlgC()
{
    destroyView();
}

bool TrvCloseTrvDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_trvIdAdg.isValid() && m_operatorAdg.isValid() && m_fnlStnAdg.isValid() &&
           m_foreSgtAdg.isValid() && m_closeAzimuthAdg.isValid() && m_softkeys.isValid();
}

bool TrvCloseTrvDlgC::dataValid() const
{
    return m_pTrvGlob != nullptr && m_pTrvGlob->m_strJobName[0] != '\0';
}

// ---------------------------------------------------------------------------
// Events and commands

void TrvCloseTrvDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A key that has already produced a command is left alone; the others are handed to
    // trvRefuseKey().
    if (io_rpCmd == nullptr) {
        trvRefuseKey(i_pEvt, io_rpCmd);
    }
}

void TrvCloseTrvDlgC::handleCmd(CommandC*& io_rpCmd)
{
    // Point search commands are taken out here, before the base class sees them. Other types, and
    // a null command, go on to the base class.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_APPL) {
        traceCmd(getClassName(), "CMD_APPL", "handleApplCmd", io_rpCmd);
        handleApplCmd(io_rpCmd);
        return;
    }
    TrvDialogC::handleCmd(io_rpCmd);
}

// Turns the command of a point field into a point search for the text in that field. The sub-code
// records which field asked. A command from any other sender is left unchanged.
void TrvCloseTrvDlgC::handleApplCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_APPL == io_rpCmd->getType());
    const WStringC* pId = nullptr;
    if (io_rpCmd->getSender() == &m_fnlStnAdg) {
        m_nSubCode = SUB_FNL_STN;
        pId = &m_strFnlStnId;
    } else if (io_rpCmd->getSender() == &m_foreSgtAdg) {
        m_nSubCode = SUB_FORESGT;
        pId = &m_strForeSgtId;
    } else {
        return;
    }
    m_ptSrch.startPointSearch(io_rpCmd, *pId, TraverseApplC::APPL_ID, false, PtSrchResultC::KIND_MEAS_STATION, false);
    // The sender is replaced only now, since the comparisons above still needed the field as
    // sender.
    io_rpCmd->setSender(this);
}

void TrvCloseTrvDlgC::handleCloseTrvDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_TRV_CLOSE == io_rpCmd->getType ());
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MENU:
        setSubCode(io_rpCmd, SUB_MENU);
        return;
    case SK_SEARCH: {
        // The search needs an ApplCmdC, but the softkey delivered a TrvCmdC, so a new command
        // takes the place of the incoming one.
        CommandC* pApplCmd = new ApplCmdC(0);
        if (!QUARLO_ASSERT(pApplCmd != 0)) {
            return;
        }
        // Each step to the focused field may yield null, which ends in ADG_INVALID. The pattern is
        // then the global search pattern, as it is when the focus is on a field other than the two
        // point fields.
        const DialogWdgC* const pDlgWdg = getDialogWdg();
        const PageWdgC* const pPage = pDlgWdg != nullptr ? pDlgWdg->getCurrentPage() : nullptr;
        const LeafWdgC* const pFocus = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
        const AdgetC::IdT focusId = pFocus != nullptr ? pFocus->getAdgId() : AdgetC::ADG_INVALID;
        const WStringC pattern = focusId == ADG_FORESGT ? m_strForeSgtId
                                 : focusId == ADG_FNL_STN ? m_strFnlStnId
                                                          : m_pTrvGlob->m_strSearchPattern;
        m_ptSrch.startPointSearch(pApplCmd, pattern, TraverseApplC::APPL_ID, false, PtSrchResultC::KIND_MEAS_STATION,
                                  false);
        // io_rpCmd refers to the caller's pointer: the old command is deleted and the new one put
        // in its place, so the caller goes on with a valid command that it now holds.
        delete io_rpCmd;
        io_rpCmd = pApplCmd;
        m_nSubCode = SUB_SEARCH;
        io_rpCmd->setSender(this);
        return;
    }
    case SK_CLOSE:
        m_nSubCode = SUB_CLOSED;
        io_rpCmd->setSender(this);
        // The command gets SUB_CLOSED only when the closure was computed and stored. After a
        // failure it keeps the sub-code it came with. The cast relies on the softkeys having been
        // given m_cmdCloseTrv, which is a TrvCmdC.
        if (closeTraverse()) {
            static_cast<TrvCmdC*>(io_rpCmd)->setSubCode(SUB_CLOSED);
        }
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// The fields

void TrvCloseTrvDlgC::refreshData()
{
    QUARLO_ASSERT(m_pTrvGlob);
    TrvGlobalC& glob = *m_pTrvGlob;
    // If the traverse cannot be read, record, record id and number are reset together, so that no
    // part of the former traverse stays behind.
    if (glob.extractTrv(m_fsCurrTrv, glob.m_recIdCurrTrv, glob.m_sCurrTrvNr)) {
        glob.m_sCurrTrvNr = m_fsCurrTrv.getTrvNo();
    } else {
        m_fsCurrTrv.clear();
        glob.m_recIdCurrTrv.setInvalid();
        glob.m_sCurrTrvNr = -1;
    }
    // Uses the traverse number settled just above, so the traverse has to be read before the
    // station.
    if (glob.extractStn(glob.m_fsCurrStn, glob.m_recIdCurrStn, glob.m_sCurrTrvNr, -1)) {
        glob.m_sCurrStnNr = glob.m_fsCurrStn.getStnNo();
    } else {
        glob.m_fsCurrStn.clear();
        glob.m_recIdCurrStn.setInvalid();
        glob.m_sCurrStnNr = -1;
    }
    refreshJob();
    // The fields are filled from the records on the first refresh only. Later refreshes would
    // otherwise overwrite what the user has entered or picked.
    if (m_bLoadTrv) {
        m_strTrvId = WStringC(m_fsCurrTrv.getTrvId());
        m_strOperator = WStringC(m_fsCurrTrv.getOperator());
        m_strFnlStnId = WStringC(glob.m_fsCurrStn.getStnId());
        m_strForeSgtId = WStringC(glob.m_fsCurrStn.getForeSgtId());
        m_bLoadTrv = false;
    }
    computeCloseAzimuth();
}

void TrvCloseTrvDlgC::refreshJob()
{
    m_pTrvGlob->refreshJobData(&m_fsCurrTrv);
}

// Azimuth from the final station to the closing point. Both need usable fixed points, otherwise
// the azimuth becomes unset and a former value does not survive a change of point. Zenith angle
// and slope distance come with the inverse computation and are dropped.
void TrvCloseTrvDlgC::computeCloseAzimuth()
{
    TrvRcT rc = TRV_RC_OK;
    TrvPointS fnlStn;
    TrvPointS foreSgt;
    const char* const pJob = m_pTrvGlob->m_strJobName;
    if (trvFixedPoint(pJob, TrvTextS(m_strFnlStnId).m_acText, fnlStn, rc) &&
        trvFixedPoint(pJob, TrvTextS(m_strForeSgtId).m_acText, foreSgt, rc)) {
        double angZenith = HUGE_VAL;
        double dstSlope = HUGE_VAL;
        trvInverse(fnlStn.m_ad, foreSgt.m_ad, &m_angCloseAzimuth, &angZenith, &dstSlope);
    } else {
        m_angCloseAzimuth = HUGE_VAL;
    }
}

// ---------------------------------------------------------------------------
// Closing

bool TrvCloseTrvDlgC::findStationOfPoint(std::int16_t i_sTrvNo, const char* i_pPtId, std::int16_t& o_sStnNo) const
{
    // Tries the station numbers 0 to 29 and passes over those without a record, so gaps do not end
    // the search. The id has to match exactly. Without a match o_sStnNo keeps its value.
    FSTrvStationInfoC stn;
    for (std::int16_t sStnNo = 0; sStnNo < MAX_STATIONS; ++sStnNo) {
        if (findStationInfo(m_pTrvGlob->m_strJobName, i_sTrvNo, sStnNo, stn) &&
            std::strcmp(stn.getStnId(), i_pPtId) == 0) {
            o_sStnNo = sStnNo;
            return true;
        }
    }
    return false;
}

bool TrvCloseTrvDlgC::findTargetOfPoint(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pPtId,
                                        std::int16_t& o_sTgNo) const
{
    FSTrvMeasC meas;
    if (!findReducedMeasByPoint(m_pTrvGlob->m_strJobName, i_sTrvNo, i_sStnNo, i_pPtId, meas)) {
        return false;
    }
    o_sTgNo = meas.getTgNo();
    return true;
}

// Looks for the point first as a station, then as a target measured from one. In the first case
// o_sTgNo is left untouched; in the second o_sStnNo is the station that sighted the point, not the
// point's own.
bool TrvCloseTrvDlgC::locatePoint(std::int16_t i_sTrvNo, const char* i_pPtId, std::int16_t& o_sStnNo,
                                  std::int16_t& o_sTgNo) const
{
    if (findStationOfPoint(i_sTrvNo, i_pPtId, o_sStnNo)) {
        return true;
    }
    for (std::int16_t sStnNo = 0; sStnNo < MAX_STATIONS; ++sStnNo) {
        if (findTargetOfPoint(i_sTrvNo, sStnNo, i_pPtId, o_sTgNo)) {
            o_sStnNo = sStnNo;
            return true;
        }
    }
    return false;
}

// Returns true only once the new result is stored. The order of steps matters: check the entries,
// prepare the record, compute, store, and only then delete the earlier result.
bool TrvCloseTrvDlgC::closeTraverse()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    if (m_strTrvId.isEmpty() || m_strFnlStnId.isEmpty() || m_strForeSgtId.isEmpty()) {
        trvShowBox<TrvErrorManualEntryDlgC>();
        return false;
    }
    const std::int16_t sTrvNo = m_fsCurrTrv.getTrvNo();
    std::int16_t sStnNo = -1;
    std::int16_t sTgNo = -1;
    // The final station must have been occupied in this traverse, while the closing point may be
    // either a station or a sighted target. Otherwise the entries are refused before the result
    // record is touched.
    if (!findStationOfPoint(sTrvNo, TrvTextS(m_strFnlStnId).m_acText, sStnNo) ||
        !locatePoint(sTrvNo, TrvTextS(m_strForeSgtId).m_acText, sStnNo, sTgNo)) {
        trvShowBox<TrvErrorManualEntryDlgC>();
        return false;
    }
    QUARLO_ASSERT(m_pTrvGlob->m_sCurrTrvNr == m_fsCurrTrv.getTrvNo());
    prepareClosureResult(sTrvNo);
    const TrvRcT rc = computeClosure();
    if (rc != TRV_RC_OK) {
        trvShowResultBox(rc);
        glob.m_bIsTrvClosed = false;
        return false;
    }

    // An earlier result of the traverse is replaced.
    const std::unique_ptr<FSTrvClosureResultC> pEarlier(new FSTrvClosureResultC());
    if (pEarlier == nullptr) {
        return false;
    }
    FSAddressC recIdEarlier;
    // Looked up before store(), so that the search cannot find the new record, which carries the
    // same traverse number.
    const bool bEarlier = glob.findClosureResult(m_fsCurrTrvResult.getTrvNo(), *pEarlier, recIdEarlier);
    m_fsCurrTrvResult.setDateTime(getCurrentDateTime());
    m_fsCurrTrvResult.setApplicationId(TraverseApplC::APPL_ID);
    m_fsCurrTrvResult.setSubApplicationId(0);
    // The box only informs: its return value is not read, and the replacement goes ahead.
    if (bEarlier) {
        trvShowBox<TrvResultExistedDlgC>();
    }
    // The earlier result goes only once this one is stored.
    if (!m_fsCurrTrvResult.store()) {
        trvShowBox<ErrMsg6040C>();
        return false;
    }
    if (bEarlier) {
        pEarlier->logDelete();
    }
    glob.m_recIdCurrTrvResult = m_fsCurrTrvResult.getRecId();
    glob.m_bIsTrvClosed = true;
    return true;
}

// Fills the result with all that the computation reads from it: both end points with their
// validity flags, the traverse's identity and the closing azimuth.
void TrvCloseTrvDlgC::prepareClosureResult(std::int16_t i_sTrvNo)
{
    const char* const pJob = m_pTrvGlob->m_strJobName;
    m_fsCurrTrvResult.setJobName(pJob);
    // A point block is flagged known only with all three coordinates, as
    // the record demands; a point without height closes as an unknown one.
    const auto pointBlock = [pJob](const WStringC& i_id, FSPointDataC& o_block) {
        const TrvTextS id(i_id);
        o_block = FSPointDataC();
        // An empty id is not looked up. Without a fixed point the block carries just the id, and
        // the returned false marks it as unknown.
        const std::unique_ptr<FSFixedPointC> pFix(id.m_acText[0] != '\0' ? loadLastFixedPoint(id.m_acText, pJob)
                                                                         : nullptr);
        if (pFix == nullptr) {
            o_block.setPtId(id.m_acText);
            return false;
        }
        o_block.setPtId(pFix->getPtId());
        o_block.setCode(pFix->getCode());
        o_block.setEast(pFix->getEast());
        o_block.setNorth(pFix->getNorth());
        o_block.setHeight(pFix->getHeight());
        return o_block.hasCoordinates();
    };
    FSPointDataC block;
    const bool bFnlStn = pointBlock(m_strFnlStnId, block);
    // The flag is lowered while the block is exchanged, so that it never vouches for a block
    // without coordinates, and is then set to match the new block.
    m_fsCurrTrvResult.setFnlStnCrdValid(false);
    m_fsCurrTrvResult.setFnlStnPt(block);
    m_fsCurrTrvResult.setFnlStnCrdValid(bFnlStn);
    const bool bForeSgt = pointBlock(m_strForeSgtId, block);
    m_fsCurrTrvResult.setForeSgtCrdValid(false);
    m_fsCurrTrvResult.setForeSgtPt(block);
    m_fsCurrTrvResult.setForeSgtCrdValid(bForeSgt);
    QUARLO_ASSERT(i_sTrvNo == m_fsCurrTrv.getTrvNo() && m_strTrvId == WStringC(m_fsCurrTrv.getTrvId()));
    m_fsCurrTrvResult.setTrvId(TrvTextS(m_strTrvId).m_acText);
    m_fsCurrTrvResult.setTrvNo(i_sTrvNo);
    // An azimuth that is already set is kept; it is derived from the points only when it is
    // missing and both ends have coordinates.
    if (!isSet(m_angCloseAzimuth) && bFnlStn && bForeSgt) {
        computeCloseAzimuth();
    }
    m_fsCurrTrvResult.setEndAzimuth(m_angCloseAzimuth);
    m_fsCurrTrvResult.setOperator(TrvTextS(m_strOperator).m_acText);
}

// ---------------------------------------------------------------------------
// The closure computation

void TrvCloseTrvDlgC::clearMisclosures()
{
    // Unset is not the same as zero, which would claim a perfect closure. Station count and total
    // length are left to the caller.
    m_fsCurrTrvResult.setAziMisCl(HUGE_VAL);
    m_fsCurrTrvResult.setLinearMisCl(HUGE_VAL);
    m_fsCurrTrvResult.setMisClE(HUGE_VAL);
    m_fsCurrTrvResult.setMisClN(HUGE_VAL);
    m_fsCurrTrvResult.setThirdMisCl(HUGE_VAL);
}

// The first pass finds the azimuth misclosure, the second walks again with corrected angles to get
// the coordinate misclosures. The return code is that of the second pass.
TrvRcT TrvCloseTrvDlgC::computeClosure()
{
    if (trvShowBox<TrvCmpClosureResultDlgC>() < 0) {
        return TRV_RC_NO_RAM;
    }
    {
        BusyStateAdgC busy(ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    }
    // The return code is not needed here: a failed walk leaves the azimuth misclosure unset, and
    // the second pass meets the same failure and reports it.
    computeClosurePass(0.0);
    const double angMisCl = m_fsCurrTrvResult.getAziMisCl();
    const std::int16_t sNumStn = m_fsCurrTrvResult.getNumStations();
    // Every station gets an equal share with opposite sign: a misclosure of 0.0006 rad over 3
    // stations gives -0.0002 rad each. Cases without an azimuth misclosure get no share.
    double angCorr = isSet(angMisCl) && sNumStn > 0 ? -angMisCl / sNumStn : 0.0;
    // A correction of zero would make closeLastStation() take the second pass for the first, so a
    // negligible one is used instead.
    if (std::fabs(angCorr) < MIN_CORRECTION) {
        angCorr = MIN_CORRECTION;
    }
    const TrvRcT rc = computeClosurePass(angCorr);
    // The second pass overwrites this field, where the end station is known even with the plain
    // walked azimuth, so the misclosure of the first pass is put back.
    m_fsCurrTrvResult.setAziMisCl(angMisCl);
    const bool bPlane = isSet(m_fsCurrTrvResult.getMisClN()) && isSet(m_fsCurrTrvResult.getMisClE());
    m_fsCurrTrvResult.setLinearRatio(
        bPlane ? ratio(m_fsCurrTrvResult.getTotalLength(), m_fsCurrTrvResult.getLinearMisCl()) : 0);
    m_fsCurrTrvResult.setThirdRatio(ratio(m_fsCurrTrvResult.getTotalLength(), m_fsCurrTrvResult.getThirdMisCl()));
    return rc;
}

TrvRcT TrvCloseTrvDlgC::computeClosurePass(double i_angCorr)
{
    const std::int16_t sTrvNo = m_fsCurrTrv.getTrvNo();
    // Stations are numbered from 0, so a last number of 4 means 5 stations. Zero or less leaves
    // nothing to walk.
    const std::int16_t sNumStn = static_cast<std::int16_t>(getLastStationNo(m_pTrvGlob->m_strJobName, sTrvNo) + 1);
    if (sNumStn <= 0) {
        m_fsCurrTrvResult.setNumStations(0);
        m_fsCurrTrvResult.setTotalLength(HUGE_VAL);
        clearMisclosures();
        return TRV_RC_NO_STATION;
    }
    TrvWalkS walk;
    walk.m_angCorr = i_angCorr;
    const TrvCaseT sCase = trvSelectCase(m_fsCurrTrv, m_fsCurrTrvResult);
    TrvRcT rc = TRV_RC_OK;
    if (sCase == 0) {
        clearMisclosures();
        return TRV_RC_UNKNOWN;
    }
    // In case 2 neither the first nor the final station has coordinates, so there is no starting
    // azimuth. It has to be found from the two outer points before the forward walk can begin.
    if (sCase == 2) {
        rc = orientByEndPoints(sTrvNo, sNumStn, walk);
        if (rc == TRV_RC_OK) {
            rc = closeForward(sTrvNo, sCase, sNumStn, walk);
        }
    } else if (trvIsForwardCase(sCase)) {
        rc = closeForward(sTrvNo, sCase, sNumStn, walk);
    } else {
        rc = closeBackward(sTrvNo, sCase, sNumStn, walk);
    }
    // Computed from the unrounded components, so rounding enters just once: 0.03 north and 0.04
    // east give 0.05.
    const double dLinMisCl = isSet(walk.m_dNorth) && isSet(walk.m_dEast)
                                 ? std::sqrt(walk.m_dNorth * walk.m_dNorth + walk.m_dEast * walk.m_dEast)
                                 : HUGE_VAL;
    m_fsCurrTrvResult.setNumStations(sNumStn);
    if (rc != TRV_RC_OK) {
        m_fsCurrTrvResult.setTotalLength(HUGE_VAL);
        clearMisclosures();
        return rc;
    }
    m_fsCurrTrvResult.setTotalLength(walk.m_dLength);
    if (sNumStn >= 2) {
        m_fsCurrTrvResult.setAziMisCl(walk.m_angAzi);
        m_fsCurrTrvResult.setLinearMisCl(round3(dLinMisCl));
        m_fsCurrTrvResult.setMisClE(round3(walk.m_dEast));
        m_fsCurrTrvResult.setMisClN(round3(walk.m_dNorth));
        m_fsCurrTrvResult.setThirdMisCl(round3(walk.m_dHeight));
    }
    return rc;
}

TrvRcT TrvCloseTrvDlgC::closeStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, TrvWalkS& io_walk,
                                     bool i_bFirst, bool i_bLast)
{
    if (i_bFirst) {
        const TrvRcT rc = closeFirstStation(i_stn, i_case, io_walk);
        // With a single station the last step follows on the first, and the flag true keeps it
        // from turning the same angle a second time.
        return rc == TRV_RC_OK && i_bLast ? closeLastStation(i_stn, i_case, io_walk, true) : rc;
    }
    return i_bLast ? closeLastStation(i_stn, i_case, io_walk, false) : closeMiddleStation(i_stn, i_case, io_walk);
}

// Walks the stations in rising order and stops at the first error. The numbers must have no gaps:
// a missing record ends the walk, as the next station would have no position.
TrvRcT TrvCloseTrvDlgC::closeForward(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn,
                                     TrvWalkS& io_walk)
{
    FSTrvStationInfoC stn;
    for (std::int16_t i = 0; i < i_sNumStn; ++i) {
        if (!findStationInfo(m_pTrvGlob->m_strJobName, i_sTrvNo, i, stn)) {
            return TRV_RC_NO_STN;
        }
        const TrvRcT rc = closeStation(stn, i_case, io_walk, i == 0, i == i_sNumStn - 1);
        if (rc != TRV_RC_OK) {
            return rc;
        }
    }
    return TRV_RC_OK;
}

// The same walk from the other end: with 4 stations the order is 3, 2, 1, 0, so the highest number
// is the first station and 0 the last. The index has to be signed, as the loop ends when it
// reaches -1.
TrvRcT TrvCloseTrvDlgC::closeBackward(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn,
                                      TrvWalkS& io_walk)
{
    FSTrvStationInfoC stn;
    for (std::int16_t i = static_cast<std::int16_t>(i_sNumStn - 1); i >= 0; --i) {
        if (!findStationInfo(m_pTrvGlob->m_strJobName, i_sTrvNo, i, stn)) {
            return TRV_RC_NO_STN;
        }
        const TrvRcT rc = closeStation(stn, i_case, io_walk, i == i_sNumStn - 1, i == 0);
        if (rc != TRV_RC_OK) {
            return rc;
        }
    }
    return TRV_RC_OK;
}

namespace {

// Cases in which the first step needs the back-sight's fixed point and fails without it.
bool hasBkSgtPoint(TrvCaseT i_case)
{
    return i_case == 1 || i_case == 2 || i_case == 3 || i_case == 5 || i_case == 13;
}

// Cases that start at the closing point, so their first azimuth comes from the coordinates of that
// point and the station.
bool hasClosingPointAtStart(TrvCaseT i_case)
{
    return i_case == 4 || i_case == 6 || i_case == 14;
}

} // namespace

// Starts the walk: sets the length to zero, finds the azimuth arriving at the station, turns it by
// the station's angle and walks the first leg.
TrvRcT TrvCloseTrvDlgC::closeFirstStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, TrvWalkS& io_walk)
{
    TrvRcT rc = TRV_RC_OK;
    const char* const pJob = m_pTrvGlob->m_strJobName;
    TrvPointS far;
    if (hasBkSgtPoint(i_case) && !trvFixedPoint(pJob, i_stn.getBkSgtId(), far, rc)) {
        return rc;
    }
    if (hasClosingPointAtStart(i_case) && !trvFixedPoint(pJob, i_stn.getForeSgtId(), far, rc)) {
        return rc;
    }
    TrvPointS stn;
    // In case 2 the station has no coordinates of its own; they are computed below from the
    // back-sight.
    if (i_case != 2 && !trvFixedPoint(pJob, i_stn.getStnId(), stn, rc)) {
        return rc;
    }
    io_walk.m_dLength = 0.0;
    double angStartAzi = HUGE_VAL;
    if (i_case == 8 || i_case == 12) {
        // The azimuth must point towards the station, as the one from trvInverse() does. The
        // stored azimuths point away from it, so half a circle is added: 0.5 rad becomes about
        // 3.64 rad.
        angStartAzi = trvNormed(m_fsCurrTrvResult.getEndAzimuth() + PI);
    } else if (hasClosingPointAtStart(i_case)) {
        double angZenith = HUGE_VAL;
        double dstSlope = HUGE_VAL;
        trvInverse(far.m_ad, stn.m_ad, &angStartAzi, &angZenith, &dstSlope);
    } else if (i_case != 2) {
        angStartAzi = trvNormed(m_fsCurrTrv.getStartAzimuth() + PI);
    }
    TrvLegS leg;
    rc = trvLegOf(pJob, i_stn, io_walk.m_angCorr, trvIsForwardCase(i_case), leg);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    if (i_case != 2) {
        QUARLO_ASSERT(angStartAzi != HUGE_VAL);
        io_walk.m_angAzi = trvTurn(angStartAzi, leg.m_angLeft);
    } else {
        QUARLO_ASSERT(io_walk.m_angAzi != HUGE_VAL);
        QUARLO_ASSERT(m_fsCurrTrv.isBkSgtCrdValid() && !m_fsCurrTrv.isFstStnCrdValid() &&
                      !m_fsCurrTrvResult.isFnlStnCrdValid() && m_fsCurrTrvResult.isForeSgtCrdValid());
        FSTrvMeasC bkSgt;
        // This sight was measured from the station to the back-sight, but is used the other way
        // round to get the station's coordinates.
        if (!findReducedMeasByPoint(pJob, i_stn.getTrvNo(), i_stn.getStnNo(), i_stn.getBkSgtId(), bkSgt)) {
            return TRV_RC_NO_MEAS;
        }
        io_walk.m_angAzi = trvNormed(io_walk.m_angAzi);
        const double dScale = trvPpmFactor(bkSgt);
        // Reversing the sight mirrors the vertical angle, PI minus V, and swaps the heights: a
        // reflector at 1.8 and an instrument at 1.5 count as +0.3 here. The azimuth must not be
        // turned before this, as it still runs from back-sight to station.
        stn = trvPolar(far, io_walk.m_angAzi, trvDiff(PI, bkSgt.getV()), bkSgt.getSlopeDist(), dScale,
                       trvDiff(bkSgt.getReflectorHeight(), i_stn.getInstrHeight()));
        io_walk.m_dLength = bkSgt.getSlopeDist() * dScale;
        io_walk.m_angAzi = trvTurn(io_walk.m_angAzi, leg.m_angLeft);
    }
    trvWalkLeg(stn, i_stn.getInstrHeight(), leg, io_walk);
    return TRV_RC_OK;
}

// The previous leg ended at this station, so its position is read from the walk, and this must
// happen before trvWalkLeg() moves the walk on.
TrvRcT TrvCloseTrvDlgC::closeMiddleStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, TrvWalkS& io_walk)
{
    const TrvPointS stn = trvWalkPoint(io_walk);
    TrvLegS leg;
    const TrvRcT rc = trvLegOf(m_pTrvGlob->m_strJobName, i_stn, io_walk.m_angCorr, trvIsForwardCase(i_case), leg);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    QUARLO_ASSERT(io_walk.m_angAzi != HUGE_VAL);
    QUARLO_ASSERT(leg.m_angLeft != HUGE_VAL);
    io_walk.m_angAzi = trvTurn(io_walk.m_angAzi, leg.m_angLeft);
    trvWalkLeg(stn, i_stn.getInstrHeight(), leg, io_walk);
    return TRV_RC_OK;
}

// Ends the walk and turns its contents into misclosures: on success azimuth and coordinates in
// io_walk hold differences or are unset, except that the shortcut of the second pass leaves the
// azimuth as walked.
TrvRcT TrvCloseTrvDlgC::closeLastStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, TrvWalkS& io_walk,
                                         bool i_bSingleStn)
{
    TrvRcT rc = TRV_RC_OK;
    const char* const pJob = m_pTrvGlob->m_strJobName;
    const bool bKnownEnd = i_case == 1 || i_case == 9 || i_case == 11 || i_case == 13 || i_case == 12 ||
                           i_case == 14;
    TrvPointS known;
    if (bKnownEnd) {
        if (!trvFixedPoint(pJob, i_stn.getStnId(), known, rc)) {
            return rc;
        }
        // In the second pass the walked position is compared with the station itself and the
        // closing sight is not used. The azimuth misclosure is already known from the first pass.
        if (std::fabs(io_walk.m_angCorr) > PASS_2_CORRECTION) {
            io_walk.m_dNorth = trvDiff(io_walk.m_dNorth, known.m_ad[TRV_N]);
            io_walk.m_dEast = trvDiff(io_walk.m_dEast, known.m_ad[TRV_E]);
            io_walk.m_dHeight = trvDiff(io_walk.m_dHeight, known.m_ad[TRV_H]);
            return TRV_RC_OK;
        }
    }
    TrvPointS closing;
    if ((i_case == 1 || i_case == 2 || i_case == 3) && !trvFixedPoint(pJob, i_stn.getForeSgtId(), closing, rc)) {
        return rc;
    }
    if (i_case == 4 && !trvFixedPoint(pJob, i_stn.getBkSgtId(), closing, rc)) {
        return rc;
    }
    const double angCloseAzi = i_case == 1 || i_case == 9 ? m_fsCurrTrvResult.getEndAzimuth() : HUGE_VAL;
    // In these cases the end station has no given coordinates, so the walked position stands in
    // for them.
    if (i_case >= 2 && i_case <= 8) {
        known = trvWalkPoint(io_walk);
    }
    const bool bForward = trvIsForwardCase(i_case);
    TrvLegS leg;
    rc = trvLegOf(pJob, i_stn, io_walk.m_angCorr, bForward, leg);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    // A closing sight without a distance takes it from the coordinates of
    // its two ends; where the case reads no closing point it stays unset.
    if (bForward && (!isSet(leg.m_dstSlope) || std::fabs(leg.m_dstSlope) < MIN_DISTANCE)) {
        // Offsets of 30 and 40 give a horizontal distance of 50, which is then converted to a
        // slope distance with the measured vertical angle.
        const double dN = trvDiff(known.m_ad[TRV_N], closing.m_ad[TRV_N]);
        const double dE = trvDiff(known.m_ad[TRV_E], closing.m_ad[TRV_E]);
        leg.m_dstSlope = isSet(dN) && isSet(dE) && isSet(leg.m_angV)
                             ? trvSlopeForHorizDist(std::sqrt(dN * dN + dE * dE), leg.m_angV)
                             : HUGE_VAL;
        // Taken from the grid, it needs no ppm.
        leg.m_dScale = 1.0;
    }
    QUARLO_ASSERT(io_walk.m_angAzi != HUGE_VAL);
    // For a single station closeFirstStation() has already turned the angle and counted the leg.
    if (!i_bSingleStn) {
        io_walk.m_angAzi = trvTurn(io_walk.m_angAzi, leg.m_angLeft);
        if ((i_case == 2 || i_case == 3 || i_case == 4) && isSet(leg.m_dstSlope)) {
            io_walk.m_dLength = isSet(io_walk.m_dLength) ? io_walk.m_dLength + leg.m_dstSlope * leg.m_dScale : HUGE_VAL;
        }
    }
    // Case 9 and those from 11 on compare at the station, so their position stays there. The
    // others go on along the closing sight to the closing point.
    if (i_case != 9 && i_case < 11) {
        const TrvPointS point = trvPolar(known, io_walk.m_angAzi, leg.m_angV, leg.m_dstSlope, leg.m_dScale,
                                         trvDiff(i_stn.getInstrHeight(), leg.m_dstReflHeight));
        io_walk.m_dNorth = point.m_ad[TRV_N];
        io_walk.m_dEast = point.m_ad[TRV_E];
        io_walk.m_dHeight = point.m_ad[TRV_H];
    }
    const auto azimuthMisCl = [&]() {
        // The difference is brought into the range from -PI to PI, since azimuths jump at north:
        // 0.01 walked against 6.27 given is -6.26, which becomes about 0.023 rad.
        double angMisCl = trvDiff(io_walk.m_angAzi, angCloseAzi);
        if (isSet(angMisCl) && angMisCl > PI) {
            angMisCl -= TWO_PI;
        } else if (isSet(angMisCl) && angMisCl < -PI) {
            angMisCl += TWO_PI;
        }
        return angMisCl;
    };
    // Cases 1 to 4 are compared at the closing point, the others at the station. Cases 5 to 8
    // return before this is used.
    const TrvPointS& against = (i_case >= 1 && i_case <= 4) ? closing : known;
    switch (i_case) {
    case 1:
    case 9:
        QUARLO_ASSERT(angCloseAzi != HUGE_VAL);
        io_walk.m_angAzi = azimuthMisCl();
        break;
    case 2:
    case 3:
    case 4:
    case 11:
    case 12:
    case 13:
    case 14:
        // There is no given azimuth to compare with, so the misclosure is unset and
        // computeClosure() spreads nothing over the stations.
        io_walk.m_angAzi = HUGE_VAL;
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        // Nothing is known at the far end, so there is nothing to compare with. The walk still
        // counts as successful and its length is kept.
        io_walk.m_angAzi = HUGE_VAL;
        io_walk.m_dNorth = HUGE_VAL;
        io_walk.m_dEast = HUGE_VAL;
        io_walk.m_dHeight = HUGE_VAL;
        return TRV_RC_OK;
    default:
        return TRV_RC_UNKNOWN;
    }
    // The sign is walked minus given: 100.012 against 100.000 gives +0.012.
    io_walk.m_dNorth = trvDiff(io_walk.m_dNorth, against.m_ad[TRV_N]);
    io_walk.m_dEast = trvDiff(io_walk.m_dEast, against.m_ad[TRV_E]);
    io_walk.m_dHeight = trvDiff(io_walk.m_dHeight, against.m_ad[TRV_H]);
    return TRV_RC_OK;
}

// Must come before the forward walk of case 2, because closeFirstStation() expects the azimuth in
// io_walk to be set by then.
TrvRcT TrvCloseTrvDlgC::orientByEndPoints(std::int16_t i_sTrvNo, std::int16_t i_sNumStn, TrvWalkS& io_walk)
{
    return trvOrientByEndPoints(*m_pTrvGlob, m_fsCurrTrv, m_fsCurrTrvResult, i_sTrvNo, i_sNumStn, io_walk);
}
