/*
 * Finds the stored records of a traverse and turns them into the legs, coordinates and azimuths
 * along which the traverse is computed. Lookups by key go through two in-memory indexes, one for
 * traverse records and one for fixed points; each is a single static object shared by its callers
 * and brought up to date on access. The record finders feed getLeftAngle and trvLegOf, which build
 * the leg of one station, and trvTurn, trvPolar and trvWalkLeg carry a TrvWalkS from station to
 * station. trvOrientByEndPoints runs that chain to get a start azimuth from two known end points.
 * HUGE_VAL marks a value that is not set, and the helpers pass it on rather than calculate with
 * it.
 */
#include "appl/trv/trv_walk.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "appl/com/com_ppm.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_geo.h"
#include "appl/com/com_msg.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_job.h"
#include "plat/debug.h"

namespace {

// The case table: which of the back-sight point, first station, closing
// point, final station, start and end azimuth are known, in the order the
// rows are tried.
struct CaseRowS {
    // The number trvSelectCase returns for the row; 0 must stay unused here because it means that
    // no row matched.
    TrvCaseT m_case;
    bool m_bB;
    bool m_bF;
    bool m_bS;
    bool m_bL;
    bool m_bSA;
    bool m_bEA;
};
// No two rows hold the same six flags, so at most one can match and the order does not change the
// result. A new row must keep it that way.
constexpr CaseRowS CASES[] = {
    {1, true, true, true, true, true, true},     {2, true, false, true, false, false, false},
    {3, true, true, true, false, true, false},   {4, true, false, true, true, false, true},
    {13, true, true, false, true, true, false},  {14, false, true, true, true, false, true},
    {5, true, true, false, false, true, false},  {6, false, false, true, true, false, true},
    {7, false, true, false, false, true, false}, {8, false, false, false, true, false, true},
    {9, false, true, false, true, true, true},   {11, false, true, false, true, true, false},
    {12, false, true, false, true, false, true},
};

constexpr double MEAN_HEIGHT = 0.0;

// The traverse records of one job by what the walks look them up by: the
// station records by traverse and station, the reduced observations by
// station and target or point, every observation by the key of a result
// that replaces an earlier one. Built in one walk of the job and kept while
// the job only grows (records added are added to it); a record deleted or
// written over drops it. Whether a record is live (neither deleted nor
// marked) is read when it is asked for, so a key keeps all its records.
class TrvRecordIndexC {
public:
    using OrdinalsT = std::vector<int>;
    using StationKeyT = std::pair<std::int16_t, std::int16_t>;
    using TargetKeyT = std::tuple<std::int16_t, std::int16_t, std::int16_t>;
    using PointKeyT = std::tuple<std::int16_t, std::int16_t, std::string>;
    using ResultKeyT = std::tuple<std::int16_t, std::int16_t, std::int16_t, bool, signed char>;

    // The index of the job, level with the flash.
    static TrvRecordIndexC& of(const char* i_pJob)
    {
        // One index serves the whole program and holds one job at a time. A later call may rebuild
        // or extend the maps, so a list obtained through find has to be used before the index is
        // asked for again.
        static TrvRecordIndexC s_index;
        s_index.m_file.setFile(i_pJob, FSItemC::MEASUREMENT);
        s_index.refresh();
        return s_index;
    }

    // The records of the key in the job's order; none when there are none.
    template <class MapT, class KeyT>
    static const OrdinalsT* find(const MapT& i_map, const KeyT& i_key)
    {
        const auto found = i_map.find(i_key);
        return found != i_map.end() ? &found->second : nullptr;
    }

    // The oldest (or newest) record of the list that is live and restores.
    template <class RecordT>
    bool live(const OrdinalsT* i_pOrdinals, bool i_bNewest, RecordT& o_record) const
    {
        // Takes the result of find directly, so a key without records simply yields false.
        if (i_pOrdinals == nullptr) {
            return false;
        }
        const int n = static_cast<int>(i_pOrdinals->size());
        for (int k = 0; k < n; ++k) {
            // The lists run from oldest to newest. With n = 3 the newest-first search reads
            // entries 2, 1, 0 and the other one 0, 1, 2.
            const FSAddressC address = m_file.address((*i_pOrdinals)[static_cast<std::size_t>(i_bNewest ? n - 1 - k : k)]);
            // A record can restore and still be logically deleted, in which case o_record has
            // already been overwritten. Its content counts only when the method returns true.
            if (isLive(address) && o_record.restore(address) && !o_record.isLogDeleted()) {
                return true;
            }
        }
        return false;
    }

