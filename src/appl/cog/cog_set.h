// The COGO input dialogs, one a task: inverse (11035), traverse (11105),
// bearing-bearing (11118), bearing-distance (11130), distance-distance
// (11154), four-point (11167), distance-offset (11179), point from
// distance-offset (11205) and extension (11217). They hold no values: every
// field is bound to the application's task data, so an accepted edit is the
// application's at once and a new dialog shows the values as they stand.
// Each task is one row of a table (cog_set.cpp): its fields, softkeys, the
// application state of each point field, the menu ESC returns to, and what
// compute requires.
#pragma once

#include <cstdint>

#include "appl/cog/cog_d0.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "mmii/userappl.h"

class COGOApplC;
class KeyEvtC;
struct COGOSetDescS;

class COGOSetDlgC : public COGOBaseDlgC {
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
    static constexpr int MAX_POINTS = 4;
    static constexpr int MAX_VALUES = 2;

    ~COGOSetDlgC() override;

    bool isValid() const override;

    // The input dialog of task i_task, new.
    static COGOSetDlgC* make(COGOApplC* i_pAppl, int i_task);

protected:
    COGOSetDlgC(TaskE i_task, COGOApplC* i_pAppl);

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;

    COGOApplC* m_appl;

private:
    // The point (1..4) whose id field has the focus; 0 for none. Sets the
    // application state for it.
    int focusedPoint();
    void notify(const EventHandlerC* i_pSender);
    void measure(int i_point, CommandC*& io_rpCmd);
    void compute(CommandC*& io_rpCmd);
    // The computation of the task, and on success its result dialog in
    // place of io_rpCmd; a NopCmdC when it fails.
    void runComputation(CommandC*& io_rpCmd);
    void pickStartPoint(CommandC*& io_rpCmd);
    void traverseFromInverse(CommandC*& io_rpCmd);
    // A refusal box, and the command stops here.
    template <class BoxT>
    static void refuse(CommandC*& io_rpCmd);

    const COGOSetDescS& m_desc;
    // Fields of the task in table order; those it lacks stay unused.
    PointNoAdgC m_points[MAX_POINTS];
    AngleAdgC m_angles[MAX_VALUES];
    DistanceAdgC m_distances[MAX_VALUES];
    SelectionListAdgC m_startPoints;
    SoftkeysAdgC m_softkeys;
    // What unused fields are bound to.
    WStringC m_unusedId;
    double m_dUnused;
};

#define QUARLO_COG_SET_DLG(NAME, DIALOG, TASK)                                         \
    class NAME : public COGOSetDlgC {                                                  \
    public:                                                                            \
        static constexpr IdT DLG_ID = DIALOG;                                          \
        explicit NAME(COGOApplC* i_pAppl) : COGOSetDlgC(TASK, i_pAppl) {}              \
        static const char* getClassName() { return #NAME; }                            \
                                                                                       \
    protected:                                                                         \
        const char* className() const override { return getClassName(); }             \
    };                                                                                 \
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
