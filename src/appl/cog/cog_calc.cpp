#include "appl/cog/cog_calc.h"

#include <algorithm>

#include "appl/cog/cog_msg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Points closer than this in both plane coordinates give no bearing, and
// a shorter distance no grade.
constexpr double COINCIDENT = 0.003;
// Beyond this the grade field has no room.
constexpr double MAX_GRADE = 307.0;
// Grades above this carry a plus sign.
constexpr double ZERO_GRADE = -1e-9;
// The slope that stands for a north-south line, and the test for it.
constexpr double VERTICAL_SLOPE = 1e20;
constexpr double VERTICAL_LIMIT = 1e19;
constexpr double ANGLE_EPSILON = 1e-14;
// Two intersections closer than this are one point where the line or
// circle touches; a line or circle that misses by less touches too.
constexpr double TOUCHING = 1e-4;
// A crossing of two lines farther than this from their start points is
// none: the lines are parallel within what their bearings can tell.
constexpr double MAX_REACH = 1e7;

constexpr double UNSET = HUGE_VAL;

// An unset operand leaves NaN or an infinity behind: a result is usable only
// when it is finite.
bool isFiniteResult(double i_dValue)
{
    return std::isfinite(i_dValue);
}

double result(double i_dValue)
{
    return isFiniteResult(i_dValue) ? i_dValue : UNSET;
}

double wrap(double i_dAngle)
{
    return std::fmod(i_dAngle + COGOTaskDataC::TWO_PI, COGOTaskDataC::TWO_PI);
}

double bearing(double i_dEast, double i_dNorth)
{
    return wrap(std::atan2(i_dEast, i_dNorth));
}

// Whether the point lies ahead of i_dE, i_dN along i_dBearing (or on the
// perpendicular through it).
bool isAhead(double i_dE, double i_dN, double i_dBearing, double i_dPointE, double i_dPointN)
{
    const double dE = i_dPointE - i_dE;
    const double dN = i_dPointN - i_dN;
    return !(std::sqrt(dN * dN + dE * dE) * std::cos(bearing(dE, dN) - i_dBearing) < 0.0);
}

// Half the chord that a line passing at i_dOffset from the centre of a
// circle of i_dRadius cuts from it; 0 where it touches: the two
// intersections lie within the touching tolerance of each other, or the
// line passes outside by less than that.
double halfChord(double i_dRadius, double i_dOffset)
{
    const double squared = (i_dRadius - i_dOffset) * (i_dRadius + i_dOffset);
    const double half = squared > 0.0 ? std::sqrt(squared) : 0.0;
    return 2.0 * half <= TOUCHING ? 0.0 : half;
}

void unsetPoint(double& o_dE, double& o_dN)
{
    o_dE = UNSET;
    o_dN = UNSET;
}

bool isPointSet(double i_dE, double i_dN)
{
    return isFiniteResult(i_dE) && isFiniteResult(i_dN);
}

} // namespace

COGOTaskDataC::COGOTaskDataC() = default;

COGOTaskDataC::~COGOTaskDataC() = default;

void COGOTaskDataC::resetTaskData()
{
    char current[SysTextS::SIZE] = {};
    const RcT retval = olmetGetSysString(SYS_POINT_ID, current);
    QUARLO_ASSERT(RC_OK == retval);
    m_ptId1.format("%s", current);
    m_ptId2 = m_ptId1;
    incrementPointId(m_ptId2);
    m_ptId3 = m_ptId2;
    incrementPointId(m_ptId3);
    m_ptId4 = m_ptId3;
    incrementPointId(m_ptId4);
    m_extenPtId = WStringC();
    m_resPtId1 = WStringC();
    m_resPtId2 = WStringC();
    m_dE1 = m_dN1 = m_dH1 = UNSET;
    m_dE2 = m_dN2 = m_dH2 = UNSET;
    m_dE3 = m_dN3 = UNSET;
    m_dE4 = m_dN4 = UNSET;
    m_dE5 = m_dN5 = UNSET;
    m_dBearing1 = m_dBearing2 = UNSET;
    m_dInvAngle = UNSET;
    m_gradeText = WStringC();
    m_dGrade = UNSET;
    m_dDist = UNSET;
    m_dOffset = 0.0;
    m_dSlopeDist = UNSET;
    m_dHeightDiff = UNSET;
    m_dDist1 = m_dDist2 = UNSET;
    m_taskName = WStringC();
}

void COGOTaskDataC::showNoResult()
{
    CogMsg11096C box;
    box.runModal();
}

bool COGOTaskDataC::noResult()
{
    showNoResult();
    return false;
}

