/*
 * Runs the coding program around a single selection dialog. Activation moves the state from INIT
 * to SELECT, which builds and opens the dialog; the dialog's command comes back through handleCmd,
 * and its result is turned into an action on the coding data shared through getCodingData. An
 * action that finishes the program switches to END, which deletes the dialog, and the command
 * handed back is then one that terminates the application. Actions that need more input leave the
 * state at SELECT and the dialog open.
 */
#include "appl/cse/cse_appl.h"

#include <strings.h>

#include <cstring>

#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/com/cse_msg.h"
#include "appl/com/cse_quick.h"
#include "appl/cse/cse_seldlg.h"
#include "appl/dam/dam_d80.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "plat/debug.h"

namespace {

constexpr UIDescriptionC::TxtIdT TXT_DEFAULT_JOB = 1;
constexpr char SUB_APPL_ID_CODING = 'e';
constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr char CODE_RECORD_BLOCK_CODE = 12;
constexpr std::int32_t MODE_OPEN = 2;

bool anyJobExists()
{
    FSJobIteratorC jobs;
    return jobs.total() > 0;
}

// Takes off one colon at most: "Height:" becomes "Height", while "Height::" keeps one. An empty
// name is left alone.
void removeTrailingColon(char* io_pcName)
{
    const std::size_t length = std::strlen(io_pcName);
    if (length > 0 && io_pcName[length - 1] == ':') {
        io_pcName[length - 1] = '\0';
    }
}

} // namespace

CodingApplC::CodingApplC() : CodingApplC(MODE_FNC) {}

CodingApplC::CodingApplC(int i_mode) : m_mode(i_mode), m_pApplData(getCodingData())
{
    QUARLO_ASSERT(m_pApplData!=NULL);
}

CodingApplC::~CodingApplC()
{
    if (m_pSelectDlg != nullptr) {
        // The dialog stack must not keep, and delete again, what goes here.
        if (getActiveDlg() == m_pSelectDlg) {
            closeDlg();
        }
        delete m_pSelectDlg;
        m_pSelectDlg = nullptr;
        m_currentDialog = nullptr;
    }
}

void CodingApplC::setMode(int i_mode)
{
    // The mode is looked at when activate() leaves INIT, so a change after that would come too
    // late for the open dialog.
    QUARLO_ASSERT(m_applState==INIT);
    m_mode = i_mode;
}

void CodingApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
        traceCmd(getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void CodingApplC::closeCurrentDialog()
{
    // closeDlg() names no dialog, so the check makes sure that the one on top is ours before it is
    // called.
    if (m_currentDialog != nullptr && getActiveDlg() == m_currentDialog) {
        closeDlg();
    }
}

// Works in two steps: the old state is left, then the new one is entered. Leaving SELECT closes
// and deletes the dialog, so m_pSelectDlg must not be used after a switch to END. Asking for the
// current state does nothing, which keeps the dialog from being built twice.
void CodingApplC::switchState(int i_newState)
{
    if (i_newState == m_applState) {
        return;
    }
    switch (m_applState) {
    case SELECT:
        QUARLO_ASSERT(NULL!=m_currentDialog);
        QUARLO_ASSERT(NULL!=m_pSelectDlg);
        closeCurrentDialog();
        delete m_pSelectDlg;
        m_pSelectDlg = nullptr;
        m_currentDialog = nullptr;
        break;
    case INIT:
    case END: break;
    default: QUARLO_ASSERT(false); break;
    }
    switch (i_newState) {
    case INIT: m_applState = INIT; break;
    case SELECT:
        m_pSelectDlg = new CseSelectDlgC();
        QUARLO_ASSERT(m_pSelectDlg!=0);
        QUARLO_ASSERT(m_currentDialog==0);
        QUARLO_ASSERT(m_bApplIsRunning);
        if (m_pSelectDlg != nullptr && !openDlg(m_pSelectDlg)) {
            QUARLO_ASSERT(false);
        }
        m_currentDialog = m_pSelectDlg;
        m_applState = SELECT;
        break;
    case END:
        if (m_currentDialog != nullptr && getActiveDlg() == m_currentDialog) {
            closeDlg();
            m_currentDialog = nullptr;
        }
        m_applState = END;
        break;
    default: QUARLO_ASSERT(false); break;
    }
}

bool CodingApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    // Set before any state change, because entering SELECT asserts it.
    m_bApplIsRunning = true;
    // A finished program starts afresh: END goes to INIT, and the next test takes INIT to SELECT
    // with a new dialog. A program deactivated while in SELECT skips both and keeps its dialog.
    if (m_applState == END) {
        switchState(INIT);
    }
    if (m_applState == INIT) {
        switchState(SELECT);
        if (m_mode == MODE_QUICK_CODE && m_pSelectDlg != nullptr) {
            // The code is looked up again, so that it comes with the
            // defaults and modes of its code-list entry.
            CommandC* pDiscarded = nullptr;
            m_pSelectDlg->refreshFields();
            m_pSelectDlg->searchCurrentCode(pDiscarded);
            // The search may leave a command that nobody handles during activation, so it is
            // deleted here.
            delete pDiscarded;
            m_pSelectDlg->refreshFields();
            focusAttributes();
        }
    }
    if (!QUARLO_ASSERT(m_currentDialog!=NULL)) {
        return false;
    }
    // deactivate() closes the dialog without deleting it; this puts the same object back on the
    // screen.
    if (getActiveDlg() != m_currentDialog) {
        openDlg(m_currentDialog);
    }
    if (getActiveDlg() == nullptr) {
        return false;
    }
    if (!UserApplicationC::activate()) {
        // When the base class refuses, the dialog just opened is closed and deleted again, and the
        // next activation begins anew.
        switchState(END);
        return false;
    }
    return true;
}

bool CodingApplC::deactivate()
{
    m_bApplIsRunning = false;
    QUARLO_ASSERT(true == isValid ());
    const bool bDone = UserApplicationC::deactivate();
    // The state stays as it is and the dialog object survives, so that activate() can open it
    // again.
    closeCurrentDialog();
    return bDone;
}

void CodingApplC::focusAttributes()
{
    if (m_pSelectDlg == nullptr) {
        return;
    }
    // An attribute still open is preferred; with none open, the first editable one gets the focus,
    // and with neither the focus stays where it was. The fixed attributes are marked in every
    // case.
    StringAdgC* pField = m_pSelectDlg->firstOpenAttributeField();
    if (pField == nullptr) {
        pField = m_pSelectDlg->firstEditableAttributeField();
    }
    m_pSelectDlg->markFixedAttributes();
    if (pField != nullptr) {
        m_pSelectDlg->setFocus(pField);
    }
}

