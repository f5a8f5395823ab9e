/*
 * Runs the offset program, which opens one of two dialogs according to the id of the program that
 * asked. Dialog commands are handled here and other commands go to the base class. Closing box
 * 5430 is turned into the command that ends the application, since no entry dialog stands behind
 * it.
 */
#include "appl/o3d/o3d_appl.h"

#include <cstring>

#include "appl/com/com_dlgstack.h"
#include "appl/o3d/o3d_d1.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "plat/debug.h"

// SET decides the offsets from those in force: they are not lent.
O3dApplC::O3dApplC(char i_applId) : UserApplicationC(OFFSETS_KEPT), m_applId(i_applId)
{
    QUARLO_ASSERT(true == isValid ());
}

O3dApplC::~O3dApplC() = default;

bool O3dApplC::isValid() const
{
    return ApplicationC::isValid();
}

bool O3dApplC::mayUseOffsets(char i_applId)
{
    // strchr also finds the terminating zero of the string, so an id of '\0' would be accepted
    // without the first test. The double backslash is one character, the id '\'.
    return i_applId != '\0' && std::strchr("dkjshm\\", i_applId) != nullptr;
}

bool O3dApplC::activate()
{
    QUARLO_ASSERT(true == isValid());
    DialogAdgC* pDlg = nullptr;
    if (mayUseOffsets(m_applId)) {
        pDlg = new O3dEntryDlgC(this);
    } else {
        pDlg = new O3dMsg5430C();
    }
    return openAndActivateDlg(*this, pDlg);
}

bool O3dApplC::deactivate()
{
    const bool bDone = UserApplicationC::deactivate();
    // A dialog still active after the base class has finished is closed and deleted here.
    if (getActiveDlg() != nullptr) {
        closeAndDeleteTopDialog(*this);
    }
    return bDone;
}

void O3dApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
        traceCmd(getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void O3dApplC::handleDlgCmd(CommandC*& io_cmd)
{
    QUARLO_ASSERT(io_cmd && io_cmd->getType() == CommandC::CMD_DLG);
    auto* const pDlg = static_cast<DlgCmdC*>(io_cmd);
    const auto* const pSender = dynamic_cast<const AdgetC*>(io_cmd->getSender());
    if (pSender != nullptr && pSender->getId() == O3dMsg5430C::DIALOG_ID && pDlg->getMode() == DlgCmdC::MD_CLOSE) {
        // pDlg and io_cmd are the same object, so pDlg must not be used after this.
        delete io_cmd;
        auto* const pEnd = new ApplCmdC(CommandC::ID_UNKNOWN);
        pEnd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        io_cmd = pEnd;
        return;
    }
    // A receiver already set is kept; only a command without one is addressed to this application.
    if (pDlg->getReceiver() == nullptr) {
        pDlg->setReceiver(this);
    }
    QUARLO_ASSERT(NULL != pDlg->getReceiver());
}
