#include "appl/isd/isd_dlg.h"

#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

IsdDialogC::IsdDialogC(IdT i_dialogId, IdT i_softkeysId, IdT i_firstSoftkey, IdT i_lastSoftkey)
    : UserDialogAdgC(i_dialogId), m_softkeyCmd(UserCmdC::CMD_USER, CommandC::ID_UNKNOWN), m_softkeys(i_softkeysId)
{
    for (IdT softkey = i_firstSoftkey; softkey <= i_lastSoftkey; ++softkey) {
        m_softkeys.addSoftkey(softkey, &m_softkeyCmd);
    }
}

IsdDialogC::~IsdDialogC()
{
    destroyView();
}

bool IsdDialogC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void IsdDialogC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("IsdDialogC", "handleKeyEvt", &IsdDialogC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void IsdDialogC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER && io_rpCmd->getSender() == &m_softkeys) {
        close(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void IsdDialogC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        close(io_rpCmd);
    }
}

void IsdDialogC::close(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    io_rpCmd = pCmd;
}