void CodingApplC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    const bool b = i_e != nullptr && i_e->getType() == EventC::EVT_KEY;
    // A key that already has an answer is left alone, so no command is overwritten.
    if (!QUARLO_ASSERT(true == b) || io_rpCmd != nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_e->getCode();
    if (code == KeyEvtC::KC_ESC) {
        cancel();
        // Emptied after cancel() has imported the parameters, so that the code text ends up empty
        // whatever the import brought.
        m_pApplData->setCodeText("");
        terminate(io_rpCmd);
        return;
    }
    // The keys from KC_USER to KC_AUX_30 and MENU are refused with a beep, and the NopCmdC gives
    // them an answer. Any other key leaves io_rpCmd null.
    if ((code >= KeyEvtC::KC_USER && code <= KeyEvtC::KC_AUX_30) || code == KeyEvtC::KC_MENU) {
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void CodingApplC::terminate(CommandC*& io_rpCmd)
{
    // Whatever command is pending is owned here and replaced, so the caller's pointer must not be
    // kept elsewhere.
    delete io_rpCmd;
    auto* const pApplCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    io_rpCmd = pApplCmd;
    if (QUARLO_ASSERT(pApplCmd!=0)) {
        pApplCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    }
}

void CodingApplC::handleDlgCmd(CommandC*& io_c)
{
    QUARLO_ASSERT(CommandC::CMD_DLG==io_c->getType());
    if (!QUARLO_ASSERT(m_applState == SELECT)) {
        return;
    }
    // The dialog's command has done its work by arriving; what to do is asked from the dialog. The
    // neutral answer stands in unless the action below ends the program.
    delete io_c;
    io_c = new NopCmdC(CommandC::ID_UNKNOWN);
    QUARLO_ASSERT(m_currentDialog!=0);
    if (!QUARLO_ASSERT(m_pSelectDlg==m_currentDialog) || m_pSelectDlg == nullptr) {
        return;
    }
    switch (m_pSelectDlg->getResult()) {
    case CseSelectDlgC::RESULT_TAKE: take(); break;
    case CseSelectDlgC::RESULT_CANCEL: cancel(); break;
    case CseSelectDlgC::RESULT_NEW_CODE:
        // The search pattern becomes the code when no code text is there yet; a text already
        // entered is kept. The state does not change, so the dialog stays open.
        if (m_pApplData->getCodeText()[0] == '\0') {
            m_pApplData->setCodeText(m_pApplData->getSearchPattern());
        }
        break;
    case CseSelectDlgC::RESULT_CLEAR: clear(); break;
    case CseSelectDlgC::RESULT_RECORD: record(); break;
    case CseSelectDlgC::RESULT_ADD: addToCodeList(); break;
    default: QUARLO_ASSERT(false); break;
    }
    // take(), cancel(), record() and addToCodeList() may have deleted the dialog by now; the state
    // alone tells whether the program is over.
    if (m_applState == END) {
        terminate(io_c);
    }
}

void CodingApplC::take()
{
    if (!m_pApplData->hasOpenMandatoryAttributes()) {
        // Taken is pending, however it was chosen (the code shown at the
        // start, a search, a step in the list): the calling program records
        // it with its next measurement.
        m_pApplData->setCodePending(true);
        // Exported before the switch to END, and not at all when a mandatory attribute is open:
        // then the message appears and the dialog stays for the missing value.
        m_pApplData->exportToParams();
        switchState(END);
        return;
    }
    olmetBeepAlarm();
    CseMsg9170C box;
    box.runModal();
    focusAttributes();
}

void CodingApplC::cancel()
{
    // Undoes the dialog's work: nothing stays pending, the data is imported again from the
    // parameters that take() and record() export to, and the request to measure after coding is
    // dropped.
    m_pApplData->setCodePending(false);
    m_pApplData->importFromParams();
    CseQuickCodeC::s_bMeasureAfterCoding = false;
    switchState(END);
}

void CodingApplC::clear()
{
    // The iterator is invalidated first, so that the load that follows does not start from the
    // entry selected before.
    CseSearchEngineC::getInstance()->getIterator()->invalidate();
    m_pApplData->loadCurrentFromList();
}

void CodingApplC::record()
{
    if (m_pApplData->hasOpenMandatoryAttributes()) {
        olmetBeepAlarm();
        // With the selection dialog on top, the beep and the moved focus are the whole reply; the
        // message box is for the case where another dialog or none is active.
        if (getActiveDlg() == nullptr || getActiveDlg()->getId() != CseSelectDlgC::DIALOG_ID) {
            CseMsg9170C box;
            box.runModal();
        }
        focusAttributes();
        return;
    }
    m_pApplData->exportToParams();
    // Destination 0 stores in the job; every other value sends through the interface.
    if (readStatusValue(STA_RECORD_DESTINATION) == 0) {
        recordToJob();
    } else {
        BusyStateAdgC busy(ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
        // Gone out, the code is recorded as on the job; one the PC did not
        // take is pending for the next point, as if it had been taken,
        // so that it is not lost.
        const bool bSent = sendRecordTemplate("#CodeRec#", CODE_RECORD_BLOCK_CODE, "w") == 0;
        m_pApplData->setCodePending(!bSent);
        if (bSent) {
            showInterfaceInfo(true);
        }
    }
    // Reached after a failed storing or sending too: the program ends and the code is left
    // pending.
    switchState(END);
}

void CodingApplC::recordToJob()
{
    // Asked before anything is written, since both the default name and the creation of the job
    // below depend on it.
    const bool bNewJob = !anyJobExists();
    if (bNewJob) {
        writeTextValue(SYS_CURRENT_JOB, NarrowTextS(RStringC(TXT_DEFAULT_JOB)).m_sz);
    }
    // Read after the default name may have been written, so the code is recorded under the name
    // the system holds. A new job and its first code share one time stamp.
    const SysTextS jobName(SYS_CURRENT_JOB);
    const DateTimeC stamp = getCurrentDateTime();
    if (bNewJob) {
        createJob(WStringC(""), WStringC(""), stamp);
    }
    // Confirmed only once stored; a code that could not be stored is
    // pending for the next measurement, as if it had been taken.
    if (!m_pApplData->recordCode(stamp, m_pApplData->getApplId(), SUB_APPL_ID_CODING, "", jobName.m_sz)) {
        m_pApplData->setCodePending(true);
        ErrMsg6040C box;
        box.runModal();
        return;
    }
    olmetBeepLong();
    CseMsg9155C box;
    box.runModal();
    m_pApplData->setCodePending(false);
}

bool CodingApplC::isInCodeList(const char* i_pcCode) const
{
    FSCodeIteratorC entries;
    // Without wrapping, next() can report the end of the list and the loop finishes. Entries that
    // cannot be restored are passed over, and case is ignored: "tree" counts as present when the
    // list has "TREE".
    entries.setWrap(false);
    entries.start(false);
    for (bool bMore = entries.total() > 0; bMore; bMore = entries.next()) {
        FSCodeListEntryC entry;
        if (entry.restore(entries.current()) && strcasecmp(entry.getCode(), i_pcCode) == 0) {
            return true;
        }
    }
    return false;
}

void CodingApplC::addToCodeList()
{
    const char* const pcCode = m_pApplData->getCodeText();
    if (pcCode[0] == '\0') {
        DamNoCodeDlgC box;
        box.runModal();
        return;
    }
    beginCodeList();
    // With destination 1 the interface information is all that follows beginCodeList(): no
    // duplicate check and no new entry.
    if (readStatusValue(STA_RECORD_DESTINATION) == 1) {
        showInterfaceInfo(false);
        return;
    }
    // Checked before the entry is built, so a code already listed is reported and its entry stays
    // unchanged.
    if (isInCodeList(pcCode)) {
        CseMsg9175C box;
        box.runModal();
        return;
    }
    m_pApplData->entryFromCurrentCode();
    FSCodeListEntryC& entry = m_pApplData->getEntry();
    // A new entry answers no quick code of its own.
    entry.setShortcut(FSCodeListEntryC::NO_CODE_NO);
    for (unsigned i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        char name[CseDataC::TEXT_SIZE] = {};
        const char* const pcName = entry.getAttribName(i);
        // The name is worked on in a zeroed local buffer, with one byte held back for the
        // terminating zero; a missing name becomes an empty one.
        std::strncpy(name, pcName != nullptr ? pcName : "", sizeof name - 1);
        removeTrailingColon(name);
        entry.setAttributeName(i, name);
        const char* const pcValue = entry.getAttribDefault(i);
        // A default containing "?" or "!" at any place, such as "12?", sets the attribute to
        // MODE_OPEN; other defaults keep the mode they came with.
        if (pcValue != nullptr && std::strpbrk(pcValue, "?!") != nullptr) {
            entry.setAttributeMode(i, MODE_OPEN);
        }
    }
    if (!entry.store()) {
        CseMsg9180C box;
        box.runModal();
        return;
    }
    // The entry is in the list by this point. Open mandatory attributes merely keep the dialog up
    // so they can be filled in; the program ends when there are none.
    if (m_pApplData->hasOpenMandatoryAttributes()) {
        CseMsg9190C box;
        box.runModal();
        focusAttributes();
        return;
    }
    CseMsg9185C box;
    box.runModal();
    switchState(END);
}
