/*
 * Passes user commands to the dialog's own handler and holds the steps that the data manager's
 * dialogs share. Commands travel as a reference to a pointer: a function answers by putting a
 * command of its own there, and null means that nothing has answered yet. The job helpers work on
 * an iterator that the caller owns, so its position lasts from key to key. damFocus has to run
 * before the page handles a key and damEnterAcrossPages after it, because the two positions are
 * compared.
 */
#include "appl/dam/dam_dlg.h"

#include <cstring>

#include "appl/com/com_msg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/wstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

bool DamDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void DamDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(className(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void damAnswerLeave(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (QUARLO_ASSERT(NULL!=pCmd)) {
        pCmd->setAppl(nullptr, ApplCmdC::MD_RESET);
    }
    io_rpCmd = pCmd;
}

bool damLoadJob(const char* i_pcJob, FSJobInfoC& o_job)
{
    FSAddressC address;
    return i_pcJob != nullptr && FSJobC::findJobRecId(i_pcJob, address) && o_job.restore(address);
}

bool damSameName(const WStringC& i_name, const char* i_pcName)
{
    char name[WStringC::MAXLEN + 1] = {};
    i_name.getString(name, sizeof name);
    return i_pcName != nullptr && std::strcmp(name, i_pcName) == 0;
}

void damResetJobs(FSJobIteratorC& io_jobs)
{
    io_jobs = FSJobIteratorC();
    io_jobs.first(false);
}

bool damSeekJob(FSJobIteratorC& io_jobs, const WStringC& i_name)
{
    // The job under the iterator is tested before any step, so a match there leaves it in place;
    // with no jobs the answer is false without a step.
    const int total = io_jobs.total();
    for (int i = 0; i < total; ++i, io_jobs.next()) {
        if (damSameName(i_name, io_jobs.getName())) {
            return true;
        }
    }
    return false;
}

bool damTakeJobName(const char* i_pcJob, WStringC& o_name)
{
    FSJobInfoC job;
    if (!damLoadJob(i_pcJob, job)) {
        return false;
    }
    o_name.format("%s", job.getJobName());
    return true;
}

bool damListArrow(const KeyEvtC* i_e, const CommandC* i_pCmd, const AdgetC& i_list, bool& o_bForward)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY)) {
        return false;
    }
    const KeyEvtC::CodeT code = i_e->getCode();
    // Written before the key is judged: it is false for LEFT and for keys that are no arrow, so it
    // counts only when the result is true.
    o_bForward = code == KeyEvtC::KC_RIGHT;
    return (code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT) && i_pCmd != nullptr &&
           i_pCmd->getSender() == &i_list;
}

bool damStepJobs(FSJobIteratorC& io_jobs, bool& io_bAllJobs, bool i_bForward)
{
    // With three jobs, RIGHT on job 3 shows the stop and leaves the iterator on 3; RIGHT again
    // steps on to job 1, while LEFT brings job 3 back without a step.
    const bool bAtEdge = i_bForward ? io_jobs.isAtEnd() : io_jobs.position() == 1;
    if (bAtEdge && !io_bAllJobs) {
        io_bAllJobs = true;
        return true;
    }
    // From the all-jobs stop away from the edge (as after the other arrow
    // reached it) the job under the iterator comes back.
    if (!io_bAllJobs || bAtEdge) {
        damStep(io_jobs, i_bForward);
    }
    io_bAllJobs = false;
    return false;
}

bool damMayDropInput()
{
    InfoMsg6520C box;
    return box.runModal() == 1;
}

void damAskOnEsc(EventHandlerC* i_pDlg, bool i_bChanged, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr || !i_bChanged || damMayDropInput()) {
        return;
    }
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(i_pDlg);
    }
}

DamFocusS damFocus(const DialogAdgC& i_dlg)
{
    DamFocusS focus;
    const DialogWdgC* const pWdg = i_dlg.getDialogWdg();
    const PageWdgC* const pPage = pWdg != nullptr ? pWdg->getCurrentPage() : nullptr;
    const LeafWdgC* const pLeaf = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
    if (pLeaf != nullptr) {
        focus.m_page = pWdg->getCurrentPageNo();
        focus.m_enterNo = pLeaf->getFocusOrder(LeafWdgC::FOCUS_ENTER);
    }
    return focus;
}

void damEnterAcrossPages(const DialogAdgC& i_dlg, const EventC* i_pEvt, DamFocusS i_before)
{
    // An ENTER that started or kept an edit, or a page turned by the key,
    // leaves the focus where the page put it.
    if (i_pEvt == nullptr || i_pEvt->getType() != EventC::EVT_KEY ||
        static_cast<const KeyEvtC*>(i_pEvt)->getCode() != KeyEvtC::KC_ENTER || i_before.m_enterNo < 1 ||
        EditorIC::getEditor() != nullptr) {
        return;
    }
    DialogWdgC* const pWdg = i_dlg.getDialogWdg();
    const DamFocusS after = damFocus(i_dlg);
    // A higher number means that ENTER moved on within the page: 2 to 3 stays, 4 to 1 goes on, and
    // so does a lone field that keeps its number. An equal page also shows that damFocus found a
    // focused field, so the pointers in the last test are not null.
    if (pWdg == nullptr || after.m_page != i_before.m_page || after.m_enterNo > i_before.m_enterNo ||
        pWdg->getCurrentPage()->getFocusLeaf()->isHoldFocus()) {
        return;
    }
    const std::int16_t pages = pWdg->getNrPages();
    for (std::int16_t n = 1; n < pages; ++n) {
        // Pages count from 0 and wrap: from page 2 of 3 the tries are 0 and 1, never page 2
        // itself.
        const auto pageNo = static_cast<std::int16_t>((i_before.m_page + n) % pages);
        PageWdgC* const pPage = pWdg->getPage(pageNo);
        if (pPage != nullptr && pPage->getFocusLeaf() != nullptr) {
            pWdg->setCurrentPage(pageNo);
            pPage->moveFocus(LeafWdgC::FOCUS_ENTER, 0);
            return;
        }
    }
}
