#include "appl/sto/sto_dlg.h"

#include "appl/sto/sto_appl.h"

StoDialogC::StoDialogC(IdT i_dialogId, StakeOutApplC* i_pAppl)
    : UserDialogAdgC(i_dialogId), m_pAppl(i_pAppl), m_pStoGlob(i_pAppl != nullptr ? i_pAppl->getStoGlob() : nullptr)
{
}

void StoDialogC::onActivate()
{
    if (m_bInActivation) {
        return;
    }
    m_bInActivation = true;
    activate();
    DialogAdgC::onActivate();
    m_bInActivation = false;
}

void StoDialogC::onDeactivate()
{
    if (!m_bInActivation) {
        UserDialogAdgC::onDeactivate();
    }
}
