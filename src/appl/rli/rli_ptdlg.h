// The dialogs that take one point of a line or an arc: measured with the
// instrument and recorded, picked from the job by the point search, or
// searched by its typed id. The base does all the work; the five dialogs
// of the family differ only in their layout. The application reads the
// flags and the point from the dialog when it leaves the dialog's state.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "appl/pse/ptsrchres.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MeasurementEvtC;
class PoolDataEvtC;

class RLiBasPtDlgC : public MeasDispatchDlgC<RLiBasPtDlgC, UserDialogAdgC, true> {
public:
    // Adget ids from the dialog id.
    static constexpr IdT ADG_POINT_ID = 1;
    static constexpr IdT ADG_HZ = 2;
    static constexpr IdT ADG_V = 3;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 22;
    static constexpr IdT ADG_SOFTKEYS = 30;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 31;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_RECORD = 32;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 33;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ALL = 34;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ENTRY = 35;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM_SETUP = 36;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 37;

    // Set 1 is read in mode 22; set 2 in mode 23; set 3 keeps the last
    // values of set 2.
    enum SetE : int { SET_1, SET_2, SET_3, NOF_SETS };
    // Slope and horizontal distance, height difference, E, N, H.
    enum ValueE : int { SLOPE, HORIZ, HDIFF, EAST, NORTH, HEIGHT, NOF_VALUES };

    explicit RLiBasPtDlgC(IdT i_id);
    ~RLiBasPtDlgC() override;

    void onActivate() override;
    void onDeactivate() override {}
    bool isValid() const override;

    bool isSearchStarted() const { return m_bSearchStarted; }
    void clearSearchStarted() { m_bSearchStarted = false; }
    // A measurement was recorded under m_sPtId, at the position of set 1.
    bool isRecorded() const { return m_bRecorded; }
    double getEast() const { return m_adValues[SET_1][EAST]; }
    double getNorth() const { return m_adValues[SET_1][NORTH]; }
    double getHeight() const { return m_adValues[SET_1][HEIGHT]; }

    static const char* getClassName() { return "RLiBasPtDlgC"; }

    PtSrchResultC m_ptSrchResult;
    WStringC m_sPtId;
    double m_dHz = HUGE_VAL;
    double m_dV = HUGE_VAL;
    double m_adValues[NOF_SETS][NOF_VALUES];
    double m_dReflHeight = HUGE_VAL;
    std::int16_t m_sDlgId;
    bool m_bMeasured = false;
    bool m_bRecorded = false;
    bool m_bSearchStarted = false;

protected:
    SoftkeysAdgC m_softkeys;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    void refreshA();
    // i_bReadKept: set 3 is read afresh when no distance of this dialog is
    // there.
    void refreshB(bool i_bReadKept);
    void measure();
    void record();
    void measureAndRecord();
    void searchPoint(CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntry);

    PointNoAdgC m_ptIdAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    // Slope, horizontal and height difference of sets 2, 1, 3 (b + 4 to
    // b + 12), then E, N, H of sets 1, 2, 3 (b + 13 to b + 21).
    DistanceAdgC m_aDistAdg[9];
    CoordinateAdgC m_aCoordAdg[9];
    DistanceAdgC m_reflHeightAdg;

    friend MeasDispatchDlgC<RLiBasPtDlgC, UserDialogAdgC, true>;
};

class RLiBasPt1DlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 5500;
    RLiBasPt1DlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};

// Shows the id of base point 1 as well.
class RLiBasPt2DlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 5550;
    static constexpr IdT ADG_BASE_PT1 = 5573;
    RLiBasPt2DlgC();
    bool isValid() const override;

private:
    WStringC m_sBasePt1Id;
    PointNoAdgC m_basePt1Adg;
};

class RarcCntPTDlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 11720;
    RarcCntPTDlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};

class RLiStartPtDlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 11760;
    RLiStartPtDlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};

class RLiEndPTDlgC : public RLiBasPtDlgC {
public:
    static constexpr IdT DIALOG_ID = 11810;
    RLiEndPTDlgC() : RLiBasPtDlgC(DIALOG_ID) {}
};
