/*
 * Routes user commands to the handler of the concrete dialog and leaves other commands to the base
 * class.
 */
#include "appl/esu/esu_dlg.h"

#include "appl/esu/esu_dset.h"
#include "lib_mmi/dlgcmd.h"
#include "mmii/usercmd.h"

EsuDlgC::EsuDlgC(IdT i_dialogId, EsuSettingsC* i_pSettings, const char* i_pcClassName)
    : UserDialogAdgC(i_dialogId), m_pSettings(i_pSettings), m_pcClassName(i_pcClassName)
{
}

EsuDlgC::~EsuDlgC() = default;

bool EsuDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pSettings != nullptr;
}

void EsuDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
        traceCmd(m_pcClassName, "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

AdgetC::IdT EsuDlgC::senderId(const CommandC* i_pCmd)
{
    // A command without a sender also gives 0, because the cast of a null pointer is null.
    const auto* const pSender = dynamic_cast<const AdgetC*>(i_pCmd->getSender());
    return pSender != nullptr ? pSender->getId() : 0;
}

void EsuDlgC::answerSettingsDialog(CommandC*& io_rpCmd)
{
    // The new dialog gets the same record, so what was edited here carries over.
    answerEsuDialog(this, new EsuSetDlgC(m_pSettings), DlgCmdC::MD_REPLACE, io_rpCmd);
}
