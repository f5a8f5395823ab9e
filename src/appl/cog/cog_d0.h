// The COGO menus: the main menu (11000) with the inverse-traverse (11010),
// intersection (11017) and offset (11027) sub-menus, and the extension.
// Each entry and its softkey twin lead to one action; every move builds
// the next dialog and replaces the menu with it, so the menus keep nothing.
// Choosing a task first unsets the task values that it takes fresh; the
// point ids and positions stay, shared by all tasks.
#pragma once

#include <cstdint>

#include "lib_mmi/antxtadg.h"
#include "lib_mmi/skadg.h"
#include "mmii/userappl.h"

class COGOApplC;
class KeyEvtC;

// Answers, in place of any pending command, a dialog command of mode
// i_mode (DlgCmdC) for i_pDlg; i_pDlg is deleted when no command can be
// made for it. False when nothing was answered.
bool cogAnswerDlg(UserDialogAdgC* i_pDlg, std::uint32_t i_mode, CommandC*& io_rpCmd);

// Every COGO dialog dispatches alike: a key goes to the focused field
// first and then to handleKeyEvt, a user command to handleUserCmd, the rest
// to the dialog base.
class COGOBaseDlgC : public UserDialogAdgC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;

protected:
    explicit COGOBaseDlgC(IdT i_dialogId) : UserDialogAdgC(i_dialogId) {}

    // The name in the dispatch traces.
    virtual const char* className() const = 0;
    virtual void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) = 0;
    virtual void handleUserCmd(CommandC*& /*io_rpCmd*/) {}
};

class COGOMenuDlgC : public COGOBaseDlgC {
public:
    static constexpr int MAX_ENTRIES = 4;

    // An entry's adget id and the action it leads to.
    struct EntryS {
        IdT m_adgId;
        SoftkeysAdgC::SoftkeyIdT m_action;
    };

    bool isValid() const override;

    // Replaces the active dialog, in place of io_rpCmd, with the dialog of
    // action i_action (an entry's or softkey's id), after unsetting what
    // the chosen task takes fresh. False for an action no menu has.
    static bool runAction(COGOApplC* i_pAppl, SoftkeysAdgC::SoftkeyIdT i_action, CommandC*& io_rpCmd);

protected:
    COGOMenuDlgC(IdT i_dialogId, COGOApplC* i_pAppl, IdT i_softkeysId, const EntryS* i_pEntries, int i_nofEntries,
                 const SoftkeysAdgC::SoftkeyIdT* i_pSoftkeys, int i_nofSoftkeys, CommandC* i_pCmd);

    // ESC: the sub-menus go back to the main menu; the main menu leaves it
    // to the application.
    virtual bool isSubMenu() const = 0;

    COGOApplC* m_appl;

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    const EntryS* m_pEntries;
    int m_nofEntries;
    SoftkeysAdgC m_softkeys;
    AutoNumTextAdgC m_entries[MAX_ENTRIES];
};

class COGODlgC : public COGOMenuDlgC {
public:
    static constexpr IdT DLG_ID = 11000;
    explicit COGODlgC(COGOApplC* i_pAppl);
    ~COGODlgC() override;
    static const char* getClassName() { return "COGODlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    bool isSubMenu() const override { return false; }
};

class InvTraDlgC : public COGOMenuDlgC {
public:
    static constexpr IdT DLG_ID = 11010;
    explicit InvTraDlgC(COGOApplC* i_pAppl);
    ~InvTraDlgC() override;
    static const char* getClassName() { return "InvTraDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    bool isSubMenu() const override { return true; }
};

class InterDlgC : public COGOMenuDlgC {
public:
    static constexpr IdT DLG_ID = 11017;
    explicit InterDlgC(COGOApplC* i_pAppl);
    ~InterDlgC() override;
    static const char* getClassName() { return "InterDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    bool isSubMenu() const override { return true; }
};

class OffsetDlgC : public COGOMenuDlgC {
public:
    static constexpr IdT DLG_ID = 11027;
    explicit OffsetDlgC(COGOApplC* i_pAppl);
    ~OffsetDlgC() override;
    static const char* getClassName() { return "OffsetDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    bool isSubMenu() const override { return true; }
};

static_assert(fitsDlgPool<COGODlgC>() && fitsDlgPool<InvTraDlgC>() && fitsDlgPool<InterDlgC>() &&
              fitsDlgPool<OffsetDlgC>());
