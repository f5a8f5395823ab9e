#include "appl/rod/rod_glob.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/rod/rod_msg.h"
#include "lib_fld/blockman.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// The station height a station without one is given.
constexpr double NO_STATION_HEIGHT = -9999.0;

// Two chainages or radii closer than this are one; the first clothoid term
// below it ends a series.
constexpr double TOLERANCE = 0.0001;
// The chainage iteration stops once its step is below a millimetre.
constexpr double STEP_LIMIT = 0.001;
// Fifty terms sum a clothoid turned through some thirty radians, far more
// than any road element; a series still above the cut-off there would be
// lost to cancellation in double arithmetic anyway.
constexpr int MAX_SERIES_TERMS = 50;
// The chainage iteration gains a factor of offset / radius per pass; a
// point that still moves after this many passes sits near a curve's centre
// where no chainage belongs to it.
constexpr int MAX_CHAINAGE_PASSES = 100;
// Integer chainage arithmetic of the stepping works on 64 bits; beyond this
// a chainage is no road's.
constexpr double MAX_WHOLE_CHAINAGE = 9.0e15;

double chainageOf(const FSRoadElementC& i_element)
{
    return std::atof(i_element.getPtId());
}

bool isFinite(const RoadPosC& i_pos)
{
    return std::isfinite(i_pos.m_north) && std::isfinite(i_pos.m_east) && std::isfinite(i_pos.m_third);
}

// An angle in [0, 2 pi), from any finite angle.
double normalizeBearing(double i_angle)
{
    double angle = std::fmod(i_angle, RoadDataC::TWO_PI);
    if (angle < 0.0) {
        angle += RoadDataC::TWO_PI;
    }
    // A tiny negative angle rounds up to the full turn.
    return angle < RoadDataC::TWO_PI ? angle : 0.0;
}

// i_base to the i_exponent by repeated multiplication; 1 below an exponent
// of 1.
double power(double i_base, int i_exponent)
{
    double result = 1.0;
    for (int i = 0; i < i_exponent; ++i) {
        result *= i_base;
    }
    return result;
}

double factorial(int i_n)
{
    double result = 1.0;
    for (int i = 2; i <= i_n; ++i) {
        result *= i;
    }
    return result;
}

// One coordinate of the clothoid: the sum over k of (-1)^k * l^(4k+2m+1) /
// ((2RL)^(2k+m) * (4k+2m+1) * (2k+m)!), m 0 for x and 1 for y, up to the
// first term not above the cut-off. False when a term is no number or the
// terms do not fall below the cut-off.
bool clothoidSeries(double i_l, double i_twoRL, int i_m, double& o_sum)
{
    o_sum = 0.0;
    for (int k = 0; k < MAX_SERIES_TERMS; ++k) {
        const int order = 2 * k + i_m;
        const double quotient =
            power(i_l, 2 * order + 1) / (power(i_twoRL, order) * (2 * order + 1) * factorial(order));
        if (!std::isfinite(quotient)) {
            return false;
        }
        if (!(quotient > TOLERANCE)) {
            return true;
        }
        o_sum += (k % 2 == 0) ? quotient : -quotient;
    }
    return false;
}

// The letter of an element type in a joint's key-point name.
bool appendLetter(const FSRoadElementC& i_element, WStringC& io_name)
{
    switch (i_element.getValue5()) {
    case FSRoadElementC::ELEM_STRAIGHT: io_name += 'Z'; return true;
    case FSRoadElementC::ELEM_CURVE: io_name += 'Y'; return true;
    case FSRoadElementC::ELEM_SPIRAL: io_name += 'H'; return true;
    default: return QUARLO_ASSERT(false);
    }
}

const char* typeName(int i_type)
{
    switch (i_type) {
    case FSRoadElementC::ELEM_STRAIGHT: return "Straight";
    case FSRoadElementC::ELEM_CURVE: return "Curve";
    case FSRoadElementC::ELEM_SPIRAL: return "Spiral";
    default: return "End Point";
    }
}

// The whole number of a chainage truncated toward zero, when it fits the
// integer arithmetic.
bool wholeChainage(double i_chainage, std::int64_t& o_whole)
{
    if (!(std::fabs(i_chainage) < MAX_WHOLE_CHAINAGE)) {
        return false;
    }
    o_whole = static_cast<std::int64_t>(i_chainage);
    return true;
}

// The millimetres of a length rounded to the nearest, as a 32-bit unsigned
// count: a count beyond it wraps, as a 32-bit conversion does. Rounded, not
// cut: a typed 256.001 is 256000.99999999997 mm in binary, and the viewers
// and the PC read the chainage and offset back from the id alone.
std::uint32_t millimetres(double i_metres)
{
    const double mm = i_metres * 1000.0;
    if (!QUARLO_ASSERT(std::fabs(mm) < MAX_WHOLE_CHAINAGE)) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::llround(mm));
}

