// Two small dialogs of set orientation: the choice of the method, and the
// orientation by a typed Hz value of an aimed target. Like every
// set-orientation dialog they report in their exit code and let the dialog
// command go up to the application, which reads the code and changes state.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/sor/sor_dlgbase.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class SorDataC;
class SorPointC;

// An application command that starts the EDM set-up on top of set
// orientation, which is active again when it ends.
CommandC* newEdmSetupCommand();

class SorSelectDlgC : public SorDlgC<SorSelectDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 2190;
    static constexpr IdT ADG_SOFTKEYS = 2191;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACKSIGHT_POINTS = 2192;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_HZ_ENTRY = 2193;
    static constexpr int EXIT_BACKSIGHT_POINTS = 1;
    static constexpr int EXIT_HZ_ENTRY = 2;

    SorSelectDlgC();
    ~SorSelectDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "SorSelectDlgC"; }

private:
    friend SorDlgC<SorSelectDlgC, UserDialogAdgC>;

    void handleDlgCmd(CommandC*& io_rpCmd);

    DlgCmdC m_dlgCmd;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SorSelectDlgC>());

// The target's id (the last orientation target's counted up), its
// reflector height and the Hz the circle shall read on it, as the operator
// counts Hz (short 171).
class SorJp2DlgC : public SorDlgC<SorJp2DlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 2210;
    static constexpr IdT ADG_TARGET_ID = 2211;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 2212;
    static constexpr IdT ADG_HZ = 2213;
    static constexpr IdT ADG_SOFTKEYS = 2214;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD_WITH_DISTANCE = 2215;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD_ANGLE_ONLY = 2216;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM_SETTINGS = 2217;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_HZ_ZERO = 2218;
    static constexpr int EXIT_RECORDED = 1;

    explicit SorJp2DlgC(SorDataC* i_pSorData);
    ~SorJp2DlgC() override;

    bool isValid() const override;

    bool recordWithDistance();
    bool recordAngleOnly();
    bool recordHzOrientation();

    WStringC m_targetId;
    double m_reflHeight = HUGE_VAL;
    double m_hz = HUGE_VAL;

    static const char* getClassName() { return "SorJp2DlgC"; }

private:
    friend SorDlgC<SorJp2DlgC, UserDialogAdgC>;

    void handleDlgCmd(CommandC*& io_rpCmd);
    // Steps 1 to 4 of both recordings; i_bWithDistance measures one.
    bool record(bool i_bWithDistance);

    DlgCmdC m_dlgCmd;
    PointNoAdgC m_targetIdAdg;
    DistanceAdgC m_reflHeightAdg;
    AngleAdgC m_hzAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SorJp2DlgC>());

// The id of the next backsight point and the reflector height: the point is
// looked up in the current job, or the point search is started to find or
// enter it; a softkey leads to the manual orientation instead.
class SorBsPtIdEntryDlgC : public UserCmdDispatchC<SorBsPtIdEntryDlgC, SorDlgC<SorBsPtIdEntryDlgC, UserDialogAdgC>> {
public:
    static constexpr IdT DIALOG_ID = 2100;
    static constexpr IdT ADG_POINT_ID = 2101;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 2102;
    static constexpr IdT ADG_SOFTKEYS = 2103;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LIST = 2104;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LIST_ALL = 2105;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ENTER_COORDINATES = 2106;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MANUAL = 2107;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ACCEPT = 2108;
    static constexpr int EXIT_INVALID = 0;
    static constexpr int EXIT_SEARCH_ENTRY = 1;
    static constexpr int EXIT_MANUAL = 2;
    static constexpr int EXIT_SEARCH_LIST = 3;
    static constexpr int EXIT_SEARCH_ALL = 4;
    static constexpr int EXIT_POINT_ENTERED = 5;

    explicit SorBsPtIdEntryDlgC(SorDataC* i_pSorData);
    ~SorBsPtIdEntryDlgC() override;

    void onActivate() override;
    void onDeactivate() override;
    bool isValid() const override;

    void acceptPointId(CommandC*& io_rpCmd);
    // The newest record of the type (fixed point, station or measurement)
    // in the current job whose id is i_ptId, into o_point; false and
    // o_point holding only the id when there is none.
    static bool jobSearch(std::uint8_t i_type, const WStringC& i_ptId, SorPointC& o_point);

    WStringC m_ptId;

    static const char* getClassName() { return "SorBsPtIdEntryDlgC"; }

private:
    friend UserCmdDispatchC<SorBsPtIdEntryDlgC, SorDlgC<SorBsPtIdEntryDlgC, UserDialogAdgC>>;
    friend SorDlgC<SorBsPtIdEntryDlgC, UserDialogAdgC>;

    void handleDlgCmd(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void startSearch(CommandC*& io_rpCmd, std::int16_t i_startDlgId, bool i_bAllPoints);

    DlgCmdC m_dlgCmd;
    UserCmdC m_userCmd;
    PointNoAdgC m_ptIdAdg;
    DistanceAdgC m_reflHeightAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SorBsPtIdEntryDlgC>());