    // Each list holds ordinals within the job file, not addresses; live turns them into addresses
    // when a record is read. Ordinals are only appended, which keeps the lists in job order.
    std::map<StationKeyT, OrdinalsT> m_stations;
    std::map<TargetKeyT, OrdinalsT> m_reducedByTarget;
    std::map<PointKeyT, OrdinalsT> m_reducedByPoint;
    std::map<ResultKeyT, OrdinalsT> m_observations;

private:
    // A record whose flags cannot be read, or a missing block manager, counts as not live, so the
    // search goes on to the next candidate.
    static bool isLive(const FSAddressC& i_address)
    {
        FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
        std::uint16_t flags = 0;
        return pFBM != nullptr && pFBM->getRecordFlags(i_address, flags) &&
               (flags & (FlashBlockC::REC_DELETED | FlashBlockC::REC_MARKED)) == 0;
    }

    void refresh()
    {
        // Maps and counters have to be cleared together: old maps with counters at zero would list
        // records twice, and empty maps with old counters would miss the records already passed.
        if (m_file.refresh() || !m_bBuilt) {
            m_stations.clear();
            m_reducedByTarget.clear();
            m_reducedByPoint.clear();
            m_observations.clear();
            m_nStationsSeen = 0;
            m_nMeasSeen = 0;
        }
        m_bBuilt = true;
        const OrdinalsT& stations = m_file.ofType(FSItemC::FS_TRV_STATION_INFO);
        // Continues where the last call stopped. With 5 stations entered and 7 in the file, only
        // entries 5 and 6 are restored. A record that fails to restore is passed over and not
        // tried again until the index is rebuilt.
        for (; m_nStationsSeen < stations.size(); ++m_nStationsSeen) {
            const int ordinal = stations[m_nStationsSeen];
            FSTrvStationInfoC stn;
            if (stn.restore(m_file.address(ordinal))) {
                m_stations[{stn.getTrvNo(), stn.getStnNo()}].push_back(ordinal);
            }
        }
        const OrdinalsT& observations = m_file.ofType(FSItemC::FS_TRV_MEAS);
        for (; m_nMeasSeen < observations.size(); ++m_nMeasSeen) {
            const int ordinal = observations[m_nMeasSeen];
            FSTrvMeasC meas;
            if (!meas.restore(m_file.address(ordinal))) {
                continue;
            }
            const std::int16_t sTrvNo = meas.getTrvNo();
            const std::int16_t sStnNo = meas.getStnNo();
            // The difference flag and the measurement type are part of the key, so a reduced
            // result and a plain observation of the same target never stand in for each other.
            m_observations[{sTrvNo, sStnNo, meas.getTgNo(), meas.getIsDifference(), meas.getMeasType()}].push_back(
                ordinal);
            // Only station adjustment results that are differences count as reduced. They go into
            // both maps because the callers know either the target number or the point id.
            if (meas.getMeasType() == TrvMeasC::MEAS_STN_ADJ_RES && meas.getIsDifference()) {
                m_reducedByTarget[{sTrvNo, sStnNo, meas.getTgNo()}].push_back(ordinal);
                // The point id is compared exactly here, including upper and lower case, unlike
                // the ids of the fixed-point index.
                m_reducedByPoint[{sTrvNo, sStnNo, std::string(meas.getPtId())}].push_back(ordinal);
            }
        }
    }

