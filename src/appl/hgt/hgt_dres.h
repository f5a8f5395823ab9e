// The height-transfer result: the reading of the current target in the
// face the telescope is in and the computed station height. From here the
// user goes on to the next or a new target, measures the other face, or
// stores: the records of the transfer, then the station height (at once,
// or through the existing-height dialog when the station has one).
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class HgtDataC;
class KeyEvtC;

class HgtResultDlgC : public KeyCmdDispatchC<HgtResultDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 5100;
    static constexpr IdT ADG_STATION_ID = 5101;
    static constexpr IdT ADG_TARGET_ID = 5102;
    static constexpr IdT ADG_REFL_HEIGHT = 5103;
    static constexpr IdT ADG_INSTR_HEIGHT = 5104;
    static constexpr IdT ADG_HZ = 5105;
    static constexpr IdT ADG_V = 5106;
    static constexpr IdT ADG_SLOPE_DIST = 5107;
    static constexpr IdT ADG_HEIGHT_DIFF = 5108;
    static constexpr IdT ADG_RESIDUAL = 5109;
    static constexpr IdT ADG_SIGMA = 5110;
    static constexpr IdT ADG_EAST = 5111;
    static constexpr IdT ADG_NORTH = 5112;
    static constexpr IdT ADG_HEIGHT = 5113;
    static constexpr IdT ADG_NUM_TARGETS = 5114;
    static constexpr IdT ADG_SOFTKEYS = 5115;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEXT = 5116;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_OTHER_FACE = 5117;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 5118;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 5119;

    HgtResultDlgC();
    ~HgtResultDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    // The station height in force becomes i_height of station i_id: the
    // station record first (storesStation), then 912, 86, box 5145 when
    // started from a function, item 1010 at 1.0. False when the job refused
    // the record (box 6040, nothing in force) or a write failed.
    static bool storeStationHeight(const HgtDataC& i_data, double i_height, const WStringC& i_id);
    // The transfer stores the station record itself: not for set station,
    // which commits the station, nor for construction's zeroed station.
    static bool storesStation(const HgtDataC& i_data);
    // storeStationHeight once its record is in the job.
    static bool putStationHeightInForce(const HgtDataC& i_data, double i_height, const WStringC& i_id);
    // The pending command becomes one replacing the active dialog by
    // i_pDlg, or one ending the program.
    static void replaceBy(CommandC*& io_rpCmd, DialogAdgC* i_pDlg);
    static void endProgram(CommandC*& io_rpCmd);

    static const char* getClassName() { return "HgtResultDlgC"; }

private:
    friend KeyCmdDispatchC<HgtResultDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void store(CommandC*& io_rpCmd);
    void otherFace(CommandC*& io_rpCmd);
    void toTarget(CommandC*& io_rpCmd);

    WStringC m_stationId;
    WStringC m_targetId;
    double m_reflHeight = HUGE_VAL;
    double m_instrHeight = HUGE_VAL;
    double m_hz = HUGE_VAL;
    double m_v = HUGE_VAL;
    double m_slopeDist = HUGE_VAL;
    double m_heightDiff = HUGE_VAL;
    double m_residual = HUGE_VAL;
    double m_sigma = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
    double m_numTargets = HUGE_VAL;
    SoftkeysAdgC m_softkeys;
    PointNoAdgC m_stationIdAdg;
    PointNoAdgC m_targetIdAdg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_instrHeightAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_slopeDistAdg;
    DistanceAdgC m_heightDiffAdg;
    DistanceAdgC m_residualAdg;
    DistanceAdgC m_sigmaAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    NumericAdgC m_numTargetsAdg;
    HgtDataC* m_pHgtData;
};

static_assert(fitsDlgPool<HgtResultDlgC>());
