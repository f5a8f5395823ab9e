/*
 * Keeps a dialog open just while the application is active, starting with a new job list on
 * activation and closing whichever dialog is up on deactivation.
 */
#include "appl/jse/jse_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/jse/jse_dsrch.h"
#include "plat/debug.h"

JseApplC::JseApplC(char i_applId) : m_applId(i_applId) {}

JseApplC::~JseApplC() = default;

bool JseApplC::isValid() const
{
    return ApplicationC::isValid();
}

void JseApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void JseApplC::handleCmd(CommandC*& io_rpCmd)
{
    UserApplicationC::handleCmd(io_rpCmd);
}

void JseApplC::dropDialog()
{
    closeAllDialogs(*this);
}

bool JseApplC::activate()
{
    JseJobSrchDlgC* const pDlg = new JseJobSrchDlgC(this);
    // A dialog that openDlg() refuses still belongs to this method.
    if (pDlg != nullptr && !openDlg(pDlg)) {
        delete pDlg;
    }
    if (getActiveDlg() == nullptr) {
        return false;
    }
    if (!ApplicationC::activate()) {
        dropDialog();
        return false;
    }
    // Asked once more, as the dialog has to have outlasted the base activation.
    return getActiveDlg() != nullptr;
}

bool JseApplC::deactivate()
{
    const bool bDeactivated = UserApplicationC::deactivate();
    dropDialog();
    return bDeactivated;
}
