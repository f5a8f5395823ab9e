// The task data of the COGO program and its nine computations. The COGO
// application holds the task data (every COGO dialog binds to it directly)
// and runs the computations on it: each reads its inputs from the task
// data, writes only its own results there and answers whether it found a
// result; all but the four-point intersection tell the user themselves
// when they did not (box 11096).
//
// Recorded tasks go into the current job as one record each, with the
// computed points as fixed points, whatever the record destination (short
// value 76): COGO keeps what it computes, and later tasks find its points
// by id. Nothing of it goes to the interface.
//
// Points are (E, N), coordinates and distances metres, angles radians,
// bearings clockwise from north; HUGE_VAL is unset, and no result is ever
// NaN or an infinity other than HUGE_VAL.
#pragma once

#include <cmath>
#include <vector>

#include "appl/com/com_angle.h"
#include "appl/com/com_rec.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/wstring.h"

class COGOTaskDataC {
public:
    // The program's own digits of the angles: they decide whether the exact
    // tests of a bearing against 0 or a quarter turn can hold.
    static constexpr double TWO_PI = ::TWO_PI;
    static constexpr double PI = ::PI;
    static constexpr double HALF_PI = ::HALF_PI;
    static constexpr double THREE_HALF_PI = ::THREE_HALF_PI;

    COGOTaskDataC();
    virtual ~COGOTaskDataC();
    COGOTaskDataC(const COGOTaskDataC&) = delete;
    COGOTaskDataC& operator=(const COGOTaskDataC&) = delete;

    // The start values: the point ids from the current point id (string
    // value 11) on, each the one before incremented; everything else unset,
    // the offset 0.
    void resetTaskData();

    // Bearing, horizontal and slope distance, height difference and grade
    // from point 1 to point 2.
    bool calcInverse();
    // Point 2 from point 1 along bearing 1 by the distance, moved by the
    // offset to the right (positive) or left.
    bool calcTraverse();
    // Point 3 where the bearings from points 1 and 2 meet ahead of both.
    bool calcBearingBearing();
    // Points 3 and 4 where the line from point 1 along bearing 1 cuts the
    // circle of distance 2 around point 2, ahead of point 1.
    bool calcBearingDistance();
    // Points 3 (left of point 1 -> point 2) and 4 (right) where the circles
    // of distance 1 around point 1 and distance 2 around point 2 meet.
    bool calcDistanceDistance();
    // Point 5 where the line through points 1 and 2 meets the one through
    // points 3 and 4. Shows nothing.
    bool calcFourPoint();
    // The foot point 4 of point 3 on the line from point 1 through point 2,
    // its distance from point 1 (negative behind it) and the offset
    // (negative to the left).
    bool calcDistanceOffset();
    // Point 3 at the distance along and the offset across the line.
    bool calcPointFromDistanceOffset();
    // Point 3 at the distance from the line point named by the extension
    // start id, in the direction from point 1 to point 2.
    bool calcExtension();

    // What one recording of a task writes: the records of the measurement
    // file and the fixed points.
    struct TaskPlanS {
        RecordingPlanC m_records;
        std::vector<int> m_fixedPoints;
    };
    // Each step of a recording, called with a plan, only adds what it would
    // write (and asks its questions: false when the user declines); without
    // one it writes.
    using RecordStepT = bool (COGOTaskDataC::*)(TaskPlanS*);

