/*
 * Serves the job requests: listing the jobs, sending measurements or coordinates, and receiving
 * coordinates. The list walks the job table and keeps its place in m_sItemNo between the peer's
 * questions. The other applications first settle the job and the format, then pass a matching
 * dialog to activateWith, and the dialog does the exchange. A request that carries a job number
 * and one that does not take different paths, told apart by s_bNumberGiven.
 */
#include "ioa/job/jobappl.h"

#include <cstdio>

#include "appl/com/com_sysval.h"
#include "ioa/form.h"
#include "ioa/job/jobrcdlg.h"
#include "ioa/job/jobscdlg.h"
#include "ioa/job/jobsodlg.h"
#include "ioa/jobtable.h"
#include "ioa/pomu/dlg/pmurcrdd.h"
#include "ioa/pomu/dlg/pmuscrdd.h"
#include "ioa/pomu/dlg/pmusobsd.h"
#include "ioa/sioline.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t FORMAT_ZEMF = 0;
constexpr std::int16_t FORMAT_POMU = 1;
constexpr std::int16_t FORMAT_CAD = 7;
constexpr int REPLY_NOT_STARTED = 3;
constexpr int REPLY_NO_ROOM = 4;

// A format that cannot be read counts as 0, which is FORMAT_ZEMF.
std::int16_t activeFormatNo()
{
    std::int16_t value = 0;
    return olmetGetSysShort(STA_ACTIVE_FORMAT, &value) == RC_OK ? value : 0;
}

// The job of a send: the request's number, else the current job.
std::int16_t requestedJob()
{
    return SerialIOApplicationC::s_bNumberGiven != 0 ? SerialIOApplicationC::getTokenNumber(1)
                                                      : jobTableGetCurrentNo();
}

// A request without a job number always sends with the built-in Zemf
// format; from the Pomu format it leaves the block digit at 1.
std::int16_t sendFormat(bool i_bSetsBlockDigit)
{
    // With no number given, format 1 is switched to 0 and 0 is returned, so the callers reach
    // their Pomu dialogs only for a numbered request. Formats other than 1 come back unchanged.
    std::int16_t fmt = activeFormatNo();
    if (SerialIOApplicationC::s_bNumberGiven != 0) {
        return fmt;
    }
    if (fmt == FORMAT_ZEMF && i_bSetsBlockDigit) {
        olmetSetSysShort(STA_BLOCK_DIGIT, 0);
    } else if (fmt == FORMAT_POMU) {
        FormC form(false);
        form.setActive(FORMAT_ZEMF);
        if (i_bSetsBlockDigit) {
            olmetSetSysShort(STA_BLOCK_DIGIT, 1);
        }
        fmt = FORMAT_ZEMF;
    }
    return fmt;
}

} // namespace

JobConfListC::JobConfListC()
{
    // The list creates the shared job object only when there is none, and m_bOwnsJob records this
    // so that the destructor leaves a foreign one alone.
    if (QUARLO_ASSERT(s_pTheJob == nullptr)) {
        s_pTheJob = new JobC();
        m_bOwnsJob = s_pTheJob != nullptr;
    }
    m_guard.set(1);
    QUARLO_ASSERT(true == isValid());
}

JobConfListC::~JobConfListC()
{
    if (m_bOwnsJob) {
        delete s_pTheJob;
        s_pTheJob = nullptr;
    }
}

bool JobConfListC::activate()
{
    QUARLO_ASSERT(true == isValid());
    if (!ApplicationC::activate()) {
        sioSendReply(REPLY_NOT_STARTED);
        return false;
    }
    // The first line goes out without waiting for a question mark. With jobs 2 and 5 in the table,
    // activation sends 2, the next question searches from 3 and sends 5, and the one after
    // searches from 6 and gets the end line.
    auto job = static_cast<std::int16_t>(m_sItemNo);
    if (findNextJob(job)) {
        m_sItemNo = static_cast<std::uint16_t>(job);
        composeJobLine();
    } else {
        composeEndOfList();
    }
    sioSendBuffer();
    return hasActiveDlg();
}

bool JobConfListC::composeNextLine()
{
    auto job = static_cast<std::int16_t>(m_sItemNo + 1);
    // On failure job has run up to the bound; m_sItemNo is left at the last job listed.
    if (!findNextJob(job)) {
        return false;
    }
    m_sItemNo = static_cast<std::uint16_t>(job);
    composeJobLine();
    return true;
}

bool JobConfListC::findNextJob(std::int16_t& io_n)
{
    for (; io_n < getMaxJobCount(); ++io_n) {
        if (jobTableGetName(m_szName, io_n)) {
            m_sMeasCount = static_cast<std::uint16_t>(jobTableGetMeasCount(io_n));
            m_sFixCount = static_cast<std::uint16_t>(jobTableGetFixCount(io_n));
            return true;
        }
    }
    return false;
}

