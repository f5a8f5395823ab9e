// The entry of the alignment by intersection points (15230). Each IP typed
// (chainage, point, deflection, radius, spiral length) becomes the element
// records of its start point, its end point, or its symmetric
// spiral-curve-spiral transition; the fields are then reset and offer the
// next IP number. It also runs the alignment check.
#pragma once

#include <cmath>

#include "appl/rod/rod_dlg.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class RodApplC;
class RoadDataC;

class RodEHIDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15230;
    static constexpr IdT ADG_IP_NUMBER = 15231;
    static constexpr IdT ADG_CHAINAGE = 15232;
    static constexpr IdT ADG_NORTH = 15233;
    static constexpr IdT ADG_EAST = 15234;
    static constexpr IdT ADG_DEFLECTION = 15235;
    static constexpr IdT ADG_RADIUS = 15236;
    static constexpr IdT ADG_SPIRAL = 15237;
    static constexpr IdT ADG_SOFTKEYS = 15238;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 15239;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CHECK = 15240;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MENU = 15241;
    // Back to the road data menu.
    static constexpr std::int32_t RES_MENU = 5;
    // The radius of a straight.
    static constexpr double STRAIGHT_RADIUS = 99999999.999;

    explicit RodEHIDlgC(RodApplC* i_pAppl);
    ~RodEHIDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    // The typed IP, as the fields hold it.
    void setInput(double i_chainage, double i_north, double i_east, double i_deflection, double i_radius,
                  double i_spiralLength);
    const WStringC& getIpNumberText() const { return m_ipNumberText; }
    void keepInput(RodTypedInputS& o_input) const override;
    void takeInput(const RodTypedInputS& i_input) override;
    double getRadius() const { return m_radius; }
    double getChainage() const { return m_chainage; }
    // Checks and stores the typed IP, as its softkey does.
    void computeAndStore();

    static const char* getClassName() { return "RodEHIDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    bool isInputAccepted() const;
    // The four key points of a curve IP after the last element i_last.
    bool storeCurve(const FSRoadElementC& i_last, std::int16_t i_ipNumber);
    void resetFields();
    RoadDataC& roadData();

    WStringC m_ipNumberText;
    double m_chainage = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_deflection = HUGE_VAL;
    double m_radius = HUGE_VAL;
    double m_spiralLength = HUGE_VAL;
    UserDlgCmdC m_dlgCmd;
    StringAdgC m_ipNumberAdg;
    CoordinateAdgC m_chainageAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
    AngleAdgC m_deflectionAdg;
    CoordinateAdgC m_radiusAdg;
    DistanceAdgC m_spiralAdg;
    SoftkeysAdgC m_softkeys;
    RodApplC* m_pAppl;
    char m_szJob[64] = {};
};

static_assert(fitsDlgPool<RodEHIDlgC>());
