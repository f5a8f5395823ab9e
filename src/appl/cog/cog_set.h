// The COGO input dialogs, one a task: inverse (11035), traverse (11105),
// bearing-bearing (11118), bearing-distance (11130), distance-distance
// (11154), four-point (11167), distance-offset (11179), point from
// distance-offset (11205) and extension (11217). Each sets the task number
// when it is built and goes back to its menu on ESC (the extension to the
// main menu); the inverse refuses FNC, the others pass it on to the
// application, which opens the FNC menu.
#pragma once

#include "mmii/userappl.h"

class COGOApplC;
class KeyEvtC;

class COGOSetDlgC : public UserDialogAdgC {
public:
    // The COGO task numbers.
    enum TaskE : int {
        TASK_INVERSE = 0,
        TASK_TRAVERSE,
        TASK_BB,
        TASK_BD,
        TASK_DD,
        TASK_FP,
        TASK_DO,
        TASK_SPDO,
        TASK_EXTEN,
    };

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;

protected:
    COGOSetDlgC(IdT i_dialogId, COGOApplC* i_pAppl, TaskE i_task);

    virtual const char* className() const = 0;

    COGOApplC* m_appl;

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    TaskE m_task;
};

#define QUARLO_COG_SET_DLG(NAME, DIALOG, TASK)                                  \
    class NAME : public COGOSetDlgC {                                           \
    public:                                                                     \
        static constexpr IdT DLG_ID = DIALOG;                                   \
        explicit NAME(COGOApplC* i_pAppl) : COGOSetDlgC(DIALOG, i_pAppl, TASK) {} \
        static const char* getClassName() { return #NAME; }                     \
                                                                                \
    protected:                                                                  \
        const char* className() const override { return getClassName(); }      \
    };                                                                          \
    static_assert(fitsDlgPool<NAME>())

QUARLO_COG_SET_DLG(InvSetDlgC, 11035, TASK_INVERSE);
QUARLO_COG_SET_DLG(TraSetDlgC, 11105, TASK_TRAVERSE);
QUARLO_COG_SET_DLG(BBSetDlgC, 11118, TASK_BB);
QUARLO_COG_SET_DLG(BDSetDlgC, 11130, TASK_BD);
QUARLO_COG_SET_DLG(DDSetDlgC, 11154, TASK_DD);
QUARLO_COG_SET_DLG(FPSetDlgC, 11167, TASK_FP);
QUARLO_COG_SET_DLG(DOSetDlgC, 11179, TASK_DO);
QUARLO_COG_SET_DLG(SPDOSetDlgC, 11205, TASK_SPDO);
QUARLO_COG_SET_DLG(ExtenSetDlgC, 11217, TASK_EXTEN);

#undef QUARLO_COG_SET_DLG
