// After the reference no distance is measured: the telescope is only
// turned, and each measurement event gives the height difference of the
// current pointing. 5240 takes an aimed point as the base for mode 1; 5270
// shows the remote point's height and records it. Both aim without a
// reflector: the reflector height is 0 while they are active.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/reh/reh_dbas.h"

class KeyEvtC;
class RehApplC;

class RehBasePtDlgC : public MeasDispatchDlgC<RehBasePtDlgC, RehAimDlgC> {
public:
    static constexpr IdT DIALOG_ID = 5240;
    static constexpr IdT ADG_POINT_ID = 5241;
    static constexpr IdT ADG_V = 5242;
    static constexpr IdT ADG_HORIZ_DIST = 5243;
    static constexpr IdT ADG_REF_ABOVE_BASE = 5244;
    static constexpr IdT ADG_SLOPE_DIST = 5245;
    static constexpr IdT ADG_HZ = 5246;
    static constexpr IdT ADG_HEIGHT = 5247;
    static constexpr IdT ADG_EAST = 5248;
    static constexpr IdT ADG_NORTH = 5249;
    static constexpr IdT ADG_SOFTKEYS = 5260;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 5261;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BASE = 5262;

    explicit RehBasePtDlgC(RehApplC* i_pAppl);
    ~RehBasePtDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "RehBasePtDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void update();

    double m_refAboveBase = HUGE_VAL;
    double m_refHeightDiff = HUGE_VAL;
    double m_curHeightDiff = HUGE_VAL;
    DistanceAdgC m_refAboveBaseAdg;

    friend MeasDispatchDlgC<RehBasePtDlgC, RehAimDlgC>;
};

static_assert(fitsDlgPool<RehBasePtDlgC>());

class RehRemPtDlgC : public MeasDispatchDlgC<RehRemPtDlgC, RehAimDlgC> {
public:
    static constexpr IdT DIALOG_ID = 5270;
    static constexpr IdT ADG_POINT_ID = 5271;
    static constexpr IdT ADG_REM_POINT_ID = 5272;
    static constexpr IdT ADG_HORIZ_DIST = 5273;
    static constexpr IdT ADG_REM_HEIGHT = 5274;
    static constexpr IdT ADG_HEIGHT = 5275;
    static constexpr IdT ADG_SLOPE_DIST = 5276;
    static constexpr IdT ADG_HZ = 5277;
    static constexpr IdT ADG_V = 5278;
    static constexpr IdT ADG_EAST = 5279;
    static constexpr IdT ADG_NORTH = 5280;
    static constexpr IdT ADG_SOFTKEYS = 5290;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW_REF = 5291;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REC = 5292;
    // Mode 0: the reference carried a reflector (5200); mode 1: from a base
    // point (5240).
    static constexpr int MODE_REFLECTOR = 0;
    static constexpr int MODE_BASE = 1;

    RehRemPtDlgC(RehApplC* i_pAppl, int i_mode);
    ~RehRemPtDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    int getMode() const { return m_mode; }

    static const char* getClassName() { return "RehRemPtDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(EventC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void update();
    void recordRemotePoint();

    WStringC m_remPtId;
    double m_remHeight = HUGE_VAL;
    int m_mode;
    double m_refHeightDiff = HUGE_VAL;
    double m_baseHeightDiff = HUGE_VAL;
    PointNoAdgC m_remPtIdAdg;
    DistanceAdgC m_remHeightAdg;

    friend MeasDispatchDlgC<RehRemPtDlgC, RehAimDlgC>;
};

static_assert(fitsDlgPool<RehRemPtDlgC>());
