/*
 * Lets the user choose a job, two patterns and an order, then starts the record browser on them.
 * The search and the find dialog pass nothing to each other directly: both write their choices
 * into the application object, and damBrowse works from the settings held there, so a caller has
 * to store its texts before calling it. Moving between the two dialogs builds a new one each time,
 * and a new search takes its job and order back from the application.
 */
#include "appl/dam/dam_meas.h"

#include <cstring>

#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_d80.h"
#include "appl/dam/dam_menu.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

// The && keeps stepRecord from running when the iterator could not be set up, and both failures
// end at the same box. The direction is passed inverted: m_bForward true gives false.
void damBrowse(DamApplC* i_pAppl, CommandC*& io_rpCmd)
{
    // A step that answers false has visited every record: no second walk.
    if (i_pAppl->initRecordIterator(false) && i_pAppl->stepRecord(io_rpCmd, !i_pAppl->m_bForward)) {
        return;
    }
    DamNoMeasFoundDlgC box;
    box.runModal();
    answerNop(io_rpCmd);
}

DamEvd31DlgC::DamEvd31DlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl),
      m_stations("*"),
      m_pointIds("*"),
      m_jobAdg(ADG_JOB),
      m_stationsAdg(ADG_STATIONS, &m_stations, nullptr),
      m_pointIdsAdg(ADG_POINT_IDS, &m_pointIds, nullptr),
      m_orderAdg(ADG_ORDER),
      m_softkeys(ADG_SOFTKEYS)
{
    damTextList<DamEvd31DlgC>(m_jobAdg, &m_jobName);
    m_orderAdg.addText(TXT_FROM_FIRST, nullptr);
    m_orderAdg.addText(TXT_FROM_LAST, nullptr);
    // Index 0 is TXT_FROM_FIRST and 1 is TXT_FROM_LAST, the mapping copyToAppl relies on when it
    // reads the index back. Without an application the order falls to index 1, and chooseJob is
    // skipped because it uses m_pAppl.
    m_orderAdg.setIdx(i_pAppl != nullptr && i_pAppl->m_bForward ? 0 : 1);
    if (i_pAppl != nullptr) {
        chooseJob();
    }
    damSoftkeys<DamEvd31DlgC>(m_softkeys, {SK_SHOW, SK_LEAVE, SK_FIND});
    QUARLO_ASSERT(true == isValid());
}

DamEvd31DlgC::~DamEvd31DlgC() = default;

bool DamEvd31DlgC::isValid() const
{
    return DamDlgC::isValid() && m_jobAdg.isValid() && m_stationsAdg.isValid() && m_pointIdsAdg.isValid() &&
           m_orderAdg.isValid() && m_softkeys.isValid();
}

// The job last browsed, else the current job, else the first one; the
// iterator stands on it so that the arrows go on from there.
void DamEvd31DlgC::chooseJob()
{
    char current[DamApplC::TEXT_SIZE] = {};
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, current);
    QUARLO_ASSERT(RC_OK == retval);
    m_jobs.first(false);
    const int total = m_jobs.total();
    // The order of the array is the priority. With jobs A, B, C, a last browsed job X that is gone
    // and current job B, the first round passes all three names, the second stops at i = 1 and
    // leaves the iterator on B.
    const char* const candidates[] = {m_pAppl->m_szMeasJobName, current};
    const char* pFound = nullptr;
    // Each candidate is looked for from the first job, and the iterator is
    // left on the job found, not on the one after it.
    for (const char* const pCandidate : candidates) {
        if (pCandidate[0] == '\0') {
            continue;
        }
        m_jobs.first(false);
        for (int i = 0; i < total; ++i, m_jobs.next()) {
            if (std::strcmp(m_jobs.getName(), pCandidate) == 0) {
                pFound = m_jobs.getName();
                break;
            }
        }
        if (pFound != nullptr) {
            break;
        }
    }
    if (pFound == nullptr && total > 0) {
        m_jobs.first(false);
        pFound = m_jobs.getName();
    }
    // With no jobs pFound stays null, so the field and the application's job name both become
    // empty.
    m_jobName.format("%s", pFound != nullptr ? pFound : "");
    m_jobName.getString(m_pAppl->m_szMeasJobName, sizeof m_pAppl->m_szMeasJobName);
}

void DamEvd31DlgC::onActivate()
{
    // Only the first activation takes the job from the application; later ones keep the name the
    // arrows have reached, which matches the iterator. The patterns start again at "*" every time.
    if (!m_bRead) {
        m_bRead = true;
        m_jobName.format("%s", m_pAppl->m_szMeasJobName);
    }
    m_stations.format("*");
    m_pointIds.format("*");
    DamDlgC::onActivate();
}

void DamEvd31DlgC::onDeactivate()
{
    DamApplC::keepText(m_pAppl->m_szMeasJobName, m_jobName);
    DamDlgC::onDeactivate();
}

void DamEvd31DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    bool bForward = false;
    // The iterator already stands on the job shown, so one step gives its neighbour; with fewer
    // than two jobs there is none.
    if (!damListArrow(i_e, io_rpCmd, m_jobAdg, bForward) || m_jobs.total() < 2) {
        return;
    }
    damStep(m_jobs, bForward);
    if (m_jobs.getName() != nullptr) {
        m_jobName.format("%s", m_jobs.getName());
    }
}

void DamEvd31DlgC::copyToAppl()
{
    m_pAppl->m_bForward = m_orderAdg.getIdx() == 0;
    DamApplC::keepText(m_pAppl->m_szMeasJobName, m_jobName);
    DamApplC::keepText(m_pAppl->m_szStationPattern, m_stations);
    DamApplC::keepText(m_pAppl->m_szPointIdPattern, m_pointIds);
}

void DamEvd31DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_SHOW:
        // Has to come before damBrowse, which sees only the application's settings and not the
        // fields.
        copyToAppl();
        damBrowse(m_pAppl, io_rpCmd);
        return;
    case SK_FIND:
        // Stored here so that job, station pattern and order still apply when the find dialog
        // starts the browser; that dialog replaces only the point-id pattern.
        copyToAppl();
        answerDlgCmd(new DamFindMeasPtIDDlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_LEAVE:
        damAnswerLeave(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

DamFindMeasPtIDDlgC::DamFindMeasPtIDDlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl),
      m_pattern("*"),
      m_patternAdg(ADG_PATTERN, &m_pattern, damCmd<DamFindMeasPtIDDlgC>()),
      m_softkeys(ADG_SOFTKEYS)
{
    m_softkeys.addSoftkey(SK_BACK, damCmd<DamFindMeasPtIDDlgC>());
    QUARLO_ASSERT(true == isValid());
}

DamFindMeasPtIDDlgC::~DamFindMeasPtIDDlgC() = default;

bool DamFindMeasPtIDDlgC::isValid() const
{
    return DamDlgC::isValid() && m_patternAdg.isValid() && m_softkeys.isValid();
}

void DamFindMeasPtIDDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    damFindKey(m_pAppl, i_e, io_rpCmd);
}

void DamFindMeasPtIDDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_patternAdg) {
        DamApplC::keepText(m_pAppl->m_szPointIdPattern, m_pattern);
        damBrowse(m_pAppl, io_rpCmd);
    } else if (io_rpCmd->getSender() == &m_softkeys && QUARLO_ASSERT(m_softkeys.getLastSoftkeyId() == SK_BACK)) {
        answerDlgCmd(new DamEvd31DlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
    }
}
