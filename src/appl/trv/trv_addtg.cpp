/*
 * Edits the target table of the current station in place, through m_pfsCurrStn, which points into
 * the shared traverse state. The first refresh loads the text fields from that station; after
 * that, left and right keys browse stored stations or step through targets, and softkeys add,
 * remove or fill. Two positions have to stay in step with the table: m_sTgNum mirrors its count
 * and m_sShownTgNo is the target on display, so code that changes the table updates both and then
 * renews the shown id.
 */
#include "appl/trv/trv_addtg.h"

#include <cmath>
#include <cstring>

#include "appl/com/com_sysval.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

// The base class is built first, so m_pTrvGlob can already be read in this list. With no shared
// state the station pointer is null and the shown position is -1, and the body skips what would
// dereference them.
TrvAddTgDlgC::TrvAddTgDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_ADD_TARGET,
                 {getClassName(), "CMD_TRV_ADD_TARGET", "handleAddTgDlgCmd"}),
      m_pfsCurrStn(m_pTrvGlob != nullptr ? &m_pTrvGlob->m_fsCurrStn : nullptr),
      m_sShownTgNo(m_pTrvGlob != nullptr ? m_pTrvGlob->m_sCurrTgNo : -1),
      m_cmdAddTg(UserCmdC::CMD_TRV_ADD_TARGET, 0), m_selStnAdg(ADG_SEL_STN),
      m_blankAdg(ADG_BLANK, &m_strBlank, nullptr), m_stnTextAdg(ADG_STN_TEXT, &m_strStnText, nullptr),
      m_stnIdAdg(ADG_STN_ID, &m_strStnId, &m_cmdAddTg), m_bkSgtIdAdg(ADG_BKSGT_ID, &m_strBkSgtId, &m_cmdAddTg),
      m_foreSgtIdAdg(ADG_FORESGT_ID, &m_strForeSgtId, &m_cmdAddTg), m_currTgAdg(ADG_CURR_TG),
      m_softkeys(ADG_SOFTKEYS), m_newTgAdg(ADG_NEW_TG, &m_strNewTgId, &m_cmdAddTg),
      m_instrHeightAdg(ADG_INSTR_HEIGHT, m_pTrvGlob != nullptr ? &m_pTrvGlob->m_dstInstrHeight : nullptr,
                       &m_cmdAddTg)
{
    m_selStnAdg.setEntry(0, &m_strSelStnId);
    m_currTgAdg.setEntry(0, &m_strCurrTgId);
    m_cmdAddTg.setSubCode(0);
    if (m_pTrvGlob != nullptr) {
        if (m_pTrvGlob->m_sCurrTrvNr >= 0) {
            m_pfsCurrStn->setTrvNo(m_pTrvGlob->m_sCurrTrvNr);
        }
        m_strBkSgtId = WStringC(m_pfsCurrStn->getBkSgtId());
        m_strForeSgtId = WStringC(m_pfsCurrStn->getForeSgtId());
        m_sTgNum = m_pfsCurrStn->getTgNum();
    }
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_FILL_STN, SK_ADD_TG, SK_REMOVE_TG, SK_TG_SET}) {
        m_softkeys.addSoftkey(softkey, &m_cmdAddTg);
    }
    // The station list starts at the newest station of the job.
    if (m_pTrvGlob != nullptr) {
        m_StnInfoIterator.start(m_pTrvGlob->m_strJobName, true);
    }
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvAddTgDlgC::~TrvAddTgDlgC()
{
    destroyView();
}

bool TrvAddTgDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_selStnAdg.isValid() &&
           m_blankAdg.isValid() && m_stnTextAdg.isValid() && m_stnIdAdg.isValid() && m_bkSgtIdAdg.isValid() &&
           m_foreSgtIdAdg.isValid() && m_currTgAdg.isValid() && m_softkeys.isValid() && m_newTgAdg.isValid();
}

