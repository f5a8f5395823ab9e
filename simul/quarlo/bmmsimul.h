// The simulated instrument OS: events, keys, timers, beeps, serial line,
// display, and the theodolite model that turns a posted measurement into
// system values. The onboard software reaches these only through its OS
// wrapper (olmet*); they run on the worker thread and take what the host
// posted out of the simulator core's queues.
//
// Every time-out here runs on the core's clock. Nothing is printed: serial
// output and beeps go to the core's observer.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

// Source statuses of BMM_WaitForEvents.
constexpr std::uint16_t BMM_SOURCE_READY = 0;       // the source has data
constexpr std::uint16_t BMM_SOURCE_WANTED = 20;     // on entry: wait for it; on return: nothing pending
constexpr std::uint16_t BMM_SOURCE_NOT_WANTED = 24; // on entry: do not wait for it

// Waits until a source has data or the time-out (negative: none) passes.
// All-sources mode waits for every source and sets all statuses. Selective
// mode waits only for the sources whose status is not 24 on entry, and
// leaves the others at 24. 0 after an event, 20 on time-out.
RcT BMM_WaitForEvents(std::int32_t i_timeoutMs, bool i_bAllSources, std::uint16_t& io_key,
                      std::uint16_t& io_serial, std::uint16_t& io_serialCmd, std::uint16_t& io_reserved,
                      std::uint16_t& io_control, std::uint16_t& io_measurement, std::uint16_t& io_timer);

RcT BMM_KeyPending(std::int32_t i_timeoutMs, std::uint8_t& o_flag);
RcT BMM_ReadKey(std::int32_t i_timeoutMs, std::uint16_t& o_keyCode);
RcT BMM_IsKeyDown(std::uint8_t& o_flag);

RcT BMM_SetBeepEnable(std::uint32_t i_flag);
RcT BMM_GetBeepEnable(std::uint32_t& o_flag);
RcT BMM_BeepShort();
RcT BMM_BeepNormal();
RcT BMM_BeepLong();
RcT BMM_BeepAlarm();

RcT BMM_ReadControlWait(std::uint16_t& o_value, std::int32_t i_timeoutMs);
RcT BMM_ReadControl(std::uint16_t& o_value);
std::int32_t BMM_GetShowDialogId();

// The theodolite model: evaluates the latest posted measurement. Hz and V
// (21, 22) and the face follow the telescope at once; the sight's distance
// is only posted, and the distances and the target (31-33, 81-83) stay
// those of the last distance measured until a distance measurement takes
// it (in the continuous EDM modes 5 and 9 it is measured at once). A sight
// whose return code keeps no distance drops the one held.
RcT BMM_UpdateMeasurement();
// A distance measurement of the sight posted last, its return code. It
// measures that sight's distance now, with what is in force now: the prism
// constant (58), the offsets while 168 is 1 (only this distance's values
// carry the turn to the offset point, Hz and V keep the telescope's), the
// reflector and instrument heights, the station, the ppm and the circle as
// it reads. A distance held before is never reused. A sight that failed
// answers its own code; one without a distance of its own fails with
// TMC_DIST_ERROR (and that becomes the measurement's code). Success sets
// 160 to 1; a failure leaves it at 0 and no distance, target or earlier
// horizontal distance behind.
RcT BMM_MeasureDistance();
// The onboard event loop took the posted measurement: the event wait stops
// reporting it, while it stays pending and readable until a value is read.
RcT BMM_AcknowledgeMeasurement();
// The heights of the last distance (33 and 83, as the pages read them and
// as the plain reads keep them) again with the reflector and instrument
// heights now in values 87 and 88: a program that changes the reflector
// height (remote height sets 0 while it aims) sees and records the point it
// aims at, and a page shows the height that a record after a new
// instrument height takes.
RcT BMM_ApplyHeights();

RcT BMM_StartTimer(std::int32_t i_intervalMs, std::uint8_t i_mode, std::uint8_t& o_id);
RcT BMM_ReadTimer(std::uint8_t& o_id);
RcT BMM_StopTimer(std::uint8_t i_id);

