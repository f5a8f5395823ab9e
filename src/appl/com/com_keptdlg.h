// A program whose state is the one dialog on its stack (missing line,
// remote height): while another program covers it, that dialog is taken off
// the stack and kept, not deleted, and the same object is shown again when
// the program comes back. A program without a dialog starts with its start
// dialog.
#pragma once

#include "appl/com/com_dlgstack.h"
#include "lib_mmi/appl.h"
#include "mmii/userappl.h"
#include "plat/debug.h"

// The kept dialog goes back on the stack, which owns it again (io_pKept
// forgets it: a later replacement deletes it); without one, a program with
// no dialog on its stack opens the start dialog that i_makeStart makes
// (deleted when it cannot be opened). Then the program is active with the
// dialog on top of its stack; false without one.
template <class StartFn>
bool reopenKeptDlg(ApplicationC& io_appl, DialogAdgC*& io_pKept, StartFn&& i_makeStart)
{
    if (io_pKept != nullptr) {
        io_appl.openDlg(io_pKept);
        QUARLO_ASSERT(io_pKept == io_appl.getActiveDlg());
        io_pKept = nullptr;
    } else if (io_appl.getActiveDlg() == nullptr) {
        UserDialogAdgC* const pStart = i_makeStart();
        if (pStart != nullptr && !io_appl.openDlg(pStart)) {
            delete pStart;
        }
    }
    return activateWithTopDialog(io_appl);
}

// The FNC menus on top go, and the dialog below them is taken off the stack
// and returned, to be kept.
inline DialogAdgC* takeDlgToKeep(ApplicationC& io_appl)
{
    closeFncMenus(io_appl);
    DialogAdgC* const pKept = io_appl.closeDlg();
    QUARLO_ASSERT(NULL == io_appl.getActiveDlg());
    return pKept;
}
