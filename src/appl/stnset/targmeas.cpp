/*
 * Keeps the two face readings of a target, reduces them to one observation or to their
 * differences, and counts the usable targets in an array that the caller owns. HUGE_VAL runs
 * through the calculations as the mark of an absent value, so each step tests for it before doing
 * arithmetic. Reduction and differences build a local record value by value, set its measured flag
 * last and then copy it out. A set has to be attached to its entries first: before that its count
 * is 0 and isValid() fails.
 */
#include "appl/stnset/targmeas.h"

#include <cstring>

#include "appl/com/com_angle.h"
#include "appl/stnset/stnface.h"
#include "plat/debug.h"

namespace {

// Refraction coefficient of a target that carries none.
constexpr double DEFAULT_REFRACTION = 0.13;

bool isMissing(double i_value)
{
    // The negated comparison also catches NaN, which compares false with everything; i_value >=
    // HUGE_VAL would let it pass as a value.
    return !(i_value < HUGE_VAL);
}

// The range checks take HUGE_VAL itself as no value: a NaN is a fault.
bool isReadingAngle(double i_angle)
{
    // A full circle is out of range: 0.0 passes, TWO_PI does not.
    return i_angle == HUGE_VAL || (0.0 <= i_angle && i_angle < TWO_PI);
}

bool isDifferenceAngle(double i_angle)
{
    // Two readings from 0 up to TWO_PI differ by less than a full circle either way: 0.1 - 6.2 =
    // -6.1 is valid here but not as a reading.
    return i_angle == HUGE_VAL || (-TWO_PI < i_angle && i_angle < TWO_PI);
}

// Face I's term, else face II's: the terms are the instrument's settings at
// the time of measuring, not a quantity to average.
double termOfFaces(double i_faceI, double i_faceII, double i_default, bool i_bMeasured)
{
    if (!isMissing(i_faceI)) {
        return i_faceI;
    }
    if (!isMissing(i_faceII)) {
        return i_faceII;
    }
    // An unmeasured target carries no terms and loses them with its values
    // below; a measured one without any is a fault of whoever filled it.
    if (i_bMeasured) {
        QUARLO_ASSERT(false);
    }
    // reduce() passes 0.0 for the scale terms and DEFAULT_REFRACTION for the refraction.
    return i_default;
}

bool hasPointId(const TargMeasC& i_target)
{
    return std::strcmp(i_target.getPoint().getPointId(), "") != 0;
}

double differenceOfTerms(double i_faceI, double i_faceII)
{
    // Plain subtraction would turn two absent terms into NaN, and 3.0 - HUGE_VAL into minus
    // infinity, which isMissing() takes for a value.
    return isMissing(i_faceI) || isMissing(i_faceII) ? HUGE_VAL : i_faceI - i_faceII;
}

} // namespace

// --- TargObsC ---------------------------------------------------------------

void TargObsC::setMeasured(bool i_bMeasured)
{
    // Assigning a fresh record resets the values to HUGE_VAL; handing m_bDifference on keeps a
    // difference record one. With true the values stay, so they can be set before the flag.
    if (!i_bMeasured) {
        *this = TargObsC(m_bDifference);
    }
    m_bMeasured = i_bMeasured;
}

bool TargObsC::hasDistance() const
{
    return !isMissing(m_slopeDistance);
}

bool TargObsC::isHeightUsable() const
{
    // The measured flag is not asked here; getNumHeightTargets() tests it separately.
    return !isMissing(m_slopeDistance) && !isMissing(m_reflectorHeight) && !isMissing(m_v);
}

bool TargObsC::isValid() const
{
    // Distance and height differences may be negative and go unchecked. Two refractions from 0 to
    // 1 differ by -1 to 1, hence the wider range.
    if (m_bDifference) {
        return isDifferenceAngle(m_hz) && isDifferenceAngle(m_v) &&
               (m_refraction == HUGE_VAL || (-1.0 <= m_refraction && m_refraction <= 1.0));
    }
    return isReadingAngle(m_hz) && isReadingAngle(m_v) && (m_slopeDistance == HUGE_VAL || m_slopeDistance >= 0.0) &&
           (m_refraction == HUGE_VAL || (0.0 <= m_refraction && m_refraction <= 1.0));
}

// --- TargMeasC --------------------------------------------------------------

