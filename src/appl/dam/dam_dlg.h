// What every data-manager dialog shares: the application it belongs to,
// the one command that its softkeys, numbered lines and lists send (the
// dialog tells them apart by the sender), and the dispatch of user
// commands to handleUserCmd.
#pragma once

#include "lib_mmi/busyadg.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class DamApplC;
class FSJobInfoC;
class FSJobIteratorC;
class WStringC;

class DamDlgC : public UserDialogAdgC {
public:
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    DamApplC* getAppl() const { return m_pAppl; }

protected:
    DamDlgC(IdT i_dialogId, DamApplC* i_pAppl) : UserDialogAdgC(i_dialogId), m_pAppl(i_pAppl) {}

    // The name in the dispatch traces.
    virtual const char* className() const = 0;
    virtual void handleUserCmd(CommandC*& /*io_rpCmd*/) {}

    DamApplC* m_pAppl;
};

// In place of io_rpCmd, the command that ends the data manager and every
// program above the bottom one: back to the main menu.
void damAnswerLeave(CommandC*& io_rpCmd);

// The large hourglass while the data manager searches, counts or erases.
class DamBusyC {
public:
    static constexpr AdgetC::IdT ADG_BUSY = 21;
    DamBusyC() : m_busy(ADG_BUSY) { m_busy.setState(BusyStateAdgC::STATE_LONG_BUSY); }

private:
    BusyStateAdgC m_busy;
};

// The job's record (the first record of its measurement file, else of its
// fixed-point file) restored into o_job; false when there is none.
bool damLoadJob(const char* i_pcJob, FSJobInfoC& o_job);
// Job and point names count as equal only with the same characters and
// the same length.
bool damSameName(const WStringC& i_name, const char* i_pcName);
// The iterator counts the jobs afresh and stands on the first one.
void damResetJobs(FSJobIteratorC& io_jobs);
// Edited input is dropped only when the user agrees (box 6520).
bool damMayDropInput();
// ESC with edited input and no command yet: unless the user agrees to drop
// it, a no-op from i_pDlg keeps the dialog; else the key goes on.
void damAskOnEsc(EventHandlerC* i_pDlg, bool i_bChanged, CommandC*& io_rpCmd);

// The static command of one dialog class, sent by all of its senders.
template <class DialogT>
UserCmdC* damCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return &s_cmd;
}
