/*
 * Shows the jobs one at a time, deletes them, makes one current and creates new ones. The list and
 * the new-job form replace each other and share no members; they meet in the system value for the
 * current job. The form writes it before creating the job, and the list that follows starts from
 * it, so a new job is the one shown. Selecting a job writes the same value and goes back to the
 * menu.
 */
#include "appl/dam/dam_job.h"

#include <algorithm>
#include <cstring>

#include "appl/com/com_busy.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_d80.h"
#include "appl/dam/dam_menu.h"
#include "appl/jse/jse_msg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "plat/debug.h"

namespace {

// Texts of a job record cannot hold '*' and '/'; its name, a file name,
// no ',' either.
constexpr int TEXT_INPUT_OPTIONS = 1 | 2;
// The options are single bits added together: 1 bars '*', as in the point ids, 2 bars '/' and 4
// bars ','. Texts therefore use 3 and names 7.
constexpr int NAME_INPUT_OPTIONS = 1 | 2 | 4;

} // namespace

// ---------------------------------------------------------------------------
// The job list

DamEvd11DlgC::DamEvd11DlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl),
      m_jobAdg(ADG_JOB),
      m_positionAdg(7102, &m_position, nullptr),
      m_operatorAdg(7103, &m_operator, nullptr),
      m_note1Adg(7104, &m_note1, nullptr),
      m_note2Adg(7105, &m_note2, nullptr),
      m_dateAdg(7106, &m_created, nullptr),
      m_timeAdg(7107, &m_created, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    // The job field works on m_jobName, and delete and select later take the name from there, so
    // they act on the job on the screen and not on the one under the iterator.
    damTextList<DamEvd11DlgC>(m_jobAdg, &m_jobName);
    damSoftkeys<DamEvd11DlgC>(m_softkeys, {SK_NEW, SK_DELETE, SK_SELECT});
    QUARLO_ASSERT(true == isValid());
}

DamEvd11DlgC::~DamEvd11DlgC() = default;

bool DamEvd11DlgC::isValid() const
{
    return DamDlgC::isValid() && m_jobAdg.isValid() && m_positionAdg.isValid() && m_operatorAdg.isValid() &&
           m_note1Adg.isValid() && m_note2Adg.isValid() && m_dateAdg.isValid() && m_timeAdg.isValid() &&
           m_softkeys.isValid();
}

void DamEvd11DlgC::onActivate()
{
    // A box run from here uncovers the list again: it keeps the job shown.
    if (!m_bRead) {
        m_bRead = true;
        fill();
    }
    DamDlgC::onActivate();
}

// The current job, else the first job whose record restores, else none.
void DamEvd11DlgC::fill()
{
    LongBusyC busy;
    damResetJobs(m_jobs);
    const SysTextS current(SYS_CURRENT_JOB);
    FSJobInfoC job;
    FSAddressC address;
    if (current.m_sz[0] != '\0' && FSJobC::findJobRecId(current.m_sz, address)) {
        if (job.restore(address)) {
            // The iterator must stand on the job before showJob, which reads the position from it.
            // The arrows then go on from here too.
            damSeekJob(m_jobs, WStringC(current.m_sz));
            showJob(job);
            return;
        }
        // The current job was found but its record does not restore. That is unexpected, yet the
        // list still goes on to the first job that can be read.
        QUARLO_ASSERT(false);
    }
    const int total = m_jobs.total();
    for (int i = 0; i < total; ++i, m_jobs.next()) {
        if (damLoadJob(m_jobs.getName(), job)) {
            showJob(job);
            return;
        }
    }
    // Reached with jobs present only if none of them could be loaded; the form is then blank all
    // the same.
    QUARLO_ASSERT(0 == total);
    showNoJob();
}

void DamEvd11DlgC::showJob(const FSJobInfoC& i_job)
{
    m_jobName.format("%s", i_job.getJobName());
    m_operator.format("%s", i_job.getOperator());
    m_note1.format("%s", i_job.getNote(0));
    m_note2.format("%s", i_job.getNote(1));
    // One value serves both the date field and the time field.
    m_created = i_job.getDateTime();
    // Two digits each: the 105th of 130 jobs shows 5/30.
    m_position.format("%d/%d", m_jobs.position() % 100, m_jobs.total() % 100);
}