    FSFileIndexC m_file;
    // Forces the first build even if the file index reports no change.
    bool m_bBuilt = false;
    // How many entries of the file's type lists are already in the maps; both counters only grow
    // between rebuilds.
    std::size_t m_nStationsSeen = 0;
    std::size_t m_nMeasSeen = 0;
};


// The fixed points of one job by id, compared as the fixed-point search
// compares a plain id (letters in either case alike): the adjustment looks
// up, and replaces, one point per station. Kept as the record index above.
class TrvFixedPointIndexC {
public:
    static TrvFixedPointIndexC& of(const char* i_pJob)
    {
        static TrvFixedPointIndexC s_index;
        s_index.m_file.setFile(i_pJob, FSItemC::FIXEDPOINT);
        // Same scheme as the record index: a change that is not plain growth empties the map and
        // restarts the count, otherwise only the points added since are read.
        if (s_index.m_file.refresh() || !s_index.m_bBuilt) {
            s_index.m_byId.clear();
            s_index.m_nSeen = 0;
            s_index.m_bBuilt = true;
        }
        const std::vector<int>& points = s_index.m_file.ofType(FSItemC::FS_FIXED_POINT);
        for (; s_index.m_nSeen < points.size(); ++s_index.m_nSeen) {
            const int ordinal = points[s_index.m_nSeen];
            char id[FSItemC::TEXT_SIZE];
            // Reads just the id text from the stored record instead of restoring the whole point,
            // which keeps the build cheap. A point whose id cannot be read is left out.
            if (FSItemC::readStoredText(s_index.m_file.address(ordinal), FSFixPtIteratorC::PTID_OFFSET, id)) {
                s_index.m_byId[key(id)].push_back(ordinal);
            }
        }
        return s_index;
    }

    // The id as the key: its letters upper case.
    static std::string key(const char* i_pId)
    {
        std::string text(i_pId);
        for (char& c : text) {
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char above 127 may have.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return text;
    }

    // The newest fixed point of the id that is not deleted.
    FSAddressC newest(const char* i_pPtId) const
    {
        const auto found = m_byId.find(key(i_pPtId));
        if (found == m_byId.end()) {
            return FSAddressC();
        }
        // Goes through the list backwards, so an earlier point of the same id comes back into use
        // once the later one is deleted.
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
            const FSAddressC address = m_file.address(*it);
            if (!FSFileIndexC::isDeleted(address)) {
                return address;
            }
        }
        return FSAddressC();
    }

private:
    FSFileIndexC m_file;
    bool m_bBuilt = false;
    std::size_t m_nSeen = 0;
    std::map<std::string, std::vector<int>> m_byId;
};

} // namespace

// Compares all six flags for equality, so a surplus known value prevents a match just as a missing
// one does. With only the back-sight point and the closing point known the result is 2; if the
// start azimuth is known as well, no row fits and the result is 0.
TrvCaseT trvSelectCase(const FSTrvInformationC& i_trv, const FSTrvClosureResultC& i_result)
{
    const bool bB = i_trv.isBkSgtCrdValid();
    const bool bF = i_trv.isFstStnCrdValid();
    const bool bS = i_result.isForeSgtCrdValid();
    const bool bL = i_result.isFnlStnCrdValid();
    const bool bSA = isSet(i_trv.getStartAzimuth());
    const bool bEA = isSet(i_result.getEndAzimuth());
    for (const CaseRowS& row : CASES) {
        if (row.m_bB == bB && row.m_bF == bF && row.m_bS == bS && row.m_bL == bL && row.m_bSA == bSA &&
            row.m_bEA == bEA) {
            return row.m_case;
        }
    }
    return 0;
}

// False covers the remaining cases of the table, 4, 6, 8, 12 and 14, and also 0, so a caller has
// to rule out "no case" separately.
bool trvIsForwardCase(TrvCaseT i_case)
{
    switch (i_case) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
    case 13:
        return true;
    default:
        return false;
    }
}

namespace {

// The newest live fixed point of the id in the job, as findLastFixedPoint
// finds it: a plain id through the index of the job's fixed points, a
// pattern (with '*') or an id longer than a record holds by the search.
FSAddressC newestFixedPoint(const char* i_pJob, const char* i_pPtId)
{
    FSAddressC address;
    // A null or empty id ends here with an invalid address, before strchr and strlen would read
    // it.
    if (i_pJob == nullptr || i_pPtId == nullptr || i_pPtId[0] == '\0') {
        return address;
    }
    // The index matches whole ids only and cannot expand a pattern.
    if (std::strchr(i_pPtId, '*') != nullptr || std::strlen(i_pPtId) > FSItemC::MAX_TEXT) {
        return findLastFixedPoint(i_pJob, i_pPtId, address) ? address : FSAddressC();
    }
    return TrvFixedPointIndexC::of(i_pJob).newest(i_pPtId);
}

} // namespace

