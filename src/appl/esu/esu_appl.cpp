/*
 * Runs the distance-meter set-up on top of the calling program. Activation loads the settings and
 * opens the first dialog, which works on the settings record owned here. ESC ends the program
 * through a terminate command after putting the switches back, while other application commands
 * lead to applying a changed record. The flag m_bCancelled links the two paths.
 */
#include "appl/esu/esu_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_dset.h"
#include "appl/esu/esu_msg.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

EdmSetupApplC::EdmSetupApplC()
{
    QUARLO_ASSERT(true == isValid ());
    ApplicationC* const pAppl = YantelC::getInstance()->getActiveAppl();
    QUARLO_ASSERT(NULL!=pAppl);
    const DialogAdgC* const pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
    // With no active application or dialog the lookup is made with -1.
    m_settings.m_cApplId = getApplIdOfDialog(pDlg != nullptr ? pDlg->getId() : -1);
}

EdmSetupApplC::~EdmSetupApplC() = default;

bool EdmSetupApplC::isValid() const
{
    return ApplicationC::isValid();
}

bool EdmSetupApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    clearDistance();
    // The record must be loaded before the dialog gets its pointer, and it has to outlive that
    // dialog.
    m_settings.load();
    return openAndActivateDlg(*this, new EsuSetDlgC(&m_settings));
}

bool EdmSetupApplC::deactivate()
{
    // When the base class refuses, the dialogs stay open and the program keeps running.
    if (!UserApplicationC::deactivate()) {
        return false;
    }
    closeAllDialogs(*this);
    return true;
}

// Key events go to handleKeyEvt and do not reach the base class from here; all others do.
void EdmSetupApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &EdmSetupApplC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void EdmSetupApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() != CommandC::CMD_APPL) {
        UserApplicationC::handleCmd(io_rpCmd);
        return;
    }
    traceCmd(getClassName(), "CMD_APPL", "handleApplCmd", io_rpCmd);
    handleApplCmd(io_rpCmd);
}

void EdmSetupApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType()==EventC::EVT_KEY);
    // A command that is already set means the key has been answered, so it is left alone.
    if (io_rpCmd != nullptr || i_pEvt == nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC: {
        EsuMsg1940C box;
        // Unchanged settings count as answer 1, and the program closes without asking.
        const int answer = m_settings.hasChanged() ? box.runModal() : 1;
        if (answer != 1) {
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            return;
        }
        olmetSetSysShort(STA_PARAM_36, m_settings.m_sSavedSwitch36);
        olmetSetSysShort(STA_SWITCH_35, m_settings.m_sSavedSwitch35);
        // Must be set before the terminate command is handled; otherwise handleApplCmd would still
        // apply the changed settings.
        m_settings.m_bCancelled = true;
        auto* const cmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        QUARLO_ASSERT(cmd);
        if (cmd != nullptr) {
            cmd->setAppl(this, ApplCmdC::MD_TERMINATE);
        }
        io_rpCmd = cmd;
        return;
    }
    case KeyEvtC::KC_AUX_28:
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    default:
        return;
    }
}

void EdmSetupApplC::handleApplCmd(CommandC*& /*io_rpCmd*/)
{
    EsuMsg1950C box;
    // Unchanged or cancelled settings pass without a message. Otherwise the message comes first,
    // then the settings are applied, and the corrections are recorded last.
    if (m_settings.hasChanged() && !m_settings.m_bCancelled) {
        box.runModal();
        m_settings.apply();
        m_settings.recordCorrections();
    }
}
