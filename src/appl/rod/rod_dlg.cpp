/*
 * Turns keys and softkey answers of the road dialogs into results for the application. Key events
 * go to handleKeyEvt and CMD_USERDLG commands to handleUserDlgCmd, while everything else stays
 * with UserDialogAdgC.
 */
#include "appl/rod/rod_dlg.h"

#include <cstdio>
#include <cstring>

#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/cmdanswer.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

RodDlgC::RodDlgC(IdT i_dialogId) : UserDialogAdgC(i_dialogId) {}

RodDlgC::~RodDlgC() = default;

void RodDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(className(), "handleKeyEvt", &RodDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void RodDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(className(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void RodDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command already present means that something below used the key, so ESC then does not
    // leave the dialog.
    if (io_rpCmd == nullptr && i_pEvt != nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        answerResult(RES_BACK, io_rpCmd);
    }
}

bool RodDlgC::answerResult(std::int32_t i_value, CommandC*& io_rpCmd)
{
    // The old command is gone from here on, so callers must read its sender or value beforehand.
    delete io_rpCmd;
    io_rpCmd = new UserDlgCmdC(getId(), i_value);
    if (!QUARLO_ASSERT(NULL != io_rpCmd)) {
        return false;
    }
    io_rpCmd->setSender(this);
    return true;
}

int RodDlgC::viewerKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd, const AdgetC& i_list)
{
    if (i_pEvt == nullptr) {
        return 0;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        answerResult(RES_BACK, io_rpCmd);
        return 0;
    }
    // The sender test tells a page turn of i_list from an arrow key that another field used.
    if ((code != KeyEvtC::KC_LEFT && code != KeyEvtC::KC_RIGHT) || io_rpCmd == nullptr ||
        io_rpCmd->getSender() != &i_list) {
        return 0;
    }
    answerNop(io_rpCmd);
    return code == KeyEvtC::KC_LEFT ? -1 : 1;
}

WStringC RodDlgC::pageText(int i_position, int i_total, std::size_t i_maxLength)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", i_position, i_total);
    // With a limit of 5, "12/34" is shown, while "12/345" has 6 characters and becomes "-/-".
    return WStringC(std::strlen(text) > i_maxLength ? "-/-" : text);
}