// Both outputs are written on every path: the point starts out blank and the code as
// TRV_RC_NO_FIXPT, which therefore also stands for a record that was found but could not be
// restored.
bool trvFixedPoint(const char* i_pJob, const char* i_pPtId, TrvPointS& o_point, TrvRcT& o_rc)
{
    o_point = TrvPointS();
    o_rc = TRV_RC_NO_FIXPT;
    const FSAddressC address = newestFixedPoint(i_pJob, i_pPtId);
    if (!address.isValid()) {
        return false;
    }
    const std::unique_ptr<FSFixedPointC> pFix(new FSFixedPointC());
    if (pFix == nullptr) {
        o_rc = TRV_RC_NO_RAM;
        return false;
    }
    if (!pFix->restore(address)) {
        return false;
    }
    o_rc = TRV_RC_OK;
    o_point.m_ad[TRV_E] = pFix->getEast();
    o_point.m_ad[TRV_N] = pFix->getNorth();
    o_point.m_ad[TRV_H] = pFix->getHeight();
    return true;
}

FSFixedPointC* trvLoadFixedPoint(const char* i_pJob, const char* i_pPtId)
{
    const FSAddressC address = newestFixedPoint(i_pJob, i_pPtId);
    return address.isValid() ? FSItemC::restoreNew<FSFixedPointC>(address) : nullptr;
}

// Returns the highest number rather than the newest record's, since stations need not be stored in
// ascending order. The result is -1 when the traverse has no live station, so adding one gives 0
// as the first number. This walks all station records of the job and does not use the index.
std::int16_t getLastStationNo(const char* i_pJob, std::int16_t i_sTrvNo)
{
    std::int16_t sLast = -1;
    FSTrvStationInfoC stn;
    FSTrvStationInfoIteratorC it;
    it.start(i_pJob, true);
    for (int i = it.total(); i > 0; --i, it.prev()) {
        if (stn.restore(it.current()) && !stn.isLogDeleted() && stn.getTrvNo() == i_sTrvNo &&
            stn.getStnNo() > sLast) {
            sLast = stn.getStnNo();
        }
    }
    return sLast;
}

// Takes the oldest live record of the station, as do the two finders of reduced observations
// below. A newer record takes effect only once the older one is deleted or marked.
bool findStationInfo(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, FSTrvStationInfoC& o_stn)
{
    const TrvRecordIndexC& index = TrvRecordIndexC::of(i_pJob);
    return index.live(TrvRecordIndexC::find(index.m_stations, TrvRecordIndexC::StationKeyT{i_sTrvNo, i_sStnNo}), false,
                      o_stn);
}

bool findReducedMeasByTarget(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, std::int16_t i_sTgNo,
                             FSTrvMeasC& o_meas)
{
    const TrvRecordIndexC& index = TrvRecordIndexC::of(i_pJob);
    return index.live(
        TrvRecordIndexC::find(index.m_reducedByTarget, TrvRecordIndexC::TargetKeyT{i_sTrvNo, i_sStnNo, i_sTgNo}),
        false, o_meas);
}

bool findReducedMeasByPoint(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pPtId,
                            FSTrvMeasC& o_meas)
{
    const TrvRecordIndexC& index = TrvRecordIndexC::of(i_pJob);
    return index.live(TrvRecordIndexC::find(index.m_reducedByPoint,
                                            TrvRecordIndexC::PointKeyT{i_sTrvNo, i_sStnNo, i_pPtId != nullptr ? i_pPtId : ""}),
                      false, o_meas);
}

// Unlike the finders above this one searches from the newest record, so a repeated result is found
// in its latest state. Only the five key fields of i_key are read.
bool findLatestObservation(const char* i_pJob, const FSTrvMeasC& i_key, FSTrvMeasC& o_meas)
{
    const TrvRecordIndexC& index = TrvRecordIndexC::of(i_pJob);
    return index.live(TrvRecordIndexC::find(index.m_observations,
                                            TrvRecordIndexC::ResultKeyT{i_key.getTrvNo(), i_key.getStnNo(),
                                                                        i_key.getTgNo(), i_key.getIsDifference(),
                                                                        i_key.getMeasType()}),
                      true, o_meas);
}

