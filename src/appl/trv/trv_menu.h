// The traverse menu (dialog 12410): the six choices, the current traverse
// with its first station and tolerances, and whether the current station is
// finished. It only reports the choice; the application checks whether it
// may be taken. The focus rests on the natural next step.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_dlgact.h"
#include "appl/trv/trv_cmd.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/antxtadg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class TraverseApplC;
class TrvGlobalC;

class TrvMenuDlgC : public GuardedActivationDlgC<UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 12410;
    static constexpr int NOF_ENTRIES = 6;
    static constexpr IdT ADG_FIRST_ENTRY = 12426;
    static constexpr IdT ADG_SOFTKEYS = 12419;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_FIRST = 12420;
    static constexpr IdT ADG_TRV_ID = 12411;
    static constexpr IdT ADG_FST_STN_ID = 12412;
    static constexpr IdT ADG_TOL_2X = 12413;
    static constexpr IdT ADG_TOL_V_CYCLES = 12414;
    static constexpr IdT ADG_TOL_ROUND = 12415;
    static constexpr IdT ADG_TOL_2C = 12416;
    static constexpr IdT ADG_TOL_CYCLES = 12417;
    static constexpr IdT ADG_STN_STATE = 12418;
    static constexpr std::int16_t TXT_STN_FINISHED = 160;
    static constexpr std::int16_t TXT_STN_OPEN = 161;

    explicit TrvMenuDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvMenuDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    // The station and the measured target have coordinates.
    virtual bool checkValues() const;

    static const char* getClassName() { return "TrvMenuDlgC"; }

private:
    void beforeActivation() override { loadTrv(); }
    // The focus goes to the entry the traverse's state asks for next.
    void afterActivation() override;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleTrvMenuDlgCmd(CommandC*& io_rpCmd);
    void loadTrv();
    void refreshJob();

    TraverseApplC* m_pTrvAppl;
    TrvGlobalC* m_pTrvGlob = nullptr;
    FSTrvInformationC m_fsCurrTrv;
    std::int32_t m_nSubCode = 0;
    bool m_bLoadTrv = true;
    WStringC m_strTrvId;
    WStringC m_strFstStnId;
    RStringC m_strStnState;
    double m_angTol2X = HUGE_VAL;
    double m_angTolVCycles = HUGE_VAL;
    double m_angTolRound = HUGE_VAL;
    double m_angTol2C = HUGE_VAL;
    double m_angTolCycles = HUGE_VAL;
    TrvCmdC m_cmdMenu;
    AutoNumTextAdgC m_entries[NOF_ENTRIES];
    SoftkeysAdgC m_softkeys;
    StringAdgC m_trvIdAdg;
    StringAdgC m_fstStnIdAdg;
    AngleAdgC m_tol2XAdg;
    AngleAdgC m_tolVCyclesAdg;
    AngleAdgC m_tolRoundAdg;
    AngleAdgC m_tol2CAdg;
    AngleAdgC m_tolCyclesAdg;
    StringAdgC m_stnStateAdg;
};

static_assert(fitsDlgPool<TrvMenuDlgC>());
