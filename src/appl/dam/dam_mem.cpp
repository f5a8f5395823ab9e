/*
 * Erases stored job data and counts what a job holds. In both dialogs the iterator m_jobs stands
 * on the job shown, and the arrow keys move it; the initialisation dialog adds m_bAllJobs for the
 * stop that means all jobs. An erase runs from the softkey through a question to deleteSelection,
 * which hands one or many job names to deleteJobData, while clearing the whole memory takes its
 * own path through initMemory. The statistics dialog counts afresh with local iterators whenever
 * it is activated or the job changes.
 */
#include "appl/dam/dam_mem.h"

#include <vector>

#include "appl/com/com_busy.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_job.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_d80.h"
#include "appl/dam/dam_menu.h"
#include "lib_fld/fs_code.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/rstring.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// The job's file of the tag holds records, deleted ones included.
bool hasRecords(const char* i_pcJob, std::uint32_t i_tag)
{
    // Tag, job and filter are set before start, and the total is read after it. Because deleted
    // records count too, a file with nothing but deleted records is still renewed by
    // deleteJobData.
    FSItemIteratorC records;
    records.setFileType(i_tag);
    records.setJobName(i_pcJob);
    records.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
    records.start(false);
    return records.total() > 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Initialisation

DamInit1DlgC::DamInit1DlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl), m_jobAdg(ADG_JOB), m_choiceAdg(ADG_CHOICE), m_softkeys(ADG_SOFTKEYS)
{
    m_choiceAdg.addText(TXT_MEASUREMENTS, nullptr);
    m_choiceAdg.addText(TXT_FIXED_POINTS, nullptr);
    m_choiceAdg.addText(TXT_JOB, nullptr);
    // Measurements are the choice at the start. Later code compares the text id and not the index,
    // so the order of the entries matters only for display and for this default.
    m_choiceAdg.setIdx(0);
    damTextList<DamInit1DlgC>(m_jobAdg, &m_jobText);
    QUARLO_ASSERT(true == isValid());
    damSoftkeys<DamInit1DlgC>(m_softkeys, {SK_INIT_MEMORY, SK_ERASE});
}

DamInit1DlgC::~DamInit1DlgC() = default;

bool DamInit1DlgC::isValid() const
{
    return DamDlgC::isValid() && m_jobAdg.isValid() && m_choiceAdg.isValid() && m_softkeys.isValid();
}

void DamInit1DlgC::onActivate()
{
    // True at first and again after a job was deleted, when the iterator's list is out of date.
    // Any other activation keeps the chosen job and the all-jobs stop.
    if (m_bRefresh) {
        m_bRefresh = false;
        m_bAllJobs = false;
        damResetJobs(m_jobs);
        const SysTextS current(SYS_CURRENT_JOB);
        FSJobInfoC job;
        // The seek is made only if the current job can be loaded; otherwise the iterator stays
        // where damResetJobs left it.
        if (damLoadJob(current.m_sz, job)) {
            damSeekJob(m_jobs, WStringC(current.m_sz));
        }
        showIteratorJob();
    }
    DamDlgC::onActivate();
}

void DamInit1DlgC::showIteratorJob()
{
    const char* const pcName = m_jobs.total() > 0 ? m_jobs.getName() : nullptr;
    m_jobText.format("%s", pcName != nullptr ? pcName : "");
}

void DamInit1DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    bool bForward = false;
    // One job is enough here, unlike in the statistics, because the all-jobs stop gives the arrows
    // a second position.
    if (damListArrow(i_e, io_rpCmd, m_jobAdg, bForward) && m_jobs.total() > 0) {
        stepJob(bForward);
    }
}

void DamInit1DlgC::stepJob(bool i_bForward)
{
    // A true answer means the step has landed on the all-jobs stop, which has a text of its own
    // instead of a job name.
    if (damStepJobs(m_jobs, m_bAllJobs, i_bForward)) {
        m_jobText = RStringC(TXT_ALL_JOBS);
    } else {
        showIteratorJob();
    }
}