char base62Digit(std::uint32_t i_digit)
{
    if (i_digit < 10) {
        return static_cast<char>('0' + i_digit);
    }
    if (i_digit < 36) {
        return static_cast<char>('A' + (i_digit - 10));
    }
    return static_cast<char>('a' + (i_digit - 36));
}

} // namespace

RoadDataC::RoadDataC()
{
    readHzDirection();
}

RoadDataC::~RoadDataC() = default;

bool RoadDataC::isValid() const
{
    return m_stationId.isValid() && m_elementIter.isValid();
}

void RoadDataC::readHzDirection()
{
    m_hzDirection = readStatusValue(STA_FACE_OF_ORIENTATION);
}

void RoadDataC::showInvalidInput()
{
    RodMsg15275C box;
    box.runModal();
}

// ---------------------------------------------------------------------------
// Instrument values

bool RoadDataC::readStationValues()
{
    char stationId[SysTextS::SIZE] = {};
    RcT rc = olmetGetSysString(SYS_STATION_ID, stationId);
    if (!QUARLO_ASSERT(RC_OK==rc)) {
        stationId[0] = '\0';
    }
    m_stationId = WStringC(stationId);

    double* const values[] = {&m_stationE, &m_stationN, &m_stationH};
    const std::uint16_t ids[] = {SYS_STATION_EAST, SYS_STATION_NORTH, SYS_STATION_HEIGHT};
    for (int i = 0; i < 3; ++i) {
        double display = HUGE_VAL;
        double value = HUGE_VAL;
        rc = getDoubleValueRetry(static_cast<std::int16_t>(ids[i]), READ_MODE_PLAIN, &display, &value);
        *values[i] = QUARLO_ASSERT(RC_OK==rc) ? value : HUGE_VAL;
    }
    if (!(m_stationH < HUGE_VAL)) {
        m_stationH = NO_STATION_HEIGHT;
        writeDoubleValue(SYS_STATION_HEIGHT, NO_STATION_HEIGHT);
    }

    double display = HUGE_VAL;
    double instrHeight = HUGE_VAL;
    m_instrHeight = olmetGetSysDouble(SYS_INSTRUMENT_HEIGHT, READ_MODE_PLAIN, &display, &instrHeight) == RC_OK
                        ? instrHeight
                        : HUGE_VAL;
    return true;
}

void RoadDataC::readTargetValues()
{
    m_reflectorHeight = readDoubleValue(SYS_REFLECTOR_HEIGHT, READ_MODE_PLAIN, m_reflectorHeight);
    // A target the instrument cannot give is no target.
    m_targetE = readDoubleValue(SYS_TARGET_EAST, READ_MODE_PLAIN, HUGE_VAL);
    m_targetN = readDoubleValue(SYS_TARGET_NORTH, READ_MODE_PLAIN, HUGE_VAL);
    m_targetH = readDoubleValue(SYS_TARGET_HEIGHT, READ_MODE_PLAIN, HUGE_VAL);
    if (!(m_targetN < HUGE_VAL) || !(m_targetE < HUGE_VAL)) {
        m_targetN = m_stationN;
        m_targetE = m_stationE;
        m_targetH = m_stationH;
    }
    // The angles come whatever the last measurement's code, as the telescope
    // points now: they only give the angle still to turn.
    double display = HUGE_VAL;
    olmetGetSysDouble(SYS_HZ, READ_MODE_STORED, &display, &m_hz);
    olmetGetSysDouble(SYS_V, READ_MODE_STORED, &display, &m_v);
}

// ---------------------------------------------------------------------------
// Element records

template <class VisitT>
int RoadDataC::walkElements(VisitT i_visit)
{
    char jobName[SysTextS::SIZE] = {};
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, jobName);
    QUARLO_ASSERT(RC_OK == retval);
    // Made afresh: an iterator holds on to the block manager it was made
    // with, and the storage may have been started again since.
    m_elementIter = FSRoadElementIteratorC();
    m_elementIter.start(jobName, "*", FSItemC::FS_ROAD_ELEMENT);
    // A walk may look up elements while it runs: it keeps its own position.
    FSRoadElementIteratorC records(m_elementIter);

    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);

    const int total = records.total();
    // Back from the first record: the last one.
    records.prev();
    int visited = 0;
    FSRoadElementC element;
    for (int i = 0; i < total; ++i, records.prev()) {
        if (!element.restore(records.current()) || element.isLogDeleted()) {
            continue;
        }
        // A key that is no finite number puts the record nowhere on the
        // alignment.
        const double chainage = chainageOf(element);
        if (!std::isfinite(chainage)) {
            continue;
        }
        ++visited;
        i_visit(element, chainage);
    }
    return visited;
}