bool COGOTaskDataC::calcInverse()
{
    const double dE = m_dE2 - m_dE1;
    const double dN = m_dN2 - m_dN1;
    if (std::fabs(dE) > COINCIDENT || std::fabs(dN) > COINCIDENT) {
        m_dBearing1 = result(bearing(dE, dN));
    } else {
        m_dBearing1 = 0.0;
        m_gradeText = WStringC("--.-%");
    }
    m_dDist = result(std::sqrt(dN * dN + dE * dE));
    // A point without height has no height difference, slope distance or
    // grade to it, rather than infinite ones.
    m_dHeightDiff = result(m_dH2 - m_dH1);
    m_dSlopeDist = isFiniteResult(m_dHeightDiff) ? result(std::sqrt(dN * dN + dE * dE + m_dHeightDiff * m_dHeightDiff)) : UNSET;
    if (!(std::fabs(m_dDist) >= COINCIDENT)) {
        m_dGrade = UNSET;
    } else {
        m_dGrade = result(m_dHeightDiff / m_dDist * 100.0);
    }
    if (!isFiniteResult(m_dGrade) || std::fabs(m_dGrade) > MAX_GRADE) {
        m_gradeText = WStringC("--.-%");
    } else if (m_dGrade > ZERO_GRADE) {
        // A grade just below 0 is shown as +0.0, not -0.0.
        m_gradeText.format("%+03.1f%%", m_dGrade < 0.0 ? 0.0 : m_dGrade);
    } else {
        m_gradeText.format("%03.1f%%", m_dGrade);
    }
    return isFiniteResult(m_dBearing1) && isFiniteResult(m_dDist) ? true : noResult();
}

bool COGOTaskDataC::calcTraverse()
{
    double e2 = m_dE1 + m_dDist * std::sin(m_dBearing1);
    double n2 = m_dN1 + m_dDist * std::cos(m_dBearing1);
    const double direction = m_dOffset > 0.0 ? m_dBearing1 + HALF_PI : m_dBearing1 - HALF_PI;
    n2 += std::fabs(m_dOffset) * std::cos(direction);
    e2 += std::fabs(m_dOffset) * std::sin(direction);
    m_dE2 = result(e2);
    m_dN2 = result(n2);
    return isPointSet(m_dE2, m_dN2) ? true : noResult();
}

bool COGOTaskDataC::calcBearingBearing()
{
    auto slope = [](double i_dAngle) {
        const bool bNorthSouth =
            std::fabs(i_dAngle - HALF_PI) < ANGLE_EPSILON || std::fabs(i_dAngle - THREE_HALF_PI) < ANGLE_EPSILON;
        return bNorthSouth ? VERTICAL_SLOPE : std::tan(i_dAngle);
    };
    const double m1 = slope(wrap(HALF_PI - m_dBearing1));
    const double m2 = slope(wrap(HALF_PI - m_dBearing2));
    // Parallel lines meet nowhere; dividing by their difference would leave
    // a huge or no number in point 3.
    if (!(std::fabs(m1 - m2) >= ANGLE_EPSILON)) {
        unsetPoint(m_dE3, m_dN3);
        return noResult();
    }
    double x = 0.0;
    double y = 0.0;
    if (m1 > VERTICAL_LIMIT) {
        x = m_dE1;
        y = m_dN2 + m2 * (x - m_dE2);
    } else {
        x = (m_dN2 - m_dN1 + m1 * m_dE1 - m2 * m_dE2) / (m1 - m2);
        y = m_dN1 + m1 * (x - m_dE1);
    }
    // Lines that differ in bearing by no more than rounding meet, if at all,
    // at a point that no survey has: they count as parallel.
    const double reach = std::max(std::hypot(x - m_dE1, y - m_dN1), std::hypot(x - m_dE2, y - m_dN2));
    if (!(reach <= MAX_REACH)) {
        unsetPoint(m_dE3, m_dN3);
        return noResult();
    }
    // Kept also when it lies behind a start point.
    m_dE3 = result(x);
    m_dN3 = result(y);
    if (!isPointSet(m_dE3, m_dN3) || !isAhead(m_dE1, m_dN1, m_dBearing1, m_dE3, m_dN3) ||
        !isAhead(m_dE2, m_dN2, m_dBearing2, m_dE3, m_dN3)) {
        return noResult();
    }
    return true;
}

