// The distance measurement routine of the programs: one complete distance
// measurement with its tilt check, time-out and message boxes, the reads of
// measured values, the discard of a distance and the statistic of measured
// distances by class.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

// One distance measurement for the program of i_applId: true when a
// distance is available in values 31 to 33 (and the target values derived
// from it). Every failure is shown in a box and the failed distance is
// discarded; the offsets flag (status 168) survives. Temporary item 1001 is
// 1.0 once the failure of this measurement has been shown.
bool measureDistance(char i_applId);

// Reads double system value i_id in read mode i_mode. True when the OS
// answers with a value that may be used (0, 1283, 1284, 1285, 1288, 1289);
// otherwise both outputs are HUGE_VAL. A distance error (1292) is shown
// once per measurement, however many of its values are read.
bool readMeasuredValue(std::int16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue);

// Reads a double value up to 10 times, without delay, until the OS answers
// RC_OK; returns the last answer.
std::int16_t getDoubleValueRetry(std::int16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue);

// Whether the distance the instrument holds (status 160) was measured on
// the sight it reports now. A sight that brings no distance of its own
// leaves status 160 at 1 and the values of the earlier distance in place
// (the plain reads, 31-33 in every mode); only the direction tells them
// apart: the held distance keeps the Hz and V it was measured with, while
// the live Hz and V follow the telescope. A program that pairs a distance
// with the angles of a target asks this on each measurement event and at
// REC: a distance of another sight ends there, and the target is taken
// with its own angles only.
bool isDistanceOfSight();
// The instrument holds a distance measured in another direction than the
// sight it reports now, whatever status 160 says.
bool isDistanceOfAnotherSight();
// The distance measured last has ended: a setting changed over the program
// (the EDM set-up, the EDM mode, offsets put in force) discarded it, and
// status 160 reads 0. A page that shows values of that distance shows
// dashes for them when it comes back, and records what it shows.
bool isDistanceEnded();

// Discards the measured distance; the offsets flag, which the OS clears
// with it, is set again when it was set. Returns the code of the last call.
std::int16_t clearDistance();
// Halts a running measurement (tracking) the same way: the offsets in
// force stay in force.
std::int16_t haltMeasurement();

// True when the instrument is level enough (tilt status 174 below 2).
// Otherwise, with i_bAsk, box 6030 offers the level box.
bool checkTilt(bool i_bAsk);

// A negative horizontal or slope distance is discarded and shown (box
// 6540): true then.
bool rejectNegativeDistance();

// The upper bound of a distance class from two characters of text 400:
// "15" is 150 m. HUGE_VAL (an open class) unless both are '*' .. '9'.
double distanceClassBound(char i_c1, char i_c2);
// Counts the measured slope distance (31) in the first of the six classes
// of text 400 whose bound lies above it (counters 973 to 978), or in 979
// above them all. Nothing is counted in EDM modes 5 and 9.
void countDistanceClass();

// The OS calls of the routine that tests replace: the simulated OS answers
// every wait at once with the code of the sight it evaluated last (1292 for
// a sight without a distance) and every status query with 1292, so most of
// the routine's failure branches are reached only through doubles.
struct DistanceOsS {
    RcT (*m_pfnGetSysDouble)(std::uint16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue);
    RcT (*m_pfnMeasureAndWait)(std::int32_t i_timeoutMs);
    RcT (*m_pfnGetMeasStatus)(std::int16_t i_what, std::uint16_t* o_pCode);
};
// The calls in use: the wrapper's unless a test installed its own.
const DistanceOsS& distanceOs();
// Installs i_os and returns the calls installed before.
DistanceOsS setDistanceOs(const DistanceOsS& i_os);

// The value alone of readMeasuredValue: HUGE_VAL where there is none.
double readMeasured(std::uint16_t i_id, std::int16_t i_mode);