void RoadDataC::loadChainageRange()
{
    readHzDirection();
    m_startChainage = HUGE_VAL;
    m_endChainage = 0.0;
    walkElements([this](const FSRoadElementC&, double i_chainage) {
        if (i_chainage > m_endChainage) {
            m_endChainage = i_chainage;
        }
        if (i_chainage < m_startChainage) {
            m_startChainage = i_chainage;
        }
    });
}

const std::vector<RoadDataC::ElementKeyS>& RoadDataC::elementsByChainage()
{
    char jobName[SysTextS::SIZE] = {};
    olmetGetSysString(SYS_CURRENT_JOB, jobName);
    static_assert(sizeof jobName == sizeof m_szElementsJob);
    if (m_bElementsKnown && m_nElementsChange == FlashBlockManagerC::changeCount() &&
        std::memcmp(m_szElementsJob, jobName, sizeof jobName) == 0) {
        return m_elements;
    }
    m_elements.clear();
    walkElements([this](const FSRoadElementC& i_element, double i_chainage) {
        m_elements.push_back({i_chainage, static_cast<int>(m_elements.size()), i_element.getRecId()});
    });
    std::sort(m_elements.begin(), m_elements.end(), [](const ElementKeyS& i_a, const ElementKeyS& i_b) {
        return i_a.m_chainage < i_b.m_chainage || (i_a.m_chainage == i_b.m_chainage && i_a.m_nMet < i_b.m_nMet);
    });
    std::memcpy(m_szElementsJob, jobName, sizeof jobName);
    m_nElementsChange = FlashBlockManagerC::changeCount();
    m_bElementsKnown = true;
    return m_elements;
}

int RoadDataC::findElements(double i_chainage, FSRoadElementC& o_before, FSRoadElementC& o_after)
{
    o_before = FSRoadElementC();
    o_after = FSRoadElementC();
    const bool bAtEnd = i_chainage == m_endChainage;
    const bool bInRange = !(i_chainage < m_startChainage) && !(i_chainage > m_endChainage);

    // The element before is the one whose distance back from the chainage is
    // the least, the one after the one whose distance ahead is; at the end
    // of the alignment the end point is the one after. Of several at the
    // same distance the newest counts. The distances are differences of
    // doubles, so two chainages may lie at the same distance: every element
    // at the nearest distance is looked at, not only the nearest chainage.
    const std::vector<ElementKeyS>& elements = elementsByChainage();
    const int count = static_cast<int>(elements.size());
    auto byChainage = [](const ElementKeyS& i_element, double i_value) { return i_element.m_chainage < i_value; };
    // The newest of the elements before the position (counting down) at the
    // same distance as the first of them; -1 when there is none.
    auto newestBack = [&](std::ptrdiff_t i_from) -> std::ptrdiff_t {
        if (i_from < 0) {
            return -1;
        }
        const double nearest = i_chainage - elements[static_cast<std::size_t>(i_from)].m_chainage;
        std::ptrdiff_t best = i_from;
        for (std::ptrdiff_t k = i_from - 1;
             k >= 0 && i_chainage - elements[static_cast<std::size_t>(k)].m_chainage == nearest; --k) {
            if (elements[static_cast<std::size_t>(k)].m_nMet < elements[static_cast<std::size_t>(best)].m_nMet) {
                best = k;
            }
        }
        return best;
    };
    auto newestAhead = [&](std::ptrdiff_t i_from) -> std::ptrdiff_t {
        if (i_from >= count) {
            return -1;
        }
        const double nearest = i_chainage - elements[static_cast<std::size_t>(i_from)].m_chainage;
        std::ptrdiff_t best = i_from;
        for (std::ptrdiff_t k = i_from + 1;
             k < count && i_chainage - elements[static_cast<std::size_t>(k)].m_chainage == nearest; ++k) {
            if (elements[static_cast<std::size_t>(k)].m_nMet < elements[static_cast<std::size_t>(best)].m_nMet) {
                best = k;
            }
        }
        return best;
    };
    std::ptrdiff_t before = -1;
    std::ptrdiff_t after = -1;
    if (bInRange && !std::isnan(i_chainage)) {
        if (bAtEnd) {
            // The end point: the newest of the end chainage (the first of
            // them by order); before it the greatest other chainage (one
            // beyond the end, when elements were stored after the range was
            // read).
            const auto end = std::lower_bound(elements.begin(), elements.end(), m_endChainage, byChainage);
            const bool bEndFound = end != elements.end() && end->m_chainage == m_endChainage;
            after = bEndFound ? end - elements.begin() : -1;
            std::ptrdiff_t top = count - 1;
            if (top >= 0 && elements[static_cast<std::size_t>(top)].m_chainage == m_endChainage) {
                top = (end - elements.begin()) - 1;
            }
            before = newestBack(top);
        } else {
            const auto ahead = std::upper_bound(elements.begin(), elements.end(), i_chainage,
                                                [](double i_value, const ElementKeyS& i_element) {
                                                    return i_value < i_element.m_chainage;
                                                });
            before = newestBack((ahead - elements.begin()) - 1);
            after = newestAhead(ahead - elements.begin());
        }
    }
    const bool bBefore = before >= 0 && o_before.restore(elements[static_cast<std::size_t>(before)].m_address);
    const bool bAfter = after >= 0 && o_after.restore(elements[static_cast<std::size_t>(after)].m_address);
    if (count < 2) {
        return RC_TOO_FEW_ELEMENTS;
    }
    if (!bInRange) {
        return RC_OUTSIDE_RANGE;
    }
    // Every record of one chainage leaves one side empty; an empty record
    // is no element.
    if (!bBefore || !bAfter || std::strcmp(o_before.getPtId(), o_after.getPtId()) == 0) {
        return RC_TOO_FEW_ELEMENTS;
    }
    return RC_FOUND;
}

