/*
 * Checks single targets and computes the free station through the adjustment kernel. A computing
 * run turns targets into kernel records, calls the kernel, replaces the result's flags by the one
 * for the return code, and copies numbers back only when the solution was accepted. The position
 * run has to come before the height run on the same result, because the height is computed at the
 * east and north found there. Missing numbers are HUGE_VAL on this side and K::UNSET on the
 * kernel's, so values are translated at the border in both directions.
 */
#include "appl/stnset/fst_proc.h"

#include <cstring>

#include "plat/debug.h"

namespace K = StationAdjustKernel;

namespace {

constexpr double A_PRIORI_SIGMA = 0.025;
constexpr std::int16_t KERNEL_FREE_STATION = 0; // the kernel reduces the raw records itself
constexpr std::int16_t KERNEL_METHOD = 0;

// Written as a negated comparison so that NaN counts as missing along with HUGE_VAL.
bool isMissing(double i_value)
{
    return !(i_value < HUGE_VAL);
}

// The kernel marks a missing number with its own value.
double toKernel(double i_value)
{
    return i_value == HUGE_VAL ? K::UNSET : i_value;
}

// Only the exact marker is translated, so this must see the kernel's number before any arithmetic
// changes it.
double fromKernel(double i_value)
{
    return i_value == K::UNSET ? HUGE_VAL : i_value;
}

// An estimate and the further double that callers reserve behind it.
struct TripleT {
    // The process methods hand over the address of estimate alone, so third has to stay directly
    // behind it.
    K::StationEstimate estimate{K::UNSET, K::UNSET};
    double third = K::UNSET;
};

// The kernel records of the targets taken into one run, on the stack.
struct KernelRecordsT {
    K::StationRawMeas raw[FreeStationProcResultC::MAX_ELEMENTS];
    K::StationObs reduced[FreeStationProcResultC::MAX_ELEMENTS];
    K::StationTarget points[FreeStationProcResultC::MAX_ELEMENTS];
    // Kept in the HUGE_VAL convention, not the kernel's, so that isMissing can be applied to it
    // after the run.
    double slopeDistance[FreeStationProcResultC::MAX_ELEMENTS]; // reduced, HUGE_VAL when none
    std::int16_t n = 0;
};

// i_pHeight gives the point height passed for each target; the other
// values pass as the targets and the instrument height give them.
template <class HeightOfT>
void buildRecords(const TargMeasSetIC& i_set, std::uint16_t i_first, std::uint16_t i_end, double i_instrumentHeight,
                  HeightOfT i_heightOf, KernelRecordsT& o_records)
{
    const int nNoRecs = i_end > i_first ? i_end - i_first : 0;
    QUARLO_ASSERT(nNoRecs <= FreeStationProcResultC::MAX_ELEMENTS);
    o_records.n = static_cast<std::int16_t>(nNoRecs <= FreeStationProcResultC::MAX_ELEMENTS
                                                ? nNoRecs
                                                : FreeStationProcResultC::MAX_ELEMENTS);
    for (std::int16_t k = 0; k < o_records.n; ++k) {
        const TargMeasC& target = i_set.getTarget(static_cast<std::uint16_t>(i_first + k));
        TargObsC obs;
        target.reduce(obs, false);
        // The initialiser goes by position, so its order must follow the members of
        // StationRawMeas.
        o_records.raw[k] = K::StationRawMeas{toKernel(obs.getHz()),
                                             toKernel(obs.getV()),
                                             toKernel(obs.getSlopeDistance()),
                                             toKernel(i_instrumentHeight),
                                             toKernel(obs.getReflectorHeight()),
                                             0,
                                             toKernel(obs.getRefraction()),
                                             toKernel(obs.getFirstScaleTerm()),
                                             toKernel(obs.getSecondScaleTerm())};
        const AppCoordPointC& point = target.getPoint();
        K::StationTarget& p = o_records.points[k];
        p.east = toKernel(point.getEast());
        p.north = toKernel(point.getNorth());
        p.height = i_heightOf(point.getHeight());
        std::memset(p.callerData, 0, sizeof p.callerData);
        o_records.reduced[k] = K::StationObs{K::UNSET, K::UNSET, K::UNSET};
        o_records.slopeDistance[k] = obs.getSlopeDistance();
    }
}

} // namespace

