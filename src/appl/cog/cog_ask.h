// The two questions after a COGO result: AskRecordDlgC (11247), opened by
// stake out, records the task or not before the stake-out opens;
// AskTerminalDlgC (11263), opened by ESC or end, goes back to the result or
// starts the same task anew. Both act on the application's task number.
#pragma once

#include "appl/cog/cog_d0.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/skadg.h"
#include "mmii/userappl.h"

class COGOApplC;

class COGOAskDlgC : public COGOBaseDlgC {
public:
    ~COGOAskDlgC() override;

    bool isValid() const override;

protected:
    COGOAskDlgC(IdT i_dialogId, COGOApplC* i_pAppl, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_first,
                SoftkeysAdgC::SoftkeyIdT i_second, CommandC* i_pCmd);

    // A key the question answers with the alarm beep alone.
    virtual bool refusesKey(KeyEvtC::CodeT i_code) const = 0;
    // The pressed softkey of the bar.
    virtual void onSoftkey(SoftkeysAdgC::SoftkeyIdT i_pressed, CommandC*& io_rpCmd) = 0;

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;

    COGOApplC* m_appl;

private:

    SoftkeysAdgC m_softkeys;
};

class AskRecordDlgC : public COGOAskDlgC {
public:
    static constexpr IdT DLG_ID = 11247;
    static constexpr IdT ADG_SOFTKEYS = 11248;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_OUT = 11249;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 11250;

    explicit AskRecordDlgC(COGOApplC* i_pAppl);

    static const char* getClassName() { return "AskRecordDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    // USER, FNC, MENU and the measure and record keys; ESC passes and
    // leaves the task for the start dialog.
    bool refusesKey(KeyEvtC::CodeT i_code) const override;
    void onSoftkey(SoftkeysAdgC::SoftkeyIdT i_pressed, CommandC*& io_rpCmd) override;
};

class AskTerminalDlgC : public COGOAskDlgC {
public:
    static constexpr IdT DLG_ID = 11263;
    static constexpr IdT ADG_SOFTKEYS = 11264;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 11265;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 11266;

    explicit AskTerminalDlgC(COGOApplC* i_pAppl);

    static const char* getClassName() { return "AskTerminalDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    // ESC, USER, FNC and MENU: one of the two softkeys must answer.
    bool refusesKey(KeyEvtC::CodeT i_code) const override;
    void onSoftkey(SoftkeysAdgC::SoftkeyIdT i_pressed, CommandC*& io_rpCmd) override;

private:
    // The name handed to the result dialog shown again.
    WStringC m_taskName;
};

static_assert(fitsDlgPool<AskRecordDlgC>());
static_assert(fitsDlgPool<AskTerminalDlgC>());
