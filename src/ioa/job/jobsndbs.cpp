/*
 * Paces the sending of one or more jobs, with the derived class supplying the export object and
 * its steps. Each question of the peer, or each tick of the step timer, leads to sendNext, which
 * sends one line and moves on to the next job when one is finished. After the last job the byte 26
 * goes out and m_bOver is set; the text or tick after that ends the dialog. The flags m_bOver,
 * m_bAborted and m_bDone carry this state between events.
 */
#include "ioa/job/jobsndbs.h"

#include <cstdio>

#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/widget.h"
#include "mmii/owntimer.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

constexpr int RUN_RECORDS_DONE = 5;
constexpr int RUN_LINE_SENT = 12;
constexpr int RUN_JOB_DONE = 13;

} // namespace

void suspendRedraw()
{
    if (YantelC::isUp()) {
        YantelC::getInstance()->setRedraw(false);
    }
}

void resumeRedraw()
{
    if (YantelC::isUp()) {
        YantelC::getInstance()->setRedraw(true);
    }
}

JobSndDlgBaseC::JobSndDlgBaseC(IdT i_dialogId, IdT i_countId, const char* i_pcClassName)
    : IoTransferDlgC(i_dialogId, i_countId, i_countId + 3, i_pcClassName, true), m_stepTimer(0)
{
}

JobSndDlgBaseC::~JobSndDlgBaseC()
{
    // The derived part is already gone here, so a call of deleteExport would not reach its
    // override: the derived destructor must drop the export itself.
    m_stepTimer.stop();
}

// To be called from the derived constructor, not the base one, because it relies on virtual
// methods that are not yet overridden while the base is being built.
void JobSndDlgBaseC::begin(std::uint16_t i_job, std::uint8_t i_allJobs, std::uint16_t i_stepMsec,
                           std::uint8_t i_remoteCaller, std::uint8_t i_closeOnEnd)
{
    m_bAllJobs = i_allJobs;
    m_bCloseOnEnd = i_closeOnEnd;
    m_sStepMsec = i_stepMsec;
    bool bStarted = false;
    if (SerialIOApplicationC::s_bNumberGiven != 0) {
        m_bRemoteMode = i_remoteCaller == 1 ? 1 : 0;
        m_sNumber = i_job;
        m_sCount = static_cast<std::uint16_t>(countOf(static_cast<std::int16_t>(i_job)));
        jobTableGetName(m_szName, static_cast<std::int16_t>(i_job));
        createExport(m_szName, i_remoteCaller != 0, true);
        // A number without a job has no name: the fixed-point transfer would
        // take the current job's in its place.
        if (m_szName[0] == '\0' || !startNamedJob()) {
            refuse();
            m_bOver = 1;
        } else if (i_remoteCaller == 0) {
            if (sendsFirstLineAtOnce()) {
                sendNext();
            }
        } else {
            const auto job = static_cast<std::int16_t>(i_job);
            sendJobLine(m_szName, job);
        }
        // Set even after a refusal; m_bOver then leads to the failure branch below.
        bStarted = true;
    } else {
        if (i_remoteCaller == 1) {
            sioSendReply(SIO_REPLY_OK);
        }
        m_sNumber = 0;
        // Jobs that yield no line are skipped until one sends its first. If the all-jobs flag is
        // 0, nextJob fails at once and the start counts as failed.
        while (!bStarted && nextJob(true)) {
            bStarted = startNextJob() && step() == RUN_LINE_SENT;
        }
    }
    if (!bStarted || m_bOver != 0) {
        sendFailedStartEnd();
    }
    showFields();
    if (m_sStepMsec != 0) {
        m_stepTimer.start(m_sStepMsec);
    }
}

void JobSndDlgBaseC::refuse()
{
    // A failed start can come here twice, from begin and again from sendFailedStartEnd; the peer
    // gets one refusal.
    if (!m_bRefused) {
        sioSendReply(SIO_REPLY_REFUSED);
        m_bRefused = true;
    }
}

