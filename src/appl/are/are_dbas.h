// The base of the area program's three measuring dialogs (corners, sloping
// plane, heights): the point id, Hz and V, the measured values in two
// refresh groups (read modes 22 and 23), the reflector height, the keys
// and softkeys that measure, record and search, and the point a search
// found. What a measured or found point becomes is the subclass's: a
// corner, a plane point or a height.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/pse/ptsrchres.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class AreaDataC;
class KeyEvtC;
class MeasurementEvtC;

// The pending command becomes the report of i_pSender to the application:
// a UserDlgCmdC with i_value.
void areReport(DialogAdgC* i_pSender, std::int32_t i_value, CommandC*& io_rpCmd);

class AreMeasBaseDlgC : public MeasDispatchDlgC<AreMeasBaseDlgC, UserDialogAdgC> {
public:
    static constexpr IdT ADG_POINT_ID = 4902;
    static constexpr IdT ADG_HZ = 4903;
    static constexpr IdT ADG_V = 4904;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 4914;
    static constexpr IdT ADG_SOFTKEYS = 4925;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ALL = 4926;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 4927;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ENTRY = 4928;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RESULT = 4929;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM_SETUP = 4930;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_RECORD = 4931;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 4932;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 4933;

    // The measured values of a group: slope and horizontal distance,
    // height difference, east, north and height of the target.
    enum MeasuredE : int { SLOPE, HORIZ, HDIFF, EAST, NORTH, HEIGHT, NOF_MEASURED };

    ~AreMeasBaseDlgC() override;

    bool isValid() const override;
    // The reflector height and the point id afresh, the point a search
    // found, then the measured values.
    void onActivate() override;
    void onDeactivate() override {}

    static const char* getClassName() { return "AreMeasBaseDlgC"; }

    WStringC m_ptId;
    double m_dHz = HUGE_VAL;
    double m_dV = HUGE_VAL;
    double m_dReflHeight = HUGE_VAL;
    // Group A (read mode 22) and group B (23); the dialogs of one group
    // fill group A's values from both.
    double m_groupA[NOF_MEASURED] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double m_groupB[NOF_MEASURED] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    PtSrchResultC m_ptSrchResult;
    bool m_bSearchPending = false;

protected:
    // i_heightDiffId: the height difference field of group A; i_bOneGroup:
    // both groups fill group A's fields.
    AreMeasBaseDlgC(IdT i_dialogId, AreaDataC* i_pAreaData, IdT i_heightDiffId, bool i_bOneGroup);

    // A measured point was recorded; i_pValues are the target's values it
    // is taken from. True when the dialog answered its own command (the
    // dialog is done).
    virtual bool takeMeasured(const double* i_pValues, CommandC*& io_rpCmd) = 0;
    // The point a search found, with its id already in the field.
    virtual void takeFound(double i_dEast, double i_dNorth, double i_dHeight) = 0;
    // Softkeys beyond those of the base; false for one that is not the
    // dialog's.
    virtual bool handleOwnSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd);
    virtual void refreshResults() {}
    virtual void refreshGroupB();
    // ESC: the corner dialog leaves it to the application, the others
    // report value 2.
    virtual bool reportsEsc() const { return true; }

    void refreshGroupA();
    // The point id advanced after a taken point goes to text 11.
    void advancePointId();
    void writePointId();
    // Short 167 = 0: the measuring program back to distances.
    static void restartMeasuring();
    // The command of the softkeys and the reflector-height field; the
    // sender tells them apart.
    static CommandC* applCmd();

    AreaDataC* m_pAreaData;
    SoftkeysAdgC m_softkeys;

private:
    friend MeasDispatchDlgC<AreMeasBaseDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void measureAndRecord(CommandC*& io_rpCmd);
    void measureDist(CommandC*& io_rpCmd);
    void record(CommandC*& io_rpCmd);
    void searchPoint(bool i_bAll, bool i_bEntry, CommandC*& io_rpCmd);
    void runUserKey(CommandC*& io_rpCmd);
    void takeSearchResult();
    // Box 4980 when no further corner fits.
    bool refuseWhenFull() const;
    bool recordMeasured();

    bool m_bOneGroup;
    PointNoAdgC m_ptIdAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_slopeAdg;
    DistanceAdgC m_horizAdg;
    DistanceAdgC m_heightDiffAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_heightAdg;
};
