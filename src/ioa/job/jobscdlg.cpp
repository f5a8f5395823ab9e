#include "ioa/job/jobscdlg.h"

#include <cstring>

#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"

namespace {

constexpr int RUN_FAILED = 15;

} // namespace

JobSndCrdDlgC::JobSndCrdDlgC(std::uint16_t i_job, std::uint8_t i_allJobs, std::uint16_t i_stepMsec,
                             std::uint8_t i_remoteCaller, std::uint8_t i_closeOnEnd)
    : JobSndDlgBaseC(DLG_ID, ADG_COUNT, getClassName())
{
    s_pTheFix = nullptr;
    begin(i_job, i_allJobs, i_stepMsec, i_remoteCaller, i_closeOnEnd);
}

JobSndCrdDlgC::~JobSndCrdDlgC()
{
    deleteExport();
    if (m_bAborted != 0) {
        sioSendReply(SIO_REPLY_REFUSED);
    }
    if (m_bDone != 0) {
        sioSendReply(SIO_REPLY_OK);
    }
}

bool JobSndCrdDlgC::createExport(const char* i_pJobName, bool i_bRemoteMode, bool i_bFirstJob)
{
    s_pTheFix = new FixC(i_pJobName, i_bRemoteMode, i_bFirstJob);
    return s_pTheFix != nullptr;
}

void JobSndCrdDlgC::deleteExport()
{
    delete s_pTheFix;
    s_pTheFix = nullptr;
}

bool JobSndCrdDlgC::startNamedJob()
{
    return s_pTheFix != nullptr && s_pTheFix->beginOutput() && s_pTheFix->prepareSend();
}

bool JobSndCrdDlgC::startNextJob()
{
    return s_pTheFix != nullptr && s_pTheFix->prepareSend();
}

int JobSndCrdDlgC::step()
{
    return s_pTheFix != nullptr ? s_pTheFix->run() : RUN_FAILED;
}

std::int16_t JobSndCrdDlgC::countOf(std::int16_t i_job) const
{
    return jobTableGetFixCount(i_job);
}

void JobSndCrdDlgC::sendFailedStartEnd()
{
    refuse();
    if (m_bOver == 0) {
        endWithoutJob();
    }
}

bool JobSndCrdDlgC::isRequest(const char* i_pText, CommandC*& o_rpCmd)
{
    if (i_pText != nullptr && i_pText[0] == '?') {
        return true;
    }
    // A request ends the download with no reply of its own: the event goes
    // on to the root, which serves it and so ends this transfer.
    if (SerialIOApplicationC::isRequest(i_pText)) {
        return false;
    }
    // "c" alone is the peer's end of the transfer; anything else breaks it off.
    if (i_pText != nullptr && std::strcmp(i_pText, "c") == 0) {
        m_bDone = 1;
    }
    endDialog(o_rpCmd);
    return false;
}
