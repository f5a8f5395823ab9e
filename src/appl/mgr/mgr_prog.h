// The program menu: the manager's dialog from which the field programs are
// started, each by its softkey (whose id is the program id) or by its
// numbered line. Instruments of class 2 have a smaller menu (2520) with four
// programs.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_prog.h"
#include "lib_mmi/antxtadg.h"
#include "lib_mmi/skadg.h"
#include "mmii/userappl.h"

class KeyEvtC;

class ProgDlgC : public KeyCmdDispatchC<ProgDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DLG_PROGRAMS = 2500;
    static constexpr IdT DLG_PROGRAMS_CLASS_2 = 2520;
    static constexpr IdT ADG_SOFTKEYS = 2501;
    static constexpr int NOF_PROGRAMS = 11;

    ProgDlgC();
    ~ProgDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "ProgDlgC"; }

private:
    friend KeyCmdDispatchC<ProgDlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    // The program the command chose; 0 for none.
    SoftkeysAdgC::SoftkeyIdT chosenProgram(const CommandC* i_pCmd) const;
    void defineSoftkeys();

    SoftkeysAdgC m_softkeys;
    AutoNumTextAdgC m_lines[NOF_PROGRAMS];
    ApplicationC* m_pMgrAppl;
};

static_assert(fitsDlgPool<ProgDlgC>());