// ---------------------------------------------------------------------------
// Geometry

double RoadDataC::calcBearing(double i_n1, double i_e1, double i_n2, double i_e2)
{
    if (i_n1 == i_n2 && i_e1 == i_e2) {
        return 0.0;
    }
    if (i_n1 == i_n2) {
        return i_e2 > i_e1 ? PI_2 : PI3_2;
    }
    const double a = std::atan(std::fabs((i_e2 - i_e1) / (i_n2 - i_n1)));
    if (i_e2 >= i_e1) {
        return i_n2 > i_n1 ? a : PI - a;
    }
    return i_n2 < i_n1 ? PI + a : TWO_PI - a;
}

double RoadDataC::calcBearing(const RoadPosC& i_from, const RoadPosC& i_to)
{
    return calcBearing(i_from.m_north, i_from.m_east, i_to.m_north, i_to.m_east);
}

double RoadDataC::calcDistance(double i_n1, double i_e1, double i_n2, double i_e2)
{
    const double dn = i_n2 - i_n1;
    const double de = i_e2 - i_e1;
    return std::sqrt(dn * dn + de * de);
}

double RoadDataC::calcDistance(const RoadPosC& i_from, const RoadPosC& i_to)
{
    return calcDistance(i_from.m_north, i_from.m_east, i_to.m_north, i_to.m_east);
}

double RoadDataC::calcAngleBetween(double i_a, double i_b)
{
    const double d = std::fabs(i_a - i_b);
    return d > PI ? TWO_PI - d : d;
}

RoadPosC RoadDataC::calcClothoidXY(double i_l, double i_radius, double i_length)
{
    const double twoRL = 2.0 * i_radius * i_length;
    double x = 0.0;
    double y = 0.0;
    if (!clothoidSeries(i_l, twoRL, 0, x) || !clothoidSeries(i_l, twoRL, 1, y)) {
        return RoadPosC::invalid();
    }
    return RoadPosC(x, y, 0.0);
}

RoadSegmentC RoadDataC::makeSegment(const FSRoadElementC& i_element, const FSRoadElementC& i_next)
{
    RoadSegmentC segment;
    segment.m_type = i_element.getValue5();
    segment.m_direction = i_element.getValue3() > 0.0 ? 1 : -1;
    segment.m_startChainage = chainageOf(i_element);
    segment.m_startPoint = RoadPosC(i_element.getNorth(), i_element.getEast(), 0.0);
    segment.m_startRadius = std::fabs(i_element.getValue3());
    segment.m_endChainage = chainageOf(i_next);
    segment.m_endPoint = RoadPosC(i_next.getNorth(), i_next.getEast(), 0.0);
    segment.m_endRadius = std::fabs(i_next.getValue3());
    // No clothoid ends at radius 0: a spiral's end record of 0 (an end
    // point, as a PC writes it) is the straight it runs into.
    if (segment.m_type == FSRoadElementC::ELEM_SPIRAL && segment.m_endRadius == 0.0) {
        segment.m_endRadius = STRAIGHT_RADIUS;
    }
    return segment;
}

