/*
 * Drives the measurement export for the shared send dialog and reads the peer's answers to it. The
 * base class calls these overrides to make, start and step one JobMeasC, held in the global
 * s_pTheJobMeas. The flags m_bAborted and m_bDone, set along the way, decide which reply the
 * destructor sends.
 */
#include "ioa/job/jobsodlg.h"

#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"

JobMeasC* s_pTheJobMeas = nullptr;

JobSndMeaDlgC::JobSndMeaDlgC(std::uint16_t i_job, std::uint8_t i_allJobs, std::uint16_t i_stepMsec,
                             std::uint8_t i_remoteCaller, std::uint8_t i_closeOnEnd)
    : JobSndDlgBaseC(DLG_ID, ADG_COUNT, getClassName())
{
    s_pTheJobMeas = nullptr;
    begin(i_job, i_allJobs, i_stepMsec, i_remoteCaller, i_closeOnEnd);
}

JobSndMeaDlgC::~JobSndMeaDlgC()
{
    // Goes before the reply: deleting the export writes back the Hz direction and resets the
    // protocol.
    deleteExport();
    if (m_bAborted != 0) {
        sioSendReply(SIO_REPLY_REFUSED);
    } else if (m_bDone != 0) {
        sioSendReply(SIO_REPLY_OK);
    }
}

bool JobSndMeaDlgC::createExport(const char* i_pJobName, bool i_bRemoteMode, bool i_bFirstJob)
{
    // Overwrites the pointer without deleting, so deleteExport must have run for the previous job.
    s_pTheJobMeas = new JobMeasC(i_pJobName, i_bRemoteMode ? 1 : 0, i_bFirstJob ? 1 : 0);
    return s_pTheJobMeas != nullptr;
}

void JobSndMeaDlgC::deleteExport()
{
    delete s_pTheJobMeas;
    s_pTheJobMeas = nullptr;
}

bool JobSndMeaDlgC::startNamedJob()
{
    return s_pTheJobMeas != nullptr && s_pTheJobMeas->publishDefaults();
}

bool JobSndMeaDlgC::startNextJob()
{
    return startNamedJob();
}

int JobSndMeaDlgC::step()
{
    return s_pTheJobMeas != nullptr ? s_pTheJobMeas->run() : JobMeasC::RUN_FORMAT_FAILED;
}

std::int16_t JobSndMeaDlgC::countOf(std::int16_t i_job) const
{
    return jobTableGetMeasCount(i_job);
}

void JobSndMeaDlgC::sendFailedStartEnd()
{
    // The format's closing line still goes out, so that the peer sees the
    // transfer end.
    if (s_pTheJobMeas == nullptr) {
        createExport(m_szName, false, true);
    }
    int result = JobMeasC::RUN_FORMAT_FAILED;
    if (s_pTheJobMeas != nullptr) {
        s_pTheJobMeas->queueEnd();
        result = s_pTheJobMeas->run();
        // The trailer state first reports RUN_RECORDS_DONE without sending; only the second run
        // sends the closing line.
        if (result == JobMeasC::RUN_RECORDS_DONE) {
            result = s_pTheJobMeas->run();
        }
    }
    // Without a block-end line, as in built-in Zemf, run gives RUN_JOB_DONE and nothing went out.
    if (result != JobMeasC::RUN_LINE_SENT) {
        refuse();
        endWithoutJob();
    }
}

bool JobSndMeaDlgC::isRequest(const char* i_pText, CommandC*& o_rpCmd)
{
    if (sioIsReplyOk(i_pText)) {
        return true;
    }
    if (sioIsTimeoutSet()) {
        // Repeats the buffer without an export step, so no record is skipped.
        sioSendBuffer();
        consume(o_rpCmd);
    } else if (SerialIOApplicationC::isRequest(i_pText)) {
        // Ended by the request, which the root serves: the reply is its
        // answer, not one of this download's.
    } else {
        // Makes the destructor send reply 0; the request branch leaves it unset.
        m_bDone = 1;
        endDialog(o_rpCmd);
    }
    return false;
}
