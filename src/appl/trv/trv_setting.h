// The settings of the traverse (dialog 12440): the traverse shown, chosen
// among the job's traverses or started under a new id, with its first
// station, back sight, start azimuth, number of cycles and tolerances.
// Accepting stores the traverse information when it is new or changed and
// makes it the current traverse.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/pse/ptsrchres.h"
#include "appl/trv/trv_cmd.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "appl/trv/trv_dlg.h"
#include "mmii/userappl.h"

class KeyEvtC;
class TraverseApplC;
class TrvGlobalC;

class TrvSettingDlgC : public TrvDialogC {
public:
    // The dialog, its fields and its softkeys share one run of ids from 12440 to 12458. The next
    // free number lies after SK_SEARCH, not after ADG_SOFTKEYS, and the tolerance ids are not
    // adjacent (12445, 12446, then 12451 to 12453), so a loop over an id range would miss some.
    static constexpr IdT DIALOG_ID = 12440;
    static constexpr IdT ADG_SEL_TRV = 12441;
    static constexpr IdT ADG_NEW_TRV = 12442;
    static constexpr IdT ADG_OPERATOR = 12443;
    static constexpr IdT ADG_NUM_CYCLES = 12444;
    static constexpr IdT ADG_TOL_2X = 12445;
    static constexpr IdT ADG_TOL_V_CYCLES = 12446;
    static constexpr IdT ADG_TRV_ID = 12447;
    static constexpr IdT ADG_FST_STN = 12448;
    static constexpr IdT ADG_BKSGT = 12449;
    static constexpr IdT ADG_START_AZIMUTH = 12450;
    static constexpr IdT ADG_TOL_ROUND = 12451;
    static constexpr IdT ADG_TOL_2C = 12452;
    static constexpr IdT ADG_TOL_CYCLES = 12453;
    static constexpr IdT ADG_SOFTKEYS = 12454;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EXIT = 12455;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 12456;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ACCEPT = 12457;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 12458;
    // Sub-codes of the dialog's commands.
    static constexpr std::int32_t SUB_NEW_ID = 1;
    static constexpr std::int32_t SUB_FST_STN = 2;
    static constexpr std::int32_t SUB_BKSGT = 3;
    static constexpr std::int32_t SUB_BACK = 4;
    static constexpr std::int32_t SUB_ACCEPT = 5;
    static constexpr std::int32_t SUB_SEARCH = 6;
    static constexpr std::int32_t SUB_EXIT = 7;

    explicit TrvSettingDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvSettingDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    // The working state names a current job.
    virtual bool dataValid() const;

    static const char* getClassName() { return "TrvSettingDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    // The base class hands the dialog's commands in through this override, and the named handler
    // does the work. The command pointer is passed by reference so that a handler can put another
    // command in its place.
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleTrvSettingDlgCmd(io_rpCmd); }
    void handleSelectKey(KeyEvtC* i_pEvt);
    void handleTrvSettingDlgCmd(CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);
    void refresh() override;
    void loadCurrentTrv();
    void setDefaults();
    bool computeStartAzimuth();
    bool loadTrvAtIterator();
    void takeTrvOver();
    bool entriesValid() const;
    bool storeCurrTrv();
    void fillTrvRecord(std::int16_t i_sTrvNo);
    // Being static, the comparison depends on the two records alone and not on what the fields of
    // the dialog hold.
    static bool isSameTrv(const FSTrvInformationC& i_stored, const FSTrvInformationC& i_filled);

    FSTrvInformationC m_fsCurrTrv;
    bool m_bLoadTrv = true;
    WStringC m_strSelTrvId;
    WStringC m_strNewTrv;
    WStringC m_strOperator;
    WStringC m_strTrvId;
    WStringC m_strFstStnId;
    WStringC m_strBkSgtId;
    // HUGE_VAL stands for an angle that is not set, which leaves 0.0 free as a real azimuth or
    // tolerance.
    double m_angStartAzimuth = HUGE_VAL;
    // Starts at 0.0, which is no usable count: the dialog that measures the cycles accepts cycle
    // numbers from 1 to 6.
    double m_dNumCycles = 0.0;
    double m_angTol2X = HUGE_VAL;
    double m_angTolVCycles = HUGE_VAL;
    double m_angTolRound = HUGE_VAL;
    double m_angTol2C = HUGE_VAL;
    double m_angTolCycles = HUGE_VAL;
    FSTrvInformationIteratorC m_TrvInfoIterator;
    PtSrchResultC m_PtSrchResult;
    // Members are built in the order of declaration and destroyed in reverse. The values and the
    // commands therefore exist before the fields declared after them and outlive them, an order to
    // keep when members are added.
    TrvCmdC m_cmdSetting;
    ApplCmdC m_applCmd;
    SelectionListAdgC m_selTrvAdg;
    StringAdgC m_newTrvAdg;
    StringAdgC m_operatorAdg;
    NumericAdgC m_numCyclesAdg;
    AngleAdgC m_startAzimuthAdg;
    AngleAdgC m_tol2XAdg;
    AngleAdgC m_tolVCyclesAdg;
    StringAdgC m_trvIdAdg;
    StringAdgC m_fstStnAdg;
    StringAdgC m_bkSgtAdg;
    AngleAdgC m_tolRoundAdg;
    AngleAdgC m_tol2CAdg;
    AngleAdgC m_tolCyclesAdg;
    SoftkeysAdgC m_softkeys;
};

// Checked when the program is built: a member added to the class can make this assertion fail.
static_assert(fitsDlgPool<TrvSettingDlgC>());
