// The point data of the free-station data's current target, read-only: its
// fields are bound to the data's members, so the view always shows the
// target that is current and keeps nothing of its own. ENTER, ESC and its
// softkey close it.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class FstDataC;
class KeyEvtC;

class FstCoordViewDlgC : public KeyDispatchC<FstCoordViewDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 3540;
    static constexpr IdT ADG_POINT_ID = 3541;
    static constexpr IdT ADG_TEXT = 3542;
    static constexpr IdT ADG_EAST = 3543;
    static constexpr IdT ADG_NORTH = 3544;
    static constexpr IdT ADG_HEIGHT = 3545;
    static constexpr IdT ADG_DATE = 3546;
    static constexpr IdT ADG_TIME = 3547;
    static constexpr IdT ADG_SOFTKEYS = 3548;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CLOSE = 3549;

    explicit FstCoordViewDlgC(FstDataC* i_pFstData);
    ~FstCoordViewDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    static const char* getClassName() { return "FstCoordViewDlgC"; }

private:
    friend KeyDispatchC<FstCoordViewDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleFstCoordViewDlgCmd(CommandC*& io_rpCmd);
    void replaceByClose(CommandC*& io_rpCmd);

    PointNoAdgC m_ptIdField;
    StringAdgC m_textField;
    CoordinateAdgC m_eastField;
    CoordinateAdgC m_northField;
    DistanceAdgC m_heightField;
    DateAdgC m_dateField;
    TimeAdgC m_timeField;
    SoftkeysAdgC m_softkeys;
    UserDlgCmdC m_cmd;
};

static_assert(fitsDlgPool<FstCoordViewDlgC>());

// sqrt(a*a + b*b) as it stands, without scaling: arguments beyond about
// 1.34e154 give +infinity. Unset values are the caller's to test.
double hypot2(double i_a, double i_b);
