/*
 * Opens, activates, closes and deletes the dialogs on an application's stack. Closing takes the
 * top dialog off and hands back its pointer, and the helpers then use the pool test to decide
 * whether to delete it. Programs that keep a pointer to their current dialog pass it in, so that
 * it can be cleared or compared with what was closed.
 */
#include "appl/com/com_dlgstack.h"

#include "appl/com/com_fncdlg.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/dlgcmd.h"
#include "plat/debug.h"

void deleteIfPooled(DialogAdgC* i_pDlg)
{
    if (i_pDlg != nullptr && i_pDlg->isPoolObject()) {
        delete i_pDlg;
    }
}

void closeAndDeleteTopDialog(ApplicationC& io_appl)
{
    deleteIfPooled(io_appl.closeDlg());
}

void closeAndDeleteTopDialog(ApplicationC& io_appl, DialogAdgC*& io_pCurrentDialog)
{
    DialogAdgC* const pDlg = io_appl.closeDlg();
    // Compared before the delete, so that the program keeps no pointer to a deleted dialog. A
    // dialog that is not pooled is forgotten too, but lives on.
    if (pDlg == io_pCurrentDialog) {
        io_pCurrentDialog = nullptr;
    }
    deleteIfPooled(pDlg);
}

void closeAllDialogs(ApplicationC& io_appl)
{
    while (DialogAdgC* const pDlg = io_appl.closeDlg()) {
        deleteIfPooled(pDlg);
    }
}

bool isFncMenu(const DialogAdgC* i_pDlg)
{
    return i_pDlg != nullptr &&
           (i_pDlg->getId() == FncDlgC::DLG_FNC || i_pDlg->getId() == FncDlgC::DLG_FNC_CLASS_2);
}

void putDialogsAway(ApplicationC& io_appl, DialogAdgC*& io_pCurrentDialog, bool i_bEnding)
{
    if (i_bEnding) {
        DialogAdgC* const pDlg = io_appl.closeDlg();
        // The current dialog is left out because it is deleted just below; deleting it here as
        // well would free it twice. That second delete makes no pool test, so an ending program's
        // current dialog must be one that may be deleted.
        if (pDlg != nullptr && pDlg != io_pCurrentDialog && pDlg->isPoolObject()) {
            delete pDlg;
        }
        delete io_pCurrentDialog;
        io_pCurrentDialog = nullptr;
        QUARLO_ASSERT(NULL == io_appl.getActiveDlg());
        return;
    }
    DialogAdgC* pActive = io_appl.getActiveDlg();
    // The menu has to go first: only then is the dialog beneath it the active one, which must be
    // the program's current dialog.
    if (isFncMenu(pActive)) {
        io_appl.closeDlg();
        deleteIfPooled(pActive);
        pActive = io_appl.getActiveDlg();
    }
    if (pActive != nullptr) {
        DialogAdgC* const pDlg = io_appl.closeDlg();
        QUARLO_ASSERT(io_pCurrentDialog == pDlg);
    }
}

bool openAndActivateDlg(ApplicationC& io_appl, DialogAdgC* i_pDlg)
{
    if (i_pDlg == nullptr) {
        return false;
    }
    if (!io_appl.openDlg(i_pDlg)) {
        // The dialog never reached the stack, so it is deleted directly; closing the top would hit
        // a different one.
        deleteIfPooled(i_pDlg);
        return false;
    }
    return activateWithTopDialog(io_appl);
}

bool activateWithTopDialog(ApplicationC& io_appl)
{
    if (io_appl.getActiveDlg() == nullptr) {
        return false;
    }
    // The qualified call bypasses any override, so a program can use this from its own activate()
    // without calling itself again.
    if (!io_appl.ApplicationC::activate()) {
        closeAndDeleteTopDialog(io_appl);
        return false;
    }
    return true;
}

void closeFncMenus(ApplicationC& io_appl)
{
    while (isFncMenu(io_appl.getActiveDlg())) {
        closeAndDeleteTopDialog(io_appl);
    }
}

bool activateShownDialog(ApplicationC& io_appl)
{
    if (io_appl.getActiveDlg() != nullptr && !io_appl.ApplicationC::activate()) {
        io_appl.closeDlg();
        return false;
    }
    return true;
}

DlgCmdC* answerReplaceDialog(ApplicationC& io_appl, DialogAdgC* i_pDlg, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const pDlgCmd = new DlgCmdC(0);
    io_rpCmd = pDlgCmd;
    if (!QUARLO_ASSERT(NULL != pDlgCmd) || !QUARLO_ASSERT(NULL != i_pDlg)) {
        return nullptr;
    }
    pDlgCmd->setDlg(i_pDlg, DlgCmdC::MD_REPLACE);
    pDlgCmd->setReceiver(&io_appl);
    return pDlgCmd;
}

bool reopenCurrentDialog(ApplicationC& io_appl, DialogAdgC* i_pCurrentDialog)
{
    QUARLO_ASSERT(NULL != i_pCurrentDialog);
    if (i_pCurrentDialog != nullptr && io_appl.getActiveDlg() != i_pCurrentDialog) {
        io_appl.openDlg(i_pCurrentDialog);
    }
    return io_appl.getActiveDlg() != nullptr;
}