void DamEvd11DlgC::showNoJob()
{
    m_jobName = WStringC();
    m_operator = WStringC();
    m_note1 = WStringC();
    m_note2 = WStringC();
    m_position.format("-/-");
    m_created = DateTimeC(DateTimeC::INVALID_TIME);
}

void DamEvd11DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    bool bForward = false;
    if (!damListArrow(i_e, io_rpCmd, m_jobAdg, bForward) || m_jobs.total() < 1) {
        return;
    }
    damStep(m_jobs, bForward);
    FSJobInfoC job;
    // When the record cannot be loaded, the iterator has moved but the screen keeps the former job
    // whole, with its own position.
    if (damLoadJob(m_jobs.getName(), job)) {
        showJob(job);
    }
}

void DamEvd11DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NEW:
        // Asked before the form opens, so that nobody fills in a job there is no room for.
        if (getFreeJobCount() < 1) {
            DamNoJobSpaceDlgC box;
            box.runModal();
            answerNop(io_rpCmd);
            return;
        }
        answerDlgCmd(new DamEvd12DlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_DELETE:
        deleteShownJob(io_rpCmd);
        return;
    case SK_SELECT:
        selectShownJob(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void DamEvd11DlgC::deleteShownJob(CommandC*& io_rpCmd)
{
    if (m_jobs.total() < 1) {
        DamNoJobDlgC box;
        box.runModal();
        return;
    }
    DamConfirmDeleteJobDlgC question;
    if (question.runModal() != 1) {
        return;
    }
    const NarrowTextS name(m_jobName);
    FSJobInfoC job;
    // Loading is only a test here: a name whose record cannot be read is not passed on to the
    // deletion.
    if (!damLoadJob(name.m_sz, job)) {
        return;
    }
    {
        LongBusyC busy;
        FSJobC::deleteJob(name.m_sz);
        // The deleted job may have been the current one. A valid one has to be chosen before the
        // list is filled again, because fill starts from the current job.
        selectValidCurrentJob();
    }
    // Without this reset onActivate would keep showing the deleted job.
    m_bRead = false;
    onActivate();
    answerNop(io_rpCmd);
}

void DamEvd11DlgC::selectShownJob(CommandC*& io_rpCmd)
{
    // With no job there is no name to make current.
    if (m_jobs.total() < 1) {
        DamNoJobDlgC box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    // Written from the name shown, before the box confirms it and the menu comes back.
    const RcT rc = writeTextValue(SYS_CURRENT_JOB, NarrowTextS(m_jobName).m_sz);
    QUARLO_ASSERT(RC_OK==rc);
    JseMsg2980C box;
    box.runModal();
    damAnswerMenu(m_pAppl, io_rpCmd);
}

// ---------------------------------------------------------------------------
// The new job

DamEvd12DlgC::DamEvd12DlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl),
      m_jobNameAdg(ADG_JOB, &m_jobName, nullptr),
      m_operatorAdg(7122, &m_operator, nullptr),
      m_note1Adg(7123, &m_note1, nullptr),
      m_note2Adg(7124, &m_note2, nullptr),
      m_dateAdg(7125, &m_now, nullptr),
      m_timeAdg(7126, &m_now, nullptr),
      m_softkeys(ADG_SOFTKEYS),
      m_timer(0)
{
    m_jobNameAdg.setInputOption(NAME_INPUT_OPTIONS);
    m_operatorAdg.setInputOption(TEXT_INPUT_OPTIONS);
    m_note1Adg.setInputOption(TEXT_INPUT_OPTIONS);
    m_note2Adg.setInputOption(TEXT_INPUT_OPTIONS);
    damSoftkeys<DamEvd12DlgC>(m_softkeys, {SK_BACK, SK_STORE, SK_LEAVE});
    m_operator.format("%s", SysTextS(SYS_OPERATOR).m_sz);
    // Saved after the operator has been filled in, so that this default does not count as input
    // and an untouched form can be left without a question.
    m_savedTexts[0] = m_jobName;
    m_savedTexts[1] = m_operator;
    m_savedTexts[2] = m_note1;
    m_savedTexts[3] = m_note2;
    QUARLO_ASSERT(true == isValid());
}

DamEvd12DlgC::~DamEvd12DlgC()
{
    // The timer is also stopped when the dialog leaves by deactivation; here it is stopped for a
    // dialog destroyed in any other way.
    m_timer.stop();
}

bool DamEvd12DlgC::isValid() const
{
    return DamDlgC::isValid() && m_jobNameAdg.isValid() && m_operatorAdg.isValid() && m_note1Adg.isValid() &&
           m_note2Adg.isValid() && m_dateAdg.isValid() && m_timeAdg.isValid() && m_softkeys.isValid();
}

void DamEvd12DlgC::onActivate()
{
    // Set at once, since the first tick comes only after CLOCK_MS and the fields would show an old
    // time until then.
    m_now = getCurrentDateTime();
    m_timer.start(CLOCK_MS);
    DamDlgC::onActivate();
}

void DamEvd12DlgC::onDeactivate()
{
    m_timer.stop();
    DamDlgC::onDeactivate();
}

// The time is left out: the clock changes it by itself, and the form would otherwise always ask
// before leaving.
bool DamEvd12DlgC::isChanged() const
{
    return m_jobName != m_savedTexts[0] || m_operator != m_savedTexts[1] || m_note1 != m_savedTexts[2] ||
           m_note2 != m_savedTexts[3];
}

void DamEvd12DlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // Timer events are taken out here and go to their own handler; everything else follows the
    // usual dispatch.
    if (i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(getClassName(), "handleTimerEvt", &DamEvd12DlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    DispatchC::handleEvent(i_pEvt, io_rpCmd);
}

void DamEvd12DlgC::handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd)
{
    // A command already waiting must not be overwritten, and ticks of other timers are not for
    // this form.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_TIMER) || io_rpCmd != nullptr ||
        !isOwnTimer(i_e, m_timer)) {
        return;
    }
    m_now = getCurrentDateTime();
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

void DamEvd12DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) && i_e->getCode() == KeyEvtC::KC_ESC) {
        damAskOnEsc(this, isChanged(), io_rpCmd);
    }
}