const AppCoordPointC& TargMeasC::getPoint() const
{
    QUARLO_ASSERT(isValid ());
    return m_point;
}

void TargMeasC::setPoint(const AppCoordPointC& i_point)
{
    QUARLO_ASSERT(isValid ());
    m_point = i_point;
    QUARLO_ASSERT(isValid ());
}

void TargMeasC::setFaceI(const TargObsC& i_obs)
{
    // The measured flag is copied along with the values. A difference record is no face reading
    // and makes isValid() fail.
    m_faceI = i_obs;
    QUARLO_ASSERT(isValid ());
}

void TargMeasC::setFaceII(const TargObsC& i_obs)
{
    m_faceII = i_obs;
    QUARLO_ASSERT(isValid ());
}

void TargMeasC::setFaceIMeasured(bool i_bMeasured)
{
    m_faceI.setMeasured(i_bMeasured);
    QUARLO_ASSERT(isValid ());
}

void TargMeasC::setFaceIIMeasured(bool i_bMeasured)
{
    m_faceII.setMeasured(i_bMeasured);
    QUARLO_ASSERT(isValid ());
}

void TargMeasC::clearFaces()
{
    m_faceI.setMeasured(false);
    m_faceII.setMeasured(false);
    QUARLO_ASSERT(isValid ());
}

void TargMeasC::clear()
{
    clearFaces();
    m_point = AppCoordPointC();
    QUARLO_ASSERT(isValid ());
}

bool TargMeasC::isMeasValid() const
{
    return m_faceI.isMeasured() || m_faceII.isMeasured();
}

bool TargMeasC::isHeightUsable() const
{
    return m_faceI.isHeightUsable() || m_faceII.isHeightUsable();
}

void TargMeasC::reduce(TargObsC& o_obs, bool i_keepFaceII) const
{
    // The face functions take the flag by address as a byte, so the bool is converted once here.
    const std::uint8_t keepFaceII = i_keepFaceII ? 1 : 0;
    const bool bMeasured = isMeasValid();
    const TargObsC& I = m_faceI;
    const TargObsC& II = m_faceII;

    double a = I.getHz();
    double b = II.getHz();
    TargObsC obs;
    obs.setHz(meanFaceHz(&a, &b, &keepFaceII));
    a = I.getV();
    b = II.getV();
    obs.setV(meanFaceV(&a, &b, &keepFaceII));
    a = I.getSlopeDistance();
    b = II.getSlopeDistance();
    obs.setSlopeDistance(meanOfFaces(&a, &b));
    a = I.getReflectorHeight();
    b = II.getReflectorHeight();
    obs.setReflectorHeight(meanOfFaces(&a, &b));
    obs.setFirstScaleTerm(termOfFaces(I.getFirstScaleTerm(), II.getFirstScaleTerm(), 0.0, bMeasured));
    obs.setSecondScaleTerm(termOfFaces(I.getSecondScaleTerm(), II.getSecondScaleTerm(), 0.0, bMeasured));
    obs.setRefraction(termOfFaces(I.getRefraction(), II.getRefraction(), DEFAULT_REFRACTION, bMeasured));
    // Must follow the setters: for an unmeasured target it wipes the defaults just filled in,
    // which would otherwise stay as values.
    obs.setMeasured(bMeasured);
    o_obs = obs;
    QUARLO_ASSERT(true == isValid ());
}

void TargMeasC::getFaceDifferences(TargObsC& o_diff) const
{
    const TargObsC& I = m_faceI;
    const TargObsC& II = m_faceII;

    double a = I.getHz();
    double b = II.getHz();
    // The difference flag selects the signed ranges in TargObsC::isValid() and outlives
    // setMeasured(false).
    TargObsC diff(true);
    diff.setHz(faceDeviationHz(&a, &b));
    a = I.getV();
    b = II.getV();
    diff.setV(faceDeviationV(&a, &b));
    a = I.getSlopeDistance();
    b = II.getSlopeDistance();
    diff.setSlopeDistance(faceDeviation(&a, &b));
    a = I.getReflectorHeight();
    b = II.getReflectorHeight();
    diff.setReflectorHeight(faceDeviation(&a, &b));
    diff.setFirstScaleTerm(differenceOfTerms(I.getFirstScaleTerm(), II.getFirstScaleTerm()));
    diff.setSecondScaleTerm(differenceOfTerms(I.getSecondScaleTerm(), II.getSecondScaleTerm()));
    diff.setRefraction(differenceOfTerms(I.getRefraction(), II.getRefraction()));
    // One measured face is enough for the flag, though the scale terms and refraction are then
    // HUGE_VAL for want of a partner.
    diff.setMeasured(isMeasValid());
    o_diff = diff;
    QUARLO_ASSERT(true == isValid ());
}

