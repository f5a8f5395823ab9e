// The stepping of the arc stake-out by arc length, chord or central angle:
// the whole steps that fit the arc, the rest left over, its distribution
// (after the whole steps, in the first interval, or spread over all), and
// the chainages of the stake points that next and previous walk through.
// The three stake-out dialogs keep their values in the program data and
// leave the arithmetic here.
#pragma once

#include "appl/com/rli_point.h"

namespace rlistep {

// The step of the method: an arc length, a chord, or a central angle.
enum MethodE : int { BY_ARC_LENGTH, BY_CHORD, BY_ANGLE };

// Where the rest of the arc goes: after the whole steps, into the first
// interval, or spread evenly over all steps.
enum DistributionE : int { REST_LAST = 1, REST_FIRST = 2, REST_SPREAD = 3 };

struct StepS {
    MethodE m_method = BY_ARC_LENGTH;
    double m_dRadius = 0.0;
    // The central angle of the arc and the chainage of its end.
    double m_dArc = 0.0;
    double m_dEnd = 0.0;
    // The step as entered; the step angle of the chord and angle methods.
    double m_dStep = 0.0;
    double m_dStepAngle = 0.0;
    // The arc length of the arc method's step that previous steps back by.
    double m_dStepLength = 0.0;
    // Whole steps, the rest angle and its share per step.
    int m_nSteps = 0;
    double m_dRest = 0.0;
    double m_dIncrement = 0.0;
    // The chainage of the last regular point before the end.
    double m_dLast = 0.0;
};

// The central angle of the arc defined in mode i_nArcDefMode: the full
// circle by centre and radius or centre and start point, else clockwise
// from the start to the end point.
double arcAngle(int i_nArcDefMode, const RLiPointC& i_centre, const RLiPointC& i_start, const RLiPointC& i_end);

// Takes the step i_dStep for the arc of io_step (radius and arc set): the
// chainage of the end, and when the step fits the arc (more than 0, not
// beyond the end, a chord within the diameter) the whole steps, the rest
// and its share; a refused step changes nothing but the end. True when
// accepted.
bool takeStep(StepS& io_step, double i_dStep);

// The chainage of the first point of the distribution.
double firstPoint(const StepS& i_step, DistributionE i_distribution);
// The next point after i_dChainage, the end at the latest; at the end it
// stays.
double nextPoint(StepS& io_step, DistributionE i_distribution, double i_dChainage);
// The point before i_dChainage, never before the first point.
double previousPoint(const StepS& i_step, DistributionE i_distribution, double i_dChainage);

// The distribution one entry to the left or to the right on the list.
DistributionE leftOf(DistributionE i_distribution);
DistributionE rightOf(DistributionE i_distribution);

} // namespace rlistep