// --- results ----------------------------------------------------------------

void TargetMeasProcResultC::setFlag(std::uint16_t i_mask, bool i_bOn)
{
    // A mask may name several bits, and 0xFFFF with false clears them all. With flags 0x0A,
    // switching off 0x02 leaves 0x08.
    m_flags = i_bOn ? (m_flags | i_mask) : (m_flags & ~i_mask);
}

// Each path returns exactly one flag, which lets the processors test for acceptance by comparing
// the whole flag word.
std::uint16_t FreeStationProcResultC::flagOfReturnCode(std::int16_t i_rc)
{
    switch (i_rc) {
    case K::RC_TOO_LITTLE_DATA:
        return FLAG_TOO_FEW_TARGETS;
    case K::RC_FAILED:
        return FLAG_FAILED;
    case K::RC_ADJUSTED:
        return FLAG_ACCEPTED;
    case K::RC_TWO_SOLUTIONS:
        return FLAG_TWO_SOLUTIONS;
    case K::RC_NO_START:
        return FLAG_NO_START;
    case K::RC_SINGULAR:
        return FLAG_SINGULAR;
    case K::RC_NO_CONVERGENCE:
        return FLAG_NO_CONVERGENCE;
    case K::RC_IDENTICAL_TARGETS:
        return FLAG_IDENTICAL_TARGETS;
    case K::RC_TARGET_AT_STATION:
        return FLAG_TARGET_AT_STATION;
    default:
        // The kernel's other failures (20490 to 20497) are no station
        // either; only a code outside its range is a fault of the caller.
        if (i_rc > K::RC_TWO_SOLUTIONS && i_rc < K::RC_NO_START) {
            return FLAG_FAILED;
        }
        QUARLO_ASSERT(false);
        return FLAG_FAILED;
    }
}

const FreeStationProcResultC::ResidualT& FreeStationProcResultC::getResidual(std::uint16_t i_index) const
{
    // Static because a reference to it is returned; its members keep their HUGE_VAL defaults,
    // which read as no residual.
    static const ResidualT s_none;
    if (!QUARLO_ASSERT(i_index < MAX_ELEMENTS)) {
        return s_none;
    }
    return m_residuals[i_index];
}

void FreeStationProcResultC::setResidual(std::uint16_t i_index, const ResidualT& i_residual)
{
    if (QUARLO_ASSERT(i_index < MAX_ELEMENTS)) {
        m_residuals[i_index] = i_residual;
    }
}

void FreeStationProcResultC::setFlag(std::uint16_t i_mask, bool i_bOn)
{
    m_flags = i_bOn ? (m_flags | i_mask) : (m_flags & ~i_mask);
}

// --- target check -----------------------------------------------------------

bool FstTargetCheckProcC::process(const TargMeasSetIC* i_pSet, std::uint16_t i_first, std::uint16_t i_end,
                                  double /*i_value*/, int i_mode)
{
    // Here i_end equals i_first, although the general range is half open; passing i_first + 1 is
    // refused. A refused call returns before the flags are cleared, so the result still shows the
    // previous check.
    const bool bPreCond = i_pSet != nullptr && m_pTargetMeasProcResult != nullptr && i_end == i_first && i_mode == 1;
    if (!QUARLO_ASSERT(bPreCond)) {
        return false;
    }
    using R = TargetMeasProcResultC;
    R& result = *m_pTargetMeasProcResult;
    result.setFlag(0xFFFF, false);

    const TargMeasC target = i_pSet->getTarget(i_first);
    TargObsC diff(true);
    target.getFaceDifferences(diff);
    result.setFaceDifferences(diff);

    const bool bFaceI = target.isFaceIMeasured();
    const bool bFaceII = target.isFaceIIMeasured();
    if (bFaceI && !bFaceII) {
        result.setFlag(R::FLAG_FACE_I_ONLY, true);
    } else if (bFaceII && !bFaceI) {
        result.setFlag(R::FLAG_FACE_II_ONLY, true);
    } else if (!bFaceI && !bFaceII) {
        result.setFlag(R::FLAG_NO_FACE, true);
    }

    // The height is not looked at, since a point without one can still serve the position; the
    // height run passes it on as unset.
    const AppCoordPointC& point = target.getPoint();
    if (!isValueSet(point.getEast()) || !isValueSet(point.getNorth()) || !isPointIdUsable(point.getPointId())) {
        result.setFlag(R::FLAG_POINT_UNUSABLE, true);
    }
    return (result.getFlags() & (R::FLAG_NO_FACE | R::FLAG_POINT_UNUSABLE)) == 0;
}

