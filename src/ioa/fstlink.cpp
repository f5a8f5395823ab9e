#include "ioa/fstlink.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "appl/com/com_ppm.h"
#include "ioa/orirun.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_index.h"

namespace {

constexpr std::uint8_t APPL_ORIENTATION = 'g';
constexpr double PI = std::numbers::pi;

// The first record of the type from the ordinal on that is not deleted; -1
// when there is none.
int liveFrom(const FSFileIndexC& i_index, std::uint8_t i_type, int i_ordinal)
{
    for (int n = i_index.firstOfTypeFrom(i_type, i_ordinal); n >= 0; n = i_index.firstOfTypeFrom(i_type, n + 1)) {
        if (!FSFileIndexC::isDeleted(i_index.address(n))) {
            return n;
        }
    }
    return -1;
}

template <class RecordT>
bool isOfFreeStation(const FSAddressC& i_address)
{
    RecordT record;
    return record.restore(i_address) && record.getApplicationId() == APPL_FREE_STATION;
}

bool isOfSetStation(const FSAddressC& i_address)
{
    FSStationC station;
    return station.restore(i_address) && station.getSubApplicationId() == APPL_SET_STATION;
}

// The orientation result of the station at the ordinal: the first one after
// it, before the next set-up; invalid where there is none.
FSAddressC orientationOfStation(const FSFileIndexC& i_index, int i_station)
{
    const int nextStation = liveFrom(i_index, FSItemC::FS_STATION, i_station + 1);
    const int orientation = liveFrom(i_index, FSItemC::FS_ORIENTATION_RESULT, i_station + 1);
    return orientation >= 0 && (nextStation < 0 || orientation < nextStation) ? i_index.address(orientation)
                                                                              : FSAddressC();
}

// The orientation result of the station at the ordinal when it keeps the
// circle as it was: the record measure & record or a program's start stores
// for the circle as is. The result of an orientation run (a set
// orientation's back sights or typed Hz, a free station's sights) stored
// after the station set a circle of its own after that run, which a sight
// taken before the station does not share; invalid then, or where there is
// none. The sights of an orientation left before its SET set no circle.
FSAddressC circleKeptAtStation(const FSFileIndexC& i_index, int i_station)
{
    const FSAddressC orientation = orientationOfStation(i_index, i_station);
    if (!orientation.isValid() || !orientationRunOrdinals(i_index, i_index.ordinalOf(orientation)).empty()) {
        return FSAddressC();
    }
    return orientation;
}

// Set station's station record stored after the record at the ordinal, with
// none of another program in between; -1 when there is none.
int setStationOrdinalAfter(const FSFileIndexC& i_index, int i_self)
{
    const int station = i_self >= 0 ? liveFrom(i_index, FSItemC::FS_STATION, i_self + 1) : -1;
    return station >= 0 && isOfSetStation(i_index.address(station)) ? station : -1;
}

bool isOfTransferStation(const FSAddressC& i_address)
{
    FSStationC station;
    return station.restore(i_address) && station.getApplicationId() == APPL_HEIGHT_TRANSFER;
}

// The station record a height transfer stored after the sight at the
// ordinal (its new or mean station height), when the sight is that
// transfer's; -1 when the transfer stored none (OLD, ESC, left) or another
// station comes first. A transfer stores, in this order: per target a known
// point before its first sight, the sights, its result, a residual per
// target, and its station. A transfer left before storing leaves its sights
// without a result, so the result, residuals and known points that belong to
// a later transfer's station must not take them in: the sight must lie
// after the first of that transfer's known points, and its target must be
// one of the transfer's. Deleted records keep their place in that order.
int transferStationOrdinalAfter(const FSFileIndexC& i_index, int i_self, const char* i_pPtId)
{
    const int station = i_self >= 0 ? liveFrom(i_index, FSItemC::FS_STATION, i_self + 1) : -1;
    if (station < 0 || !isOfTransferStation(i_index.address(station))) {
        return -1;
    }
    const int result = i_index.firstOfTypeFrom(FSItemC::FS_HGT_RESULT, i_self + 1);
    const int nextResult = result >= 0 ? i_index.firstOfTypeFrom(FSItemC::FS_HGT_RESULT, result + 1) : -1;
    if (result < 0 || result > station || (nextResult >= 0 && nextResult < station)) {
        return -1;
    }
    int targets = 0;
    bool bOwnTarget = false;
    for (int n = i_index.firstOfTypeFrom(FSItemC::FS_HGT_RESIDUAL, result + 1); n >= 0 && n < station;
         n = i_index.firstOfTypeFrom(FSItemC::FS_HGT_RESIDUAL, n + 1)) {
        ++targets;
        FSHgtResidualC residual;
        bOwnTarget = bOwnTarget || (residual.restore(i_index.address(n)) &&
                                    std::strncmp(residual.getPtId(), i_pPtId, FSItemC::TEXT_SIZE) == 0);
    }
    int first = result;
    for (int i = 0; i < targets && first >= 0; ++i) {
        first = i_index.lastOfTypeBefore(FSItemC::FS_HGT_TARGET, first);
    }
    return bOwnTarget && first >= 0 && first < i_self ? station : -1;
}

StationLinkS freeStationLinkOf(const FSMeasurementC& i_measurement, const FSFileIndexC& i_index, int i_self)
{
    StationLinkS link;
    const int station = i_measurement.getSubApplicationId() == APPL_ORIENTATION
                            ? liveBefore(i_index, FSItemC::FS_STATION, i_self)
                            : liveFrom(i_index, FSItemC::FS_STATION, i_self + 1);
    if (station < 0) {
        return link;
    }
    const FSAddressC stationAddress = i_index.address(station);
    const FSAddressC orientationAddress = orientationOfStation(i_index, station);
    if (!isOfFreeStation<FSStationC>(stationAddress)) {
        return link;
    }
    // A target's sight is the free station's when the station was computed
    // from it: the sights of a free station left without storing, stored
    // right before one that was stored, were taken for no station.
    if (i_measurement.getSubApplicationId() != APPL_ORIENTATION) {
        const std::vector<int> targets = freeStationTargetOrdinals(i_index, station);
        if (std::find(targets.begin(), targets.end(), i_self) == targets.end()) {
            return link;
        }
    }
    link.m_station = stationAddress;
    if (orientationAddress.isValid() && isOfFreeStation<FSOrientationResultC>(orientationAddress)) {
        link.m_orientation = orientationAddress;
    }
    return link;
}

// A sight taken where the job holds no orientation: measure & record would
// record one before it with the circle as it is (orientation 0, taken in
// face I), which turns a face II reading by a half circle. The distance is
// the field book's, with the ppm of the corrections in force.
void placeWithCircleAsIs(FSMeasurementC& io_measurement, const FSAddressC& i_station, LinkedReductionS& io_reduced)
{
    FSStationC station;
    const double distance = io_measurement.getHorizDist();
    if (!(distance < HUGE_VAL) || !station.restore(i_station) || !(station.getEast() < HUGE_VAL) ||
        !(station.getNorth() < HUGE_VAL)) {
        return;
    }
    const double scaled = distance * ppmFactorAt(io_measurement.getRecId());
    const double bearing = io_measurement.getHz() + (io_measurement.getV() > PI ? PI : 0.0);
    io_reduced.m_dEast = station.getEast() + std::sin(bearing) * scaled;
    io_reduced.m_dNorth = station.getNorth() + std::cos(bearing) * scaled;
}

} // namespace

