/*
 * Shows one job at a time and makes the shown one current. An iterator over the jobs holds the
 * position; activation moves it to the current job if that can be loaded, the arrow keys step it,
 * and showCurrentJob() copies the header it stands on into the members behind the fields. ENTER
 * and the select softkey both end in selectJob(), which works from the shown name rather than from
 * the iterator. The new-job softkey replaces this dialog with the entry dialog.
 */
#include "appl/jse/jse_dsrch.h"

#include <cstdio>
#include <memory>

#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/jse/jse_appl.h"
#include "appl/jse/jse_dentr.h"
#include "appl/jse/jse_msg.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t TXT_DEFAULT_JOB = 1;
constexpr int TEXT_BUFFER = 64;

UserCmdC& srchCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return s_cmd;
}

std::string readText(std::uint16_t i_id)
{
    char text[TEXT_BUFFER] = {};
    const RcT retval = olmetGetSysString(i_id, text);
    QUARLO_ASSERT(RC_OK == retval);
    return text;
}

std::string toText(const WStringC& i_text)
{
    char text[WStringC::MAXLEN + 1] = {};
    i_text.getString(text, sizeof text);
    return text;
}

// Accepts null, which lets callers pass an iterator's name unchecked; the address found is not
// needed.
bool hasHeader(const char* i_pcJobName)
{
    FSAddressC address;
    return i_pcJobName != nullptr && FSJobC::findJobRecId(i_pcJobName, address);
}

} // namespace

// Counts the job's records that pass the corrections filter, without loading one.
bool jobHasCorrections(const char* i_pcJobName)
{
    FSJobItemIteratorC records;
    records.addTypeFilter(FSItemC::FS_CORRECTIONS);
    records.init(i_pcJobName);
    return records.total() > 0;
}

JseJobSrchDlgC::JseJobSrchDlgC(JseApplC* i_pAppl)
    : DispatchC(DLG_JOB_LIST),
      m_jobListAdg(2901),
      m_operatorAdg(2902, &m_operator, nullptr),
      m_dateAdg(2903, &m_created, nullptr),
      m_timeAdg(2904, &m_created, nullptr),
      m_positionAdg(2905, &m_position, nullptr),
      m_note1Adg(2906, &m_note1, nullptr),
      m_note2Adg(2907, &m_note2, nullptr),
      m_softkeys(2908),
      m_pAppl(i_pAppl)
{
    // The list field has this single entry for good: paging rewrites m_jobName behind it and index
    // 0 stays selected.
    m_jobListAdg.addString(&m_jobName, nullptr);
    m_jobListAdg.setIdx(0);
    m_softkeys.addSoftkey(SK_NEW_JOB, &srchCmd());
    m_softkeys.addSoftkey(SK_SELECT, &srchCmd());
    QUARLO_ASSERT(true == isValid());
}

JseJobSrchDlgC::~JseJobSrchDlgC() = default;

bool JseJobSrchDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && m_pAppl != nullptr;
}

void JseJobSrchDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    // Starts from a new iterator, so that activation does not depend on where earlier paging
    // stopped.
    m_iter = FSJobIteratorC();
    m_iter.first(true);
    const std::string current = readText(SYS_CURRENT_JOB);
    const int total = m_iter.total();
    // A current job without a header cannot be shown, which makes the search for its name
    // pointless.
    if (hasHeader(current.c_str())) {
        for (int n = 0; n < total; ++n) {
            m_iter.next();
            if (m_iter.getName() != nullptr && current == m_iter.getName() && showCurrentJob()) {
                return;
            }
        }
    }
    // Takes the first job whose header loads, going on from where the search above left the
    // iterator.
    for (int n = 0; n < total; ++n) {
        m_iter.next();
        if (showCurrentJob()) {
            return;
        }
    }
    // No job yet: a selection makes the default job.
    m_jobName = RStringC(TXT_DEFAULT_JOB);
    m_operator = WStringC(readText(SYS_OPERATOR).c_str());
    m_created = getCurrentDateTime();
    m_note1 = WStringC();
    m_note2 = WStringC();
    m_position.format("%3s", "1/1");
}

// Returns false before touching a field if the header is missing or does not load, so the job
// shown earlier stays on display.
bool JseJobSrchDlgC::showCurrentJob()
{
    if (!hasHeader(m_iter.getName())) {
        return false;
    }
    std::unique_ptr<FSJobInfoC> pHeader(FSJobC::loadJobInfo(m_iter.getName()));
    if (pHeader == nullptr) {
        return false;
    }
    showJob(*pHeader);
    return true;
}