// --- position ---------------------------------------------------------------

bool FstPositionProcC::process(const TargMeasSetIC* i_pSet, std::uint16_t i_first, std::uint16_t i_end,
                               double /*i_value*/, int i_mode)
{
    const bool bPreCond = i_pSet != nullptr && m_pProcResult != nullptr && i_first < FreeStationProcResultC::MAX_ELEMENTS &&
                          i_mode == 1;
    if (!QUARLO_ASSERT(bPreCond)) {
        return false;
    }
    FreeStationProcResultC& result = *m_pProcResult;

    KernelRecordsT rec;
    // The instrument height is read from the result, so the owner must have set it before the run.
    // Known heights go in without an offset here, hence plain toKernel.
    buildRecords(*i_pSet, i_first, i_end, result.getInstrumentHeight(), toKernel, rec);

    TripleT east;
    TripleT north;
    TripleT orientation;
    TripleT further[3];
    TripleT scale;
    scale.estimate.value = 1.0;
    K::StationResidual angular[FreeStationProcResultC::MAX_ELEMENTS];
    K::StationResidual distance[FreeStationProcResultC::MAX_ELEMENTS];
    // Filled beforehand so that an entry the kernel does not write reads as missing afterwards.
    for (std::int16_t k = 0; k < FreeStationProcResultC::MAX_ELEMENTS; ++k) {
        angular[k] = K::StationResidual{K::UNSET, 0};
        distance[k] = K::StationResidual{K::UNSET, 0};
    }

    const std::int16_t rc = m_kernel(KERNEL_FREE_STATION, rec.raw, rec.reduced, rec.points, rec.n, &east.estimate,
                                     &north.estimate, &orientation.estimate, &further[0].estimate,
                                     &further[1].estimate, &further[2].estimate, &scale.estimate, angular, distance,
                                     A_PRIORI_SIGMA, KERNEL_METHOD);

    // The old flags must go first, or the comparison below would fail on a bit left from an
    // earlier run. On any outcome but acceptance the numbers of the result stay as they were.
    result.setFlag(0xFFFF, false);
    result.setFlag(FreeStationProcResultC::flagOfReturnCode(rc), true);
    if (result.getFlags() != FreeStationProcResultC::FLAG_ACCEPTED) {
        return false;
    }
    result.setEast(fromKernel(east.estimate.value));
    result.setNorth(fromKernel(north.estimate.value));
    result.setOrientation(fromKernel(orientation.estimate.value));
    result.setSigmaEast(fromKernel(east.estimate.stdDev));
    result.setSigmaNorth(fromKernel(north.estimate.stdDev));
    result.setSigmaOrientation(fromKernel(orientation.estimate.stdDev));
    for (std::int16_t k = 0; k < rec.n; ++k) {
        const auto index = static_cast<std::uint16_t>(k);
        // The residual is read, changed and written back so that its height part, which belongs to
        // the height processor, survives.
        FreeStationProcResultC::ResidualT residual = result.getResidual(index);
        residual.hz = fromKernel(angular[k].residual);
        residual.distance = fromKernel(distance[k].residual);
        // A target without a distance or without a direction residual has
        // no lateral deviation (rather than an infinite one).
        residual.lateral = isMissing(rec.slopeDistance[k]) || isMissing(residual.hz)
                               ? HUGE_VAL
                               : rec.slopeDistance[k] * residual.hz;
        result.setResidual(index, residual);
    }
    return true;
}

