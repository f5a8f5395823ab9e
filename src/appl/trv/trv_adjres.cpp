/*
 * Shows the adjustment results of the current traverse, one station and one target at a time. Two
 * iterators hold the place: m_StnInfoIterator on the station, m_MeasIterator on the measurement,
 * and showStation puts the second on the first result of the first. Left and right keys move one
 * of them and show what it lands on. The iterators walk all records of the job, so each record is
 * tested for its traverse before it is shown. The station and target on display are also written
 * to the shared state, which showResult reads back.
 */
#include "appl/trv/trv_adjres.h"

#include <cstring>

#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

TrvAdjustmentResultDlgC::TrvAdjustmentResultDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_ADJ_DETAIL,
                 {getClassName(), "CMD_TRV_ADJ_DETAIL", "handleAdjustmentResultDlgCmd"}),
      m_cmdAdjDetail(UserCmdC::CMD_TRV_ADJ_DETAIL, 0), m_stnListAdg(ADG_STN_LIST), m_tgListAdg(ADG_TG_LIST),
      m_hzAdg(ADG_HZ, &m_angHz, nullptr, AngleAdgC::KIND_HZ), m_vAdg(ADG_V, &m_angV, nullptr), m_horizAdg(ADG_HORIZ, &m_dstHoriz, nullptr),
      m_slopeAdg(ADG_SLOPE, &m_dstSlope, nullptr), m_eastAdg(ADG_EAST, &m_dEast, nullptr),
      m_northAdg(ADG_NORTH, &m_dNorth, nullptr), m_heightAdg(ADG_HEIGHT, &m_dHeight, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    // Each list has a single entry bound to one string; paging changes the text of that string and
    // does not fill the list.
    m_stnListAdg.setEntry(0, &m_strStnId);
    m_tgListAdg.setEntry(0, &m_strPtId);
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_BACK, SK_MENU}) {
        m_softkeys.addSoftkey(softkey, &m_cmdAdjDetail);
    }
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvAdjustmentResultDlgC::~TrvAdjustmentResultDlgC()
{
    destroyView();
}

bool TrvAdjustmentResultDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_stnListAdg.isValid() && m_tgListAdg.isValid() && m_hzAdg.isValid() &&
           m_vAdg.isValid() && m_horizAdg.isValid() && m_slopeAdg.isValid() && m_eastAdg.isValid() &&
           m_northAdg.isValid() && m_heightAdg.isValid() && m_softkeys.isValid();
}

bool TrvAdjustmentResultDlgC::dataValid() const
{
    return m_pTrvGlob != nullptr && m_pTrvGlob->m_strJobName[0] != '\0' && m_pTrvGlob->m_recIdCurrTrv.isValid();
}

const char* TrvAdjustmentResultDlgC::job() const
{
    return m_pTrvGlob->m_strJobName;
}

// ---------------------------------------------------------------------------
// Keys and softkeys

void TrvAdjustmentResultDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // No command means that no field took the key, so it is refused. Otherwise the sender tells
    // which list to page, with right as forward.
    if (io_rpCmd == nullptr) {
        trvRefuseKey(i_pEvt, io_rpCmd);
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code != KeyEvtC::KC_LEFT && code != KeyEvtC::KC_RIGHT) {
        return;
    }
    if (io_rpCmd->getSender() == &m_tgListAdg) {
        pageTargets(code == KeyEvtC::KC_RIGHT);
    } else if (io_rpCmd->getSender() == &m_stnListAdg) {
        pageStations(code == KeyEvtC::KC_RIGHT);
    }
}

void TrvAdjustmentResultDlgC::handleAdjustmentResultDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    // The softkeys change no data here; they mark the command with a sub-code for whoever handles
    // it next.
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        setSubCode(io_rpCmd, 3);
        return;
    case SK_MENU:
        setSubCode(io_rpCmd, 4);
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// What is shown

void TrvAdjustmentResultDlgC::setCurrent(std::int16_t i_sStnNo, std::int16_t i_sTgNo)
{
    QUARLO_ASSERT(m_pTrvGlob->m_sCurrTrvNr > -1);
    m_pTrvGlob->m_sCurrStnNr = i_sStnNo;
    m_pTrvGlob->m_sCurrTgNo = i_sTgNo;
}

