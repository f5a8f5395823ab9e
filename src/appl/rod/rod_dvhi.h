// The viewer of the alignment's intersection points (15210). IPs are never
// stored: each page rebuilds one from the element records of its number.
// LEFT and RIGHT on the chainage page through the IPs with wrap; the
// alignment can be checked and deleted from the IP shown on.
#pragma once

#include <cmath>

#include "appl/rod/rod_dvaln.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/fldadg.h"

class RodVHIDlgC : public RodAlignViewDlgC {
public:
    static constexpr IdT DIALOG_ID = 15210;
    static constexpr IdT ADG_PAGE = 15211;
    static constexpr IdT ADG_CHAINAGE = 15212;
    static constexpr IdT ADG_NORTH = 15213;
    static constexpr IdT ADG_EAST = 15214;
    static constexpr IdT ADG_DEFLECTION = 15215;
    static constexpr IdT ADG_RADIUS = 15216;
    static constexpr IdT ADG_SPIRAL = 15217;
    static constexpr IdT ADG_SOFTKEYS = 15218;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 15219;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CHECK = 15220;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 15221;

    explicit RodVHIDlgC(RodApplC* i_pAppl);
    ~RodVHIDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    int getCount() const { return m_count; }
    int getCurrent() const { return m_current; }
    double getDeflection() const { return m_dDeflectionAngle; }
    double getRadius() const { return m_radius; }
    double getSpiralLength() const { return m_spiralLength; }

    static const char* getClassName() { return "RodVHIDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    // ESC always leads back; LEFT and RIGHT on the chainage page.
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    void deleteShown() override;

private:
    void loadRange();
    void showCurrent();
    void showElement(const FSRoadElementC& i_element);
    // The IP between the tangents at A and at B; false for tangents that
    // point back on each other.
    bool rebuild(const FSRoadElementC& i_a, const FSRoadElementC& i_b, int i_ip);
    void blank();

    double m_dDeflectionAngle = HUGE_VAL;
    double m_radius = HUGE_VAL;
    double m_spiralLength = HUGE_VAL;
    AngleAdgC m_deflectionAdg;
    CoordinateAdgC m_radiusAdg;
    DistanceAdgC m_spiralAdg;
    int m_count = -1;
    int m_current = -1;
    FSRoadElementC m_first;
    FSRoadElementC m_last;
};

static_assert(fitsDlgPool<RodVHIDlgC>());
