// The base of the free-station dialogs that show and drive the current
// measurement. It shows the measurement model's values in fifteen fields
// (the layout decides which of them appear), observes the model while it is
// active, turns the two measure keys and the measurement event into calls of
// the measurement controller, and writes an edited reflector height back to
// the instrument. It acts on the model only through the controller.
#pragma once

#include "appl/com/cse_lcdlg.h"
#include "appl/fst/fst_measmdl.h"
#include "lib_mmi/fldadg.h"
#include "mmii/usercmd.h"

class KeyEvtC;

class MeasDlgC : public LiteCodingDlgC, public MeasSubscriberIC {
public:
    static constexpr IdT CODE_FIELD_BASE = 40;
    // Sent when a key or measurement event was handled and nothing else
    // answered it; nobody acts on it.
    static constexpr IdT USER_CMD_ID = 3700;
    static constexpr IdT ADG_REFL_HEIGHT = 3701;
    static constexpr IdT ADG_HZ_CUR = 3702;
    static constexpr IdT ADG_HZ_MEAS = 3703;
    static constexpr IdT ADG_HZ_LAST = 3704;
    static constexpr IdT ADG_V_CUR = 3705;
    static constexpr IdT ADG_V_MEAS = 3706;
    static constexpr IdT ADG_V_LAST = 3707;
    static constexpr IdT ADG_SD_CUR = 3708;
    static constexpr IdT ADG_SD_MEAS = 3709;
    static constexpr IdT ADG_SD_LAST = 3710;
    static constexpr IdT ADG_HD_MEAS = 3711;
    static constexpr IdT ADG_HD_LAST = 3712;
    static constexpr IdT ADG_DH_CUR = 3713;
    static constexpr IdT ADG_DH_MEAS = 3714;
    static constexpr IdT ADG_DH_LAST = 3715;

    MeasDlgC(IdT i_dialogId, MeasCtrlC* i_pMeasCtrl);
    ~MeasDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // Also the subscriber's validity.
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    virtual void refresh();
    virtual void measureDist(CommandC*& io_rpCmd);
    virtual bool measureAll();
    virtual void readMeasurement();
    virtual bool readAngles();

    static const char* getClassName() { return "MeasDlgC"; }

protected:
    MeasCtrlC* getMeasCtrl() const { return m_pMeasCtrl; }
    MeasMdlC* getMeasMdl() const { return m_pMeasMdl; }

    // The measure keys; nothing once a command is set.
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);

private:
    void handleMeasEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
    void handleEdCmd(CommandC*& io_rpCmd);
    void answerHandled(CommandC*& io_rpCmd) const;

    MeasCtrlC* m_pMeasCtrl;
    MeasMdlC* m_pMeasMdl;
    bool m_bActivating = false;
    UserCmdC m_userCmd;
    DistanceAdgC m_reflHeightAdg;
    AngleAdgC m_hzCurAdg;
    AngleAdgC m_hzMeasAdg;
    AngleAdgC m_hzLastAdg;
    AngleAdgC m_vCurAdg;
    AngleAdgC m_vMeasAdg;
    AngleAdgC m_vLastAdg;
    DistanceAdgC m_sdCurAdg;
    DistanceAdgC m_sdMeasAdg;
    DistanceAdgC m_sdLastAdg;
    DistanceAdgC m_hdMeasAdg;
    DistanceAdgC m_hdLastAdg;
    DistanceAdgC m_dhCurAdg;
    DistanceAdgC m_dhMeasAdg;
    DistanceAdgC m_dhLastAdg;
};