bool isFreeStationMeasurement(const FSMeasurementC& i_measurement)
{
    return i_measurement.getApplicationId() == APPL_FREE_STATION;
}

bool isSetStationTransferMeasurement(const FSMeasurementC& i_measurement)
{
    return isOfSetStationTransfer(i_measurement);
}

bool isOfSetStationTransfer(const FSRecordC& i_record)
{
    return i_record.getApplicationId() == APPL_HEIGHT_TRANSFER && i_record.getSubApplicationId() == APPL_SET_STATION;
}

FSAddressC setStationAfter(const FSRecordC& i_record)
{
    if (!isOfSetStationTransfer(i_record)) {
        return FSAddressC();
    }
    const FSFileIndexC& index = FSFileIndexC::shared(i_record.getJobName(), FSItemC::MEASUREMENT);
    const int station = setStationOrdinalAfter(index, index.ordinalOf(i_record.getRecId()));
    return station >= 0 ? index.address(station) : FSAddressC();
}

bool isStoredBeforeItsStation(const FSMeasurementC& i_measurement)
{
    if (isFreeStationMeasurement(i_measurement) || isSetStationTransferMeasurement(i_measurement)) {
        return true;
    }
    return i_measurement.getApplicationId() == APPL_HEIGHT_TRANSFER && stationLinkOf(i_measurement).m_station.isValid();
}