bool TargMeasC::isValid() const
{
    const bool bRet = m_point.isValid() && !m_faceI.isDifference() && m_faceI.isValid() &&
                      !m_faceII.isDifference() && m_faceII.isValid();
    QUARLO_ASSERT(true == bRet);
    return bRet;
}

// --- TargMeasSetC -----------------------------------------------------------

void TargMeasSetC::attach(TargMeasC* i_pMeas, std::uint16_t i_count)
{
    // A null array gets count 0, so the loops and index checks below do not touch the pointer;
    // isValid() still reports the set.
    if (!QUARLO_ASSERT(NULL != i_pMeas)) {
        i_count = 0;
    }
    m_pMeas = i_pMeas;
    m_count = i_count;
    QUARLO_ASSERT(isValid ());
}

std::uint16_t TargMeasSetC::getMaxNumTargets() const
{
    QUARLO_ASSERT(isValid ());
    return m_count;
}

std::uint16_t TargMeasSetC::getNumTargets() const
{
    return countEntries([](const TargMeasC& i_t) { return hasPointId(i_t); });
}

std::uint16_t TargMeasSetC::getNumPositionTargets() const
{
    // The height is not required, so a target with E and N alone counts once a face is measured.
    return countEntries([](const TargMeasC& i_t) {
        const AppCoordPointC& p = i_t.getPoint();
        return hasPointId(i_t) && isValueSet(p.getEast()) && isValueSet(p.getNorth()) && i_t.isMeasValid();
    });
}

std::uint16_t TargMeasSetC::getNumHeightTargets() const
{
    // The point id does not count here: a height needs no name.
    return countEntries([](const TargMeasC& i_t) {
        return isValueSet(i_t.getPoint().getHeight()) && i_t.isMeasValid() && i_t.isHeightUsable();
    });
}

template <class PredicateT>
std::uint16_t TargMeasSetC::countEntries(PredicateT i_counts) const
{
    // The assertion checks the entries but does not stop the count; an unattached set gives 0
    // because the loop does not run.
    QUARLO_ASSERT(isValid ());
    std::uint16_t n = 0;
    for (std::uint16_t i = 0; i < m_count; ++i) {
        if (i_counts(m_pMeas[i])) {
            ++n;
        }
    }
    return n;
}

const TargMeasC& TargMeasSetC::getTarget(std::uint16_t i_index) const
{
    // Lives for the whole run: callers may keep the reference.
    static const TargMeasC s_emptyTarget;
    QUARLO_ASSERT(isValid ());
    return isInRange(i_index) ? m_pMeas[i_index] : s_emptyTarget;
}

void TargMeasSetC::setTarget(std::uint16_t i_index, const TargMeasC& i_target)
{
    QUARLO_ASSERT(isValid ());
    if (isInRange(i_index)) {
        m_pMeas[i_index] = i_target;
    }
}

void TargMeasSetC::clearMeasurements()
{
    QUARLO_ASSERT(isValid ());
    for (std::uint16_t i = 0; i < m_count; ++i) {
        m_pMeas[i].clearFaces();
    }
}

bool TargMeasSetC::isValid() const
{
    bool bRet = m_pMeas != nullptr && m_count > 0;
    // bRet in the loop condition keeps a null pointer from being followed and stops at the first
    // invalid entry.
    for (std::uint16_t i = 0; bRet && i < m_count; ++i) {
        bRet = m_pMeas[i].isValid();
    }
    QUARLO_ASSERT(true == bRet);
    return bRet;
}

bool TargMeasSetC::isInRange(std::uint16_t i_index) const
{
    // With count 0 no index passes, which also guards the null pointer of an unattached set.
    if (i_index < m_count) {
        return true;
    }
    QUARLO_ASSERT(false);
    return false;
}
