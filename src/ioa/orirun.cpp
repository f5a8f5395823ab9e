#include "ioa/orirun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "lib_fld/blockman.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"

int liveBefore(const FSFileIndexC& i_index, std::uint8_t i_type, int i_ordinal)
{
    for (int n = i_index.lastOfTypeBefore(i_type, i_ordinal); n >= 0; n = i_index.lastOfTypeBefore(i_type, n)) {
        if (!FSFileIndexC::isDeleted(i_index.address(n))) {
            return n;
        }
    }
    return -1;
}

namespace {

constexpr std::uint8_t APPL_FREE_STATION_ID = 'i';

using IdsT = std::vector<std::string>;

bool isLive(const FSFileIndexC& i_index, int i_ordinal)
{
    return !FSFileIndexC::isDeleted(i_index.address(i_ordinal));
}

bool holds(const IdsT& i_ids, const char* i_pId)
{
    const std::string id(i_pId, strnlen(i_pId, FSItemC::TEXT_SIZE));
    return std::find(i_ids.begin(), i_ids.end(), id) != i_ids.end();
}

template <class RecordT>
bool idOf(const FSFileIndexC& i_index, int i_ordinal, std::string& o_id)
{
    RecordT record;
    if (!record.restore(i_index.address(i_ordinal))) {
        return false;
    }
    o_id.assign(record.getPtId(), strnlen(record.getPtId(), FSItemC::TEXT_SIZE));
    return true;
}

// The sights walking back from the ordinal (not taken) to the floor (not
// taken): a free station's (application 'i') or a set orientation's
// (sub-application 103), with one of the ids (where there are none, of at
// most i_nMaxIds ids), each the newest live reading of its id in its face.
// The first that fails ends the walk, and so does a live station or
// orientation result; deleted measurements and records of other types are
// passed over.
std::vector<int> sightsBack(const FSFileIndexC& i_index, int i_from, int i_floor, const IdsT& i_ids,
                            bool i_bFreeStation, std::size_t i_nMaxIds = SIZE_MAX)
{
    std::vector<int> sights;
    std::vector<std::pair<std::string, bool>> taken;
    IdsT met;
    for (int n = i_from - 1; n > i_floor; --n) {
        const std::uint8_t type = i_index.type(n);
        if (type == FSItemC::FS_STATION || type == FSItemC::FS_ORIENTATION_RESULT) {
            if (isLive(i_index, n)) {
                break;
            }
            continue;
        }
        if (type != FSItemC::FS_MEASUREMENT || !isLive(i_index, n)) {
            continue;
        }
        FSMeasurementC::SearchFieldsT fields;
        FSMeasurementC measurement;
        if (!i_index.searchFields(n, fields) ||
            !(i_bFreeStation ? fields.nApplicationId == APPL_FREE_STATION_ID
                             : fields.nSubApplicationId == FSMeasurementC::SUB_APPL_ORIENTATION) ||
            !measurement.restore(i_index.address(n))) {
            break;
        }
        std::string id(measurement.getPtId(), strnlen(measurement.getPtId(), FSItemC::TEXT_SIZE));
        const double v = measurement.getV();
        const bool bFaceII = std::fabs(v) < HUGE_VAL && v > std::numbers::pi;
        const bool bNewId = !holds(met, id.c_str());
        if ((!i_ids.empty() && !holds(i_ids, id.c_str())) || (bNewId && met.size() >= i_nMaxIds) ||
            std::find(taken.begin(), taken.end(), std::make_pair(id, bFaceII)) != taken.end()) {
            break;
        }
        if (bNewId) {
            met.push_back(id);
        }
        taken.emplace_back(std::move(id), bFaceII);
        sights.push_back(n);
    }
    std::reverse(sights.begin(), sights.end());
    return sights;
}

// The ids of a free station's residual records: those after its station,
// before the next station or orientation result.
IdsT freeStationIds(const FSFileIndexC& i_index, int i_station)
{
    IdsT ids;
    for (int n = i_station + 1; n < i_index.size(); ++n) {
        const std::uint8_t type = i_index.type(n);
        if (type == FSItemC::FS_STATION || type == FSItemC::FS_ORIENTATION_RESULT) {
            break;
        }
        std::string id;
        if (type == FSItemC::FS_FST_RESIDUAL && idOf<FSFstResidualC>(i_index, n, id)) {
            ids.push_back(std::move(id));
        }
    }
    return ids;
}

// The first of the known points a free station stored, one per target before
// its first sight, counted back from its station as many as it stored
// residuals, when they are the residuals' targets and lie after the station
// before; -1 otherwise.
int firstKnownPoint(const FSFileIndexC& i_index, int i_station, const IdsT& i_ids)
{
    if (i_ids.empty()) {
        return -1;
    }
    IdsT known;
    int first = i_station;
    for (std::size_t k = 0; k < i_ids.size(); ++k) {
        first = i_index.lastOfTypeBefore(FSItemC::FS_FST_POINT, first);
        std::string id;
        if (first < 0 || !idOf<FSFstPointC>(i_index, first, id) || !holds(i_ids, id.c_str())) {
            return -1;
        }
        known.push_back(std::move(id));
    }
    std::sort(known.begin(), known.end());
    IdsT ids = i_ids;
    std::sort(ids.begin(), ids.end());
    return known == ids && first > liveBefore(i_index, FSItemC::FS_STATION, i_station) ? first : -1;
}

} // namespace