RcT BMM_SerialPending();
RcT BMM_ReadSerialString(char* o_pBuffer, std::uint16_t i_length);
RcT BMM_WriteSerial(const char* i_pText);

// The region must be 0, 0, 0, 0 (the whole display).
RcT BMM_ClearLcd(std::uint16_t unX1, std::uint16_t unY1, std::uint16_t unX2, std::uint16_t unY2);
RcT BMM_WriteLcd(std::uint16_t unX1, std::uint16_t unY1, std::uint16_t unX2, std::uint16_t unY2,
                 const std::uint8_t* i_pFrame);
RcT BMM_GetState(std::int32_t i_arg1, std::int32_t i_arg2);

// Four settings the OS keeps for its callers: two 16-bit ones that start at
// 100, a 32-bit and a 16-bit one that start at 0. The OS gives them no
// meaning of its own and nothing in the system uses them yet; each set or
// get returns 0.
RcT BMM_SetSetting16A(std::uint16_t i_value);
RcT BMM_GetSetting16A(std::uint16_t& o_value);
RcT BMM_SetSetting16B(std::uint16_t i_value);
RcT BMM_GetSetting16B(std::uint16_t& o_value);
RcT BMM_SetSetting32(std::uint32_t i_value);
RcT BMM_GetSetting32(std::uint32_t& o_value);
RcT BMM_SetSetting16C(std::uint16_t i_value);
RcT BMM_GetSetting16C(std::uint16_t& o_value);

// Return code of the last measurement the model evaluated (0 before the
// first); the system-value reads of Hz, V and measured values report it.
RcT bmmGetMeasurementRc();
// Whether a measurement with this return code leaves a distance: only a
// good one, or one whose angles lack the full correction. Any other code
// leaves none, and the distance measured before is gone as well.
bool bmmKeepsDistance(RcT i_rc);
// The reduction of one sight as a recorded measurement gets it: o_horizDist
// the horizontal distance with earth curvature and refraction (538) and the
// distance's factor, without the ppm terms 523 and 524 (value 32);
// o_heightDiff the height of the target over the instrument's axis, without
// the instrument and reflector heights. V in radians, the slope distance in
// metres.
void bmmReduceSight(double i_v, double i_slopeDist, double& o_horizDist, double& o_heightDiff);
// The circle readings before the calibration's corrections (934, 935 and
// 946 with switches 179 and 176 as they stand) of a pointing the instrument
// reports as i_hz, i_v: what a calibration has to work on, so that
// calibrating again gives the same values.
void bmmUncorrectAngles(double i_hz, double i_v, double& o_hz, double& o_v);
// Back to the state of a fresh start: beeps on, no measurement evaluated,
// the kept settings at their start values, the clock at BMM_START_DATE_TIME.
void bmmResetState();

// The instrument's clock: a date and a time of day that run on the core's
// clock, real time in the windows and virtual time in the tests and the
// driver. System values 560 (time, hh.mmss), 561 (month.day) and 562
// (year) read it and set it, each its own part.
struct BmmDateTimeT {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};
// Where the clock starts: a fixed date, so that a script or a test sees the
// same stamps on every run.
constexpr BmmDateTimeT BMM_START_DATE_TIME{1998, 10, 12, 4, 7, 17};
// Now by the clock. A day that its month lacks, set part by part (29.02
// before the year), is reported as set until the clock passes midnight.
BmmDateTimeT BMM_GetDateTime();
// The clock reads this from now on. Any thread.
void BMM_SetDateTime(const BmmDateTimeT& i_dateTime);
constexpr std::uint16_t BMM_SYS_TIME = 560;
constexpr std::uint16_t BMM_SYS_MONTH_DAY = 561;
constexpr std::uint16_t BMM_SYS_YEAR = 562;
// The system value of one part of the clock, now; false for another id.
bool bmmReadClockValue(std::uint16_t i_id, double& o_value);
// Sets that part of the clock and keeps the others; false for another id.
bool bmmSetClockValue(std::uint16_t i_id, double i_value);
