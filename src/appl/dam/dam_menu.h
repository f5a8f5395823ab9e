// The data-manager menu (7880): jobs, fixed points, measurements, codes,
// memory initialisation and statistics, each on a numbered line and on a
// softkey, and a softkey that leaves the data manager. Fixed points and
// measurements need a job in memory.
#pragma once

#include "appl/dam/dam_dlg.h"
#include "lib_mmi/antxtadg.h"
#include "lib_mmi/skadg.h"

class DamDMDlgC : public DamDlgC {
public:
    static constexpr IdT DLG_ID = 7880;
    static constexpr IdT ADG_SOFTKEYS = 7887;
    static constexpr int NOF_ENTRIES = 6;
    static constexpr IdT FIRST_ENTRY = 7881;
    static constexpr SoftkeysAdgC::SoftkeyIdT FIRST_SOFTKEY = 7888;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 7894;

    explicit DamDMDlgC(DamApplC* i_pAppl);
    ~DamDMDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "DamDMDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    // Entry i (0..5), chosen by its line or its softkey.
    void runEntry(int i_entry, CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    AutoNumTextAdgC m_entries[NOF_ENTRIES];
};

static_assert(fitsDlgPool<DamDMDlgC>());

// In place of io_rpCmd, the command that puts the data-manager menu in the
// active dialog's place.
void damAnswerMenu(DamApplC* i_pAppl, CommandC*& io_rpCmd);
// The find dialogs' keys: ESC always leads back to the menu.
void damFindKey(DamApplC* i_pAppl, const KeyEvtC* i_e, CommandC*& io_rpCmd);
