// Side shots from the occupied station (dialog 12652): detail points
// measured in face I with a typed point id and reflector height, each
// stored as a side-shot record numbered per station.
#pragma once

#include <cstdint>

#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_dlg.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class MeasurementEvtC;

class TrvMeasSideShotPtDlgC : public TrvDialogC {
public:
    static constexpr IdT DIALOG_ID = 12652;
    static constexpr IdT ADG_STN_ID = 12653;
    static constexpr IdT ADG_PT_ID = 12654;
    static constexpr IdT ADG_REFL_HEIGHT = 12655;
    static constexpr IdT ADG_HZ = 12656;
    static constexpr IdT ADG_V = 12657;
    static constexpr IdT ADG_SLOPE = 12658;
    static constexpr IdT ADG_HORIZ = 12659;
    static constexpr IdT ADG_EAST = 12660;
    static constexpr IdT ADG_NORTH = 12661;
    static constexpr IdT ADG_HEIGHT = 12662;
    static_assert(ADG_V == ADG_HZ + 1 && ADG_SLOPE == ADG_HZ + 2 && ADG_HORIZ == ADG_HZ + 3 &&
                  ADG_EAST == ADG_HZ + 4 && ADG_NORTH == ADG_HZ + 5 && ADG_HEIGHT == ADG_HZ + 6);
    static constexpr IdT BTN_MEASURE_RECORD = 12663;
    static constexpr IdT BTN_RECORD = 12664;
    static constexpr IdT BTN_MEASURE = 12665;
    static constexpr IdT BTN_LEAVE = 12666;

    explicit TrvMeasSideShotPtDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvMeasSideShotPtDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    // Stores the side shot of the current measurement under the next number.
    virtual bool storeSideShotRec();
    virtual bool isSideShotDataComplete() const;

    bool recordSideShot();
    bool measureSideShot();
    bool measureAndRecord();

    static const char* getClassName() { return "TrvMeasSideShotPtDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleMeasSideShotPtDlgCmd(io_rpCmd); }
    void refresh() override { refreshData(); }
    void handleMeasSideShotPtDlgCmd(CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void refreshData();

    FSTrvStationInfoC* m_pfsCurrStn;
    bool m_bLoadShotNo = true;
    // The last distance failed and no measurement came since: nothing the
    // instrument holds belongs to this side shot.
    bool m_bDistanceFailed = false;
    WStringC m_strStnId;
    WStringC m_strPtId;
    std::int16_t m_sTgNo = -1;
    TrvCmdC m_trvCmd;
    StringAdgC m_stnIdAdg;
    StringAdgC m_ptIdAdg;
    DistanceAdgC m_reflHeightAdg;
    TrvMeasFieldsS m_measFields;
    ButtonAdgC m_measureRecordBtn;
    ButtonAdgC m_recordBtn;
    ButtonAdgC m_measureBtn;
    ButtonAdgC m_leaveBtn;
};

static_assert(fitsDlgPool<TrvMeasSideShotPtDlgC>());
