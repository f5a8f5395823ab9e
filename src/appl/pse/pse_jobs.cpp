/*
 * Three dialogs take over when the point search finds nothing. The notice of no match beeps and,
 * by softkey or when its timer runs out, gives way to the job choice; there the left and right
 * keys run through the jobs and one all-jobs entry, and the softkeys search again, open the
 * coordinate entry, store the bare id as a fixed point, or leave. The third dialog has just an end
 * softkey. The job choice works on its own copies of job and id, and the search receives them only
 * when a softkey hands them over.
 */
#include "appl/pse/pse_jobs.h"

#include <cstring>
#include <memory>

#include "appl/com/com_busy.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/pse/ptsrch.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t TXT_ALL_JOBS = 2;
constexpr std::size_t MAX_POINT_ID = 16;

UserCmdC& pseCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return s_cmd;
}

// The job's name as its header holds it; empty when there is none.
std::string headerName(const char* i_pcJob)
{
    // The null check comes first because the iterator may have no name to give; the key handler
    // and the activation pass its name in unchecked.
    if (i_pcJob == nullptr || !FSJobC::getJobRecId(i_pcJob).isValid()) {
        return {};
    }
    std::unique_ptr<FSJobInfoC> pHeader(FSJobC::loadJobInfo(i_pcJob));
    return pHeader != nullptr ? pHeader->getJobName() : std::string();
}

} // namespace

PseJobSelDlgC::PseJobSelDlgC(PtSrchC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_jobName(i_pAppl->getJobName()),
      m_pointId(i_pAppl->getPointId()),
      m_jobListAdg(8361),
      m_pointIdAdg(8362, &m_pointId, nullptr),
      m_softkeys(8363),
      m_pAppl(i_pAppl),
      m_bAllJobs(m_jobName == RStringC(TXT_ALL_JOBS))
{
    // The list holds a single entry bound to m_jobName. The arrow keys change that text and leave
    // the list index at 0.
    m_jobListAdg.addString(&m_jobName, nullptr);
    m_jobListAdg.setIdx(0);
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_SEARCH, SK_ENTRY, SK_STORE, SK_LEAVE}) {
        m_softkeys.addSoftkey(id, &pseCmd());
    }
    QUARLO_ASSERT(true == isValid());
}

// The fields go before the dialog drops its view: no widget may outlive them.
PseJobSelDlgC::~PseJobSelDlgC()
{
    destroyView();
}

bool PseJobSelDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_jobListAdg.isValid() && m_pointIdAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void PseJobSelDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    LongBusyC busy;
    m_jobs = FSJobIteratorC();
    m_jobs.first(false);
    if (m_bAllJobs) {
        return;
    }
    const NarrowTextS job(m_jobName);
    const int total = m_jobs.total();
    const std::string header = headerName(job.m_sz);
    if (!header.empty()) {
        // Brings the iterator to the shown job so that the arrow keys go on from there; the count
        // ends the loop should no name match.
        for (int n = 0; n < total && !(m_jobs.getName() != nullptr && header == m_jobs.getName()); ++n) {
            m_jobs.next();
        }
        m_jobName = WStringC(header.c_str());
        return;
    }
    // The search's job has no readable header, so the first job that has one is shown instead, and
    // the iterator stays on it.
    for (int n = 0; n < total; ++n, m_jobs.next()) {
        const std::string name = headerName(m_jobs.getName());
        if (!name.empty()) {
            m_jobName = WStringC(name.c_str());
            return;
        }
    }
    QUARLO_ASSERT(total == 0);
    m_jobName = WStringC();
}

void PseJobSelDlgC::takeIteratorJob()
{
    const std::string name = headerName(m_jobs.getName());
    if (!name.empty()) {
        m_jobName = WStringC(name.c_str());
    }
}

void PseJobSelDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_e->getCode();
    if ((code != KeyEvtC::KC_LEFT && code != KeyEvtC::KC_RIGHT) || io_rpCmd == nullptr ||
        io_rpCmd->getSender() != &m_jobListAdg || m_jobs.total() < 1) {
        return;
    }
    const bool bLeft = code == KeyEvtC::KC_LEFT;
    // The ring: the jobs, then the all-jobs entry, then the first job again.
    const bool bAtEdge = bLeft ? m_jobs.position() == 1 : m_jobs.isAtEnd();
    // Entering the all-jobs entry leaves the iterator where it is. With three jobs, right on job 3
    // shows all jobs; left then shows job 3 again without a step, as position 3 is not the left
    // edge, while right steps on to job 1.
    if (bAtEdge && !m_bAllJobs) {
        m_bAllJobs = true;
        m_jobName = RStringC(TXT_ALL_JOBS);
        return;
    }
    if (m_bAllJobs) {
        m_bAllJobs = false;
        if (bAtEdge) {
            bLeft ? m_jobs.prev() : m_jobs.next();
        }
    } else {
        bLeft ? m_jobs.prev() : m_jobs.next();
    }
    takeIteratorJob();
}