void JseJobSrchDlgC::showJob(const FSJobInfoC& i_header)
{
    m_jobName = WStringC(i_header.getJobName());
    m_operator = WStringC(i_header.getOperator());
    m_created = i_header.getDateTime();
    char position[16];
    // The remainders keep both numbers to two digits, so job 7 of 112 reads 7/12.
    std::snprintf(position, sizeof position, "%d/%d", m_iter.position() % 100, m_iter.total() % 100);
    m_position.format("%3s", position);
    m_note1 = WStringC(i_header.getNote(0));
    m_note2 = WStringC(i_header.getNote(1));
}

void JseJobSrchDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ENTER:
        selectJob(io_rpCmd);
        return;
    case KeyEvtC::KC_LEFT:
    case KeyEvtC::KC_RIGHT:
        // Paging needs a command that came from the list field, so arrow keys in other fields do
        // not change the job, and at least two jobs.
        if (io_rpCmd == nullptr || io_rpCmd->getSender() != &m_jobListAdg || m_iter.total() <= 1) {
            return;
        }
        if (i_e->getCode() == KeyEvtC::KC_LEFT) {
            m_iter.prev();
        } else {
            m_iter.next();
        }
        // The iterator has moved even when this fails: after the beep the old job is still shown,
        // and the next key press steps on from the unreadable one.
        if (!showCurrentJob()) {
            olmetBeepAlarm();
        }
        return;
    default:
        return;
    }
}

void JseJobSrchDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NEW_JOB: {
        delete io_rpCmd;
        io_rpCmd = nullptr;
        // Room is checked before the entry dialog is built, so the user does not fill in a job
        // that cannot be stored.
        if (getFreeJobCount() < 1) {
            JseMsg2960C box;
            box.runModal();
            // The softkey's command is already deleted, so a NOP takes its place.
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            return;
        }
        JseJobEntryDlgC* const pEntry = new JseJobEntryDlgC(m_pAppl);
        // Null if either allocation fails; the check below then frees whatever was built.
        DlgCmdC* const dlgCmd = pEntry != nullptr ? new DlgCmdC(CommandC::ID_UNKNOWN) : nullptr;
        if (!QUARLO_ASSERT(dlgCmd)) {
            delete pEntry;
            return;
        }
        dlgCmd->setDlg(pEntry, DlgCmdC::MD_REPLACE);
        io_rpCmd = dlgCmd;
        return;
    }
    case SK_SELECT:
        selectJob(io_rpCmd);
        return;
    default:
        return;
    }
}

// May be entered with a null command, as ENTER passes on whatever is pending. The steps depend on
// their order: the name is set first, then a missing default job is made, then corrections are
// recorded.
void JseJobSrchDlgC::selectJob(CommandC*& io_rpCmd)
{
    const std::string current = readText(SYS_CURRENT_JOB);
    const std::string shown = toText(m_jobName);
    // Also true when the shown name is already current but has no header, as with a default job
    // not yet created.
    const bool bChange = shown != current || !hasHeader(shown.c_str());
    if (bChange) {
        const RcT retval = olmetSetSysString(SYS_CURRENT_JOB, shown.c_str());
        QUARLO_ASSERT(RC_OK == retval);
    }
    // The name is already set at this point, but neither a default job nor corrections are
    // written.
    if (readStatusValue(STA_RECORD_DESTINATION) == 1) {
        showInterfaceInfo(false);
        answerTerminate(io_rpCmd);
        return;
    }
    if (bChange) {
        // The default job is created only while there are no jobs at all; a listed job that bears
        // the same name is simply selected.
        if (m_jobName == RStringC(TXT_DEFAULT_JOB) && m_iter.total() == 0) {
            selectDefaultJob(false);
        }
        recordCorrections(m_pAppl->getApplId(), 0, false);
    }
    // Covers an unchanged job that has no corrections yet. After a change the records are looked
    // up again, so a second one is written only if the first is not found.
    if (!jobHasCorrections(shown.c_str())) {
        recordCorrections(m_pAppl->getApplId(), 0, false);
    }
    JseMsg2980C box;
    box.runModal();
    answerTerminate(io_rpCmd);
}
