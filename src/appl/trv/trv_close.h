// Closing the traverse (dialog 12670): the final station and the closing
// point, looked up or created through the point search, and the closing
// azimuth between them. Closing walks the traverse's reduced observations
// from one known end to the other in two passes (the second spreads the
// azimuth misclosure over the stations) and stores the misclosures as the
// traverse's closure result, replacing an earlier one.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/pse/ptsrchres.h"
#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_dlg.h"
#include "appl/trv/trv_walk.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class TrvCloseTrvDlgC : public TrvDialogC {
public:
    static constexpr IdT DIALOG_ID = 12670;
    static constexpr IdT ADG_TRV_ID = 12671;
    static constexpr IdT ADG_OPERATOR = 12672;
    static constexpr IdT ADG_FNL_STN = 12673;
    static constexpr IdT ADG_FORESGT = 12674;
    static constexpr IdT ADG_CLOSE_AZIMUTH = 12675;
    static constexpr IdT ADG_SOFTKEYS = 12676;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MENU = 12677;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 12678;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CLOSE = 12679;
    // Sub-codes of the dialog's commands.
    static constexpr std::int32_t SUB_FNL_STN = 1;
    static constexpr std::int32_t SUB_FORESGT = 2;
    static constexpr std::int32_t SUB_MENU = 3;
    static constexpr std::int32_t SUB_CLOSED = 4;
    static constexpr std::int32_t SUB_SEARCH = 5;

    explicit TrvCloseTrvDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvCloseTrvDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    virtual bool dataValid() const;

    // The two passes over the traverse and the relative precisions into the
    // prepared closure result; a result code of the walk (0 computed).
    TrvRcT computeClosure();
    const FSTrvClosureResultC& getClosureResult() const { return m_fsCurrTrvResult; }

    static const char* getClassName() { return "TrvCloseTrvDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleCloseTrvDlgCmd(io_rpCmd); }
    void refresh() override { refreshData(); }
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleCloseTrvDlgCmd(CommandC*& io_rpCmd);
    void refreshData();
    void refreshJob();
    void computeCloseAzimuth();
    bool closeTraverse();
    void prepareClosureResult(std::int16_t i_sTrvNo);
    bool findStationOfPoint(std::int16_t i_sTrvNo, const char* i_pPtId, std::int16_t& o_sStnNo) const;
    bool findTargetOfPoint(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pPtId,
                           std::int16_t& o_sTgNo) const;
    bool locatePoint(std::int16_t i_sTrvNo, const char* i_pPtId, std::int16_t& o_sStnNo,
                     std::int16_t& o_sTgNo) const;

    // One pass with the angular correction i_angCorr: the walk of the case
    // and the record's fields.
    TrvRcT computeClosurePass(double i_angCorr);
    TrvRcT closeForward(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn, TrvWalkS& io_walk);
    TrvRcT closeBackward(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn, TrvWalkS& io_walk);
    // A station of the walk, the first, a middle or the last one; a
    // traverse of one station is both first and last.
    TrvRcT closeStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, TrvWalkS& io_walk, bool i_bFirst,
                        bool i_bLast);
    TrvRcT closeFirstStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, TrvWalkS& io_walk);
    TrvRcT closeMiddleStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, TrvWalkS& io_walk);
    TrvRcT closeLastStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, TrvWalkS& io_walk,
                            bool i_bSingleStn);
    // The azimuth from the back-sight point to the first station that makes
    // the walk reach the closing point, into io_walk's azimuth.
    TrvRcT orientByEndPoints(std::int16_t i_sTrvNo, std::int16_t i_sNumStn, TrvWalkS& io_walk);
    void clearMisclosures();

    FSTrvInformationC m_fsCurrTrv;
    FSTrvClosureResultC m_fsCurrTrvResult;
    bool m_bLoadTrv = true;
    WStringC m_strTrvId;
    WStringC m_strOperator;
    WStringC m_strFnlStnId;
    WStringC m_strForeSgtId;
    double m_angCloseAzimuth = HUGE_VAL;
    PtSrchResultC m_ptSrch;
    TrvCmdC m_cmdCloseTrv;
    ApplCmdC m_cmdPtSrch;
    StringAdgC m_trvIdAdg;
    StringAdgC m_operatorAdg;
    StringAdgC m_fnlStnAdg;
    StringAdgC m_foreSgtAdg;
    AngleAdgC m_closeAzimuthAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<TrvCloseTrvDlgC>());
