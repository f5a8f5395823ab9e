// The result dialogs of a missing line: the line between the two points
// (ids, azimuth, horizontal distance unscaled and scaled, slope distance,
// height difference, grade), stored once when first shown, and the
// softkeys that go on. The base gives the fields h+1 .. h+8, the bar h+9
// and the softkey h+10 (a new line in the same mode); each subclass adds
// h+11 and h+12. And the grade as the result dialogs and the data-word
// output show it.
#pragma once

#include <cmath>

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MlnDataC;

class MlnResultBaseDlgC : public UserDialogAdgC {
public:
    static constexpr IdT FLD_POINT_1 = 1;
    static constexpr IdT FLD_POINT_2 = 2;
    static constexpr IdT FLD_AZIMUTH = 3;
    static constexpr IdT FLD_HORIZ_DIST = 4;
    static constexpr IdT FLD_SCALED_HORIZ_DIST = 5;
    static constexpr IdT FLD_SLOPE_DIST = 6;
    static constexpr IdT FLD_HEIGHT_DIFF = 7;
    static constexpr IdT FLD_GRADE = 8;
    static constexpr IdT SOFTKEYS = 9;
    static constexpr IdT SK_NEW_LINE = 10;
    static constexpr IdT SK_NEXT = 11;
    static constexpr IdT SK_OTHER_MODE = 12;

    // i_nMode: the data's mode, 1 polygonal or 2 radial.
    MlnResultBaseDlgC(IdT i_dialogId, int i_nMode);
    ~MlnResultBaseDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    // The first activation computes and stores the line; later ones (after
    // a program of the FNC menu) change nothing.
    void onActivate() override;

    static const char* getClassName() { return "MlnResultBaseDlgC"; }

    WStringC m_ptId1;
    WStringC m_ptId2;
    double m_dAzimuth = HUGE_VAL;
    double m_dScaledHorizDist = HUGE_VAL;
    double m_dHorizDist = HUGE_VAL;
    double m_dSlopeDist = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;
    WStringC m_grade;

protected:
    // The subclasses' softkeys; the base handles h+10.
    virtual void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkeyId, CommandC*& io_rpCmd);
    // The pending command becomes the replacement of this dialog by i_pDlg.
    static void replaceBy(UserDialogAdgC* i_pDlg, CommandC*& io_rpCmd);

    MlnDataC* m_pMlnData;

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    int m_nMode;
    PointNoAdgC m_ptId1Adg;
    PointNoAdgC m_ptId2Adg;
    AngleAdgC m_azimuthAdg;
    DistanceAdgC m_horizDistAdg;
    DistanceAdgC m_scaledHorizDistAdg;
    DistanceAdgC m_slopeDistAdg;
    DistanceAdgC m_heightDiffAdg;
    StringAdgC m_gradeAdg;
    SoftkeysAdgC m_softkeys;
    bool m_bFirstActivation = true;
};
