// The data of a target point on top of the target dialog: id, text, E, N,
// H, date and time. A point that is not the current target shows its id
// and nothing else.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class HgtDataC;
class KeyEvtC;

class HgtCoordViewDlgC : public KeyDispatchC<HgtCoordViewDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 5075;
    static constexpr IdT ADG_POINT_ID = 5076;
    static constexpr IdT ADG_TEXT = 5077;
    static constexpr IdT ADG_EAST = 5078;
    static constexpr IdT ADG_NORTH = 5079;
    static constexpr IdT ADG_HEIGHT = 5080;
    static constexpr IdT ADG_DATE = 5081;
    static constexpr IdT ADG_TIME = 5082;
    static constexpr IdT ADG_SOFTKEYS = 5083;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CLOSE = 5084;

    // The point id comes in by const reference and the data as a plain pointer, for which the
    // forward declaration above is enough. Code that looks inside HgtDataC needs its full
    // definition.
    HgtCoordViewDlgC(const WStringC& i_ptId, HgtDataC* i_pHgtData);
    ~HgtCoordViewDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "HgtCoordViewDlgC"; }

private:
    // The base gets this class as its template argument, and the friendship lets it reach the
    // private handlers below.
    friend KeyDispatchC<HgtCoordViewDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleHgtCoordViewDlgCmd(CommandC*& io_rpCmd);
    void replaceByClose(CommandC*& io_rpCmd);

    // HUGE_VAL marks a coordinate as unset, since 0.0 could be a real position. Members are built
    // in order of declaration and destroyed in reverse, so the values, standing ahead of the
    // adgets, outlive any adget that is given the address of one.
    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
    WStringC m_ptIdShown;
    WStringC m_text;
    WStringC m_ptId;
    DateTimeC m_dateTime;
    PointNoAdgC m_ptIdAdg;
    StringAdgC m_textAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
    SoftkeysAdgC m_softkeys;
    UserDlgCmdC m_cmd;
    HgtDataC* m_pHgtData;
};

// Stops the build when a new member makes the dialog too big for its pool.
static_assert(fitsDlgPool<HgtCoordViewDlgC>());