    // One record of the task each: the inverse result (type 39), and the
    // entered data of traverse (44), bearing-bearing (45), bearing-distance
    // (46), distance-distance (47), four-point (48), distance-offset (49),
    // point from distance-offset (50) and extension (51). False when the
    // record could not be stored (the user was told).
    bool recordInverse(TaskPlanS* o_pPlan = nullptr);
    bool recordTraverseInput(TaskPlanS* o_pPlan = nullptr);
    bool recordBBInput(TaskPlanS* o_pPlan = nullptr);
    bool recordBDInput(TaskPlanS* o_pPlan = nullptr);
    bool recordDDInput(TaskPlanS* o_pPlan = nullptr);
    bool recordFPInput(TaskPlanS* o_pPlan = nullptr);
    bool recordDOInput(TaskPlanS* o_pPlan = nullptr);
    bool recordSPDOInput(TaskPlanS* o_pPlan = nullptr);
    bool recordExtenInput(TaskPlanS* o_pPlan = nullptr);
    // The computed point of a one-point task (told by the task name) as a
    // fixed point with the code taken through COGO's FNC coding, else the
    // task's note, as code (storeFixedPointWithCode), and the result record
    // (type 40).
    bool computedPointStep(TaskPlanS* o_pPlan);
    // Both solutions of bearing-distance or distance-distance as fixed
    // points, the first with a code taken through COGO's FNC coding, and one
    // result record (type 41).
    bool computedPointsStep(TaskPlanS* o_pPlan);
    // The foot point of the distance-offset task as a fixed point, with no
    // code but one taken through COGO's FNC coding, and the result record
    // (type 42) with the signed values.
    bool distanceOffsetStep(TaskPlanS* o_pPlan);
    // Each of them alone as a whole recording.
    bool storeComputedPoint();
    bool storeComputedPoints();
    bool recordDistanceOffset();
    // A task's input record (none: nullptr) and its points as one
    // recording, whole or not at all: the questions first, then the room
    // for all of it (box 6040 once, nothing written, when the job cannot
    // take it), then the writes; a store that fails on the way takes back
    // what the recording stored.
    bool recordWhole(RecordStepT i_input, RecordStepT i_points);
    // The stake-out of point i_ptId (type 43): target height, reflector
    // height, distance difference, Hz difference and height difference.
    // False when it could not be stored (the user was told).
    static bool recordStakeout(const WStringC& i_ptId, double i_dTargetHeight, double i_dReflHeight,
                               double i_dDistDiff, double i_dHzDiff, double i_dHeightDiff);
    // Whether the current job holds a fixed point of the id that is not
    // deleted; the address of the first one.
    bool pointExistsInJob(FSAddressC& o_address, const WStringC& i_ptId);

    // Task points.
    WStringC m_ptId1;
    WStringC m_ptId2;
    WStringC m_ptId3;
    WStringC m_ptId4;
    // The line point the extension is measured from: the point 1 or point 2
    // id, empty when none was chosen.
    WStringC m_extenPtId;
    // The computed point, and the second solution.
    WStringC m_resPtId1;
    WStringC m_resPtId2;
    double m_dE1 = HUGE_VAL;
    double m_dN1 = HUGE_VAL;
    double m_dH1 = HUGE_VAL;
    double m_dE2 = HUGE_VAL;
    double m_dN2 = HUGE_VAL;
    double m_dH2 = HUGE_VAL;
    double m_dE3 = HUGE_VAL;
    double m_dN3 = HUGE_VAL;
    double m_dE4 = HUGE_VAL;
    double m_dN4 = HUGE_VAL;
    double m_dE5 = HUGE_VAL;
    double m_dN5 = HUGE_VAL;
    double m_dBearing1 = HUGE_VAL;
    double m_dBearing2 = HUGE_VAL;
    // Shown by the inverse input dialog; nothing computes it.
    double m_dInvAngle = HUGE_VAL;
    WStringC m_gradeText;
    // Percent.
    double m_dGrade = HUGE_VAL;
    // Inverse horizontal distance, traverse distance, distance along the
    // line, extension distance.
    double m_dDist = HUGE_VAL;
    // Positive to the right.
    double m_dOffset = 0.0;
    double m_dSlopeDist = HUGE_VAL;
    // Point 2 minus point 1.
    double m_dHeightDiff = HUGE_VAL;
    double m_dDist1 = HUGE_VAL;
    double m_dDist2 = HUGE_VAL;
    // The text of the task's text id, copied in by the input dialog after a
    // successful computation; the stored points tell the task by it.
    WStringC m_taskName;

protected:
    // Tells the user that a computation found no result, modally.
    virtual void showNoResult();

private:
    // showNoResult, and false.
    bool noResult();
    // Whether a fixed point of the id in the job may be replaced: asks the
    // user when there is one, whose address it gives (none otherwise).
    bool mayReplacePoint(const WStringC& i_ptId, FSAddressC& o_replaced);
    // The points the questions of the last plan allowed to be replaced.
    FSAddressC m_replaced1;
    FSAddressC m_replaced2;
    // Deletes the fixed point at the address, if any. A replaced point goes
    // only once its successor is stored, so that a full job keeps it.
    static void deletePoint(const FSAddressC& i_address);
    // Stores a computed point as a fixed point without height; an invalid
    // address (the user was told) when it could not be stored.
    static FSAddressC storeComputedFixedPoint(const WStringC& i_ptId, double i_dEast, double i_dNorth,
                                              const WStringC& i_code);
};