void JobConfListC::composeJobLine()
{
    // The number precedes the counts, and fixed points precede measurements: job 3 named DEFAULT
    // with 12 points and 40 measurements gives "DEFAULT,3,12,40".
    std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "%s,%d,%d,%d", m_szName, m_sItemNo, m_sFixCount,
                  m_sMeasCount);
}

JobSndMeaC::JobSndMeaC(std::uint8_t i_allJobs) : m_bAllJobs(i_allJobs)
{
    m_guard.set(1);
    QUARLO_ASSERT(true == isValid());
}

bool JobSndMeaC::activate()
{
    QUARLO_ASSERT(true == isValid());
    const std::int16_t job = requestedJob();
    // Selecting comes before sendFormat, which may change the active format: a refused job leaves
    // the format as it was.
    if (!jobTableSelect(job, false)) {
        sioSendReply(SIO_REPLY_REFUSED);
        return false;
    }
    const std::int16_t fmt = sendFormat(true);
    if (fmt == FORMAT_POMU) {
        return activateWith(new PomuSndObsDlgC());
    }
    return activateWith(new JobSndMeaDlgC(static_cast<std::uint16_t>(job), m_bAllJobs, 0, 1, 0));
}

JobSndCrdC::JobSndCrdC(std::uint8_t i_allJobs) : m_bAllJobs(i_allJobs)
{
    m_guard.set(1);
    QUARLO_ASSERT(true == isValid());
}

bool JobSndCrdC::activate()
{
    QUARLO_ASSERT(true == isValid());
    const std::int16_t job = requestedJob();
    if (!jobTableSelect(job, false)) {
        sioSendReply(SIO_REPLY_REFUSED);
        return false;
    }
    const std::int16_t fmt = sendFormat(false);
    if (fmt == FORMAT_POMU) {
        return activateWith(new PomuSndCrdDlgC());
    }
    // The step of 0 starts no timer, so the peer's questions set the pace; the 1 marks a remote
    // caller, and the last 0 makes the end terminate the application instead of closing just the
    // dialog.
    return activateWith(new JobSndCrdDlgC(static_cast<std::uint16_t>(job), m_bAllJobs, 0, 1, 0));
}

JobRcvCrdC::JobRcvCrdC()
{
    m_guard.set(1);
    QUARLO_ASSERT(true == isValid());
}

JobRcvCrdC::~JobRcvCrdC()
{
    // This also runs when activate refused the request, so a protocol switched on there does not
    // outlast the application.
    sioResetProtocol();
}

bool JobRcvCrdC::activate()
{
    QUARLO_ASSERT(true == isValid());
    const std::int16_t fmt = activeFormatNo();
    std::int16_t job = -1;
    if (s_bNumberGiven != 0) {
        job = getTokenNumber(1);
    } else if (QUARLO_ASSERT(s_pTheJob == nullptr)) {
        s_pTheJob = new JobC();
        // Without a number the search for a used job starts at the current job for the CAD format
        // and at 1 otherwise. If it finds none, a job DEFAULT is created as number 1; -1 marks
        // that this failed too. The job object exists only for this lookup.
        job = fmt == FORMAT_CAD ? jobTableGetCurrentNo() : 1;
        char name[18] = {};
        if (!jobTableFindUsed(name, job)) {
            job = jobTableCreateJob("DEFAULT", 1, "Worblin", nullptr, nullptr) ? 1 : -1;
        }
        delete s_pTheJob;
        s_pTheJob = nullptr;
    }
    if (!jobTableIsValidNo(job) || !jobTableIsUsed(job) || !jobTableSelect(job, false)) {
        sioSendReply(SIO_REPLY_REFUSED);
        return false;
    }
    if (fmt == FORMAT_POMU) {
        return activateWith(new PomuRcvCrdDlgC());
    }
    if (fmt == FORMAT_CAD) {
        sioSetTransferProtocol();
    }
    if (s_bNumberGiven != 0) {
        // The received points replace the job's own only when there is room
        // to store them: a full flash answers so before anything is erased.
        if (!jobTableHasRoomForFixedPoint(job)) {
            sioSendReply(REPLY_NO_ROOM);
            return false;
        }
        // Erasing precedes the dialog, whose constructor reads the point count and reports it to
        // the peer. Without a number nothing is erased and the points join those already in the
        // job.
        jobTableEraseCoordinates(job, true);
    }
    return activateWith(new JobRcvCrdDlgC(static_cast<std::uint16_t>(job)));
}
