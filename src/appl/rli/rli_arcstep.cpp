/*
 * Works along an arc in chainages, lengths counted from the start point, and splits the arc into
 * whole steps and a rest. takeStep has to accept a step first; firstPoint, nextPoint and
 * previousPoint then use the values it left in StepS. nextPoint also notes m_dLast on reaching the
 * end, which previousPoint needs to come back. Nothing is kept here between calls, so the caller
 * has to carry these values over.
 */
#include "appl/rli/rli_arcstep.h"

#include <cmath>

#include "appl/com/com_angle.h"
#include "appl/rli/rli_data.h"

namespace rlistep {

namespace {

// Keeps the arc method's step angle defined for a zero radius.
constexpr double RADIUS_GUARD = 1e-16;
// A rest within this of a whole step is a step; a point this close to the
// end is the end.
constexpr double SAME_LENGTH = 0.001;
// Previous does nothing at the start point.
constexpr double AT_START = 0.00001;

// East goes first into atan2, so the angle runs clockwise from north. A point due west gives
// -pi/2, which becomes 3/2 pi.
double azimuth(const RLiPointC& i_from, const RLiPointC& i_to)
{
    const double dAzimuth = std::atan2(i_to.getEast() - i_from.getEast(), i_to.getNorth() - i_from.getNorth());
    return dAzimuth < 0.0 ? dAzimuth + TWO_PI : dAzimuth;
}

// The arc length of one step of the chord and angle methods.
double stepArc(const StepS& i_step)
{
    return i_step.m_dRadius * i_step.m_dStepAngle;
}

} // namespace

double arcAngle(int i_nArcDefMode, const RLiPointC& i_centre, const RLiPointC& i_start, const RLiPointC& i_end)
{
    if (i_nArcDefMode == RLiDataC::ARC_DEF_CENTRE_RADIUS || i_nArcDefMode == RLiDataC::ARC_DEF_CENTRE_START) {
        return TWO_PI;
    }
    // A negative difference means that the arc passes north: from 300 to 30 degrees it is -270,
    // which becomes 90.
    const double dArc = azimuth(i_centre, i_end) - azimuth(i_centre, i_start);
    return dArc < 0.0 ? dArc + TWO_PI : dArc;
}

bool takeStep(StepS& io_step, double i_dStep)
{
    const double dRadius = io_step.m_dRadius;
    double dStepAngle = i_dStep;
    if (io_step.m_method == BY_ARC_LENGTH) {
        dStepAngle = i_dStep / (dRadius + RADIUS_GUARD);
    } else if (io_step.m_method == BY_CHORD) {
        // By the cosine rule, radius 10 and chord 10 give acos(0.5), 60 degrees. Squaring loses
        // the sign of the chord, hence the separate test of i_dStep below.
        dStepAngle = std::acos((2.0 * dRadius * dRadius - i_dStep * i_dStep) / (2.0 * dRadius * dRadius));
    }
    io_step.m_dEnd = io_step.m_dArc * dRadius;
    const double dStepArc = io_step.m_method == BY_ARC_LENGTH ? i_dStep : dRadius * dStepAngle;
    // A chord beyond the diameter has no angle: NaN fails these tests too.
    const bool bAccepted = dStepArc <= io_step.m_dEnd && dStepArc > 0.0 &&
                           (io_step.m_method != BY_CHORD || i_dStep > 0.0);
    if (!bAccepted) {
        return false;
    }
    int nSteps = static_cast<int>(io_step.m_dArc / dStepAngle);
    double dRest = std::fmod(io_step.m_dArc, dStepAngle);
    // With radius 10, an arc length of 9.9995 and a step of 1, nine steps leave 0.9995, which
    // counts as a tenth step without rest. A step that rounding makes slightly longer than the arc
    // is counted here too, so the division by nSteps below does not meet zero.
    if (std::fabs(dStepArc - dRadius * dRest) < SAME_LENGTH) {
        ++nSteps;
        dRest = 0.0;
    }
    io_step.m_dStep = i_dStep;
    if (io_step.m_method == BY_ARC_LENGTH) {
        io_step.m_dStepLength = i_dStep;
    } else {
        io_step.m_dStepAngle = dStepAngle;
    }
    io_step.m_nSteps = nSteps;
    io_step.m_dRest = dRest;
    io_step.m_dIncrement = dRest / nSteps;
    return true;
}

double firstPoint(const StepS& i_step, DistributionE i_distribution)
{
    const double dRadius = i_step.m_dRadius;
    const double dShare = dRadius * i_step.m_dIncrement;
    const double dRegular = i_step.m_method == BY_ARC_LENGTH ? i_step.m_dStepLength : stepArc(i_step);
    switch (i_distribution) {
    case REST_FIRST:
        // Share times count is the whole rest again. Radius 50, a full circle of 314.159 and a
        // step of 100 leave 14.159: the first point is at 114.159 here, at 104.720 with the rest
        // spread and at 100 with the rest last.
        return dShare * i_step.m_nSteps + dRegular;
    case REST_SPREAD:
        return dShare + dRegular;
    default:
        return dRegular;
    }
}

double nextPoint(StepS& io_step, DistributionE i_distribution, double i_dChainage)
{
    const double dEnd = io_step.m_dEnd;
    if (i_dChainage >= dEnd) {
        return i_dChainage;
    }
    const double dShare = io_step.m_dRadius * io_step.m_dIncrement;
    double dStep = io_step.m_method == BY_ARC_LENGTH ? io_step.m_dStep : stepArc(io_step);
    if (i_distribution == REST_SPREAD) {
        dStep += dShare;
    }
    const double dNext = i_dChainage + dStep;
    if (dEnd - dNext < SAME_LENGTH || dNext > dEnd) {
        // This is the chainage the call started from. Subtracting a step from the end would miss
        // it, as the last interval can be shorter: with a step of 100, 300 is followed by 314.159.
        io_step.m_dLast = dNext - dStep;
        return dEnd;
    }
    return dNext;
}

double previousPoint(const StepS& i_step, DistributionE i_distribution, double i_dChainage)
{
    if (i_dChainage <= AT_START) {
        return i_dChainage;
    }
    if (i_dChainage == i_step.m_dEnd) {
        return i_step.m_dLast;
    }
    const double dShare = i_step.m_dRadius * i_step.m_dIncrement;
    double dStep = i_step.m_method == BY_ARC_LENGTH ? i_step.m_dStepLength : stepArc(i_step);
    if (i_distribution == REST_SPREAD) {
        dStep += dShare;
    }
    // The first point of the distribution is as far as previous goes.
    const double dPrevious = i_dChainage - dStep;
    return dPrevious < firstPoint(i_step, i_distribution) - SAME_LENGTH ? dPrevious + dStep : dPrevious;
}

DistributionE leftOf(DistributionE i_distribution)
{
    switch (i_distribution) {
    case REST_FIRST:
        return REST_SPREAD;
    case REST_LAST:
        return REST_FIRST;
    default:
        return REST_LAST;
    }
}

// The exact reverse of leftOf; both run round the three entries without stopping at an end.
DistributionE rightOf(DistributionE i_distribution)
{
    switch (i_distribution) {
    case REST_FIRST:
        return REST_LAST;
    case REST_LAST:
        return REST_SPREAD;
    default:
        return REST_FIRST;
    }
}

} // namespace rlistep
