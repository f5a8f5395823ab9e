// The COGO result dialogs, one a task, opened by the input dialog's
// compute: inverse (11069), the one-point tasks (11081), bearing-distance
// and distance-distance (11142) and distance-offset (11190). They show the
// computed values of the application's task data.
#pragma once

#include "mmii/userappl.h"

class COGOApplC;

class COGOResDlgC : public UserDialogAdgC {
public:
    ~COGOResDlgC() override;
    bool isValid() const override;

    // The result dialog of task i_task, new.
    static COGOResDlgC* make(COGOApplC* i_pAppl, int i_task);

protected:
    COGOResDlgC(IdT i_dialogId, COGOApplC* i_pAppl);

    COGOApplC* m_appl;
};

#define QUARLO_COG_RES_DLG(NAME, DIALOG)                                          \
    class NAME : public COGOResDlgC {                                             \
    public:                                                                       \
        static constexpr IdT DLG_ID = DIALOG;                                     \
        explicit NAME(COGOApplC* i_pAppl) : COGOResDlgC(DIALOG, i_pAppl) {}       \
        static const char* getClassName() { return #NAME; }                       \
    };                                                                            \
    static_assert(fitsDlgPool<NAME>())

QUARLO_COG_RES_DLG(InvResDlgC, 11069);
QUARLO_COG_RES_DLG(TraResDlgC, 11081);
QUARLO_COG_RES_DLG(BBResDlgC, 11081);
QUARLO_COG_RES_DLG(BDResDlgC, 11142);
QUARLO_COG_RES_DLG(DDResDlgC, 11142);
QUARLO_COG_RES_DLG(FPResDlgC, 11081);
QUARLO_COG_RES_DLG(DOResDlgC, 11190);
QUARLO_COG_RES_DLG(SPDOResDlgC, 11081);
QUARLO_COG_RES_DLG(ExtenResDlgC, 11081);

#undef QUARLO_COG_RES_DLG