bool TrvAddTgDlgC::dataValid() const
{
    return m_pTrvGlob != nullptr && m_pTrvGlob->m_strJobName[0] != '\0';
}

const char* TrvAddTgDlgC::tgId(int i_position) const
{
    // The position is not checked here, so the caller has to pass one that exists in the table.
    return m_pfsCurrStn->getTgId()[i_position];
}

void TrvAddTgDlgC::showCurrTgId()
{
    // Positions outside 0 to 2 fall back to 0, so the -1 that stands for no shown target still
    // gives a readable index.
    m_strCurrTgId = WStringC(tgId(m_sShownTgNo >= 0 && m_sShownTgNo <= 2 ? m_sShownTgNo : 0));
}

void TrvAddTgDlgC::refuse(CommandC*& io_rpCmd)
{
    olmetBeepAlarm();
    answerNopUnlessAnswered(io_rpCmd);
    QUARLO_ASSERT(NULL != io_rpCmd);
}

bool TrvAddTgDlgC::refreshJob()
{
    return m_pTrvGlob->refreshJobData(m_pfsCurrStn);
}

void TrvAddTgDlgC::loadStationFields()
{
    if (!QUARLO_ASSERT(m_pTrvGlob && dataValid())) {
        return;
    }
    refreshJob();
    // refresh can run again during the dialog's life. The job data is renewed each time, but the
    // fields are loaded once, so ids typed in since then are not overwritten.
    if (!m_bLoadStn) {
        return;
    }
    m_strStnId = WStringC(m_pfsCurrStn->getStnId());
    m_strStnText = WStringC(m_pfsCurrStn->getStnText());
    m_strBkSgtId = WStringC(m_pfsCurrStn->getBkSgtId());
    m_strForeSgtId = WStringC(m_pfsCurrStn->getForeSgtId());
    m_sTgNum = m_pfsCurrStn->getTgNum();
    m_sShownTgNo = m_pTrvGlob->m_sCurrTgNo;
    // Seeding needs both sights named and an empty table. With A as back sight, B as fore sight
    // and a count of -1, the count is first set to 0, then A goes to position 0 and B to position
    // 1.
    if (m_sTgNum <= 0 && !m_strBkSgtId.isEmpty() && !m_strForeSgtId.isEmpty()) {
        // A station object that was never cleared has no table open yet.
        if (m_sTgNum < 0) {
            m_pfsCurrStn->setTgNum(0);
        }
        m_pfsCurrStn->insertTgId(0, TrvTextS(m_strBkSgtId).m_acText);
        m_pfsCurrStn->insertTgId(1, TrvTextS(m_strForeSgtId).m_acText);
        m_sTgNum = m_pfsCurrStn->getTgNum();
    }
    showCurrTgId();
    setFocus(&m_newTgAdg);
    m_bLoadStn = false;
}

void TrvAddTgDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY)) {
        return;
    }
    // A command that is already there came from one of the fields, and its sender tells which list
    // the key belongs to. A key that produced no command is refused.
    if (io_rpCmd != nullptr) {
        handleSelectKey(i_pEvt, io_rpCmd);
        return;
    }
    trvRefuseKey(i_pEvt, io_rpCmd);
}

void TrvAddTgDlgC::handleSelectKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code != KeyEvtC::KC_LEFT && code != KeyEvtC::KC_RIGHT) {
        return;
    }
    if (io_rpCmd->getSender() == &m_selStnAdg) {
        const int nTotal = m_StnInfoIterator.total();
        if (nTotal <= 0) {
            return;
        }
        // Moves first and tests afterwards, with at most one try per stored station, so a job
        // without a usable station ends in a beep and not in an endless loop. A failed try has
        // blanked the station fields by then.
        for (int i = 0; i < nTotal; ++i) {
            if (code == KeyEvtC::KC_LEFT) {
                m_StnInfoIterator.prev();
            } else {
                m_StnInfoIterator.next();
            }
            if (loadSelectedStn()) {
                return;
            }
        }
        olmetBeepAlarm();
        return;
    }
    if (io_rpCmd->getSender() != &m_currTgAdg) {
        return;
    }
    stepShownTarget(code == KeyEvtC::KC_LEFT, m_pfsCurrStn->getTgNum(), m_sShownTgNo);
    showCurrTgId();
}

