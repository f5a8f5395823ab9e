// Two programs store target measurements before the station record they
// were taken from, so a measurement that looked for its station before
// itself, as others do, would find the previous set-up:
// - the free-station program stores each target's measurement (application
//   'i') while the station is still being computed, and their Hz is the
//   circle reading before the orientation was set;
// - a height transfer started from set station's height dialog stores its
//   targets (application '{', sub-application 'f') while set station is
//   setting the station, which set station stores when it commits;
// - a height transfer started from its menu or the measuring page stores its
//   sights (application '{') before the station record with the height they
//   gave (new or mean), which is where they were taken from. A transfer that
//   stores no station (old height kept, quit) leaves its sights under the
//   station before them.
// The exports and the data manager find such a measurement's own set-up here
// and reduce it under that set-up.
#pragma once

#include <cmath>

#include "lib_fld/fs_fbook.h"

// The application id of the free-station program.
constexpr std::uint8_t APPL_FREE_STATION = 'i';
// The application id of the height transfer, and the sub-application id it
// stamps on its records when set station started it.
constexpr std::uint8_t APPL_HEIGHT_TRANSFER = '{';
constexpr std::uint8_t APPL_SET_STATION = 'f';

// The link of a measurement stored before its station: the station it was
// taken from and the orientation result stored for that station (for a
// free station, that of the free station); an address is invalid where the
// job holds no such record.
struct StationLinkS {
    FSAddressC m_station;
    FSAddressC m_orientation;
};

// True for a measurement stored by the free-station program itself.
bool isFreeStationMeasurement(const FSMeasurementC& i_measurement);

// True for a height-transfer target measured while set station was setting
// its station.
bool isSetStationTransferMeasurement(const FSMeasurementC& i_measurement);

// True for any record such a transfer stored: its targets, their
// measurements, its result and residuals.
bool isOfSetStationTransfer(const FSRecordC& i_record);

// The station such a record belongs to: set station's station record stored
// after it, before a station of another program; invalid where there is
// none (set station left without committing) or the record is not one of a
// set-station transfer.
FSAddressC setStationAfter(const FSRecordC& i_record);

// True for a measurement whose station record follows it: a free-station
// or set-station transfer's target, and a sight of any other height transfer
// that stored its station after it.
bool isStoredBeforeItsStation(const FSMeasurementC& i_measurement);

// The station of a measurement stored before it:
// - a free-station target: the station record of that program stored after
//   it, when that station was computed from it (one of its run's sights,
//   orirun.h; a target of a free station left without storing has none);
//   the orientation measurement, stored after its station: the station
//   before it;
// - a set-station height-transfer target: set station's station record
//   stored after it, and that station's orientation only where it keeps
//   the circle as is (no orientation run lies between them);
// - another height transfer's sight: the station record that transfer
//   stored after it (the sight's orientation stays the one before it).
// A station of another program in between ends the search.
StationLinkS stationLinkOf(const FSMeasurementC& i_measurement);

// The station a measurement was taken from: a linked measurement's own
// station (invalid where the job holds none), for any other the station
// before it in the field book.
FSAddressC stationOfMeasurement(FSMeasurementC& io_measurement);

// The measurement's coordinates and height difference under its own station:
// a free-station measurement with the orientation of its free station, a
// set-station height-transfer target with the circle-as-is orientation
// stored for the station set or else the one before it (set station leaves
// the circle as it is; an orientation run after the station sets a circle
// the target was not measured on), another transfer's sight with the one
// before it. Without a station the four stay unset. Without an orientation
// a free-station measurement gets no E and N; a transfer's sight in a job
// that holds no orientation at all is reduced with the circle as it is
// (orientation 0, the face I rule), as measure & record reduces the same
// sight under the orientation it records when the job holds none.
struct LinkedReductionS {
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;
};
LinkedReductionS reduceUnderLinkedStation(const FSMeasurementC& i_measurement);

// The Hz of a measurement on the circle its set-up left: a free station's
// target or orientation sight, taken before that free station oriented the
// circle, reads there its reading plus the free station's orientation, and
// half a circle more when that orientation refers to face II (the circle is
// so turned when it is set); then its rows and the sights after it share one
// circle. Any other measurement, and one whose free station holds no
// orientation, keeps the Hz it was recorded with.
double hzOnSetCircle(const FSMeasurementC& i_measurement);