void DamEvd12DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        if (!isChanged() || damMayDropInput()) {
            answerDlgCmd(new DamEvd11DlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
        }
        return;
    case SK_LEAVE:
        if (!isChanged() || damMayDropInput()) {
            damAnswerLeave(io_rpCmd);
        }
        return;
    case SK_STORE:
        store(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

bool DamEvd12DlgC::isNameValid() const
{
    // The all-jobs text is refused because the fixed-point list recognises its all-jobs stop by
    // exactly this text; a job of that name could not be shown there alone.
    if (m_jobName.length() == 0 || m_jobName.length() > NAME_MAXLEN || m_jobName == RStringC(TXT_ALL_JOBS)) {
        return false;
    }
    const std::uint16_t* const pChars = m_jobName.getBuffer();
    // std::find returns the end pointer when there is no '*', so equality means the name has none.
    return std::find(pChars, pChars + m_jobName.length(), u'*') == pChars + m_jobName.length();
}

bool DamEvd12DlgC::nameExists() const
{
    FSJobIteratorC jobs;
    jobs.first(false);
    return damSeekJob(jobs, m_jobName);
}

void DamEvd12DlgC::store(CommandC*& io_rpCmd)
{
    // Checked before anything is written: with destination 1 no job is created, and the form gives
    // way to the list after the notice.
    if (readStatusValue(STA_RECORD_DESTINATION) == 1) {
        showInterfaceInfo(false);
        answerDlgCmd(new DamEvd11DlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    }
    const NarrowTextS operatorName(m_operator);
    // Stored ahead of the name checks, so the operator is remembered even when the name is
    // refused. After a refusal the form stays with its input.
    RcT retval = writeTextValue(SYS_OPERATOR, operatorName.m_sz);
    QUARLO_ASSERT(RC_OK == retval);
    if (!isNameValid()) {
        DamBadJobNameDlgC box;
        box.runModal();
        return;
    }
    if (nameExists()) {
        DamJobExistsDlgC box;
        box.runModal();
        return;
    }
    // createJob is given only the notes and the time. Name and operator must therefore stand in
    // the system values before it is called.
    retval = writeTextValue(SYS_CURRENT_JOB, NarrowTextS(m_jobName).m_sz);
    QUARLO_ASSERT(RC_OK == retval);
    retval = writeTextValue(SYS_OPERATOR, operatorName.m_sz);
    QUARLO_ASSERT(RC_OK == retval);
    createJob(m_note1, m_note2, m_now);
    recordCorrections('d', 0, false);
    DamStoredDlgC box;
    box.runModal();
    // The new list fills itself from the current job, which is now the one just stored.
    answerDlgCmd(new DamEvd11DlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
}
