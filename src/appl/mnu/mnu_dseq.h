// The start-up key sequence: the replay switched on or off, a new sequence
// recorded, or the stored one run. The on/off choice reaches the sequence
// only when the user confirms it.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "mmii/userappl.h"

class KeyEvtC;

class MnuSeqDlgC : public KeyCmdDispatchC<MnuSeqDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 1600;
    static constexpr IdT ADG_ENABLE = 1610;
    static constexpr IdT ADG_SOFTKEYS = 1630;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 1631;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RUN = 1632;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NOTHING = 1633;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_APPLY = 1634;

    MnuSeqDlgC();
    ~MnuSeqDlgC() override;

    void onActivate() override;

    static const char* getClassName() { return "MnuSeqDlgC"; }

private:
    friend KeyCmdDispatchC<MnuSeqDlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void onEnableList();
    void applyEnable();
    void backToSystemSettings(CommandC*& io_rpCmd);
    void recordSequence(CommandC*& io_rpCmd);
    void runSequence(CommandC*& io_rpCmd);

    SelectionListAdgC m_adgLstEnable;
    SoftkeysAdgC m_softkeys;
    bool m_bEnable = false;
    bool m_bWasEnabled = false;
};

static_assert(fitsDlgPool<MnuSeqDlgC>());