bool COGOTaskDataC::calcBearingDistance()
{
    unsetPoint(m_dE3, m_dN3);
    unsetPoint(m_dE4, m_dN4);
    const double radius = m_dDist2;
    if (!isPointSet(m_dE1, m_dN1) || !isPointSet(m_dE2, m_dN2) || !isFiniteResult(m_dBearing1) || !(radius > 0.0) ||
        !isFiniteResult(radius)) {
        return noResult();
    }
    // In the frame of the line: along it from point 1, and across it (right
    // positive) to point 2.
    const double alongE = std::sin(m_dBearing1);
    const double alongN = std::cos(m_dBearing1);
    const double dE = m_dE2 - m_dE1;
    const double dN = m_dN2 - m_dN1;
    const double along = alongE * dE + alongN * dN;
    const double across = alongN * dE - alongE * dN;
    if (std::fabs(across) - radius > TOUCHING) {
        return noResult();
    }
    const double half = halfChord(radius, std::fabs(across));
    // Point 3 is the first solution along the bearing, point 4 the second;
    // only those ahead of point 1 (or abreast of it) are kept.
    double* const pSolutions[2][2] = {{&m_dE3, &m_dN3}, {&m_dE4, &m_dN4}};
    int nSolutions = 0;
    for (const double station : {along - half, along + half}) {
        if (station >= 0.0 && (nSolutions == 0 || half > 0.0)) {
            *pSolutions[nSolutions][0] = result(m_dE1 + station * alongE);
            *pSolutions[nSolutions][1] = result(m_dN1 + station * alongN);
            ++nSolutions;
        }
    }
    return isPointSet(m_dE3, m_dN3) ? true : noResult();
}

bool COGOTaskDataC::calcDistanceDistance()
{
    unsetPoint(m_dE3, m_dN3);
    unsetPoint(m_dE4, m_dN4);
    const double dE = m_dE2 - m_dE1;
    const double dN = m_dN2 - m_dN1;
    const double length = std::sqrt(dE * dE + dN * dN);
    const double r1 = m_dDist1;
    const double r2 = m_dDist2;
    // Circles around one point, of no radius, or of no size at all.
    if (!isFiniteResult(length) || !(length > 0.0) || !(r1 > 0.0) || !isFiniteResult(r1) || !(r2 >= 0.0) || !isFiniteResult(r2)) {
        return noResult();
    }
    // Apart, or one inside the other, by more than the touching tolerance.
    if (r1 + r2 < length - TOUCHING || std::fabs(r1 - r2) > length + TOUCHING) {
        return noResult();
    }
    // The chord common to both circles crosses the base this far from
    // point 1; half of it lies to either side.
    const double along = (r1 * r1 + length * length - r2 * r2) / (2.0 * length);
    const double half = halfChord(r1, std::fabs(along));
    // Circles that touch meet on circle 1, where it comes closest to
    // circle 2.
    const double foot = half > 0.0 ? along : std::clamp(along, -r1, r1);
    const double alongE = dE / length;
    const double alongN = dN / length;
    // Point 3 lies to the left of the direction from point 1 to point 2,
    // point 4 to the right.
    const double footE = m_dE1 + foot * alongE;
    const double footN = m_dN1 + foot * alongN;
    m_dE3 = result(footE - half * alongN);
    m_dN3 = result(footN + half * alongE);
    if (half > 0.0) {
        m_dE4 = result(footE + half * alongN);
        m_dN4 = result(footN - half * alongE);
    }
    return isPointSet(m_dE3, m_dN3) ? true : noResult();
}

bool COGOTaskDataC::calcFourPoint()
{
    unsetPoint(m_dE5, m_dN5);
    if (!isPointSet(m_dE1, m_dN1) || !isPointSet(m_dE2, m_dN2) || !isPointSet(m_dE3, m_dN3) ||
        !isPointSet(m_dE4, m_dN4)) {
        return false;
    }
    if ((m_dE1 == m_dE2 && m_dN1 == m_dN2) || (m_dE3 == m_dE4 && m_dN3 == m_dN4)) {
        return false;
    }
    // Reduced to the centroid, so that large coordinates keep their digits.
    const double mE = (m_dE1 + m_dE2 + m_dE3 + m_dE4) * 0.25;
    const double mN = (m_dN1 + m_dN2 + m_dN3 + m_dN4) * 0.25;
    const double x1 = m_dE1 - mE;
    const double y1 = m_dN1 - mN;
    const double x2 = m_dE2 - mE;
    const double y2 = m_dN2 - mN;
    const double x3 = m_dE3 - mE;
    const double y3 = m_dN3 - mN;
    const double x4 = m_dE4 - mE;
    const double y4 = m_dN4 - mN;
    const double det = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (det == 0.0) {
        return false;
    }
    const double a = x1 * y2 - y1 * x2;
    const double b = x3 * y4 - y3 * x4;
    const double e5 = mE + (a * (x3 - x4) - b * (x1 - x2)) / det;
    const double n5 = mN + (a * (y3 - y4) - b * (y1 - y2)) / det;
    if (!isPointSet(e5, n5)) {
        return false;
    }
    m_dE5 = e5;
    m_dN5 = n5;
    return true;
}

