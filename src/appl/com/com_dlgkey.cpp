#include "appl/com/com_dlgkey.h"

#include "lib_mmi/adget.h"
#include "mmii/cmdanswer.h"
#include "mmii/userdcmd.h"

std::optional<std::int64_t> takeDialogReport(const DialogAdgC* i_pCurrent, CommandC*& io_rpCmd)
{
    const auto* const pDlg = dynamic_cast<const DialogAdgC*>(io_rpCmd->getSender());
    if (pDlg == nullptr || pDlg != i_pCurrent) {
        return std::nullopt;
    }
    const std::int32_t value = static_cast<const UserDlgCmdC*>(io_rpCmd)->getValue();
    // The dialog that sent it may be gone once the state changed.
    answerNop(io_rpCmd);
    return dialogValueKey(pDlg->getId(), value);
}
