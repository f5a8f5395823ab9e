// Orienting the occupied station on its back sight (dialog 12955): the
// instrument's horizontal direction is set to the back-sight azimuth, and
// the correction that makes the back sight read the chosen value becomes
// the orientation of the current cycle.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_dlg.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class TrvSetOriDlgC : public TrvDialogC {
public:
    static constexpr IdT DIALOG_ID = 12955;
    static constexpr IdT ADG_BKSGT_ID = 12956;
    static constexpr IdT ADG_BKSGT_HZ = 12957;
    static constexpr IdT ADG_SOFTKEYS = 12958;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 12959;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ZERO = 12960;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SET = 12961;
    // Sub-codes of the dialog's commands.
    static constexpr std::int32_t SUB_BACK = 1;
    static constexpr std::int32_t SUB_HZ = 2;
    static constexpr std::int32_t SUB_ZERO = 3;
    static constexpr std::int32_t SUB_SET = 4;

    explicit TrvSetOriDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvSetOriDlgC() override;

    bool isValid() const override;
    // The correction and the Hz reading of the working state are set.
    virtual bool dataValid() const;

    static const char* getClassName() { return "TrvSetOriDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleTrvSetOriDlgCmd(io_rpCmd); }
    void refresh() override;
    void handleTrvSetOriDlgCmd(CommandC*& io_rpCmd);
    void orient();

    FSTrvStationInfoC* m_pfsCurrStn;
    bool m_bLoadStn = true;
    WStringC m_strBkSgtId;
    double m_angBkSgtHz = HUGE_VAL;
    TrvCmdC m_cmdSetOri;
    StringAdgC m_bkSgtIdAdg;
    AngleAdgC m_bkSgtHzAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<TrvSetOriDlgC>());
