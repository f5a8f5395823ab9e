/*
 * Turns a key press in the system settings menu into the command for the next step. Digits 1, 4
 * and 5 answer with a dialog that replaces this one, 2 opens a dialog without replacing it, 3
 * starts an application, and ESC ends the current one. The dialog keeps no state of its own.
 */
#include "appl/mnu/mnu_sst.h"

#include "appl/com/com_leavekey.h"
#include "appl/esu/esu_appl.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dcom.h"
#include "appl/mnu/mnu_dqa1.h"
#include "appl/mnu/mnu_ds1.h"
#include "appl/mnu/mnu_dseq.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

MgrSysSettingDlgC::MgrSysSettingDlgC() : DispatchC(DIALOG_ID)
{
    QUARLO_ASSERT(true == isValid ());
}

MgrSysSettingDlgC::~MgrSysSettingDlgC() = default;

void MgrSysSettingDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
}

void MgrSysSettingDlgC::onDeactivate()
{
    UserDialogAdgC::onDeactivate();
}

void MgrSysSettingDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // Quiet keys are sorted out before the switch and get a do-nothing answer unless a command is
    // already there.
    if (isMenuQuietKey(i_e->getCode())) {
        answerNopUnlessAnswered(io_rpCmd);
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_1:
        // Without a record the page works on the global one and takes a snapshot first.
        answerMnuDialog(this, new MnuS1DlgC(MnuS1DlgC::DIALOG_ID, nullptr), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case KeyEvtC::KC_2:
        answerMnuDialog(this, new MnuComDlgC(nullptr), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    case KeyEvtC::KC_3:
        answerMnuApplStart(this, new EdmSetupApplC(), io_rpCmd);
        return;
    case KeyEvtC::KC_4:
        answerMnuDialog(this, new MnuSeqDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case KeyEvtC::KC_5:
        answerMnuDialog(this, new MnuQa1DlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case KeyEvtC::KC_ESC:
        answerMnuApplEnd(this, ApplCmdC::MD_RESET, io_rpCmd);
        return;
    default:
        return;
    }
}