RoadPosC RoadDataC::pointOnCurve(const RoadSegmentC& i_segment, double i_s)
{
    const double radius = i_segment.m_startRadius;
    // A radius of 0 has no centre to turn about.
    if (radius > INFINITE_RADIUS || !(radius > 0.0)) {
        showInvalidInput();
        return RoadPosC::invalid();
    }
    const double h = i_segment.m_direction;
    const RoadPosC& start = i_segment.m_startPoint;
    const double length = i_segment.m_endChainage - i_segment.m_startChainage;
    const double theta = calcBearing(start, i_segment.m_endPoint) + h * (PI - length / radius) / 2.0;
    const RoadPosC centre(start.m_north + radius * std::cos(theta), start.m_east + radius * std::sin(theta), 0.0);
    const double gamma = calcBearing(centre, start);
    const double angle = gamma + h * i_s / radius;
    return RoadPosC(centre.m_north + radius * std::cos(angle), centre.m_east + radius * std::sin(angle),
                    normalizeBearing(angle + h * PI_2));
}

RoadPosC RoadDataC::pointOnSpiral(const RoadSegmentC& i_segment, double i_chainage)
{
    auto finite = [](double i_radius) { return i_radius >= INFINITE_RADIUS ? HUGE_VAL : i_radius; };
    const double r1 = finite(i_segment.m_startRadius);
    const double r2 = finite(i_segment.m_endRadius);
    // A spiral from radius 0 has no clothoid, as a curve of radius 0 has no
    // centre.
    if (r1 == r2 || !(r1 > 0.0) || !(r2 > 0.0)) {
        showInvalidInput();
        return RoadPosC::invalid();
    }
    // The element is a piece of one clothoid whose origin, where the
    // radius is infinite, lies at the element's large-radius end or
    // beyond it: the near end is the large-radius end.
    const double length = i_segment.m_endChainage - i_segment.m_startChainage;
    const bool bDecreasing = r1 > r2;
    const double rBig = bDecreasing ? r1 : r2;
    const double rSmall = bDecreasing ? r2 : r1;
    const double lambdaNear = length * rSmall / (rBig - rSmall);
    const double lambdaFar = rBig < HUGE_VAL ? length * rBig / (rBig - rSmall) : length;
    const double lambda = bDecreasing ? (i_chainage - i_segment.m_startChainage) + lambdaNear
                                      : (i_segment.m_endChainage - i_chainage) + lambdaNear;
    const RoadPosC nearLocal =
        lambdaNear < TOLERANCE ? RoadPosC(0.0, 0.0, 0.0) : calcClothoidXY(lambdaNear, rBig, lambdaNear);
    const RoadPosC farLocal = calcClothoidXY(lambdaFar, rSmall, lambdaFar);
    const RoadPosC pointLocal = calcClothoidXY(lambda, rSmall, lambdaFar);
    if (!nearLocal.isSet() || !farLocal.isSet() || !pointLocal.isSet()) {
        return RoadPosC::invalid();
    }
    const double tau = lambda * lambda / (2.0 * rSmall * lambdaFar);

    // The local clothoid turns right from north; mirrored (x and y
    // swapped) it turns left from east. Walked from the far end, as an
    // increasing radius is, the turn changes side and the direction turns
    // round.
    const bool bRight = i_segment.m_direction > 0;
    const bool bSwap = bDecreasing != bRight;
    double localDirection = 0.0;
    if (bDecreasing) {
        localDirection = bRight ? tau : PI_2 - tau;
    } else {
        localDirection = bRight ? PI3_2 - tau : PI + tau;
    }
    auto asPair = [bSwap](const RoadPosC& i_xy) {
        return bSwap ? RoadPosC(i_xy.m_east, i_xy.m_north, 0.0) : RoadPosC(i_xy.m_north, i_xy.m_east, 0.0);
    };
    const RoadPosC n = asPair(nearLocal);
    const RoadPosC f = asPair(farLocal);
    const RoadPosC p = asPair(pointLocal);

    // Fitted to the stored points by the rotation that lays the local chord
    // from the near to the far end onto the stored one.
    const RoadPosC& nearStored = bDecreasing ? i_segment.m_startPoint : i_segment.m_endPoint;
    const RoadPosC& farStored = bDecreasing ? i_segment.m_endPoint : i_segment.m_startPoint;
    const double omega = calcBearing(nearStored, farStored) - calcBearing(n, f);
    const double cosOmega = std::cos(omega);
    const double sinOmega = std::sin(omega);
    auto rotN = [&](const RoadPosC& i_p) { return i_p.m_north * cosOmega - i_p.m_east * sinOmega; };
    auto rotE = [&](const RoadPosC& i_p) { return i_p.m_north * sinOmega + i_p.m_east * cosOmega; };
    const double originN = nearStored.m_north - rotN(n);
    const double originE = nearStored.m_east - rotE(n);
    return RoadPosC(originN + rotN(p), originE + rotE(p), normalizeBearing(localDirection + omega));
}

