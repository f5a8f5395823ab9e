// The base of the four remote-height dialogs: the point id, Hz and V and
// the two distances of the pointing, the softkeys and the program. The three
// that aim without a reflector (RehAimDlgC) add the target's coordinates and
// hold the reflector height at 0 while they are active.
#pragma once

#include <cmath>

#include "appl/com/com_ptidhold.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class RehApplC;
class UserCmdC;

class RehDlgC : public UserDialogAdgC {
public:
    // The ids of the fields every dialog shows.
    struct FieldsS {
        IdT m_pointId;
        IdT m_horizDist;
        IdT m_slopeDist;
        IdT m_hz;
        IdT m_v;
        IdT m_softkeys;
    };

    ~RehDlgC() override;

    bool isValid() const override;

protected:
    // i_bEditPointId: the point id field is edited (and sends the dialog's
    // command), not only shown.
    RehDlgC(IdT i_dialogId, const FieldsS& i_fields, RehApplC* i_pAppl, bool i_bEditPointId);

    // The command of the edited fields and the softkeys; the sender tells
    // them apart.
    static UserCmdC* userCmd();
    void readAngles();
    // Both distances of the last measurement; unset without one.
    void readDistances();

    WStringC m_ptId;
    double m_horizDist = HUGE_VAL;
    double m_slopeDist = HUGE_VAL;
    double m_hz = HUGE_VAL;
    double m_v = HUGE_VAL;
    PointNoAdgC m_ptIdAdg;
    DistanceAdgC m_horizDistAdg;
    DistanceAdgC m_slopeDistAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    SoftkeysAdgC m_softkeys;
    RehApplC* m_pAppl;
    // Text 11 as the dialog was left: a program on top that changed it
    // recorded under the id proposed here.
    PointIdHoldC m_idHold;
};

class RehAimDlgC : public RehDlgC {
public:
    // The ids of the target's coordinates.
    struct CoordsS {
        IdT m_east;
        IdT m_north;
        IdT m_height;
    };

    ~RehAimDlgC() override;

    bool isValid() const override;
    // The reflector height goes back to its value from before.
    void onDeactivate() override;

protected:
    RehAimDlgC(IdT i_dialogId, const FieldsS& i_fields, const CoordsS& i_coords, RehApplC* i_pAppl,
               bool i_bEditPointId);

    // At the first activation since the dialog was left, the reflector
    // height is kept aside and set to 0.
    void saveReflectorHeight();
    // The target's coordinates; unset without a distance.
    void readCoords(bool i_bDistance);
    // Hz and V, and with a distance the slope distance and the target's
    // coordinates of the pointing (all unset without one): the last
    // distance's horizontal distance at the telescope's V. True with a
    // distance.
    bool readPointing();
    // The height difference of the pointing (value 33 of the last distance
    // moved up to the telescope's V); unset without a distance.
    double pointingHeightDiff() const;

    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
    double m_savedReflHeight = HUGE_VAL;
    // How much higher the pointing lies than the last distance's point.
    double m_rise = HUGE_VAL;
    // The Hz a record of the pointing carries: the last distance's, in the
    // telescope's face (the shown Hz follows the telescope).
    double m_pointHz = HUGE_VAL;
    bool m_bSaveReflHeight = true;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_heightAdg;
};
