// The two dialogs that finish an arc definition: the radius of the modes
// that are given one (centre and radius; start, end and radius), and the
// result, which shows the arc, records it once per run and leads on to
// measuring or staking out against it.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class RLiDataC;
class RefLineApplC;

class RefArcRadiusDlgC : public KeyCmdDispatchC<RefArcRadiusDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 11850;
    static constexpr IdT ADG_RADIUS = 11851;
    static constexpr IdT ADG_SOFTKEYS = 11852;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ACCEPT = 11853;

    explicit RefArcRadiusDlgC(RefLineApplC* i_pAppl);

    void onActivate() override;
    void onDeactivate() override {}
    bool isValid() const override;

    static const char* getClassName() { return "RefArcRadiusDlgC"; }

    // As typed, with its sign.
    double m_dRadiusInput = HUGE_VAL;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    // The radius typed: the start point (centre and radius) or the centre
    // (start, end and radius) follows from it.
    void takeRadius();
    void accept(CommandC*& io_rpCmd);
    // A radius that defines no arc of the mode.
    bool isRefused(double i_dRadius) const;
    // Box 11996, and the radius to be typed again.
    void refuse();

    DistanceAdgC m_radiusAdg;
    SoftkeysAdgC m_softkeys;
    RLiDataC* m_pData;
    RefLineApplC* m_pAppl;

    friend KeyCmdDispatchC<RefArcRadiusDlgC, UserDialogAdgC>;
};

class RefArcResultDlgC : public KeyCmdDispatchC<RefArcResultDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 11860;
    static constexpr IdT ADG_CENTRE = 11861;
    static constexpr IdT ADG_START = 11862;
    static constexpr IdT ADG_END = 11863;
    static constexpr IdT ADG_RADIUS = 11864;
    static constexpr IdT ADG_SOFTKEYS = 11865;
    // Back to the arc-method choice, measure to the arc, stake out.
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW_ARC = 11866;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 11867;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_OUT = 11868;

    explicit RefArcResultDlgC(RefLineApplC* i_pAppl);

    void onActivate() override;
    bool isValid() const override;

    static const char* getClassName() { return "RefArcResultDlgC"; }

    WStringC m_sCentreId;
    WStringC m_sStartId;
    WStringC m_sEndId;
    double m_dRadius = HUGE_VAL;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void storeResult();

    PointNoAdgC m_centreAdg;
    PointNoAdgC m_startAdg;
    PointNoAdgC m_endAdg;
    DistanceAdgC m_radiusAdg;
    SoftkeysAdgC m_softkeys;
    RefLineApplC* m_pAppl;
    RLiDataC* m_pData;

    friend KeyCmdDispatchC<RefArcResultDlgC, UserDialogAdgC>;
};