// Gives the angle at the station from one point to another, and hands back both observations so
// that the caller can take distances and heights from them. TRV_RC_OK means only that both records
// were found; the angle is HUGE_VAL if a direction or the correction is not set.
TrvRcT getLeftAngle(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pFromId,
                    const char* i_pToId, double i_angCorr, double& o_angLeft, FSTrvMeasC& o_from, FSTrvMeasC& o_to)
{
    if (!findReducedMeasByPoint(i_pJob, i_sTrvNo, i_sStnNo, i_pFromId, o_from) ||
        !findReducedMeasByPoint(i_pJob, i_sTrvNo, i_sStnNo, i_pToId, o_to)) {
        return TRV_RC_NO_MEAS;
    }
    const double angDiff = trvDiff(o_to.getHz(), o_from.getHz());
    // A negative difference is brought back into the circle: from 350 degrees to 80 degrees gives
    // -270, which becomes 90.
    o_angLeft = trvNormed(isSet(angDiff) && isSet(i_angCorr) ? angDiff + i_angCorr : HUGE_VAL);
    return TRV_RC_OK;
}

// Collects what one step of the walk needs. Forward, the leg runs from the station to its fore
// sight; backward, to its back sight, with the two points swapped in the angle. The code does not
// vouch for the distance, except at station 0 going backward, so callers have to check m_dstSlope
// themselves.
TrvRcT trvLegOf(const char* i_pJob, const FSTrvStationInfoC& i_stn, double i_angCorr, bool i_bForward, TrvLegS& o_leg)
{
    FSTrvMeasC bkSgt;
    FSTrvMeasC foreSgt;
    const std::int16_t sTrvNo = i_stn.getTrvNo();
    const std::int16_t sStnNo = i_stn.getStnNo();
    if (i_bForward) {
        // The leg is filled in even when an observation is missing, so its values count only with
        // TRV_RC_OK.
        const TrvRcT rc = getLeftAngle(i_pJob, sTrvNo, sStnNo, i_stn.getBkSgtId(), i_stn.getForeSgtId(), i_angCorr,
                                       o_leg.m_angLeft, bkSgt, foreSgt);
        o_leg.m_angV = foreSgt.getV();
        o_leg.m_dstSlope = foreSgt.getSlopeDist();
        o_leg.m_dScale = trvPpmFactor(foreSgt);
        o_leg.m_dstReflHeight = foreSgt.getReflectorHeight();
        return rc;
    }
    TrvRcT rc = getLeftAngle(i_pJob, sTrvNo, sStnNo, i_stn.getForeSgtId(), i_stn.getBkSgtId(), i_angCorr,
                             o_leg.m_angLeft, foreSgt, bkSgt);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    o_leg.m_angV = bkSgt.getV();
    o_leg.m_dstReflHeight = bkSgt.getReflectorHeight();
    // The distance of the back-sight leg as the station before measured it.
    if (sStnNo >= 1) {
        FSTrvStationInfoC prev;
        if (!findStationInfo(i_pJob, sTrvNo, static_cast<std::int16_t>(sStnNo - 1), prev)) {
            return TRV_RC_NO_STN;
        }
        double angUnused = HUGE_VAL;
        FSTrvMeasC prevBkSgt;
        FSTrvMeasC prevForeSgt;
        // Only the fore-sight observation of the previous station is wanted here; the angle is
        // thrown away, hence the correction of 0. The scale factor has to come from the same
        // observation as the distance.
        rc = getLeftAngle(i_pJob, sTrvNo, prev.getStnNo(), prev.getBkSgtId(), prev.getForeSgtId(), 0.0, angUnused,
                          prevBkSgt, prevForeSgt);
        o_leg.m_dstSlope = prevForeSgt.getSlopeDist();
        o_leg.m_dScale = trvPpmFactor(prevForeSgt);
        return rc;
    }
    FSTrvMeasC first;
    // Station 0 has no station before it, so the distance is taken from the reduced observation of
    // its target 0, looked up by target number instead of point id.
    if (!findReducedMeasByTarget(i_pJob, sTrvNo, sStnNo, 0, first)) {
        return TRV_RC_NO_MEAS;
    }
    o_leg.m_dstSlope = first.getSlopeDist();
    o_leg.m_dScale = trvPpmFactor(first);
    return isSet(o_leg.m_dstSlope) ? TRV_RC_OK : TRV_RC_NO_DIST;
}