bool COGOTaskDataC::calcDistanceOffset()
{
    const double dE = m_dE2 - m_dE1;
    const double dN = m_dN2 - m_dN1;
    const double t = bearing(dE, dN);
    double e4 = 0.0;
    double n4 = 0.0;
    double distance = 0.0;
    double offset = 0.0;
    if (t == 0.0) {
        n4 = m_dN3;
        e4 = m_dE1;
        distance = std::fabs(n4 - m_dN1);
        offset = std::fabs(e4 - m_dE3);
    } else if (t - HALF_PI == 0.0) {
        n4 = m_dN1;
        e4 = m_dE3;
        distance = std::fabs(e4 - m_dE1);
        offset = std::fabs(n4 - m_dN3);
    } else {
        const double tanT = std::tan(t);
        const double tanU = std::tan(t - HALF_PI);
        n4 = (m_dE3 - m_dE1 + tanT * m_dN1 - tanU * m_dN3) / (tanT - tanU);
        e4 = (m_dE1 / tanT + (m_dN3 - m_dN1) - m_dE3 / tanU) / (1.0 / tanT - 1.0 / tanU);
        distance = std::sqrt((n4 - m_dN1) * (n4 - m_dN1) + (e4 - m_dE1) * (e4 - m_dE1));
        offset = std::sqrt((n4 - m_dN3) * (n4 - m_dN3) + (e4 - m_dE3) * (e4 - m_dE3));
    }
    // Left of the line is negative.
    const double r = std::fmod(bearing(m_dE3 - m_dE1, m_dN3 - m_dN1) - t + TWO_PI, TWO_PI);
    if (r > PI && offset > 0.0) {
        offset = -offset;
    }
    // Behind point 1 is negative.
    if (!isAhead(m_dE1, m_dN1, t, e4, n4)) {
        distance = -distance;
    }
    if (std::tan(t) == std::tan(t - HALF_PI) || (m_dE1 == m_dE2 && m_dN1 == m_dN2)) {
        e4 = UNSET;
    }
    m_dE4 = result(e4);
    m_dN4 = result(n4);
    m_dDist = result(distance);
    m_dOffset = result(offset);
    return isPointSet(m_dE4, m_dN4) && !(dE == 0.0 && dN == 0.0) ? true : noResult();
}

bool COGOTaskDataC::calcPointFromDistanceOffset()
{
    const double dE = m_dE2 - m_dE1;
    const double dN = m_dN2 - m_dN1;
    const double t = std::atan2(dE, dN) + TWO_PI;
    const double r = std::sqrt(m_dDist * m_dDist + m_dOffset * m_dOffset);
    const double g = std::atan2(m_dOffset, m_dDist);
    const double h = std::fmod(t + g + TWO_PI, TWO_PI);
    m_dN3 = result(m_dN1 + r * std::cos(h));
    m_dE3 = result(m_dE1 + r * std::sin(h));
    return isPointSet(m_dE3, m_dN3) && !(dE == 0.0 && dN == 0.0) ? true : noResult();
}

bool COGOTaskDataC::calcExtension()
{
    // Only from a line point with a position: an id that names neither
    // point, or a point picked without coordinates, gives no extension.
    const bool bFromPoint1 = m_extenPtId == m_ptId1;
    const bool bFromPoint2 = !bFromPoint1 && m_extenPtId == m_ptId2;
    if ((!bFromPoint1 && !bFromPoint2) || !isPointSet(m_dE1, m_dN1) || !isPointSet(m_dE2, m_dN2)) {
        return noResult();
    }
    const double dE = m_dE2 - m_dE1;
    const double dN = m_dN2 - m_dN1;
    const double t = bearing(dE, dN);
    const double baseE = bFromPoint1 ? m_dE1 : m_dE2;
    const double baseN = bFromPoint1 ? m_dN1 : m_dN2;
    m_dN3 = result(baseN + m_dDist * std::cos(t));
    m_dE3 = result(baseE + m_dDist * std::sin(t));
    return isPointSet(m_dE3, m_dN3) && !(dE == 0.0 && dN == 0.0) ? true : noResult();
}
