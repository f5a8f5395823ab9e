// The COGO result dialogs, one a task: inverse (11069), the one-point
// tasks (11081), bearing-distance and distance-distance (11142) and
// distance-offset (11190). They hold no values: every field is bound to
// the application's task data. Each opens with empty computed point ids and
// leads on by store (the task recorded, its point stored, the task's input
// dialog anew), stake out (through the record question) or end (the
// end-of-task question); the inverse offers new, record and end instead.
// Each task is one row of a table (cog_res.cpp): its fields, softkeys,
// recording and the values it clears after store and when it goes.
#pragma once

#include "appl/cog/cog_d0.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "mmii/userappl.h"

class COGOApplC;
class KeyEvtC;
struct COGOResDescS;

class COGOResDlgC : public COGOBaseDlgC {
public:
    static constexpr int MAX_IDS = 2;
    static constexpr int MAX_COORDS = 4;
    static constexpr int MAX_DISTS = 3;

    ~COGOResDlgC() override;

    bool isValid() const override;
    void onActivate() override {}

    // The result dialog of task i_task, new; i_pTaskName is the text its
    // title shows (the tasks without a title ignore it).
    static COGOResDlgC* make(COGOApplC* i_pAppl, int i_task, const WStringC* i_pTaskName);
    // The same, with the task's name loaded into io_taskName first: the
    // way back to a result from the dialogs after it.
    static COGOResDlgC* makeAgain(COGOApplC* i_pAppl, int i_task, WStringC& io_taskName);
    // The task's input record and its computed points in the job, each
    // step only after the one before succeeded; false for the inverse or
    // an unknown task, and when a step failed (the user was told).
    static bool recordTask(COGOApplC& io_appl, int i_task);
    // Unsets what a store of task i_task clears; a new computation of the
    // extension clears its offset too.
    static void clearAfterStore(COGOApplC& io_appl, int i_task, bool i_bNewTask);

protected:
    COGOResDlgC(int i_task, COGOApplC* i_pAppl, const WStringC* i_pTaskName);

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;

    COGOApplC* m_appl;

private:
    // Every solution with a position has an id.
    bool idsComplete() const;
    void store(CommandC*& io_rpCmd);

    const COGOResDescS& m_desc;
    int m_task;
    // Fields in table order; those the task lacks stay unused.
    StringAdgC m_taskName;
    PointNoAdgC m_ids[MAX_IDS];
    CoordinateAdgC m_coords[MAX_COORDS];
    AngleAdgC m_angle;
    DistanceAdgC m_dists[MAX_DISTS];
    StringAdgC m_grade;
    SoftkeysAdgC m_softkeys;
    // What unused fields are bound to.
    WStringC m_unusedText;
    double m_dUnused;
};

#define QUARLO_COG_RES_DLG(NAME, DIALOG, TASK)                                                          \
    class NAME : public COGOResDlgC {                                                                   \
    public:                                                                                             \
        static constexpr IdT DLG_ID = DIALOG;                                                           \
        explicit NAME(COGOApplC* i_pAppl, const WStringC* i_pTaskName = nullptr)                        \
            : COGOResDlgC(TASK, i_pAppl, i_pTaskName)                                                   \
        {                                                                                               \
        }                                                                                               \
        static const char* getClassName() { return #NAME; }                                             \
                                                                                                        \
    protected:                                                                                          \
        const char* className() const override { return getClassName(); }                              \
    };                                                                                                  \
    static_assert(fitsDlgPool<NAME>())

QUARLO_COG_RES_DLG(InvResDlgC, 11069, 0);
QUARLO_COG_RES_DLG(TraResDlgC, 11081, 1);
QUARLO_COG_RES_DLG(BBResDlgC, 11081, 2);
QUARLO_COG_RES_DLG(BDResDlgC, 11142, 3);
QUARLO_COG_RES_DLG(DDResDlgC, 11142, 4);
QUARLO_COG_RES_DLG(FPResDlgC, 11081, 5);
QUARLO_COG_RES_DLG(DOResDlgC, 11190, 6);
QUARLO_COG_RES_DLG(SPDOResDlgC, 11081, 7);
QUARLO_COG_RES_DLG(ExtenResDlgC, 11081, 8);

#undef QUARLO_COG_RES_DLG
