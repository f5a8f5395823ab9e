/*
 * Collects the texts of a new job, checks its name and writes its header before naming it as the
 * current job. Softkeys arrive in handleUserCmd(), which either runs acceptJob() or swaps this
 * dialog for a new job list. Handlers pass their outcome back through io_rpCmd: a NOP after a
 * refused entry, a terminate once the job is set, or a dialog command for the way back. A timer
 * that runs between activation and deactivation refreshes the clock.
 */
#include "appl/jse/jse_dentr.h"

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/jse/jse_appl.h"
#include "appl/jse/jse_dsrch.h"
#include "appl/jse/jse_msg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The name that stands for all jobs, which no job may take.
constexpr std::uint16_t TXT_ALL_JOBS = 2;
// The editors leave out what a job's texts cannot hold; the name also what
// a file name cannot.
constexpr int TEXT_INPUT_OPTIONS = 1 | 2;
constexpr int NAME_INPUT_OPTIONS = 1 | 2 | 4;

// Both softkeys share this command, so the handler tells them apart by the last softkey id.
UserCmdC& entryCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return s_cmd;
}

// The extra byte leaves room for the terminator of a text of full length.
std::string toText(const WStringC& i_text)
{
    char text[WStringC::MAXLEN + 1] = {};
    i_text.getString(text, sizeof text);
    return text;
}

} // namespace

JseJobEntryDlgC::JseJobEntryDlgC(JseApplC* i_pAppl)
    : DispatchC(DLG_NEW_JOB),
      m_jobNameAdg(2921, &m_jobName, nullptr),
      m_operatorAdg(2922, &m_operator, nullptr),
      m_dateAdg(2923, &m_now, nullptr),
      m_timeAdg(2924, &m_now, nullptr),
      m_note1Adg(2925, &m_note1, nullptr),
      m_note2Adg(2926, &m_note2, nullptr),
      m_softkeys(2927),
      m_timer(CLOCK_MS),
      m_pAppl(i_pAppl)
{
    m_jobNameAdg.setInputOption(NAME_INPUT_OPTIONS);
    m_operatorAdg.setInputOption(TEXT_INPUT_OPTIONS);
    m_note1Adg.setInputOption(TEXT_INPUT_OPTIONS);
    m_note2Adg.setInputOption(TEXT_INPUT_OPTIONS);
    m_softkeys.addSoftkey(SK_STORE, &entryCmd());
    m_softkeys.addSoftkey(SK_BACK, &entryCmd());
    QUARLO_ASSERT(true == isValid());
}

JseJobEntryDlgC::~JseJobEntryDlgC() = default;

bool JseJobEntryDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && m_pAppl != nullptr;
}

// Timer events are dispatched here to their own handler; other events take the base class's path.
void JseJobEntryDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(getClassName(), "handleTimerEvt", &JseJobEntryDlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

// Each activation empties the name and reloads the operator from the system setting, while the
// notes keep what they hold.
void JseJobEntryDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_jobName = WStringC();
    char text[64] = {};
    const RcT retval = olmetGetSysString(SYS_OPERATOR, text);
    QUARLO_ASSERT(RC_OK == retval);
    m_operator = WStringC(text);
    m_now = getCurrentDateTime();
    m_timer.start(CLOCK_MS);
}

void JseJobEntryDlgC::onDeactivate()
{
    m_timer.stop();
    UserDialogAdgC::onDeactivate();
}

void JseJobEntryDlgC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A tick is dropped when a command is already pending or the timer is another one; a later
    // tick catches up, since the time is read afresh.
    if (io_rpCmd != nullptr || !isOwnTimer(i_pEvt, m_timer)) {
        return;
    }
    // The date and time fields both point at m_now, so one assignment serves both.
    m_now = getCurrentDateTime();
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

void JseJobEntryDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_STORE:
        acceptJob(io_rpCmd);
        return;
    case SK_BACK: {
        // The softkey's command is replaced below and has to be released first.
        delete io_rpCmd;
        io_rpCmd = nullptr;
        JseJobSrchDlgC* const pList = new JseJobSrchDlgC(m_pAppl);
        // Null if either allocation fails, so the one check covers both, and deleting a null list
        // does nothing.
        DlgCmdC* const dlgCmd = pList != nullptr ? new DlgCmdC(CommandC::ID_UNKNOWN) : nullptr;
        if (!QUARLO_ASSERT(dlgCmd)) {
            delete pList;
            return;
        }
        dlgCmd->setDlg(pList, DlgCmdC::MD_REPLACE);
        io_rpCmd = dlgCmd;
        return;
    }
    default:
        return;
    }
}

void JseJobEntryDlgC::acceptJob(CommandC*& io_rpCmd)
{
    const std::string name = toText(m_jobName);
    const std::string operatorName = toText(m_operator);
    // Stored ahead of the checks, so the operator's name is kept even when the job is refused.
    RcT retval = olmetSetSysString(SYS_OPERATOR, operatorName.c_str());
    QUARLO_ASSERT(RC_OK == retval);
    FSAddressC existing;
    // Looked up before anything is written, so an existing job keeps its header.
    if (FSJobC::findJobRecId(name.c_str(), existing)) {
        JseMsg2950C box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    if (name.empty() || m_jobName == RStringC(TXT_ALL_JOBS)) {
        JseMsg2970C box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    // With any destination other than 0 the dialog ends here: no header is written and the current
    // job stays as it was.
    if (readStatusValue(STA_RECORD_DESTINATION) != 0) {
        showInterfaceInfo(false);
        answerTerminate(io_rpCmd);
        return;
    }
    FSJobInfoC header;
    header.setJobName(name.c_str());
    header.setOperator(operatorName.c_str());
    header.setCreationDate(getCurrentDateTime());
    header.setNote(0, toText(m_note1).c_str());
    header.setNote(1, toText(m_note2).c_str());
    bool bStored = header.store();
    // When the setting is 0, the same header is stored a second time under the FIXEDPOINT tag, and
    // the job counts as stored only if both writes succeed.
    if (bStored && readStatusValue(STA_SINGLE_FILE_JOBS) == 0) {
        bStored = header.setFileTag(FSItemC::FIXEDPOINT) && header.store();
        if (!bStored) {
            // A half job would block a new try under its name.
            FSJobC::deleteJob(name.c_str());
        }
    }
    if (!bStored) {
        ErrMsg6040C box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    // Reached only after the header is stored, so a failed attempt leaves the former current job
    // in place.
    retval = olmetSetSysString(SYS_CURRENT_JOB, name.c_str());
    QUARLO_ASSERT(RC_OK == retval);
    // Follows the change of current job because the call is given no job name.
    recordCorrections(m_pAppl->getApplId(), 0, false);
    JseMsg2980C box;
    box.runModal();
    answerTerminate(io_rpCmd);
}
