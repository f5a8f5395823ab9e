// The programs that the common dialogs start (com/com_start.h), made here
// because the manager is the one folder that knows every program.
#include "appl/com/com_start.h"

#include "appl/cht/cht_appl.h"
#include "appl/cse/cse_appl.h"
#include "appl/fst/fst_appl.h"
#include "appl/fst/fst_dsett.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hip/hip_appl.h"
#include "appl/jse/jse_appl.h"
#include "appl/mgr/mgr_prog.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/o3d/o3d_appl.h"
#include "appl/sor/sor_appl.h"
#include "appl/sst/sst_appl.h"
#include "lib_mmi/dlgcmd.h"
#include "plat/debug.h"

UserApplicationC* makeHeightTransfer(int i_mode)
{
    // The caller chooses only the mode; the kind of start is fixed here.
    return new HgtApplC(i_mode, HgtApplC::START_FROM_FUNCTION);
}

UserApplicationC* makeHiddenPoint()
{
    return new HiddenPointApplC();
}

UserApplicationC* makeOffset(char i_applId)
{
    return new O3dApplC(i_applId);
}

UserApplicationC* makeCoding(int i_mode)
{
    return new CodingApplC(i_mode);
}

UserApplicationC* makeCheckTie(char i_subApplId)
{
    return new CheckTieApplC(i_subApplId);
}

UserApplicationC* makeSettings()
{
    // Not the mode of the main menu's settings entry, which uses MODE_SYSTEM_SETTINGS.
    return new MenuApplC(MenuApplC::MODE_SETTINGS);
}

UserApplicationC* makeJobSelection(char i_applId)
{
    return new JseApplC(i_applId);
}

UserApplicationC* makeSetStation(char i_applId)
{
    return new SetStationApplC(i_applId);
}

UserApplicationC* makeSetOrientationFromStart(char i_applId)
{
    SetOrientationApplC* const pSorAppl = new SetOrientationApplC(i_applId);
    // The flag is what sets this start apart; a failed allocation is passed on as null.
    if (pSorAppl != nullptr) {
        pSorAppl->setInitFlag(true);
    }
    return pSorAppl;
}

// The result tells whether i_pAppl was a free station, not whether the dialog opens: without
// memory it is still true, with io_rpCmd null.
bool openFreeStationTolerances(ApplicationC* i_pAppl, CommandC*& io_rpCmd)
{
    auto* const pFstAppl = dynamic_cast<FreeStationApplC*>(i_pAppl);
    if (!QUARLO_ASSERT(NULL!=pFstAppl)) {
        return false;
    }
    // Deleted only after the cast has succeeded, so a false return leaves the caller's command
    // untouched.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    FstSetToleranceDlgC* const pDlg = new FstSetToleranceDlgC(pFstAppl->getFstData());
    DlgCmdC* const pDlgCmd = pDlg != nullptr ? new DlgCmdC(0) : nullptr;
    if (pDlgCmd == nullptr) {
        delete pDlg;
        return true;
    }
    pDlgCmd->setDlg(pDlg, DlgCmdC::MD_OPEN);
    io_rpCmd = pDlgCmd;
    return true;
}

DialogAdgC* makeProgramMenu()
{
    // ProgDlgC takes the application active at this moment as its manager; if that is no MgrApplC,
    // ESC still changes the menu but sets no flag.
    return new ProgDlgC();
}