void PseJobSelDlgC::handOver()
{
    // Runs before the next dialog is made, since the coordinate entry reads job and id from the
    // search in its constructor.
    m_pAppl->setJobName(m_jobName);
    m_pAppl->setPointId(m_pointId);
}

void PseJobSelDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd->getSender() == &m_softkeys)) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_SEARCH:
        handOver();
        answerDlgCmd(m_pAppl->createDlg(m_pAppl->selectStartDialog()), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_ENTRY:
        handOver();
        answerDlgCmd(m_pAppl->createDlg(PtSrchC::DLG_COORD_ENTRY), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_STORE:
        storePoint(io_rpCmd);
        return;
    case SK_LEAVE:
        answerTerminate(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void PseJobSelDlgC::storePoint(CommandC*& io_rpCmd)
{
    const NarrowTextS id(m_pointId);
    const std::size_t length = std::strlen(id.m_sz);
    // An id needs 1 to 16 characters and no asterisk: an empty id, one of 17 characters and "A*"
    // are each refused, and the dialog stays open.
    if (length == 0 || length > MAX_POINT_ID || std::strchr(id.m_sz, '*') != nullptr) {
        ErrMsg6100C box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    WStringC job = m_jobName;
    // The store needs one job, so all jobs means the current one.
    if (m_bAllJobs) {
        job = WStringC(SysTextS(SYS_CURRENT_JOB).m_sz);
    }
    FSFixPtIteratorC fixedPoints;
    fixedPoints.findPtId(NarrowTextS(job).m_sz, id.m_sz);
    if (fixedPoints.total() <= 0) {
        // Only the id is known here, so the point is stored with zero coordinates and an empty
        // code.
        const FSAddressC address = storeFixedPoint(m_pointId, job, 0.0, 0.0, 0.0, WStringC());
        *m_pAppl->getRecIdPtr() = address;
        // A point that could not be stored is no result (its box was shown).
        *m_pAppl->getResultPtr() = address.isValid() ? PtSrchC::SR_FIXPOINT : PtSrchC::SR_INVALID;
        if (address.isValid()) {
            PseMsg8390C box;
            box.runModal();
        }
    } else {
        PseMsg8375C box;
        box.runModal();
    }
    m_pAppl->setPointId(m_pointId);
    m_pAppl->setEntryMode(true);
    answerTerminate(io_rpCmd);
}

PseNoPntFndDlgC::PseNoPntFndDlgC(PtSrchC* i_pAppl)
    : DispatchC(DIALOG_ID), m_timer(SHOWN_MS), m_softkeys(8381), m_pAppl(i_pAppl)
{
    m_softkeys.addSoftkey(SK_CONTINUE, &pseCmd());
    olmetBeepAlarm();
}

PseNoPntFndDlgC::~PseNoPntFndDlgC()
{
    destroyView();
}

void PseNoPntFndDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(getClassName(), "handleTimerEvt", &PseNoPntFndDlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void PseNoPntFndDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    // Counted from activation, so the 800 ms start anew when the notice is activated again.
    m_timer.start(SHOWN_MS);
}

void PseNoPntFndDlgC::onDeactivate()
{
    m_timer.stop();
    UserDialogAdgC::onDeactivate();
}

void PseNoPntFndDlgC::toJobChoice(CommandC*& io_rpCmd)
{
    // Stopped first, so that the softkey and the timer do not both ask for the job choice.
    m_timer.stop();
    answerDlgCmd(m_pAppl->createDlg(PtSrchC::DLG_JOB_CHOICE), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void PseNoPntFndDlgC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // An answer already given wins over the timeout, and the expiry of another timer is ignored.
    if (io_rpCmd != nullptr || !isOwnTimer(i_pEvt, m_timer)) {
        return;
    }
    toJobChoice(io_rpCmd);
}

void PseNoPntFndDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    if (!QUARLO_ASSERT(m_softkeys.getLastSoftkeyId() == SK_CONTINUE)) {
        return;
    }
    toJobChoice(io_rpCmd);
}

PseDataBaseEmtpyDlgC::PseDataBaseEmtpyDlgC(PtSrchC* /*i_pAppl*/)
    : UserDialogAdgC(DIALOG_ID), m_softkeys(8386)
{
    m_softkeys.addSoftkey(SK_END, &pseCmd());
    olmetBeepAlarm();
}

PseDataBaseEmtpyDlgC::~PseDataBaseEmtpyDlgC()
{
    destroyView();
}

void PseDataBaseEmtpyDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER && io_rpCmd->getSender() == &m_softkeys) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        // The softkey's command ends here even when the id is unexpected; it does not go on to the
        // base class.
        if (QUARLO_ASSERT(m_softkeys.getLastSoftkeyId() == SK_END)) {
            answerTerminate(io_rpCmd);
        }
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}