void TrvAdjustmentResultDlgC::clearValues()
{
    // HUGE_VAL marks a value as absent, so numbers of the previous target do not stay on display
    // beside another station.
    for (double* pValue : {&m_angHz, &m_angV, &m_dstSlope, &m_dstHoriz, &m_dNorth, &m_dEast, &m_dHeight}) {
        *pValue = HUGE_VAL;
    }
}

void TrvAdjustmentResultDlgC::takeValues(const FSTrvMeasC& i_meas)
{
    m_strPtId = WStringC(i_meas.getPtId());
    m_angHz = i_meas.getHz();
    m_angV = i_meas.getV();
    m_dstSlope = i_meas.getSlopeDist();
    m_dstHoriz = i_meas.getHorizDist();
    m_dNorth = i_meas.getNorth();
    m_dEast = i_meas.getEast();
    m_dHeight = i_meas.getHeight();
}

// The station number is a parameter because showStation tests against a station that is not yet
// the current one in the shared state.
bool TrvAdjustmentResultDlgC::isResultOf(const FSTrvMeasC& i_meas, std::int16_t i_sStnNo) const
{
    return !i_meas.isLogDeleted() && i_meas.getTrvNo() == m_pTrvGlob->m_sCurrTrvNr &&
           i_meas.getStnNo() == i_sStnNo && i_meas.getIsDifference() &&
           i_meas.getMeasType() == TrvMeasC::MEAS_TRV_ADJ_RES;
}

bool TrvAdjustmentResultDlgC::showResult()
{
    FSTrvMeasC meas;
    // The count is tested first, so current is not asked for a record when there are none. The
    // station compared is the shared m_sCurrStnNr, so showStation must have set it before targets
    // are paged.
    if (m_MeasIterator.total() > 0 && meas.restore(m_MeasIterator.current()) &&
        isResultOf(meas, m_pTrvGlob->m_sCurrStnNr)) {
        takeValues(meas);
        setCurrent(meas.getStnNo(), meas.getTgNo());
        return true;
    }
    m_strPtId = WStringC("");
    clearValues();
    return false;
}

bool TrvAdjustmentResultDlgC::isStationOfTrv(const FSTrvStationInfoC& i_stn) const
{
    return !i_stn.isLogDeleted() && i_stn.getTrvNo() == m_pTrvGlob->m_sCurrTrvNr;
}

// Returns false only when the iterator is not on a station of this traverse. A station without
// results still counts as shown: its id appears, the values are blank and the target number is 0.
bool TrvAdjustmentResultDlgC::showStation()
{
    FSTrvStationInfoC stn;
    if (m_StnInfoIterator.total() <= 0 || !stn.restore(m_StnInfoIterator.current()) || !isStationOfTrv(stn)) {
        m_strStnId = WStringC("");
        m_strPtId = WStringC("");
        clearValues();
        return false;
    }
    // The occupied station by its own id: a loop's start and closing
    // stations share it, so the number is what tells them apart later.
    m_strStnId = WStringC(stn.getStnId());
    m_sShownStnNo = stn.getStnNo();
    FSTrvMeasC meas;
    bool bFound = false;
    m_MeasIterator.start(job());
    for (int i = m_MeasIterator.total(); i > 0 && !bFound; --i) {
        bFound = meas.restore(m_MeasIterator.current()) && isResultOf(meas, stn.getStnNo());
        // Advances only on a miss, so the iterator stays on the result found and pageTargets goes
        // on from there.
        if (!bFound) {
            m_MeasIterator.next();
        }
    }
    if (bFound) {
        takeValues(meas);
        setCurrent(stn.getStnNo(), meas.getTgNo());
    } else {
        m_strPtId = WStringC("");
        clearValues();
        setCurrent(stn.getStnNo(), 0);
    }
    return true;
}