RoadPosC RoadDataC::calcPointInElement(RoadSegmentC i_segment, double i_chainage, double i_offset,
                                       double i_offsetAngle)
{
    const double s = i_chainage - i_segment.m_startChainage;
    RoadPosC point = RoadPosC::invalid();
    switch (i_segment.m_type) {
    case FSRoadElementC::ELEM_STRAIGHT: {
        const RoadPosC& start = i_segment.m_startPoint;
        const double beta = normalizeBearing(calcBearing(start, i_segment.m_endPoint));
        point = RoadPosC(start.m_north + s * std::cos(beta), start.m_east + s * std::sin(beta), beta);
        break;
    }
    case FSRoadElementC::ELEM_CURVE: point = pointOnCurve(i_segment, s); break;
    case FSRoadElementC::ELEM_SPIRAL: point = pointOnSpiral(i_segment, i_chainage); break;
    default: return RoadPosC::invalid();
    }
    if (!point.isSet()) {
        return RoadPosC::invalid();
    }
    if (i_offset != 0.0) {
        point.m_north += i_offset * std::cos(point.m_third + i_offsetAngle);
        point.m_east += i_offset * std::sin(point.m_third + i_offsetAngle);
    }
    // Stored points without coordinates, or a chainage without one, give
    // no point rather than an infinite one.
    return isFinite(point) ? point : RoadPosC::invalid();
}

RoadPosC RoadDataC::pointAtChainage(double i_chainage, double i_offset, double i_offsetAngle)
{
    loadChainageRange();
    FSRoadElementC before;
    FSRoadElementC after;
    if (findElements(i_chainage, before, after) != RC_FOUND) {
        return RoadPosC::invalid();
    }
    return calcPointInElement(makeSegment(before, after), i_chainage, i_offset, i_offsetAngle);
}

void RoadDataC::nearestElementChainage(double& io_chainage, double i_north, double i_east)
{
    double best = HUGE_VAL;
    walkElements([&](const FSRoadElementC& i_element, double i_chainage) {
        const double distance = calcDistance(i_element.getNorth(), i_element.getEast(), i_north, i_east);
        if (distance < best - TOLERANCE) {
            best = distance;
            io_chainage = i_chainage;
        }
    });
}

int RoadDataC::calcChainageOffset(double i_north, double i_east)
{
    m_resChainage = HUGE_VAL;
    m_resOffset = HUGE_VAL;
    m_resBearing = HUGE_VAL;
    m_resRadius = HUGE_VAL;
    double chainage = HUGE_VAL;
    nearestElementChainage(chainage, i_north, i_east);

    const RoadPosC target(i_north, i_east, 0.0);
    RoadSegmentC segment;
    RoadPosC foot;
    double offset = HUGE_VAL;
    bool bSettled = false;
    for (int pass = 0; pass < MAX_CHAINAGE_PASSES && !bSettled; ++pass) {
        FSRoadElementC before;
        FSRoadElementC after;
        const int rc = findElements(chainage, before, after);
        if (rc != RC_FOUND) {
            return rc;
        }
        segment = makeSegment(before, after);
        foot = calcPointInElement(segment, chainage, 0.0, PI_2);
        if (!foot.isSet()) {
            return RC_NO_SOLUTION;
        }
        double delta = calcBearing(foot, target) - foot.m_third;
        if (delta < 0.0) {
            delta += TWO_PI;
        }
        const double r = calcDistance(foot, target);
        const double step = r * std::cos(delta);
        if (!std::isfinite(step)) {
            return RC_NO_SOLUTION;
        }
        chainage += step;
        offset = r * std::sin(delta);
        bSettled = std::fabs(step) < STEP_LIMIT;
    }
    if (!bSettled) {
        return RC_NO_SOLUTION;
    }
    m_resChainage = chainage;
    m_resOffset = offset;
    m_resBearing = foot.m_third;

    const double h = segment.m_direction;
    const double r1 = segment.m_startRadius;
    const double r2 = segment.m_endRadius;
    switch (segment.m_type) {
    case FSRoadElementC::ELEM_CURVE:
        // Signed like a spiral's: the cross-section survey scales offsets
        // by |R - o| / |R| with o positive to the right.
        m_resRadius = h * r1;
        break;
    case FSRoadElementC::ELEM_SPIRAL: {
        const double length = segment.m_endChainage - segment.m_startChainage;
        const double rBig = std::max(r1, r2);
        const double rSmall = std::min(r1, r2);
        const double lambda =
            (r1 > INFINITE_RADIUS || r2 > INFINITE_RADIUS) ? length : length * rBig / std::fabs(r1 - r2);
        const double smallEnd = r1 > r2 ? segment.m_endChainage : segment.m_startChainage;
        const double fromOrigin = lambda - std::fabs(m_resChainage - smallEnd);
        // At the clothoid's origin, or within the last step beyond it, the
        // radius is infinite.
        m_resRadius = fromOrigin > 0.0 ? h * lambda * rSmall / fromOrigin : HUGE_VAL;
        break;
    }
    default: m_resRadius = HUGE_VAL; break;
    }
    return RC_FOUND;
}