std::vector<int> freeStationTargetOrdinals(const FSFileIndexC& i_index, int i_station)
{
    if (i_index.type(i_station) != FSItemC::FS_STATION) {
        return {};
    }
    const IdsT ids = freeStationIds(i_index, i_station);
    const int first = firstKnownPoint(i_index, i_station, ids);
    if (first < 0) {
        return sightsBack(i_index, i_station, -1, ids, true);
    }
    // The free station's own records since its first known point: each of its
    // sights of the targets it used, a face measured again included.
    std::vector<int> sights;
    for (int n = i_index.firstOfTypeFrom(FSItemC::FS_MEASUREMENT, first + 1); n >= 0 && n < i_station;
         n = i_index.firstOfTypeFrom(FSItemC::FS_MEASUREMENT, n + 1)) {
        FSMeasurementC::SearchFieldsT fields;
        std::string id;
        if (isLive(i_index, n) && i_index.searchFields(n, fields) && fields.nApplicationId == APPL_FREE_STATION_ID &&
            idOf<FSMeasurementC>(i_index, n, id) && holds(ids, id.c_str())) {
            sights.push_back(n);
        }
    }
    return sights;
}

std::vector<int> orientationRunOrdinals(const FSFileIndexC& i_index, int i_result)
{
    FSOrientationResultC result;
    if (i_index.type(i_result) != FSItemC::FS_ORIENTATION_RESULT || !result.restore(i_index.address(i_result))) {
        return {};
    }
    // The record layer's orientation for the circle in force: its target
    // and result, no reading.
    if (i_index.type(i_result - 1) == FSItemC::FS_ORI_TARGET) {
        return {};
    }
    const IdsT own{std::string(result.getPtId(), strnlen(result.getPtId(), FSItemC::TEXT_SIZE))};
    const int station = liveBefore(i_index, FSItemC::FS_STATION, i_result);
    FSStationC stationRecord;
    if (result.getApplicationId() == APPL_FREE_STATION_ID && station >= 0 &&
        liveBefore(i_index, FSItemC::FS_ORIENTATION_RESULT, i_result) < station &&
        stationRecord.restore(i_index.address(station)) &&
        stationRecord.getApplicationId() == APPL_FREE_STATION_ID) {
        // A free station: its targets' sights before its station, its
        // orientation sight after it.
        std::vector<int> sights = freeStationTargetOrdinals(i_index, station);
        const std::vector<int> orientation = sightsBack(i_index, i_result, station, own, true);
        sights.insert(sights.end(), orientation.begin(), orientation.end());
        return sights;
    }
    IdsT ids;
    for (int n = i_result + 1; i_index.type(n) == FSItemC::FS_ORI_RESIDUAL; ++n) {
        std::string id;
        if (idOf<FSOriResidualC>(i_index, n, id)) {
            ids.push_back(std::move(id));
        }
    }
    if (!ids.empty()) {
        return sightsBack(i_index, i_result, -1, ids, false);
    }
    // Without residuals (a run copied into another job keeps its targets,
    // sights and result) a result of several targets names only its first:
    // as many ids as it counts. A result of one is a typed Hz's.
    if (result.getValue2() > 1) {
        return sightsBack(i_index, i_result, -1, {}, false, result.getValue2());
    }
    return sightsBack(i_index, i_result, -1, own, false);
}

std::vector<FSAddressC> orientationRunSights(const FSAddressC& i_result)
{
    std::vector<FSAddressC> sights;
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const char* const pFileName = pFBM != nullptr && i_result.isValid() ? pFBM->getFileName(i_result) : nullptr;
    if (pFileName == nullptr) {
        return sights;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, FSItemC::MEASUREMENT);
    for (const int n : orientationRunOrdinals(index, index.ordinalOf(i_result))) {
        sights.push_back(index.address(n));
    }
    return sights;
}

bool isLiveRunSight(const FSAddressC& i_measurement)
{
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const char* const pFileName =
        pFBM != nullptr && i_measurement.isValid() ? pFBM->getFileName(i_measurement) : nullptr;
    if (pFileName == nullptr) {
        return false;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, FSItemC::MEASUREMENT);
    const int sight = index.ordinalOf(i_measurement);
    if (sight < 0) {
        return false;
    }
    // A run's sights stand before its result.
    for (const int result : index.ofType(FSItemC::FS_ORIENTATION_RESULT)) {
        if (result <= sight || FSFileIndexC::isDeleted(index.address(result))) {
            continue;
        }
        const std::vector<int> run = orientationRunOrdinals(index, result);
        if (std::find(run.begin(), run.end(), sight) != run.end()) {
            return true;
        }
    }
    return false;
}