void TrvAddTgDlgC::handleAddTgDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_TRV_ADD_TARGET == io_rpCmd->getType ());
    if (io_rpCmd->getSender() == &m_instrHeightAdg) {
        setSubCode(io_rpCmd, SUB_INSTR_HEIGHT);
        takeInstrHeight(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_FILL_STN:
        setSubCode(io_rpCmd, SUB_FILL_STN);
        fillStnRecord(-1);
        return;
    case SK_TG_SET:
        setSubCode(io_rpCmd, SUB_TG_SET);
        // Apart from its sub-code, this flag is all that sets the key apart from SK_ADD_TG.
        m_pTrvGlob->m_bIsTgSet = true;
        addTarget(io_rpCmd);
        return;
    case SK_ADD_TG:
        setSubCode(io_rpCmd, SUB_ADD_TG);
        addTarget(io_rpCmd);
        return;
    case SK_REMOVE_TG:
        setSubCode(io_rpCmd, SUB_REMOVE_TG);
        removeTarget(io_rpCmd);
        return;
    default:
        return;
    }
}

bool TrvAddTgDlgC::fillStnRecord(std::int16_t i_sStnNo)
{
    trvFillStation(*m_pfsCurrStn, *m_pTrvGlob, i_sStnNo, m_strStnId, m_strStnText, m_strForeSgtId, m_strBkSgtId);
    return m_pfsCurrStn->isValid();
}

// Takes over the station under the iterator if it belongs to the current job and traverse and is
// not deleted. Otherwise it blanks the fields and returns false, which tells handleSelectKey to
// move on.
bool TrvAddTgDlgC::loadSelectedStn()
{
    FSTrvStationInfoC stored;
    // restore has to come first: the later tests read the record it fills, and they are skipped
    // when it fails.
    const bool bTaken = stored.restore(m_StnInfoIterator.current()) &&
                        std::strcmp(stored.getJobName(), m_pTrvGlob->m_strJobName) == 0 &&
                        stored.getTrvNo() == m_pTrvGlob->m_sCurrTrvNr && !stored.isLogDeleted();
    // The table is filled anew either way.
    while (m_pfsCurrStn->getTgNum() > 0 && m_pfsCurrStn->removeTgId(0)) {
    }
    if (m_pfsCurrStn->getTgNum() < 0) {
        m_pfsCurrStn->setTgNum(0);
    }
    if (!bTaken) {
        for (WStringC* pText : {&m_strSelStnId, &m_strStnId, &m_strStnText, &m_strForeSgtId, &m_strBkSgtId,
                                &m_strCurrTgId}) {
            *pText = WStringC();
        }
        m_sTgNum = 0;
        m_pfsCurrStn->setTgNum(0);
        m_sShownTgNo = -1;
        return false;
    }
    m_strSelStnId = WStringC(stored.getStnId());
    m_strStnId = m_strSelStnId;
    m_strStnText = WStringC(stored.getStnText());
    m_strForeSgtId = WStringC(stored.getForeSgtId());
    m_strBkSgtId = WStringC(stored.getBkSgtId());
    m_sTgNum = stored.getTgNum();
    // All MAX_TARGETS slots are copied, used or not, so the count has to be set back to the stored
    // number after the loop.
    for (int i = 0; i < FSTrvStationInfoC::MAX_TARGETS; ++i) {
        m_pfsCurrStn->insertTgId(i, stored.getTgId()[i]);
    }
    m_pfsCurrStn->setTgNum(m_sTgNum);
    m_sShownTgNo = 0;
    m_strCurrTgId = WStringC(stored.getTgId()[0]);
    m_pTrvGlob->m_dstInstrHeight = stored.getInstrHeight();
    const RcT rc = olmetSetSysDouble(SYS_INSTRUMENT_HEIGHT, m_pTrvGlob->m_dstInstrHeight, 0);
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    // When the instrument does not take the height, HUGE_VAL replaces it, so the shared state does
    // not claim a height that is not in force.
    if (rc != RC_OK) {
        m_pTrvGlob->m_dstInstrHeight = HUGE_VAL;
        olmetBeepAlarm();
    }
    // Writes the loaded texts into the current station under its stored number; the softkey passes
    // -1 instead.
    fillStnRecord(stored.getStnNo());
    m_pTrvGlob->m_recIdCurrStn = m_StnInfoIterator.current();
    return m_pTrvGlob->m_recIdCurrStn.isValid();
}