void TrvAdjustmentResultDlgC::refresh()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    QUARLO_ASSERT(glob.m_bIsTrvDefined && glob.m_recIdCurrTrv.isValid() && glob.m_sCurrTrvNr >= 0);
    if (m_bLoadStn) {
        m_bLoadStn = false;
        // Station 0 first; a traverse whose station 0 is gone starts at its
        // first station in the job.
        m_StnInfoIterator.start(job());
        const int nTotal = m_StnInfoIterator.total();
        int nFirst = -1;
        int nStart = -1;
        // Remembers the first station of the traverse and stops at station number 0. If the
        // traverse has number 2 at index 3 and number 0 at index 5, nFirst is 3 and nStart is 5,
        // so index 5 is shown; without a number 0 it would be index 3.
        for (int i = 0; i < nTotal && nStart < 0; ++i, m_StnInfoIterator.next()) {
            FSTrvStationInfoC stn;
            if (stn.restore(m_StnInfoIterator.current()) && isStationOfTrv(stn)) {
                nFirst = nFirst < 0 ? i : nFirst;
                nStart = stn.getStnNo() == 0 ? i : -1;
            }
        }
        // The scan has already stepped past its match, so the iterator restarts and is counted
        // forward. If neither index was found, nShown is -1, no step is taken, and showStation
        // blanks the fields for a record that does not fit.
        m_StnInfoIterator.start(job());
        const int nShown = nStart >= 0 ? nStart : nFirst;
        for (int i = 0; i < nShown; ++i) {
            m_StnInfoIterator.next();
        }
        showStation();
        return;
    }
    // Back from a dialog above: the station and the result shown before.
    FSTrvStationInfoC stn;
    bool bFound = false;
    m_StnInfoIterator.start(job(), true);
    for (int i = m_StnInfoIterator.total(); i > 0 && !bFound; --i) {
        // A negative m_sShownStnNo means no station was shown yet, and the first one met from the
        // end is taken. When nothing matches, the fields stay as they are.
        bFound = stn.restore(m_StnInfoIterator.current()) && isStationOfTrv(stn) &&
                 (m_sShownStnNo < 0 || stn.getStnNo() == m_sShownStnNo);
        if (!bFound) {
            m_StnInfoIterator.prev();
        }
    }
    if (!bFound) {
        return;
    }
    // Saved before showStation, which overwrites m_strPtId with the station's first result.
    const TrvTextS ptId(m_strPtId);
    showStation();
    FSTrvMeasC meas;
    bool bResult = false;
    m_MeasIterator.start(job(), true);
    for (int i = m_MeasIterator.total(); i > 0 && !bResult; --i) {
        // Looks from the end for the point shown before; an empty id accepts the first result met.
        // Without a match, the values that showStation filled in remain.
        bResult = meas.restore(m_MeasIterator.current()) && isResultOf(meas, stn.getStnNo()) &&
                  (ptId.m_acText[0] == '\0' || std::strcmp(meas.getPtId(), ptId.m_acText) == 0);
        if (!bResult) {
            m_MeasIterator.prev();
        }
    }
    if (bResult) {
        showResult();
    }
}

// ---------------------------------------------------------------------------
// Paging

void TrvAdjustmentResultDlgC::step(FSTrvRecordIteratorC& io_it, bool i_bForward) const
{
    // Wraps around: a failed step forward restarts at the first record, a failed step back at the
    // last one.
    const bool bStepped = i_bForward ? io_it.next() : io_it.prev();
    if (!bStepped) {
        io_it.start(job(), !i_bForward);
    }
}

void TrvAdjustmentResultDlgC::pageTargets(bool i_bForward)
{
    const int nTotal = m_MeasIterator.total();
    if (nTotal < 2) {
        olmetBeepAlarm();
        return;
    }
    // As many steps as records make one full round. With three records, starting from index 1 and
    // going forward, it tries 2, 0 and 1, so a lone result comes up again and the beep is left for
    // a station that has none.
    for (int i = 0; i < nTotal; ++i) {
        step(m_MeasIterator, i_bForward);
        if (showResult()) {
            return;
        }
    }
    olmetBeepAlarm();
}

void TrvAdjustmentResultDlgC::pageStations(bool i_bForward)
{
    const int nTotal = m_StnInfoIterator.total();
    if (nTotal < 2) {
        olmetBeepAlarm();
        return;
    }
    // Records of other traverses are passed over, because showStation returns false for them. Each
    // station reached also puts the measurement iterator on its own results, so target paging
    // starts afresh there.
    for (int i = 0; i < nTotal; ++i) {
        step(m_StnInfoIterator, i_bForward);
        if (showStation()) {
            return;
        }
    }
    olmetBeepAlarm();
}
