// The height-transfer target dialog: the user chooses a target of known
// height (by point search or by its id), measures it in one or both faces
// and records the measurement; a measured target leads on to the result.
// It carries the code fields of the coding dialogs; a height-transfer
// measurement writes no code record of its own.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "appl/com/cse_cdlg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"

class HgtDataC;
class KeyEvtC;
struct RecordSightS;

class HgtTargetDlgC : public MeasDispatchDlgC<HgtTargetDlgC, CodingDlgC> {
public:
    static constexpr IdT DIALOG_ID = 5020;
    static constexpr IdT ADG_SOFTKEYS = 5030;
    static constexpr IdT ADG_POINT_ID = 5048;
    static constexpr IdT ADG_REFL_HEIGHT = 5049;
    static constexpr IdT ADG_HD_SECOND = 5050;
    static constexpr IdT ADG_SD_SECOND = 5051;
    static constexpr IdT ADG_DH_SECOND = 5052;
    static constexpr IdT ADG_HD = 5053;
    static constexpr IdT ADG_SD = 5054;
    static constexpr IdT ADG_DH = 5055;
    static constexpr IdT ADG_V = 5056;
    static constexpr IdT ADG_HZ = 5057;
    static constexpr IdT ADG_EAST = 5058;
    static constexpr IdT ADG_NORTH = 5059;
    static constexpr IdT ADG_HEIGHT = 5060;
    static constexpr IdT ADG_TARGET_NO = 5061;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ALL = 5062;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 5063;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ALL = 5064;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW_POINT = 5065;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DIST = 5066;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 5067;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STATION = 5068;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REC = 5069;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_VIEW = 5070;

    explicit HgtTargetDlgC(HgtDataC* i_pHgtData);
    ~HgtTargetDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "HgtTargetDlgC"; }

    // A new target is counted and its point record not yet written.
    static bool isTargetRecordPending();

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
    void handleSoftkey(CommandC*& io_rpCmd);
    void handleUserKey(CommandC*& io_rpCmd);
    void clearTargetFields();
    void clearDistanceFields();
    void readValues();
    void readSecondValues();
    void measureDist(CommandC*& io_rpCmd);
    void measureAndRecord(CommandC*& io_rpCmd, bool i_bMeasure);
    bool measurementStep(bool i_bMeasure);
    bool acceptMeasurement();
    // The sight of the target as its line to the interface carries it.
    RecordSightS lineSight();
    bool record();
    void refuseTarget();
    void startSearch(CommandC*& io_rpCmd, const WStringC& i_id, std::int16_t i_startDlgId);
    static void openOnTop(CommandC*& io_rpCmd, DialogAdgC* i_pDlg);

    WStringC m_pointId;
    double m_reflHeight = HUGE_VAL;
    double m_hdSecond = HUGE_VAL;
    double m_sdSecond = HUGE_VAL;
    double m_dhSecond = HUGE_VAL;
    double m_hd = HUGE_VAL;
    double m_sd = HUGE_VAL;
    double m_dh = HUGE_VAL;
    double m_v = HUGE_VAL;
    double m_hz = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
    double m_targetNo = 1.0;
    double m_corr524 = HUGE_VAL;
    double m_corr523 = HUGE_VAL;
    double m_corr538 = HUGE_VAL;
    HgtDataC* m_pHgtData;
    bool m_bFirstActivation = true;
    PointNoAdgC m_pointIdAdg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_hdSecondAdg;
    DistanceAdgC m_sdSecondAdg;
    DistanceAdgC m_dhSecondAdg;
    DistanceAdgC m_hdAdg;
    DistanceAdgC m_sdAdg;
    DistanceAdgC m_dhAdg;
    AngleAdgC m_vAdg;
    AngleAdgC m_hzAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    NumericAdgC m_targetNoAdg;

    friend MeasDispatchDlgC<HgtTargetDlgC, CodingDlgC>;
};

static_assert(fitsDlgPool<HgtTargetDlgC>());