void TrvAddTgDlgC::addTarget(CommandC*& io_rpCmd)
{
    if (m_strNewTgId.isEmpty()) {
        refuse(io_rpCmd);
    } else {
        const int nTgNum = m_pfsCurrStn->getTgNum();
        // An empty table accepts a target. Otherwise position 0 or none must be shown, fewer than
        // three targets be present, and the first and last ids be equal. With A, A and position 0
        // shown, N is inserted at 1; with A, B it is refused.
        const bool bAllowed =
            nTgNum <= 0 || (m_sShownTgNo < 1 && m_sTgNum < 3 && std::strcmp(tgId(0), tgId(m_sTgNum - 1)) == 0);
        if (bAllowed) {
            if (nTgNum < 0) {
                m_pfsCurrStn->setTgNum(0);
            }
            ++m_sShownTgNo;
            m_pfsCurrStn->insertTgId(m_sShownTgNo, TrvTextS(m_strNewTgId).m_acText);
            m_sTgNum = m_pfsCurrStn->getTgNum();
        } else {
            olmetBeepAlarm();
            TrvExceedMaxTgNumDlgC box;
            box.runModal();
            answerNopUnlessAnswered(io_rpCmd);
        }
    }
    showCurrTgId();
    // The entry field is emptied after a refusal too, so the next target starts from a blank
    // field.
    m_strNewTgId = WStringC();
}

void TrvAddTgDlgC::removeTarget(CommandC*& io_rpCmd)
{
    // Position 0 cannot be removed, and neither can a later target whose id equals the fore or
    // back sight.
    if (m_sShownTgNo > 0) {
        const WStringC shown(tgId(m_sShownTgNo));
        if (shown == m_strForeSgtId || shown == m_strBkSgtId) {
            olmetBeepAlarm();
            TrvErrorManualEntryDlgC box;
            box.runModal();
            return;
        }
        m_pfsCurrStn->removeTgId(m_sShownTgNo);
        m_sTgNum = m_pfsCurrStn->getTgNum();
    } else {
        refuse(io_rpCmd);
    }
    // Keeps the shown position inside the table. Removing position 1 of three leaves two, and 2 -
    // 1 < 1 is false, so 1 stays shown; had it been the last of two, 1 - 1 < 1 holds and the
    // display goes to 0.
    if (m_sTgNum - 1 < m_sShownTgNo) {
        --m_sShownTgNo;
    }
    showCurrTgId();
}

bool TrvAddTgDlgC::takeInstrHeight(CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(true == isValid ());
    // The height adget is bound to m_dstInstrHeight, so the value passed on is the one in the
    // shared state.
    const RcT rc = olmetSetSysDouble(SYS_INSTRUMENT_HEIGHT, m_pTrvGlob->m_dstInstrHeight, 0);
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    if (rc != RC_OK) {
        m_pTrvGlob->m_dstInstrHeight = HUGE_VAL;
    }
    return refreshJob();
}
