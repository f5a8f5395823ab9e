// What every data-manager dialog shares: the application it belongs to,
// the one command that its softkeys, numbered lines and lists send (the
// dialog tells them apart by the sender), and the dispatch of user
// commands to handleUserCmd.
#pragma once

#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class DamApplC;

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

// The static command of one dialog class, sent by all of its senders.
template <class DialogT>
UserCmdC* damCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return &s_cmd;
}

// A dialog that so far shows its page and nothing else; the ESC of the
// application leads from it back to the menu.
#define QUARLO_DAM_PAGE(NAME, DIALOG)                                                                           \
    class NAME : public DamDlgC {                                                                               \
    public:                                                                                                     \
        static constexpr IdT DLG_ID = DIALOG;                                                                   \
        explicit NAME(DamApplC* i_pAppl) : DamDlgC(DLG_ID, i_pAppl) {}                                          \
        static const char* getClassName() { return #NAME; }                                                     \
                                                                                                                \
    protected:                                                                                                  \
        const char* className() const override { return getClassName(); }                                       \
    };                                                                                                          \
    static_assert(fitsDlgPool<NAME>())