// ---------------------------------------------------------------------------
// Stepping and point ids

void RoadDataC::nextChainage(WStringC& o_name)
{
    FSRoadElementC e1;
    FSRoadElementC e2;
    if (findElements(m_chainage, e1, e2) != RC_FOUND) {
        return;
    }
    const double old = m_chainage;
    // Backward from the start of an element, the step leaves the element
    // before it: its midpoint and its start joint are the next key points,
    // as they are going forward.
    if (m_interval < 0 && chainageOf(e1) == old) {
        FSRoadElementC b1;
        FSRoadElementC b2;
        if (findElements(old - TOLERANCE, b1, b2) == RC_FOUND) {
            e1 = b1;
            e2 = b2;
        }
    }
    m_chainage = old + m_interval;
    if (m_interval == 0) {
        return;
    }

    std::int64_t whole = 0;
    if (wholeChainage(m_chainage, whole)) {
        const std::int64_t multiple = whole / m_interval * m_interval;
        if (m_interval > 0) {
            m_chainage = static_cast<double>(multiple);
        } else if (m_chainage - static_cast<double>(multiple) > TOLERANCE) {
            m_chainage = static_cast<double>(multiple - m_interval);
        }
    }
    if (m_chainage > m_endChainage) {
        m_chainage = m_endChainage;
    }

    FSRoadElementC e3;
    FSRoadElementC e4;
    if (findElements(m_chainage, e3, e4) != RC_FOUND) {
        m_chainage = old;
        return;
    }
    WStringC name(typeName(e3.getValue5()));

    bool bMidpoint = false;
    if (e1.getValue5() == FSRoadElementC::ELEM_CURVE) {
        const double mid = (chainageOf(e1) + chainageOf(e2)) / 2.0;
        if ((mid <= m_chainage && mid > old) || (mid >= m_chainage && mid < old)) {
            m_chainage = mid;
            name = WStringC("QZ");
            bMidpoint = true;
        }
    }
    if (!bMidpoint) {
        if (m_interval > 0 && chainageOf(e3) == chainageOf(e2)) {
            m_chainage = chainageOf(e2);
            name = WStringC();
            appendLetter(e1, name);
            appendLetter(e3, name);
        } else if (m_interval < 0 && chainageOf(e4) == chainageOf(e1) && chainageOf(e1) < old) {
            m_chainage = chainageOf(e1);
            name = WStringC();
            appendLetter(e3, name);
            appendLetter(e1, name);
        }
    }
    o_name = name;
}

void RoadDataC::nameChainage(double i_chainage, WStringC& o_name)
{
    FSRoadElementC before;
    FSRoadElementC after;
    o_name = findElements(i_chainage, before, after) == RC_FOUND ? WStringC(typeName(before.getValue5())) : WStringC();
}

void RoadDataC::makePointIdFromChainage(double i_chainage, double i_offset, WStringC& o_id)
{
    static constexpr std::uint32_t POWERS[] = {1u, 62u, 3844u, 238328u, 14776336u, 916132832u};
    char id[16] = {};
    int length = 0;

    std::uint32_t v = millimetres(i_chainage);
    for (int k = 5; k >= 0; --k) {
        const std::uint32_t d = v / POWERS[k];
        v -= d * POWERS[k];
        // Leading zeros are dropped.
        if (d != 0 || length > 0) {
            id[length++] = base62Digit(d);
        }
    }
    if (length == 0) {
        id[length++] = '0';
    }
    id[length++] = i_offset < 0.0 ? '-' : '+';

    const std::uint32_t w = millimetres(std::fabs(i_offset));
    v = w;
    for (int k = 3; k >= 0; --k) {
        const std::uint32_t d = v / POWERS[k];
        v -= d * POWERS[k];
        // An offset from 14776.3355 m on would need a fifth digit.
        if (!QUARLO_ASSERT(d < 62)) {
            continue;
        }
        if (d != 0 || v != w) {
            id[length++] = base62Digit(d);
        }
    }
    if (length == 2) {
        id[length++] = '0';
    }
    o_id = WStringC(id);
}