void JobSndDlgBaseC::endWithoutJob()
{
    m_sNumber = 0;
    m_sCount = 0;
    m_szName[0] = '\0';
    m_bOver = 1;
}

bool JobSndDlgBaseC::nextJob(bool i_bFirstJob)
{
    // The search starts after the current number: after job 3 it looks from 4 on. When nothing is
    // found the flag is cleared, so later calls return without searching again.
    if (m_bAllJobs == 0) {
        return false;
    }
    auto job = static_cast<std::int16_t>(m_sNumber + 1);
    if (!jobTableFindUsed(m_szName, job)) {
        m_bAllJobs = 0;
        return false;
    }
    m_sNumber = static_cast<std::uint16_t>(job);
    deleteExport();
    m_sCount = static_cast<std::uint16_t>(countOf(job));
    createExport(m_szName, m_bRemoteMode != 0, i_bFirstJob);
    showFields();
    return m_szName[0] != '\0';
}

// True means that the end of the text was sent. False means a line went out or, if m_bOver is set,
// that the step failed.
bool JobSndDlgBaseC::sendNext()
{
    m_lastState = step();
    if (m_lastState == RUN_LINE_SENT) {
        return false;
    }
    if (m_lastState != RUN_RECORDS_DONE && m_lastState != RUN_JOB_DONE) {
        refuse();
        m_bOver = 1;
        return false;
    }
    while (nextJob(false)) {
        if (startNextJob() && step() == RUN_LINE_SENT) {
            return false;
        }
    }
    // The end of the last job: its closing line, if the format has one,
    // then the end of the text.
    if (m_lastState == RUN_RECORDS_DONE && step() == RUN_LINE_SENT) {
        return false;
    }
    m_bOver = 1;
    sendEndOfText();
    return true;
}

void JobSndDlgBaseC::endDialog(CommandC*& io_rpCmd)
{
    if (m_bCloseOnEnd != 0) {
        delete io_rpCmd;
        auto* pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
        pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
        io_rpCmd = pCmd;
    } else {
        terminateApplication(io_rpCmd);
    }
}

void JobSndDlgBaseC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (m_bDone != 0 || m_bAborted != 0 || m_bOver != 0) {
        // After the end of the text a request still ends the download, and
        // the root serves it; an abort keeps its refusal.
        if (m_bAborted == 0 && SerialIOApplicationC::isRequest(i_pEvt->getMessage())) {
            return;
        }
        endDialog(io_rpCmd);
        return;
    }
    if (!isRequest(i_pEvt->getMessage(), io_rpCmd)) {
        // No command is set here: isRequest has either ended the dialog or left the event to the
        // root.
        return;
    }
    // The end of the text answers this request; the next one ends the dialog.
    const bool bEndOfText = sendNext();
    redrawFields();
    // A failure ends the dialog at once, whereas after the end of the text it stays open for the
    // peer's next text.
    if (!bEndOfText && m_bOver != 0) {
        endDialog(io_rpCmd);
    } else {
        consume(io_rpCmd);
    }
}

void JobSndDlgBaseC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    suspendRedraw();
    if (!isOwnTimer(i_pEvt, m_stepTimer)) {
        return;
    }
    if (m_bOver != 0 || m_bAborted != 0) {
        // Ended by its own pace: no reply follows.
        m_bAborted = 0;
        resumeRedraw();
        endDialog(io_rpCmd);
        return;
    }
    sendNext();
    consume(io_rpCmd);
    // Restarting after the send gives a full interval between lines, however long the sending
    // took.
    m_stepTimer.stop();
    m_stepTimer.start(m_sStepMsec);
    // Without a running timer no further tick would send the rest, so the transfer is refused and
    // ended.
    if (!m_stepTimer.isRunning()) {
        refuse();
        endDialog(io_rpCmd);
    }
}
