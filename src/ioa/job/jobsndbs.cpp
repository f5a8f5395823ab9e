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
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

constexpr int RUN_RECORDS_DONE = 5;
constexpr int RUN_LINE_SENT = 12;
constexpr int RUN_JOB_DONE = 13;
constexpr char END_OF_TEXT = 26;

void sendEndOfText()
{
    sioLineBuffer[0] = END_OF_TEXT;
    sioLineBuffer[1] = '\0';
    sioSendBuffer();
}

} // namespace

void suspendRedraw()
{
    if (YantelC* pRoot = YantelC::getInstance(); pRoot != nullptr) {
        pRoot->setRedraw(false);
    }
}

void resumeRedraw()
{
    if (YantelC* pRoot = YantelC::getInstance(); pRoot != nullptr) {
        pRoot->setRedraw(true);
    }
}

JobSndDlgBaseC::JobSndDlgBaseC(IdT i_dialogId, IdT i_countId)
    : UserDialogAdgC(i_dialogId),
      m_abortCmd(i_dialogId),
      m_countAdg(i_countId, &m_count, nullptr),
      m_jobNoAdg(i_countId + 1, &m_jobNo, nullptr),
      m_nameAdg(i_countId + 2, &m_name, nullptr),
      m_abortAdg(i_countId + 3, &m_abortCmd),
      m_stepTimer(0)
{
    QUARLO_ASSERT(true == isValid());
}

JobSndDlgBaseC::~JobSndDlgBaseC()
{
    m_stepTimer.stop();
    destroyView();
}

bool JobSndDlgBaseC::isValid() const
{
    return m_countAdg.isValid() && m_jobNoAdg.isValid() && m_nameAdg.isValid() && DialogAdgC::isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void JobSndDlgBaseC::begin(std::uint16_t i_job, std::uint8_t i_allJobs, std::uint16_t i_stepMsec,
                           std::uint8_t i_remoteCaller, std::uint8_t i_closeOnEnd)
{
    m_bAllJobs = i_allJobs;
    m_bCloseOnEnd = i_closeOnEnd;
    m_sStepMsec = i_stepMsec;
    bool bStarted = false;
    if (SerialIOApplicationC::s_bNumberGiven != 0) {
        m_bRemoteMode = i_remoteCaller == 1 ? 1 : 0;
        m_sJobNo = i_job;
        m_sCount = static_cast<std::uint16_t>(countOf(static_cast<std::int16_t>(i_job)));
        jobTableGetName(m_szJobName, static_cast<std::int16_t>(i_job));
        createExport(m_szJobName, i_remoteCaller != 0, true);
        // A number without a job has no name: the fixed-point transfer would
        // take the current job's in its place.
        if (m_szJobName[0] == '\0' || !startNamedJob()) {
            refuse();
            m_bOver = 1;
        } else if (i_remoteCaller == 0) {
            if (sendsFirstLineAtOnce()) {
                sendNext();
            }
        } else {
            const auto job = static_cast<std::int16_t>(i_job);
            std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "%s,%d,%d,%d", m_szJobName, job,
                          jobTableGetFixCount(job), jobTableGetMeasCount(job));
            sioSendBuffer();
        }
        bStarted = true;
    } else {
        if (i_remoteCaller == 1) {
            sioSendReply(SIO_REPLY_OK);
        }
        m_sJobNo = 0;
        while (!bStarted && nextJob(true)) {
            bStarted = startNextJob() && step() == RUN_LINE_SENT;
        }
    }
    if (!bStarted || m_bOver != 0) {
        sendFailedStartEnd();
    }
    showProgress();
    if (m_sStepMsec != 0) {
        m_stepTimer.start(m_sStepMsec);
    }
}

void JobSndDlgBaseC::refuse()
{
    if (!m_bRefused) {
        sioSendReply(SIO_REPLY_REFUSED);
        m_bRefused = true;
    }
}

bool JobSndDlgBaseC::nextJob(bool i_bFirstJob)
{
    if (m_bAllJobs == 0) {
        return false;
    }
    auto job = static_cast<std::int16_t>(m_sJobNo + 1);
    if (!jobTableFindUsed(m_szJobName, job)) {
        m_bAllJobs = 0;
        return false;
    }
    m_sJobNo = static_cast<std::uint16_t>(job);
    deleteExport();
    m_sCount = static_cast<std::uint16_t>(countOf(job));
    createExport(m_szJobName, m_bRemoteMode != 0, i_bFirstJob);
    showProgress();
    return m_szJobName[0] != '\0';
}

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

void JobSndDlgBaseC::showProgress()
{
    m_jobNo.format("%02d", m_sJobNo);
    m_count.format("%05d", m_sCount);
    m_name.format("%s", m_szJobName);
}

void JobSndDlgBaseC::endDialog(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    if (m_bCloseOnEnd != 0) {
        auto* pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
        pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
        io_rpCmd = pCmd;
    } else {
        auto* pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        io_rpCmd = pCmd;
    }
}

void JobSndDlgBaseC::consume(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

void JobSndDlgBaseC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getType()) {
    case EventC::EVT_KEY:
        dispatchEvt(m_pcClassName, "handleKeyEvt", &JobSndDlgBaseC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_TIMER:
        dispatchEvt(m_pcClassName, "handleTimerEvt", &JobSndDlgBaseC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_SERIALIO:
        dispatchEvt(m_pcClassName, "handleSerialEvt", &JobSndDlgBaseC::handleSerialEvt, i_pEvt, io_rpCmd);
        return;
    default:
        UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void JobSndDlgBaseC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_APPL) {
        traceCmd(m_pcClassName, "CMD_APPL", "handleApplCmd", io_rpCmd);
        handleApplCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void JobSndDlgBaseC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
    if (io_rpCmd == nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        consume(io_rpCmd);
        m_bAborted = 1;
    }
}

void JobSndDlgBaseC::handleApplCmd(CommandC*& io_rpCmd)
{
    // The abort button's command stays here: it names no application.
    if (io_rpCmd->getId() == getId()) {
        m_bAborted = 1;
        consume(io_rpCmd);
    }
}

void JobSndDlgBaseC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    if (m_bDone != 0 || m_bAborted != 0 || m_bOver != 0) {
        endDialog(io_rpCmd);
        return;
    }
    if (!isRequest(i_pEvt->getMessage(), io_rpCmd)) {
        return;
    }
    // The end of the text answers this request; the next one ends the dialog.
    if (!sendNext() && m_bOver != 0) {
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
    if (!m_stepTimer.isRunning() || i_pEvt->getId() != static_cast<std::uint16_t>(m_stepTimer.getId())) {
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
    m_stepTimer.stop();
    m_stepTimer.start(m_sStepMsec);
    if (!m_stepTimer.isRunning()) {
        refuse();
        endDialog(io_rpCmd);
    }
}