double RoadDataC::clothoidChordLength(double i_l, double i_radius, double i_length)
{
    const RoadPosC p = calcClothoidXY(i_l, i_radius, i_length);
    return p.isSet() ? std::sqrt(p.m_north * p.m_north + p.m_east * p.m_east) : HUGE_VAL;
}

double RoadDataC::clothoidChord(double i_l1, double i_r1, double i_l2, double i_r2)
{
    const RoadPosC p1 = calcClothoidXY(i_l1, i_r1, i_l1);
    const RoadPosC p2 = calcClothoidXY(i_l2, i_r2, i_l2);
    if (!p1.isSet() || !p2.isSet()) {
        return HUGE_VAL;
    }
    return calcDistance(p1.m_north, p1.m_east, p2.m_north, p2.m_east);
}

void RoadDataC::checkSpiralLength(double& io_length, const RoadSegmentC& i_segment)
{
    const double r1 = i_segment.m_startRadius;
    const double r2 = i_segment.m_endRadius;
    const bool bStraight1 = r1 >= INFINITE_RADIUS;
    const bool bStraight2 = r2 >= INFINITE_RADIUS;
    if (std::fabs(r1 - r2) < 0.0001 || (bStraight1 && bStraight2)) {
        io_length = LENGTH_UNKNOWN;
        return;
    }
    const double chord = calcDistance(i_segment.m_startPoint, i_segment.m_endPoint);
    const double length = i_segment.m_endChainage - i_segment.m_startChainage;
    const double rSmall = std::min(r1, r2);
    const double rLarge = std::max(r1, r2);
    double s = chord;
    if (chord / (2.0 * rSmall) < PI_2) {
        // The arc length of the clothoid piece whose chord is the stored one.
        double g = HUGE_VAL;
        int passes = 0;
        do {
            if (++passes > MAX_SPIRAL_PASSES) {
                io_length = LENGTH_UNKNOWN;
                return;
            }
            if (bStraight1 || bStraight2) {
                g = clothoidChordLength(s, rSmall, s);
            } else {
                const double lambda = rSmall * s / (rLarge - rSmall);
                g = clothoidChord(lambda, rLarge, s + lambda, rSmall);
            }
            if (!std::isfinite(g)) {
                io_length = LENGTH_UNKNOWN;
                return;
            }
            s += chord - g;
        } while (std::fabs(chord - g) > 0.0001);
    }
    const double misclosure = std::fabs(length - s);
    if (misclosure > io_length) {
        io_length = misclosure;
    }
}

void RoadDataC::checkAlignment(double& o_angle, double& o_length)
{
    o_angle = 0.0;
    o_length = 0.0;
    loadChainageRange();
    std::vector<double> chainages;
    walkElements([&chainages](const FSRoadElementC&, double i_chainage) { chainages.push_back(i_chainage); });
    if (chainages.size() < 2) {
        return;
    }
    constexpr double STEP = 0.0001;
    FSRoadElementC before;
    FSRoadElementC after;
    for (const double chainage : chainages) {
        double incoming = HUGE_VAL;
        const bool bBehind = findElements(chainage - STEP, before, after) == RC_FOUND;
        if (bBehind) {
            const RoadSegmentC segment = makeSegment(before, after);
            incoming = calcPointInElement(segment, chainage, 0.0, PI_2).m_third;
            const double length = segment.m_endChainage - segment.m_startChainage;
            const double chord = calcDistance(segment.m_startPoint, segment.m_endPoint);
            double misclosure = 0.0;
            switch (segment.m_type) {
            case FSRoadElementC::ELEM_STRAIGHT:
                misclosure = std::fabs(chord - length);
                break;
            case FSRoadElementC::ELEM_CURVE: {
                const double radius = segment.m_startRadius;
                // A chord longer than the diameter gives no value and
                // changes nothing.
                misclosure = std::fabs(2.0 * radius * std::asin(chord / 2.0 / radius) - length);
                break;
            }
            case FSRoadElementC::ELEM_SPIRAL:
                checkSpiralLength(o_length, segment);
                break;
            default:
                o_length = LENGTH_UNKNOWN;
                break;
            }
            if (misclosure > o_length) {
                o_length = misclosure;
            }
        }
        if (findElements(chainage + STEP, before, after) == RC_FOUND && bBehind) {
            const double outgoing = calcPointInElement(makeSegment(before, after), chainage, 0.0, PI_2).m_third;
            // An element that gives no point adds no angle.
            const double angle = std::isfinite(incoming) && std::isfinite(outgoing)
                                     ? calcAngleBetween(incoming, outgoing)
                                     : 0.0;
            if (angle > o_angle) {
                o_angle = angle;
            }
        }
    }
}
