/*
 * Fetches the engine from the application once; without an application it is null.
 */
#include "appl/sto/sto_dlg.h"

#include "appl/sto/sto_appl.h"

StoDialogC::StoDialogC(IdT i_dialogId, StakeOutApplC* i_pAppl)
    : GuardedActivationDlgC(i_dialogId), m_pAppl(i_pAppl),
      m_pStoGlob(i_pAppl != nullptr ? i_pAppl->getStoGlob() : nullptr)
{
}
