// The Topcon set-out dialog (8520): opened over the top program when the
// remote party starts a set-out. It shows the point, Hz and V, the measured
// horizontal distance and its difference to the set-out distance, and takes
// the Topcon requests itself while it is shown, answering them with the
// set-out distance as offset.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MeasurementEvtC;
class PoolDataEvtC;

class TopconSetoutDlgC : public MeasDispatchDlgC<TopconSetoutDlgC, UserDialogAdgC, true> {
public:
    static constexpr IdT DLG_SETOUT = 8520;
    static constexpr IdT ADG_POINT_ID = 8521;
    static constexpr IdT ADG_HZ = 8522;
    static constexpr IdT ADG_V = 8523;
    static constexpr IdT ADG_DIFFERENCE = 8524;
    static constexpr IdT ADG_HORIZ_DIST = 8525;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 8526;

    // i_pAppl: the program it is shown over.
    explicit TopconSetoutDlgC(ApplicationC* i_pAppl);
    // Shorts 216 and 217 go back to 0: the set-out request is over.
    ~TopconSetoutDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    void readAngles();
    void refreshDistance();
    // Sets the circle (and the orientation) to the set-out direction
    // i_angle, a ddd.mmss value in the display unit, on the sight in view,
    // recorded as a run of its own in the job. False, and the circle as it
    // was, when the job refuses the run (box 6040), no free id is left
    // (box 6020) or Hz was not taken (alarm).
    bool setDirection(double i_angle);
    // Whether i_value reads as degrees, minutes and seconds (ddd.mmss).
    static bool isValidDmsAngle(double i_value);
    void measure();
    void measureAndRecord();

    const WStringC& getPointId() const { return m_pointId; }
    double getHz() const { return m_dHz; }
    double getDifference() const { return m_dDiff; }
    double getHorizontalDistance() const { return m_dHd; }
    double getTarget() const { return m_dTarget; }
    double getReflectorHeight() const { return m_dReflHeight; }

    static const char* getClassName() { return "TopconSetoutDlgC"; }

    // Bound to the editable fields: an accepted edit comes back as CMD_USER
    // with the field as sender.
    static UserCmdC s_userCmd;

private:
    friend MeasDispatchDlgC<TopconSetoutDlgC, UserDialogAdgC, true>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void answerClose(CommandC*& io_rpCmd);
    // The offset of the records: the set-out distance once one came.
    double recordOffset() const;

    ApplicationC* m_pAppl;
    WStringC m_pointId;
    double m_dHz;
    double m_dV;
    double m_dDiff;
    double m_dHd;
    double m_dTarget;
    double m_dReflHeight;
    PointNoAdgC m_pointIdAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_diffAdg;
    DistanceAdgC m_hdAdg;
    DistanceAdgC m_reflHeightAdg;
};

static_assert(fitsDlgPool<TopconSetoutDlgC>());
