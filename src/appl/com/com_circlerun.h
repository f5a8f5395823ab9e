// A circle left in force by a program that set it itself is recorded as a
// run of one sight, as the circle keys record theirs: the orientation
// target (72) without coordinates, an angles-only sight that reads the
// orientation (426) in the face the circle was set in (121), and a result
// of one target naming it. A PC that orients the points after it by the
// last run before them then reads them on that circle.
#pragma once

#include <cstdint>

class FSMeasurementC;
class FSOriTargetC;
class FSOrientationResultC;

struct CircleRunS {
    char m_applId = 0;
    const char* m_pcTargetId = "";
    // The reading, as the instrument counts it (clockwise).
    double m_hz = 0.0;
    // The face the circle is set in: 0 face I, 1 face II.
    std::int16_t m_face = 0;
    double m_reflHeight = 0.0;
};

// The three records of the run in the current job; the sight is level, in
// the run's face, and has no distance. A circle set on the sight in view
// (recordCircle) fills its records here and gives the sight its own V and
// distance.
void fillCircleRun(const CircleRunS& i_run, FSOriTargetC& o_target, FSMeasurementC& o_sight,
                   FSOrientationResultC& o_result);

// Records the circle in force as that run under 72, a station record of
// the station in force first when the job's last one is another. The records go
// into the job whatever the record destination; whole or not at all (box
// 6040, nothing stored). Nothing is set: the circle stays in force either
// way.
bool recordCircleInForce(char i_applId);
