// The free-station program stores each target's measurement (application
// 'i') while the station is still being computed: the target measurements
// stand in the job before the station record they were taken from, and
// their Hz is the circle reading before the orientation was set. A
// measurement that looked for its station before itself, as others do, would
// find the previous set-up. The exports find a free-station measurement's
// own set-up here and reduce it under that set-up and its orientation.
#pragma once

#include <cmath>

#include "lib_fld/fs_fbook.h"

// The application id of the free-station program.
constexpr std::uint8_t APPL_FREE_STATION = 'i';

// The link of a free-station measurement: the free station it was taken
// from and the orientation result of that free station; an address is
// invalid where the job holds no such record.
struct FreeStationLinkS {
    FSAddressC m_station;
    FSAddressC m_orientation;
};

// True for a measurement stored by the free-station program itself.
bool isFreeStationMeasurement(const FSMeasurementC& i_measurement);

// The free station of a free-station measurement: for a target measurement
// the station record of that program stored after it (a station of another
// program in between ends the search); for the orientation measurement,
// stored after its station, the station before it.
FreeStationLinkS freeStationLinkOf(const FSMeasurementC& i_measurement);

// The station a measurement was taken from: a free-station measurement's
// own free station (invalid where the job holds none), for any other the
// station before it in the field book.
FSAddressC stationOfMeasurement(FSMeasurementC& io_measurement);

// The measurement's coordinates and height difference under its own free
// station and orientation. Without a station the four stay unset; without an
// orientation E and N stay unset.
struct FreeStationReductionS {
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;
};
FreeStationReductionS reduceFreeStationMeasurement(const FSMeasurementC& i_measurement);
