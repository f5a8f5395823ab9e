// What every data-manager dialog shares: the application it belongs to,
// the one command that its softkeys, numbered lines and lists send (the
// dialog tells them apart by the sender), and the dispatch of user
// commands to handleUserCmd; a dialog that takes keys itself derives from
// DamKeyDlgC. The job lists step through the jobs with LEFT and RIGHT.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class DamApplC;
class FSJobInfoC;
class FSJobIteratorC;
class KeyEvtC;
class WStringC;

class DamDlgC : public UserDialogAdgC {
public:
    // The package text that stands for all jobs where a job name is
    // expected.
    static constexpr SelectionListAdgC::TxtIdT TXT_ALL_JOBS = 2;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    DamApplC* getAppl() const { return m_pAppl; }

protected:
    DamDlgC(IdT i_dialogId, DamApplC* i_pAppl) : UserDialogAdgC(i_dialogId), m_pAppl(i_pAppl) {}

    // The name in the dispatch traces.
    virtual const char* className() const = 0;
    // A user command, never none.
    virtual void handleUserCmd(CommandC*& /*io_rpCmd*/) {}

    DamApplC* m_pAppl;
};

// A data-manager dialog that takes keys itself: they reach its
// handleKeyEvt, which it lets the dispatch call (friend DamKeyDlgC).
template <class DialogT>
using DamKeyDlgC = KeyDispatchC<DialogT, DamDlgC>;

// In place of io_rpCmd, the command that ends the data manager and every
// program above the bottom one: back to the main menu.
void damAnswerLeave(CommandC*& io_rpCmd);

// The job's record (the first record of its measurement file, else of its
// fixed-point file) restored into o_job; false when there is none.
bool damLoadJob(const char* i_pcJob, FSJobInfoC& o_job);
// Job and point names count as equal only with the same characters and
// the same length.
bool damSameName(const WStringC& i_name, const char* i_pcName);
// The iterator counts the jobs afresh and stands on the first one.
void damResetJobs(FSJobIteratorC& io_jobs);
// The iterator moved on to the job of this name; false, having gone round
// once, when there is none.
bool damSeekJob(FSJobIteratorC& io_jobs, const WStringC& i_name);
// The name of the job whose record restores into o_name; false, o_name
// untouched, when there is none.
bool damTakeJobName(const char* i_pcJob, WStringC& o_name);
// LEFT or RIGHT pressed on the list field i_list (its command came back),
// o_bForward for RIGHT; false for any other key or field.
bool damListArrow(const KeyEvtC* i_e, const CommandC* i_pCmd, const AdgetC& i_list, bool& o_bForward);
// One step of a list's iterator, to the next entry or the one before.
template <class IteratorT>
void damStep(IteratorT& io_iterator, bool i_bForward)
{
    if (i_bForward) {
        io_iterator.next();
    } else {
        io_iterator.prev();
    }
}
// One step through the jobs with the all-jobs stop between the last and
// the first: the iterator stays at the edge while the stop is shown. True
// when the step reached the stop, false when it stands on a job.
bool damStepJobs(FSJobIteratorC& io_jobs, bool& io_bAllJobs, bool i_bForward);
// Edited input is dropped only when the user agrees (box 6520).
bool damMayDropInput();
// ESC with edited input and no command yet: unless the user agrees to drop
// it, a no-op from i_pDlg keeps the dialog; else the key goes on.
void damAskOnEsc(EventHandlerC* i_pDlg, bool i_bChanged, CommandC*& io_rpCmd);

// Where the focus stands before a key: the page shown and the ENTER number
// of its focused field (0: none).
struct DamFocusS {
    std::int16_t m_page = -1;
    int m_enterNo = 0;
};
DamFocusS damFocus(const DialogAdgC& i_dlg);
// ENTER leads through a form over several pages in order: where the page's
// own ENTER took the focus from its last field round to its first, the
// focus goes on to the first field of the next page with fields (from the
// last page to the first). i_before is damFocus before the key.
void damEnterAcrossPages(const DialogAdgC& i_dlg, const EventC* i_pEvt, DamFocusS i_before);

// The static command of one dialog class, sent by all of its senders.
template <class DialogT>
UserCmdC* damCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return &s_cmd;
}

// A list field that shows one text, its entry 0, and sends the dialog's
// command (the arrows on it step what the dialog shows).
template <class DialogT>
void damTextList(SelectionListAdgC& io_list, WStringC* i_pText)
{
    io_list.setString(0, i_pText, damCmd<DialogT>());
    io_list.setIdx(0);
}

// The softkeys in the order given, each sending the dialog's command.
template <class DialogT>
void damSoftkeys(SoftkeysAdgC& io_softkeys, std::initializer_list<SoftkeysAdgC::SoftkeyIdT> i_ids)
{
    for (const SoftkeysAdgC::SoftkeyIdT id : i_ids) {
        io_softkeys.addSoftkey(id, damCmd<DialogT>());
    }
}
