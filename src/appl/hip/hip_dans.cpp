/*
 * Turns softkeys into answers for the application. The constructor adds one softkey for each table
 * row, and handleCmd() looks up the pressed one and replaces its command by a UserDlgCmdC with the
 * row's value.
 */
#include "appl/hip/hip_dans.h"

#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_softkeyCmd(UserCmdC::CMD_USER, 0);

} // namespace

// The span does not copy the rows, so the caller's table must outlive the dialog.
HipAnswerDlgC::HipAnswerDlgC(IdT i_dialogId, IdT i_softkeysId, std::span<const AnswerS> i_answers)
    : UserDialogAdgC(i_dialogId), m_answers(i_answers), m_softkeys(i_softkeysId)
{
    QUARLO_ASSERT(true == isValid ());
    for (const AnswerS& answer : m_answers) {
        m_softkeys.addSoftkey(answer.m_softkey, &s_softkeyCmd);
    }
}

HipAnswerDlgC::~HipAnswerDlgC() = default;

bool HipAnswerDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void HipAnswerDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr || io_rpCmd->getType() != CommandC::CMD_USER || io_rpCmd->getSender() != &m_softkeys) {
        UserDialogAdgC::handleCmd(io_rpCmd);
        return;
    }
    for (const AnswerS& answer : m_answers) {
        if (answer.m_softkey == m_softkeys.getLastSoftkeyId()) {
            delete io_rpCmd;
            io_rpCmd = new UserDlgCmdC(0, answer.m_value);
            if (QUARLO_ASSERT(NULL != io_rpCmd)) {
                // The application compares the sender with its current dialog and ignores other
                // senders.
                io_rpCmd->setSender(this);
            }
            return;
        }
    }
}
