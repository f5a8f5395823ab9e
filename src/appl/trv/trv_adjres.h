// The adjusted results of the traverse, one at a time (dialog 12730): the
// station list steps through the traverse's stations, the target list
// through the adjusted results of the station shown. It only reads; the
// station and target shown become the working state's current ones.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_dlg.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/wstring.h"

class TrvAdjustmentResultDlgC : public TrvDialogC {
public:
    static constexpr IdT DIALOG_ID = 12730;
    static constexpr IdT ADG_STN_LIST = 12731;
    static constexpr IdT ADG_TG_LIST = 12732;
    static constexpr IdT ADG_HZ = 12733;
    static constexpr IdT ADG_V = 12734;
    static constexpr IdT ADG_HORIZ = 12735;
    static constexpr IdT ADG_SLOPE = 12736;
    static constexpr IdT ADG_EAST = 12737;
    static constexpr IdT ADG_NORTH = 12738;
    static constexpr IdT ADG_HEIGHT = 12739;
    static constexpr IdT ADG_SOFTKEYS = 12740;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 12741;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MENU = 12742;

    explicit TrvAdjustmentResultDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvAdjustmentResultDlgC() override;

    bool isValid() const override;
    virtual bool dataValid() const;

    static const char* getClassName() { return "TrvAdjustmentResultDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleAdjustmentResultDlgCmd(io_rpCmd); }
    void refresh() override;
    void handleAdjustmentResultDlgCmd(CommandC*& io_rpCmd);
    void setCurrent(std::int16_t i_sStnNo, std::int16_t i_sTgNo);
    void clearValues();
    void takeValues(const FSTrvMeasC& i_meas);
    bool isResultOf(const FSTrvMeasC& i_meas, std::int16_t i_sStnNo) const;
    bool showResult();
    bool isStationOfTrv(const FSTrvStationInfoC& i_stn) const;
    // The station at the cursor with its first result; false when the cursor
    // stands on no station of the traverse.
    bool showStation();
    void pageTargets(bool i_bForward);
    void pageStations(bool i_bForward);
    // One step of a cursor, round the ends.
    void step(FSTrvRecordIteratorC& io_it, bool i_bForward) const;
    const char* job() const;

    bool m_bLoadStn = true;
    // The number of the station shown, -1 before the first.
    std::int16_t m_sShownStnNo = -1;
    WStringC m_strStnId;
    WStringC m_strPtId;
    double m_angHz = HUGE_VAL;
    double m_angV = HUGE_VAL;
    double m_dstSlope = HUGE_VAL;
    double m_dstHoriz = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dEast = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    FSTrvStationInfoIteratorC m_StnInfoIterator;
    FSTrvMeasIteratorC m_MeasIterator;
    TrvCmdC m_cmdAdjDetail;
    SelectionListAdgC m_stnListAdg;
    SelectionListAdgC m_tgListAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_horizAdg;
    DistanceAdgC m_slopeAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<TrvAdjustmentResultDlgC>());
