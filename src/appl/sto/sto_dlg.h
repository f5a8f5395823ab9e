// The base of the stake-out's dialogs that measure or take a point: the
// program and its engine, and an activation that a box shown meanwhile
// (a refused target, a measuring notice) neither repeats nor ends.
#pragma once

#include "appl/com/com_dlgact.h"
#include "mmii/userappl.h"

class StakeOutApplC;
class StoGlobalC;

class StoDialogC : public GuardedActivationDlgC<UserDialogAdgC> {
protected:
    StoDialogC(IdT i_dialogId, StakeOutApplC* i_pAppl);

    StakeOutApplC* m_pAppl;
    StoGlobalC* m_pStoGlob;
};