StationLinkS stationLinkOf(const FSMeasurementC& i_measurement)
{
    StationLinkS link;
    if (!isFreeStationMeasurement(i_measurement) && i_measurement.getApplicationId() != APPL_HEIGHT_TRANSFER) {
        return link;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(i_measurement.getJobName(), FSItemC::MEASUREMENT);
    const int self = index.ordinalOf(i_measurement.getRecId());
    if (self < 0) {
        return link;
    }
    if (isFreeStationMeasurement(i_measurement)) {
        return freeStationLinkOf(i_measurement, index, self);
    }
    if (!isSetStationTransferMeasurement(i_measurement)) {
        // The transfer leaves the circle as it was oriented when the sight
        // was taken: the sight keeps the orientation before it.
        const int station = transferStationOrdinalAfter(index, self, i_measurement.getPtId());
        if (station >= 0) {
            link.m_station = index.address(station);
        }
        return link;
    }
    // Set station stores its station when it commits, after the transfer;
    // set station left without committing leaves the targets without one.
    // The target was measured on the circle in force then: an orientation
    // taken after set station is not its circle.
    const int station = setStationOrdinalAfter(index, self);
    if (station >= 0) {
        link.m_station = index.address(station);
        link.m_orientation = circleKeptAtStation(index, station);
    }
    return link;
}

FSAddressC stationOfMeasurement(FSMeasurementC& io_measurement)
{
    if (isStoredBeforeItsStation(io_measurement)) {
        return stationLinkOf(io_measurement).m_station;
    }
    return io_measurement.getStationRecId();
}

LinkedReductionS reduceUnderLinkedStation(const FSMeasurementC& i_measurement)
{
    LinkedReductionS reduced;
    const StationLinkS link = stationLinkOf(i_measurement);
    FSMeasurementC measurement;
    if (!link.m_station.isValid() || !measurement.restore(i_measurement.getRecId())) {
        return reduced;
    }
    measurement.setStationRecId(link.m_station);
    if (!isFreeStationMeasurement(measurement)) {
        // Taken with the circle as it was oriented; set station does not
        // turn it. The circle-as-is orientation recorded for the station set
        // (measure & record stores one after it) is that circle's; without
        // one, the one in force when the target was measured.
        if (link.m_orientation.isValid()) {
            measurement.setOrientationRecId(link.m_orientation);
        }
        reduced.m_dHeightDiff = measurement.getHeightDiff();
        reduced.m_dHeight = measurement.getHeight();
        reduced.m_dEast = measurement.getEast();
        reduced.m_dNorth = measurement.getNorth();
        if (!link.m_orientation.isValid() && !measurement.getOrientationRecId().isValid()) {
            placeWithCircleAsIs(measurement, link.m_station, reduced);
        }
        return reduced;
    }
    FSOrientationResultC orientation;
    const bool bOriented = link.m_orientation.isValid() && orientation.restore(link.m_orientation) &&
                           std::fabs(orientation.getValue3()) < HUGE_VAL;
    if (bOriented) {
        // The reading was taken before the circle was oriented: its bearing
        // is Hz plus the station's orientation, a half circle more in face
        // II. The reduction turns a reading by a half circle by the face rule
        // of the orientation record; the Hz handed to it undoes that turn.
        measurement.setOrientationRecId(link.m_orientation);
        const double v = measurement.getV();
        const bool bFaceII = v > PI;
        const bool bTurned = orientation.getFace() ? bFaceII : !bFaceII;
        double hz = measurement.getHz() + orientation.getValue3() + (bFaceII ? PI : 0.0) - (bTurned ? PI : 0.0);
        hz = std::fmod(hz, 2.0 * PI);
        if (hz < 0.0) {
            hz += 2.0 * PI;
        }
        measurement.setHz(hz);
    }
    reduced.m_dHeightDiff = measurement.getHeightDiff();
    reduced.m_dHeight = measurement.getHeight();
    if (bOriented) {
        reduced.m_dEast = measurement.getEast();
        reduced.m_dNorth = measurement.getNorth();
    }
    return reduced;
}

double hzOnSetCircle(const FSMeasurementC& i_measurement)
{
    const double hz = i_measurement.getHz();
    if (!isFreeStationMeasurement(i_measurement) || !(std::fabs(hz) < HUGE_VAL)) {
        return hz;
    }
    const StationLinkS link = stationLinkOf(i_measurement);
    FSOrientationResultC orientation;
    if (!link.m_orientation.isValid() || !orientation.restore(link.m_orientation) ||
        !(std::fabs(orientation.getValue3()) < HUGE_VAL)) {
        return hz;
    }
    double turned = std::fmod(hz + orientation.getValue3() + (orientation.getFace() ? 0.0 : PI), 2.0 * PI);
    if (turned < 0.0) {
        turned += 2.0 * PI;
    }
    return turned;
}
