// The base of the four dialogs in which the points of a missing line are
// measured, recorded or looked up: every field and softkey, the keys, the
// measurement events and the point search. A dialog id h gives the fields
// h+1 .. h+11, the bar h+12 and the softkeys h+13 .. h+20; which of them a
// dialog shows is its layout's choice. The subclasses say which point they
// fill and which dialogs follow.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_ptidhold.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MeasurementEvtC;
class MlnDataC;

// The ESC question of the second-point and result dialogs: unless the user
// confirms, i_pDlg answers a NOP command and stays; confirmed, ESC goes on
// to the application.
void mlnAskBeforeLeaving(UserDialogAdgC* i_pDlg, const KeyEvtC* i_e, CommandC*& io_rpCmd);

class MlnMeasBaseDlgC : public MeasDispatchDlgC<MlnMeasBaseDlgC, UserDialogAdgC> {
public:
    // Offsets from the dialog id.
    static constexpr IdT FLD_POINT_1 = 1;
    static constexpr IdT FLD_POINT_2 = 2;
    static constexpr IdT FLD_REFLECTOR_HEIGHT = 3;
    static constexpr IdT FLD_HORIZ_DIST = 4;
    static constexpr IdT FLD_SLOPE_DIST = 5;
    static constexpr IdT FLD_HEIGHT_DIFF = 6;
    static constexpr IdT FLD_HORIZ_DIST_2 = 7;
    static constexpr IdT FLD_SLOPE_DIST_2 = 8;
    static constexpr IdT FLD_HEIGHT_DIFF_2 = 9;
    static constexpr IdT FLD_V = 10;
    static constexpr IdT FLD_HZ = 11;
    static constexpr IdT SOFTKEYS = 12;
    static constexpr IdT SK_DIST = 13;
    static constexpr IdT SK_ALL = 14;
    static constexpr IdT SK_BACK = 15;
    static constexpr IdT SK_SEARCH = 16;
    static constexpr IdT SK_SEARCH_ENTRY = 17;
    static constexpr IdT SK_SEARCH_ALL = 18;
    static constexpr IdT SK_EDM_SETUP = 19;
    static constexpr IdT SK_REC = 20;

    // i_nOwnPoint: 1 or 2, the point the dialog fills; the dialogs of the
    // second point ask before ESC leaves them.
    MlnMeasBaseDlgC(IdT i_dialogId, int i_nOwnPoint);
    ~MlnMeasBaseDlgC() override;

    bool isValid() const override;
    // Run at the end of the subclasses' own: the reflector height and the
    // measured values as the instrument has them now.
    void onActivate() override;
    void onDeactivate() override;

    // ALL: measures the dialog's point and records it.
    virtual void measureAndRecord(CommandC*& io_rpCmd) = 0;
    // REC: records the point of the distance measured before.
    virtual void recordPoint(CommandC*& io_rpCmd) = 0;
    virtual void goBack(CommandC*& io_rpCmd) = 0;

    static const char* getClassName() { return "MlnMeasBaseDlgC"; }

    WStringC m_ptId1;
    WStringC m_ptId2;
    double m_dReflHeight = HUGE_VAL;
    // Read in mode 23, then in mode 22.
    double m_dHorizDist = HUGE_VAL;
    double m_dSlopeDist = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;
    double m_dHorizDist2 = HUGE_VAL;
    double m_dSlopeDist2 = HUGE_VAL;
    double m_dHeightDiff2 = HUGE_VAL;
    double m_dV = HUGE_VAL;
    double m_dHz = HUGE_VAL;

protected:
    // The next dialog, made only once it is needed.
    using NewDlgFn = UserDialogAdgC* (*)();

    // ALL and REC of the dialog's own point, leading to the dialog of
    // i_pfnNext.
    void measureAndRecordPoint(NewDlgFn i_pfnNext, CommandC*& io_rpCmd);
    void recordMeasuredPoint(NewDlgFn i_pfnNext, CommandC*& io_rpCmd);
    // This dialog replaced by the dialog of i_pfnNew.
    static void replaceBy(NewDlgFn i_pfnNew, CommandC*& io_rpCmd);

    MlnDataC* m_pMlnData;
    // Text 11 as the dialog was left: a program on top that changed it
    // recorded under the id proposed here.
    PointIdHoldC m_idHold;

private:
    friend MeasDispatchDlgC<MlnMeasBaseDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleSoftkey(CommandC*& io_rpCmd);
    void measureDist(CommandC*& io_rpCmd);
    void searchPoint(bool i_bEntry, bool i_bAll, CommandC*& io_rpCmd);
    void startEdmSetup(CommandC*& io_rpCmd);
    void runUserKey(CommandC*& io_rpCmd);
    void openFncDlg(CommandC*& io_rpCmd);
    // The target's coordinates into the data, the record, the next id in
    // text 11, then the next dialog.
    void takeTarget(NewDlgFn i_pfnNext, CommandC*& io_rpCmd);
    void refreshDistances();
    void refreshAngles();
    // The point id that this dialog fills.
    const WStringC& ownPtId() const;

    int m_nOwnPoint;
    PointNoAdgC m_ptId1Adg;
    PointNoAdgC m_ptId2Adg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_horizDistAdg;
    DistanceAdgC m_slopeDistAdg;
    DistanceAdgC m_heightDiffAdg;
    DistanceAdgC m_horizDist2Adg;
    DistanceAdgC m_slopeDist2Adg;
    DistanceAdgC m_heightDiff2Adg;
    AngleAdgC m_vAdg;
    AngleAdgC m_hzAdg;
    SoftkeysAdgC m_softkeys;
};
