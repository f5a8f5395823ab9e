// The viewer of the alignment's intersection points (15210). IPs are never
// stored: each page rebuilds one from the element records of its number.
// LEFT and RIGHT on the chainage page through the IPs with wrap; the
// alignment can be checked and deleted from the IP shown on.
#pragma once

#include <cmath>

#include "appl/rod/rod_dlg.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userdcmd.h"

class RodApplC;

class RodVHIDlgC : public RodDlgC {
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
    // The new-IP result.
    static constexpr std::int32_t RES_NEW = 1;

    explicit RodVHIDlgC(RodApplC* i_pAppl);
    ~RodVHIDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    int getCount() const { return m_count; }
    int getCurrent() const { return m_current; }
    const WStringC& getPageText() const { return m_pageText; }
    const WStringC& getChainageText() const { return m_chainageText; }
    double getNorth() const { return m_north; }
    double getEast() const { return m_east; }
    double getDeflection() const { return m_dDeflectionAngle; }
    double getRadius() const { return m_radius; }
    double getSpiralLength() const { return m_spiralLength; }

    static const char* getClassName() { return "RodVHIDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    // ESC always leads back; LEFT and RIGHT on the chainage page.
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;

private:
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    void loadRange();
    void showCurrent();
    void showElement(const FSRoadElementC& i_element);
    // The IP between the tangents at A and at B; false for tangents that
    // point back on each other.
    bool rebuild(const FSRoadElementC& i_a, const FSRoadElementC& i_b, int i_ip);
    void blank();
    void deleteFromCurrent();

    WStringC m_pageText;
    WStringC m_chainageText;
    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_dDeflectionAngle = HUGE_VAL;
    double m_radius = HUGE_VAL;
    double m_spiralLength = HUGE_VAL;
    UserDlgCmdC m_dlgCmd;
    StringAdgC m_pageAdg;
    SelectionListAdgC m_chainageList;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_eastAdg;
    AngleAdgC m_deflectionAdg;
    CoordinateAdgC m_radiusAdg;
    DistanceAdgC m_spiralAdg;
    SoftkeysAdgC m_softkeys;
    int m_count = -1;
    int m_current = -1;
    FSRoadElementC m_first;
    FSRoadElementC m_last;
    RodApplC* m_pAppl;
    char m_szJob[64] = {};
};

static_assert(fitsDlgPool<RodVHIDlgC>());