// --- height -----------------------------------------------------------------

bool FstHeightProcC::process(const TargMeasSetIC* i_pSet, std::uint16_t i_first, std::uint16_t i_end,
                             double i_value, int i_mode)
{
    // Mode 1 and mode 5 (zero counts as no height) pass; 3 is refused for bit 2, and 4 for lacking
    // bit 1.
    const bool bPreCond = i_pSet != nullptr && m_pProcResult != nullptr &&
                          i_first < FreeStationProcResultC::MAX_ELEMENTS && (i_mode & MODE_REQUIRED) != 0 &&
                          (i_mode & MODE_NOT_ALLOWED) == 0;
    if (!QUARLO_ASSERT(bPreCond)) {
        return false;
    }
    FreeStationProcResultC& result = *m_pProcResult;
    const double offset = i_value;
    const bool bZeroIsNoHeight = (i_mode & MODE_ZERO_IS_NO_HEIGHT) != 0;

    KernelRecordsT rec;
    buildRecords(
        *i_pSet, i_first, i_end, result.getInstrumentHeight(),
        [offset, bZeroIsNoHeight](double i_height) {
            // Both tests look at the height before the offset is added; afterwards a zero could no
            // longer be told from a real height. With an offset of 1000, a height of -12.5 goes in
            // as 987.5, and 0.0 goes in as 1000 unless mode bit 4 makes it unset.
            if ((bZeroIsNoHeight && i_height == 0.0) || i_height == HUGE_VAL) {
                return K::UNSET;
            }
            return i_height + offset;
        },
        rec);

    // A target without a distance must not give a height through the
    // coordinates once any target gives one by its distance.
    bool bAnyDistance = false;
    // The whole set has to be looked at before any record is changed. With distances 50, none and
    // 80, only the second target loses its reflector height; with no distance at all, every target
    // keeps its own.
    for (std::int16_t k = 0; k < rec.n; ++k) {
        bAnyDistance = bAnyDistance || !isMissing(rec.slopeDistance[k]);
    }
    if (bAnyDistance) {
        for (std::int16_t k = 0; k < rec.n; ++k) {
            if (isMissing(rec.slopeDistance[k])) {
                rec.raw[k].reflectorHeight = K::UNSET;
            }
        }
    }

    TripleT height;
    K::StationResidual residuals[FreeStationProcResultC::MAX_ELEMENTS];
    for (K::StationResidual& r : residuals) {
        r = K::StationResidual{K::UNSET, 0};
    }

    // East and north come from the result as the position run or the owner left them; a missing
    // one is passed as K::UNSET.
    const std::int16_t rc = m_kernel(KERNEL_FREE_STATION, rec.raw, rec.reduced, rec.points, rec.n,
                                     toKernel(result.getEast()), toKernel(result.getNorth()), &height.estimate,
                                     residuals, A_PRIORI_SIGMA, KERNEL_METHOD);

    // This also replaces the flags of a position run on the same result, so those must be read
    // before the height run starts.
    result.setFlag(0xFFFF, false);
    result.setFlag(FreeStationProcResultC::flagOfReturnCode(rc), true);
    if (result.getFlags() != FreeStationProcResultC::FLAG_ACCEPTED) {
        return false;
    }
    // The offset is taken off the height alone; the standard deviation and the residuals do not
    // depend on a common shift of all heights.
    result.setHeight(fromKernel(height.estimate.value - offset));
    result.setSigmaHeight(fromKernel(height.estimate.stdDev));
    for (std::int16_t k = 0; k < rec.n; ++k) {
        const auto index = static_cast<std::uint16_t>(k);
        // Only the height part is changed, so the direction, distance and lateral residuals of the
        // position run stay in the same slot. Both runs must therefore use the same i_first for
        // the slots to describe the same targets.
        FreeStationProcResultC::ResidualT residual = result.getResidual(index);
        residual.height = fromKernel(residuals[k].residual);
        result.setResidual(index, residual);
    }
    return true;
}