// Turns NaN into HUGE_VAL too, so later steps have to test for one unset value only. The angle is
// passed by value; the caller's variable does not change.
double trvNormed(double i_angle)
{
    if (!isSet(i_angle) || std::isnan(i_angle)) {
        return HUGE_VAL;
    }
    trvNormAngle(&i_angle);
    return i_angle;
}

// Azimuth of the next leg from that of the leg arriving at the station and the left angle there.
// The reverse of the arriving azimuth points to the back sight, and the left angle is added to it:
// arriving at 0 with a left angle of 90 degrees gives 270, with 270 degrees it gives 90.
double trvTurn(double i_angAzi, double i_angLeft)
{
    if (!isSet(i_angAzi) || !isSet(i_angLeft)) {
        return HUGE_VAL;
    }
    // Both branches describe the same direction, a full turn apart; the choice merely keeps the
    // sum small before it is normalised.
    return trvNormed(i_angLeft > PI ? i_angAzi + i_angLeft - PI : i_angAzi + i_angLeft + PI);
}

double trvPpmFactor(const FSTrvMeasC& i_meas)
{
    return ppmFactorAt(i_meas.getRecId());
}

// Horizontal distance with the scale applied; this is what trvWalkLeg adds to the length of the
// traverse.
double trvGridHoriz(double i_dstSlope, double i_angV, double i_dScale)
{
    return isSet(i_dstSlope) && isSet(i_angV) && isSet(i_dScale) ? trvHorizDist(i_dstSlope, i_angV) * i_dScale
                                                                  : HUGE_VAL;
}

// Coordinates of the point reached from i_from. i_dAdd is the height difference between instrument
// and reflector: 1.60 and 1.50 add 0.10 to the computed height.
TrvPointS trvPolar(const TrvPointS& i_from, double i_angAzi, double i_angV, double i_dstSlope, double i_dScale,
                   double i_dAdd)
{
    TrvPointS point;
    // The height of the starting point is deliberately not among these conditions: without it the
    // position is still computed and only the height of the result stays unset.
    if (!isSet(i_from.m_ad[TRV_E]) || !isSet(i_from.m_ad[TRV_N]) || !isSet(i_angAzi) || !isSet(i_angV) ||
        !isSet(i_dstSlope) || !isSet(i_dScale)) {
        return point;
    }
    TrvPolarResultS result{};
    trvPolarPoint(i_from.m_ad, i_angAzi, i_angV, i_dstSlope, MEAN_HEIGHT, i_dScale, trvRefraction(), &result);
    point.m_ad[TRV_E] = result.m_adPt[TRV_E];
    point.m_ad[TRV_N] = result.m_adPt[TRV_N];
    point.m_ad[TRV_H] = result.m_lIsHeight != 0 && isSet(result.m_adPt[TRV_H]) && isSet(i_dAdd)
                            ? result.m_adPt[TRV_H] + i_dAdd
                            : HUGE_VAL;
    return point;
}

TrvPointS trvWalkPoint(const TrvWalkS& i_walk)
{
    TrvPointS point;
    point.m_ad[TRV_E] = i_walk.m_dEast;
    point.m_ad[TRV_N] = i_walk.m_dNorth;
    point.m_ad[TRV_H] = i_walk.m_dHeight;
    return point;
}

// The test comes before the subtraction because infinity minus infinity is NaN, which would no
// longer be recognised as unset.
double trvDiff(double i_a, double i_b)
{
    return isSet(i_a) && isSet(i_b) && !std::isnan(i_a) && !std::isnan(i_b) ? i_a - i_b : HUGE_VAL;
}

