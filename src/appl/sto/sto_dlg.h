// The base of the stake-out's dialogs that measure or take a point: the
// program and its engine, and an activation that a box shown meanwhile
// (a refused target, a measuring notice) neither repeats nor ends.
#pragma once

#include "mmii/userappl.h"

class StakeOutApplC;
class StoGlobalC;

class StoDialogC : public UserDialogAdgC {
public:
    void onActivate() override;
    void onDeactivate() override;

protected:
    StoDialogC(IdT i_dialogId, StakeOutApplC* i_pAppl);

    // What the dialog does on activation before its fields are shown.
    virtual void activate() = 0;

    StakeOutApplC* m_pAppl;
    StoGlobalC* m_pStoGlob;

private:
    bool m_bInActivation = false;
};