void DamInit1DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    // Erasing the whole of all jobs amounts to clearing the memory, so SK_ERASE is then treated
    // like SK_INIT_MEMORY: it asks that question and deletes the code list as well.
    const bool bWholeMemory = m_bAllJobs && m_choiceAdg.getCurrentText() == TXT_JOB;
    if (softkey == SK_INIT_MEMORY || (softkey == SK_ERASE && bWholeMemory)) {
        initMemory(io_rpCmd);
        return;
    }
    if (!QUARLO_ASSERT(softkey == SK_ERASE)) {
        return;
    }
    DamConfirmDeleteDlgC question;
    if (question.runModal() == 1) {
        deleteSelection();
    }
}

void DamInit1DlgC::initMemory(CommandC*& io_rpCmd)
{
    DamConfirmInitDlgC question;
    // Only the answer 1 goes on; any other replaces the command with a no-op and leaves the memory
    // as it is.
    if (question.runModal() != 1) {
        answerNop(io_rpCmd);
        return;
    }
    {
        // The block ends the busy state before the menu is answered. SYS_CODE is emptied after the
        // code list is deleted, and the current job is chosen last, once the old jobs are gone.
        LongBusyC busy;
        FSJobC::deleteAllJobs();
        FSCodeListC::deleteCodeList();
        checkCodeListBlock();
        const RcT retval = writeTextValue(SYS_CODE, "");
        QUARLO_ASSERT(RC_OK == retval);
        selectValidCurrentJob();
    }
    damAnswerMenu(m_pAppl, io_rpCmd);
}

void DamInit1DlgC::deleteSelection()
{
    LongBusyC busy;
    if (!m_bAllJobs) {
        const char* const pcJob = m_jobs.getName();
        if (pcJob != nullptr) {
            deleteJobData(pcJob, true);
        }
        return;
    }
    // handleUserCmd sends this combination to initMemory, so nothing is left to do for it here.
    if (m_choiceAdg.getCurrentText() == TXT_JOB) {
        return;
    }
    // A file written anew moves its job in the iterator's order: the names
    // are taken before anything is erased, so that every job is done once.
    std::vector<WStringC> names;
    const int total = m_jobs.total();
    for (int i = 0; i < total; ++i, m_jobs.next()) {
        if (m_jobs.getName() != nullptr) {
            names.emplace_back(m_jobs.getName());
        }
    }
    // Passing false holds back the box for each job: three jobs give three calls and then a single
    // box after the loop.
    for (const WStringC& name : names) {
        deleteJobData(NarrowTextS(name).m_sz, false);
    }
    DamRecDeletedDlgC box;
    box.runModal();
}

bool DamInit1DlgC::renewFile(FSJobInfoC& io_job, std::uint32_t i_tag)
{
    // The job record in io_job has to be loaded before this call, since store writes it into the
    // newly begun file. Each step runs only if the one before it succeeded, and any tag other than
    // MEASUREMENT erases the fixed points.
    const bool bErased = i_tag == FSItemC::MEASUREMENT ? FSJobC::deleteMeasFile(io_job.getJobName())
                                                       : FSJobC::deleteFixpFile(io_job.getJobName());
    return bErased && io_job.setFileTag(i_tag) && io_job.store();
}

void DamInit1DlgC::deleteJobData(const char* i_pcJob, bool i_bSingle)
{
    FSJobInfoC job;
    // A job that cannot be loaded is left untouched, without a box.
    if (!damLoadJob(i_pcJob, job)) {
        return;
    }
    LongBusyC busy;
    const SelectionListAdgC::TxtIdT choice = m_choiceAdg.getCurrentText();
    if (choice == TXT_JOB) {
        job.deleteJob();
        // The deleted job may have been the current one, so a valid one is selected first. Setting
        // m_bRefresh then makes the direct call of onActivate rebuild m_jobs, which was filled
        // before the deletion, and show the new current job.
        selectValidCurrentJob();
        if (i_bSingle) {
            DamJobDataDeletedDlgC box;
            box.runModal();
        }
        m_bRefresh = true;
        onActivate();
        return;
    }
    // TXT_JOB has returned above, so whatever is not measurements means fixed points here.
    const std::uint32_t tag = choice == TXT_MEASUREMENTS ? FSItemC::MEASUREMENT : FSItemC::FIXEDPOINT;
    // With no records of this kind the file is not rewritten, and no box appears even for a single
    // job.
    if (!hasRecords(i_pcJob, tag)) {
        return;
    }
    renewFile(job, tag);
    if (i_bSingle) {
        DamRecDeletedDlgC box;
        box.runModal();
    }
}