// Moves the walk to the end of the leg. The azimuth in io_walk must already be that of this leg,
// so trvTurn has to run first. i_stn must not depend on io_walk, which is overwritten here;
// trvWalkPoint hands over a copy for this purpose.
void trvWalkLeg(const TrvPointS& i_stn, double i_dstInstrHeight, const TrvLegS& i_leg, TrvWalkS& io_walk)
{
    const TrvPointS next = trvPolar(i_stn, io_walk.m_angAzi, i_leg.m_angV, i_leg.m_dstSlope, i_leg.m_dScale,
                                    trvDiff(i_dstInstrHeight, i_leg.m_dstReflHeight));
    io_walk.m_dNorth = next.m_ad[TRV_N];
    io_walk.m_dEast = next.m_ad[TRV_E];
    io_walk.m_dHeight = next.m_ad[TRV_H];
    const double dstHoriz = trvGridHoriz(i_leg.m_dstSlope, i_leg.m_angV, i_leg.m_dScale);
    // A length that is unset stays unset for the rest of the walk, so one missing distance cannot
    // produce a total that is too short.
    io_walk.m_dLength = isSet(io_walk.m_dLength) && isSet(dstHoriz) ? io_walk.m_dLength + dstHoriz : HUGE_VAL;
}

// Finds the azimuth of the leg from the back sight to the first station when only the coordinates
// of the two outer points are known. The traverse is computed with an assumed azimuth of 0, and
// the difference between the true and the computed direction to the closing point is the rotation
// sought. On success it is in io_walk.m_angAzi; it stays HUGE_VAL if the local direction could not
// be formed, as with no stations at all.
TrvRcT trvOrientByEndPoints(TrvGlobalC& io_glob, const FSTrvInformationC& i_trv, const FSTrvClosureResultC& i_result,
                            std::int16_t i_sTrvNo, std::int16_t i_sNumStn, TrvWalkS& io_walk)
{
    TrvRcT rc = TRV_RC_OK;
    QUARLO_ASSERT(i_trv.isBkSgtCrdValid() && !i_trv.isFstStnCrdValid() &&
                  !i_result.isFnlStnCrdValid() && i_result.isForeSgtCrdValid());
    const char* const pJob = io_glob.m_strJobName;
    TrvPointS bkSgt;
    TrvPointS foreSgt;
    if (!trvFixedPoint(pJob, i_trv.getBkSgtPt().getPtId(), bkSgt, rc) ||
        !trvFixedPoint(pJob, i_result.getForeSgtPt().getPtId(), foreSgt, rc)) {
        return rc;
    }
    double angTrue = HUGE_VAL;
    double angZenith = HUGE_VAL;
    double dstSlope = HUGE_VAL;
    // Only the azimuth is used from this and the later inverse computations; zenith angle and
    // slope distance are just required outputs.
    trvInverse(bkSgt.m_ad, foreSgt.m_ad, &angTrue, &angZenith, &dstSlope);

    // The walk in a frame whose first leg, from the back sight, has
    // azimuth 0; the azimuth of the closing point in it.
    double angLocal = HUGE_VAL;
    FSTrvStationInfoC stn;
    for (std::int16_t i = 0; i < i_sNumStn; ++i) {
        if (!findStationInfo(pJob, i_sTrvNo, i, stn)) {
            return TRV_RC_NO_STN;
        }
        // After a missing observation or distance these numbers name the station concerned; after
        // TRV_RC_NO_STN they still name the one before it.
        io_glob.m_sCurrTrvNr = stn.getTrvNo();
        io_glob.m_sCurrStnNr = stn.getStnNo();
        TrvLegS leg;
        // The first and last stations share this check of the distance; the stations in between
        // load their own leg in the middle branch below.
        if (i == 0 || i == i_sNumStn - 1) {
            const TrvRcT rc = trvLegOf(pJob, stn, io_walk.m_angCorr, true, leg);
            if (rc != TRV_RC_OK) {
                return rc;
            }
            if (!isSet(leg.m_dstSlope)) {
                return TRV_RC_NO_DIST;
            }
        }
        if (i == 0) {
            FSTrvMeasC bkSgtMeas;
            if (!findReducedMeasByPoint(pJob, stn.getTrvNo(), stn.getStnNo(), stn.getBkSgtId(), bkSgtMeas)) {
                return TRV_RC_NO_MEAS;
            }
            if (!isSet(bkSgtMeas.getSlopeDist())) {
                return TRV_RC_NO_DIST;
            }
            const double dBkSgtScale = trvPpmFactor(bkSgtMeas);
            // The length needs a value before trvWalkLeg runs, since that leaves an unset length
            // unset.
            io_walk.m_dLength = bkSgtMeas.getSlopeDist() * dBkSgtScale;
            // The sight was taken from the station to the back sight but is walked the other way,
            // so the zenith angle becomes PI minus V (95 degrees turns into 85) and the height
            // term is reflector minus instrument.
            const TrvPointS first = trvPolar(bkSgt, 0.0, trvDiff(PI, bkSgtMeas.getV()), bkSgtMeas.getSlopeDist(),
                                             dBkSgtScale, trvDiff(bkSgtMeas.getReflectorHeight(), stn.getInstrHeight()));
            // The leg from the back sight has azimuth 0 in the local frame, so the first turn
            // starts from 0.
            io_walk.m_angAzi = trvTurn(0.0, leg.m_angLeft);
            trvWalkLeg(first, stn.getInstrHeight(), leg, io_walk);
            io_walk.m_dLength = isSet(io_walk.m_dLength)
                                    ? bkSgtMeas.getSlopeDist() * dBkSgtScale + leg.m_dstSlope * leg.m_dScale
                                    : HUGE_VAL;
            if (i_sNumStn == 1) {
                // The closing point is the one the first station's fore
                // sight reached.
                const TrvPointS reached = trvWalkPoint(io_walk);
                trvInverse(bkSgt.m_ad, reached.m_ad, &angLocal, &angZenith, &dstSlope);
            }
        } else if (i < i_sNumStn - 1) {
            TrvLegS middle;
            const TrvRcT rc = trvLegOf(pJob, stn, io_walk.m_angCorr, true, middle);
            if (rc != TRV_RC_OK) {
                return rc;
            }
            // The turn has to come before trvWalkLeg, which reads the new azimuth from io_walk.
            io_walk.m_angAzi = trvTurn(io_walk.m_angAzi, middle.m_angLeft);
            trvWalkLeg(trvWalkPoint(io_walk), stn.getInstrHeight(), middle, io_walk);
            // An unset north value shows that trvPolar lacked an input. It is reported as a
            // missing distance even if the angle was what was missing.
            if (!isSet(io_walk.m_dNorth)) {
                return TRV_RC_NO_DIST;
            }
        } else {
            io_walk.m_angAzi = trvTurn(io_walk.m_angAzi, leg.m_angLeft);
            // The closing point is kept apart from io_walk, whose position stays at the last
            // station. The height term can be 0 because only the azimuth to this point is used.
            const TrvPointS closing = trvPolar(trvWalkPoint(io_walk), io_walk.m_angAzi, leg.m_angV, leg.m_dstSlope,
                                               leg.m_dScale, 0.0);
            trvInverse(bkSgt.m_ad, closing.m_ad, &angLocal, &angZenith, &dstSlope);
        }
    }
    // With a true azimuth of 100 degrees and a local one of 30, the first leg has azimuth 70. This
    // replaces the azimuth of the last leg that the walk left here.
    io_walk.m_angAzi = trvNormed(trvDiff(angTrue, angLocal));
    return TRV_RC_OK;
}

