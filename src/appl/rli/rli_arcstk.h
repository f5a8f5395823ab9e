// The arc stake-out definitions: the choice of the method, and the wanted
// point of each method, which goes into the program data before the arc
// stake-out measurement takes over.
#pragma once

#include <cmath>

#include "lib_mmi/antxtadg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class PoolDataEvtC;
class RLiDataC;
class RefLineApplC;

class RefStakeChDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 11900;
    static constexpr IdT ADG_SOFTKEYS = 11901;
    // By point, arc length, chord, angle.
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BY_POINT = 11902;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BY_ANGLE = 11905;
    static constexpr IdT FIRST_LINE = 11906;
    static constexpr int NOF_METHODS = 4;

    explicit RefStakeChDlgC(RefLineApplC* i_pAppl);
    ~RefStakeChDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override {}
    void onDeactivate() override {}

    static const char* getClassName() { return "RefStakeChDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    AutoNumTextAdgC m_lines[NOF_METHODS];
    RefLineApplC* m_pAppl;
    RLiDataC* m_pData;
};

// One point of the arc by its chainage (arc length from the start point)
// and offset (towards the centre).
class RefArcStakePTDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 11910;
    static constexpr IdT ADG_POINT_ID = 11911;
    static constexpr IdT ADG_OFFSET = 11912;
    static constexpr IdT ADG_CHAINAGE = 11913;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 11914;
    static constexpr IdT ADG_SOFTKEYS = 11915;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CLEAR = 11916;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONTINUE = 11917;

    explicit RefArcStakePTDlgC(RefLineApplC* i_pAppl);
    // The values survive every way out of the dialog.
    ~RefArcStakePTDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override {}

    static const char* getClassName() { return "RefArcStakePTDlgC"; }

    WStringC m_sPtId;
    double m_dChainage = 0.0;
    double m_dOffset = 0.0;
    double m_dReflHeight = HUGE_VAL;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    // Box 11996, the values cleared and the chainage to be typed again.
    void refuseChainage();

    PointNoAdgC m_ptIdAdg;
    DistanceAdgC m_chainageAdg;
    DistanceAdgC m_offsetAdg;
    DistanceAdgC m_reflHeightAdg;
    SoftkeysAdgC m_softkeys;
    RefLineApplC* m_pAppl;
    RLiDataC* m_pData;
};

static_assert(fitsDlgPool<RefStakeChDlgC>());
static_assert(fitsDlgPool<RefArcStakePTDlgC>());
