#include "appl/trv/trv_dlg.h"

#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_glob.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

TrvDialogC::TrvDialogC(IdT i_dialogId, TraverseApplC* i_pTrvAppl, CommandC::TypeT i_cmdType,
                       const TraceNamesS& i_names)
    : GuardedActivationDlgC(i_dialogId), m_pTrvAppl(i_pTrvAppl),
      m_pTrvGlob(i_pTrvAppl != nullptr ? i_pTrvAppl->getTrvGlobal() : nullptr), m_cmdType(i_cmdType),
      m_names(i_names)
{
    QUARLO_ASSERT(NULL != m_pTrvGlob);
}

bool TrvDialogC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pTrvAppl != nullptr;
}

void TrvDialogC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(m_names.m_pcClassName, "handleKeyEvt", &TrvDialogC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void TrvDialogC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == m_cmdType) {
        traceCmd(m_names.m_pcClassName, m_names.m_pcCmdKind, m_names.m_pcCmdHandler, io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void TrvDialogC::setSubCode(CommandC* io_pCmd, std::int32_t i_nSubCode)
{
    m_nSubCode = i_nSubCode;
    io_pCmd->setSender(this);
    static_cast<TrvCmdC*>(io_pCmd)->setSubCode(i_nSubCode);
}

void TrvDialogC::stepShownTarget(bool i_bBack, int i_nTargets, std::int16_t& io_sShownTgNo)
{
    if (i_bBack) {
        if (io_sShownTgNo < 1) {
            olmetBeepAlarm();
        } else {
            --io_sShownTgNo;
            m_pTrvGlob->m_sCurrTgNo = io_sShownTgNo;
        }
    } else if (io_sShownTgNo < i_nTargets - 1) {
        ++io_sShownTgNo;
        m_pTrvGlob->m_sCurrTgNo = io_sShownTgNo;
    } else {
        olmetBeepAlarm();
    }
}
