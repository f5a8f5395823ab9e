#include "ioa/fstlink.h"

#include <cmath>
#include <numbers>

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

// The same for the nearest one before the ordinal.
int liveBefore(const FSFileIndexC& i_index, std::uint8_t i_type, int i_ordinal)
{
    for (int n = i_index.lastOfTypeBefore(i_type, i_ordinal); n >= 0; n = i_index.lastOfTypeBefore(i_type, n)) {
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

} // namespace

bool isFreeStationMeasurement(const FSMeasurementC& i_measurement)
{
    return i_measurement.getApplicationId() == APPL_FREE_STATION;
}

FreeStationLinkS freeStationLinkOf(const FSMeasurementC& i_measurement)
{
    FreeStationLinkS link;
    if (!isFreeStationMeasurement(i_measurement)) {
        return link;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(i_measurement.getJobName(), FSItemC::MEASUREMENT);
    const int self = index.ordinalOf(i_measurement.getRecId());
    if (self < 0) {
        return link;
    }
    const int station = i_measurement.getSubApplicationId() == APPL_ORIENTATION
                            ? liveBefore(index, FSItemC::FS_STATION, self)
                            : liveFrom(index, FSItemC::FS_STATION, self + 1);
    if (station < 0) {
        return link;
    }
    const FSAddressC stationAddress = index.address(station);
    // Its orientation result follows the station, before the next set-up.
    const int nextStation = liveFrom(index, FSItemC::FS_STATION, station + 1);
    const int orientation = liveFrom(index, FSItemC::FS_ORIENTATION_RESULT, station + 1);
    const FSAddressC orientationAddress =
        orientation >= 0 && (nextStation < 0 || orientation < nextStation) ? index.address(orientation) : FSAddressC();
    if (!isOfFreeStation<FSStationC>(stationAddress)) {
        return link;
    }
    link.m_station = stationAddress;
    if (orientationAddress.isValid() && isOfFreeStation<FSOrientationResultC>(orientationAddress)) {
        link.m_orientation = orientationAddress;
    }
    return link;
}

FSAddressC stationOfMeasurement(FSMeasurementC& io_measurement)
{
    if (isFreeStationMeasurement(io_measurement)) {
        return freeStationLinkOf(io_measurement).m_station;
    }
    return io_measurement.getStationRecId();
}

FreeStationReductionS reduceFreeStationMeasurement(const FSMeasurementC& i_measurement)
{
    FreeStationReductionS reduced;
    const FreeStationLinkS link = freeStationLinkOf(i_measurement);
    FSMeasurementC measurement;
    if (!link.m_station.isValid() || !measurement.restore(i_measurement.getRecId())) {
        return reduced;
    }
    measurement.setStationRecId(link.m_station);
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