// To be called for failures only: the alarm sounds before the code is looked at, so TRV_RC_OK or a
// code without a box would still beep and then show nothing.
void trvShowResultBox(TrvRcT i_rc)
{
    olmetBeepAlarm();
    switch (i_rc) {
    case TRV_RC_NO_FIXPT:
        trvShowBox<TrvExtractFixPtErrDlgC>();
        break;
    case TRV_RC_NO_MEAS:
        trvShowBox<TrvExtractMeasErrDlgC>();
        break;
    case TRV_RC_NO_STN:
        trvShowBox<TrvExtractStnErrDlgC>();
        break;
    case TRV_RC_STORE:
        trvShowBox<ErrMsg6040C>();
        break;
    case TRV_RC_NO_RAM:
        trvShowBox<TrvRunOfRamDlgC>();
        break;
    case TRV_RC_NO_DIST:
        trvShowBox<TrvInvalidDistMeasDlgC>();
        break;
    case TRV_RC_UNKNOWN:
        trvShowBox<TrvUnknownDlgC>();
        break;
    case TRV_RC_NO_STATION:
        trvShowBox<TrvNoStationDlgC>();
        break;
    case TRV_RC_NO_AZI:
        trvShowBox<TrvNoAziKnownDlgC>();
        break;
    default:
        break;
    }
}
