#include "appl/mnu/mnu_sst.h"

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

MgrSysSettingDlgC::MgrSysSettingDlgC() : UserDialogAdgC(DIALOG_ID)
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

void MgrSysSettingDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MgrSysSettingDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void MgrSysSettingDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    switch (i_e->getCode()) {
    case KeyEvtC::KC_1:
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
    case KeyEvtC::KC_AUX_19:
    case KeyEvtC::KC_PAGE:
    case KeyEvtC::KC_AUX_30:
    case KeyEvtC::KC_AUX_33:
        answerNopUnlessAnswered(io_rpCmd);
        return;
    default:
        return;
    }
}