// ---------------------------------------------------------------------------
// Statistics

DamSt1DlgC::DamSt1DlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl),
      m_jobCountAdg(7801, &m_jobCount, nullptr),
      m_freeJobsAdg(7802, &m_freeJobs, nullptr),
      m_jobAdg(ADG_JOB),
      m_stationsAdg(7804, &m_stations, nullptr),
      m_fixedPointsAdg(7805, &m_fixedPoints, nullptr),
      m_measurementsAdg(7806, &m_measurements, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    damTextList<DamSt1DlgC>(m_jobAdg, &m_jobName);
    m_softkeys.addSoftkey(SK_BACK, damCmd<DamSt1DlgC>());
    QUARLO_ASSERT(true == isValid());
}

DamSt1DlgC::~DamSt1DlgC() = default;

bool DamSt1DlgC::isValid() const
{
    return DamDlgC::isValid() && m_jobCountAdg.isValid() && m_freeJobsAdg.isValid() && m_jobAdg.isValid() &&
           m_stationsAdg.isValid() && m_fixedPointsAdg.isValid() && m_measurementsAdg.isValid() &&
           m_softkeys.isValid();
}

void DamSt1DlgC::onActivate()
{
    {
        LongBusyC busy;
        FSJobIteratorC jobs;
        jobs.first(false);
        m_jobCount.format("%01d", jobs.total());
        const short free = getFreeJobCount();
        // A negative count is shown as 0.
        m_freeJobs.format("%01d", free < 0 ? 0 : free);
        // Has to precede refreshJobCounts, which reads the job from m_jobs. The dialog thus starts
        // from the reset position at every activation.
        damResetJobs(m_jobs);
        refreshJobCounts();
    }
    DamDlgC::onActivate();
}

void DamSt1DlgC::refreshJobCounts()
{
    LongBusyC busy;
    // Cleared first, so that the name stays blank next to the zero counts when there is no job.
    m_jobName = WStringC();
    int stations = 0;
    int fixedPoints = 0;
    std::int16_t measurements = 0;
    const char* const pcJob = m_jobs.total() > 0 ? m_jobs.getName() : nullptr;
    // Without a job every count is 0: an iterator without a job name would
    // walk all jobs.
    if (pcJob != nullptr) {
        m_jobName.format("%s", pcJob);
        FSJobItemIteratorC stationIter;
        // Filters are set before init, here and for the measurements below, so that total counts
        // only what they let through.
        stationIter.addTypeFilter(FSItemC::FS_STATION);
        stationIter.init(pcJob);
        stations = stationIter.total();
        FSFixPtIteratorC points;
        points.initJob(pcJob);
        fixedPoints = points.total();
        FSJobItemIteratorC aMeasIter;
        aMeasIter.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
        aMeasIter.init(pcJob);
        // If 6 records remain and the first is the job record, 5 are shown. At 0 the check stops
        // before it reads current().
        measurements = static_cast<std::int16_t>(aMeasIter.total());
        // The job record that begins the file is no measurement.
        if (measurements > 0 && FSItemC::getItemType(aMeasIter.current()) == FSItemC::FS_JOB_INFO) {
            QUARLO_ASSERT(aMeasIter.isAtBeginning()||0==measurements);
            --measurements;
        }
        QUARLO_ASSERT(measurements>=0);
    }
    m_stations.format("%01d", stations);
    m_fixedPoints.format("%01d", fixedPoints);
    m_measurements.format("%01d", measurements < 0 ? 0 : measurements);
}

void DamSt1DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    bool bForward = false;
    // With fewer than two jobs the counts on display stay right, so the recount is saved.
    if (!damListArrow(i_e, io_rpCmd, m_jobAdg, bForward) || m_jobs.total() < 2) {
        return;
    }
    damStep(m_jobs, bForward);
    refreshJobCounts();
}

void DamSt1DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    if (QUARLO_ASSERT(m_softkeys.getLastSoftkeyId() == SK_BACK)) {
        damAnswerMenu(m_pAppl, io_rpCmd);
    }
}
