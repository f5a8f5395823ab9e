// What set orientation computed from two or more backsight points, before
// anything is set: the results (station, number of points, mean orientation
// and its deviation) and the residuals of one point at a time, paged with
// the arrow keys on the point list. Both read the set-orientation data and
// compute nothing themselves.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/sor/sor_dlgbase.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

// Used here through pointers and references, for which a declaration is enough.
class KeyEvtC;
class SorDataC;

// Offers the choice after a run of several points: set the orientation, measure on, look at the
// residuals or quit. It changes the shared data only on SK_SET.
class SorResultsDlgC : public KeyDispatchC<SorResultsDlgC, SorDlgC<SorResultsDlgC, UserDialogAdgC>> {
public:
    static constexpr IdT DIALOG_ID = 2220;
    static constexpr IdT ADG_COUNT = 2221;
    static constexpr IdT ADG_STATION = 2222;
    static constexpr IdT ADG_ORIENTATION = 2223;
    static constexpr IdT ADG_SIGMA = 2224;
    static constexpr IdT ADG_SOFTKEYS = 2225;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RESIDUALS = 2226;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 2227;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SET = 2228;
    // The codes belong to this dialog alone: 2 means residuals here but results in
    // SorResidualsDlgC, and quitting is 4 here and 5 there. Whoever reads a code must know which
    // dialog gave it.
    static constexpr int EXIT_MEASURE = 1;
    static constexpr int EXIT_RESIDUALS = 2;
    static constexpr int EXIT_SET = 3;
    static constexpr int EXIT_QUIT = 4;

    explicit SorResultsDlgC(SorDataC* i_pSorData);
    ~SorResultsDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "SorResultsDlgC"; }

private:
    // The base templates get this class as a parameter; friendship lets them reach the private
    // handlers below.
    friend KeyDispatchC<SorResultsDlgC, SorDlgC<SorResultsDlgC, UserDialogAdgC>>;
    friend SorDlgC<SorResultsDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void refresh();
    void quit(CommandC*& io_rpCmd);

    // Declared ahead of the fields that hold their addresses. Members are destroyed in reverse
    // order, so the fields go before the texts.
    WStringC m_countText;
    WStringC m_stationId;
    DlgCmdC m_dlgCmd;
    StringAdgC m_countAdg;
    PointNoAdgC m_stationAdg;
    // This field and the next are bound to members of SorDataC and not to copies, so the data has
    // to outlive the dialog.
    AngleAdgC m_orientationAdg;
    AngleDifferenceAdgC m_sigmaAdg;
    SoftkeysAdgC m_softkeys;
};

// A member added to the dialog can break this at compile time.
static_assert(fitsDlgPool<SorResultsDlgC>());

// Shows the residuals of the current target and pages by moving the data's current point. That
// selection is shared, so it stays moved after the dialog is left.
class SorResidualsDlgC : public KeyDispatchC<SorResidualsDlgC, SorDlgC<SorResidualsDlgC, UserDialogAdgC>> {
public:
    static constexpr IdT DIALOG_ID = 2240;
    static constexpr IdT ADG_PAGE = 2241;
    static constexpr IdT ADG_POINT_LIST = 2242;
    static constexpr IdT ADG_CODE = 2243;
    static constexpr IdT ADG_HZ = 2244;
    static constexpr IdT ADG_DISTANCE = 2245;
    static constexpr IdT ADG_LATERAL = 2246;
    static constexpr IdT ADG_HEIGHT = 2247;
    static constexpr IdT ADG_ORIENTATION = 2248;
    static constexpr IdT ADG_SOFTKEYS = 2249;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RESULTS = 2250;
    static constexpr int EXIT_RESULTS = 2;
    static constexpr int EXIT_QUIT = 5;

    explicit SorResidualsDlgC(SorDataC* i_pSorData);
    ~SorResidualsDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    const WStringC& getPageText() const { return m_pageText; }
    const WStringC& getPointId() const { return m_ptId; }
    // Shows the next (+1) or previous (-1) point, round the list.
    void page(int i_step);

    static const char* getClassName() { return "SorResidualsDlgC"; }

private:
    friend KeyDispatchC<SorResidualsDlgC, SorDlgC<SorResidualsDlgC, UserDialogAdgC>>;
    friend SorDlgC<SorResidualsDlgC, UserDialogAdgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void refresh();
    void quit(CommandC*& io_rpCmd);

    WStringC m_pageText;
    WStringC m_ptId;
    WStringC m_code;
    // Unset until refresh first finds a current target, whose residual is then copied in.
    double m_dHz = HUGE_VAL;
    double m_dDist = HUGE_VAL;
    double m_dLateral = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    DlgCmdC m_dlgCmd;
    StringAdgC m_pageAdg;
    // Works as a one-line list whose focus, or whose answer to an arrow key, allows paging.
    SelectionListAdgC m_pointList;
    StringAdgC m_codeAdg;
    AngleDifferenceAdgC m_hzAdg;
    DistanceAdgC m_distAdg;
    DistanceAdgC m_lateralAdg;
    DistanceAdgC m_heightAdg;
    // Shows the mean of the whole run, bound to the data, and so does not change from page to
    // page.
    AngleAdgC m_orientationAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SorResidualsDlgC>());
