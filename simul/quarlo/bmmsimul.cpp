#include "quarlo/bmmsimul.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <mutex>

#include "plat/calendar.h"
#include "plat/debug.h"
#include "quarlo/poolsim.h"
#include "quarlo/simcls.h"
#include "quarlo/splsimul.h"

namespace {

constexpr std::uint32_t BEEP_FREQ_HZ = 3500;
// Above hearing: the gaps between the tones of the alarm.
constexpr std::uint32_t ALARM_GAP_FREQ_HZ = 32000;

// Constants of the theodolite model, exactly as the instrument uses them.
constexpr double PI = 3.14159265358979;
constexpr double HALF_PI = 1.570796326794895;
constexpr double TWO_PI = 6.28318530717958;
constexpr double THREE_PI = 9.42477796076937;

// On, as status value 30 starts.
std::atomic<std::uint32_t> s_beepEnable{1};
std::atomic<RcT> s_measurementRc{RC_OK};

constexpr std::uint16_t SETTING16_START = 100;
std::atomic<std::uint16_t> s_setting16A{SETTING16_START};
std::atomic<std::uint16_t> s_setting16B{SETTING16_START};
std::atomic<std::uint32_t> s_setting32{0};
std::atomic<std::uint16_t> s_setting16C{0};

template <typename T>
RcT keepSetting(std::atomic<T>& io_setting, T i_value)
{
    io_setting = i_value;
    return RC_OK;
}

template <typename T>
RcT giveSetting(const std::atomic<T>& i_setting, T& o_value)
{
    o_value = i_setting;
    return RC_OK;
}

RcT beep(std::initializer_list<SimBeepT> i_tones)
{
    if (s_beepEnable.load() != 0) {
        CSimulatorCore* pCore = CSimulatorCore::getInstance();
        for (const SimBeepT& tone : i_tones) {
            pCore->notify(CObserver::NOTIFY_BEEP, &tone);
        }
    }
    return RC_OK;
}

// Waits for the first of the sources' events; -1 on time-out. A wait that
// does not watch the control source ends as timed out when the host asks for
// a stop, so that no receive outlives the instrument's switch-off.
int waitSources(std::vector<plat::Event*> i_events, bool i_bWatchesControl, std::int32_t i_timeoutMs)
{
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    const std::size_t sources = i_events.size();
    if (!i_bWatchesControl) {
        i_events.push_back(&pCore->getStopRequestEvent());
    }
    const int index = pCore->waitAny(i_events, i_timeoutMs);
    return index >= 0 && static_cast<std::size_t>(index) < sources ? index : -1;
}

std::uint16_t queueStatus(const CMTPtrList& i_queue)
{
    return i_queue.IsEmpty() ? BMM_SOURCE_WANTED : BMM_SOURCE_READY;
}

double storedValue(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    SPL_GetSysValue(i_id, 0, display, value);
    return value;
}

// Below this |sin V| the telescope points up or down the vertical axis and
// a kept horizontal distance gives no slope distance.
constexpr double MIN_SIN_V = 1e-9;

// The earth as the reduction of a recorded measurement takes it.
constexpr double EARTH_RADIUS = 6378000.0;
constexpr double EARTH_DIAMETER = 12756000.0;
constexpr double PPM = 1e-6;

constexpr std::uint16_t SYS_EDM_PPM = 523;
constexpr std::uint16_t SYS_SCALE_PPM = 524;
constexpr std::uint16_t SYS_REFRACTION = 538;
// The offsets in the sight's frame: east to the right, north ahead.
constexpr std::uint16_t SYS_OFFSET_ACROSS = 570;
constexpr std::uint16_t SYS_OFFSET_ALONG = 571;
constexpr std::uint16_t SYS_OFFSET_HEIGHT = 572;
// The calibration's values and the switches that put them in force.
constexpr std::uint16_t SYS_CAL_COLLIMATION = 934;
constexpr std::uint16_t SYS_CAL_TILTING_AXIS = 935;
constexpr std::uint16_t SYS_CAL_V_INDEX = 946;
constexpr std::uint16_t STA_CORR_TILTING_AXIS = 176;
constexpr std::uint16_t STA_CORR_COLLIMATION = 179;

// The sight posted last, as the telescope gives it: whether it came with a
// distance and that distance as posted (before the prism constant). The
// instrument measures it only when a distance measurement asks (or at once
// in a continuous EDM mode): until then it is angles only. Before any sight
// is posted the start values stand for one with a distance.
struct PostedSightT {
    bool bEvaluated = false;
    bool bDistance = true;
    double slopeDist = HUGE_VAL;
};
PostedSightT s_posted;
// The reflector and instrument heights that the height values of the last
// distance (in the pool and kept for the plain reads) were computed with;
// HUGE_VAL when they come from no sight.
double s_measuredReflectorHeight = HUGE_VAL;
double s_measuredInstrumentHeight = HUGE_VAL;

constexpr std::uint16_t STA_EDM_MODE = 161;
// The EDM modes that measure all the time: every sight's distance is
// measured as it comes.
constexpr std::int16_t EDM_MODE_TRACKING = 5;
constexpr std::int16_t EDM_MODE_TRACKING_FAST = 9;

double valueOrZero(double i_value)
{
    return std::fabs(i_value) < HUGE_VAL ? i_value : 0.0;
}

// The factor of a horizontal distance: the distance meter's and the scale's
// ppm terms.
double ppmFactor()
{
    return (valueOrZero(storedValue(SYS_EDM_PPM)) + valueOrZero(storedValue(SYS_SCALE_PPM))) * PPM + 1.0;
}

// One sight: the circle readings and the slope distance to the target.
struct SightT {
    double hz;
    double v;
    double slopeDist;
};

// The sight to the offset point: the target moved along the line of sight
// (571), across it to the right (570) and up (572). The instrument reports
// that point as if it had measured it.
SightT applyOffsets(const SightT& i_sight)
{
    const double along = valueOrZero(storedValue(SYS_OFFSET_ALONG));
    const double across = valueOrZero(storedValue(SYS_OFFSET_ACROSS));
    const double up = valueOrZero(storedValue(SYS_OFFSET_HEIGHT));
    const double sinV = std::sin(i_sight.v);
    const double horiz = std::fabs(sinV) * i_sight.slopeDist + along;
    const double vert = std::cos(i_sight.v) * i_sight.slopeDist + up;
    const double newHoriz = std::hypot(horiz, across);
    // Hz counts clockwise: to the right of the sight is a larger reading,
    // on either face.
    const double turn = std::atan2(across, horiz);
    SightT offset;
    offset.hz = std::fmod(i_sight.hz + turn + 2.0 * TWO_PI, TWO_PI);
    const double zenith = std::atan2(newHoriz, vert);
    offset.v = sinV < 0.0 ? TWO_PI - zenith : zenith;
    offset.slopeDist = std::hypot(newHoriz, vert);
    return offset;
}

bool switchedOn(std::uint16_t i_id)
{
    std::int16_t value = 0;
    return SPL_GetStaValue(i_id, value) == RC_OK && value == 1;
}

double inCircle(double i_angle)
{
    if (i_angle < 0.0) {
        return i_angle + TWO_PI;
    }
    return i_angle >= TWO_PI ? i_angle - TWO_PI : i_angle;
}

// A circle reading as the instrument gives it: a direction posted past a
// full circle or below zero is the same direction within one, and the
// page, the record and the target's coordinates must all hold that one.
// Readings already within the circle pass untouched.
double wholeCircle(double i_hz)
{
    if (!std::isfinite(i_hz) || (i_hz >= 0.0 && i_hz < TWO_PI)) {
        return i_hz;
    }
    const double hz = std::fmod(i_hz, TWO_PI);
    if (hz < 0.0) {
        // A tiny negative rest would round up to a full circle.
        return hz + TWO_PI < TWO_PI ? hz + TWO_PI : 0.0;
    }
    return hz;
}

// What the calibration takes off Hz at the zenith reading V of a face:
// collimation / sin V and tilting axis / tan V, each while its switch is
// on. On face II sin V and tan V change sign, and so do the terms.
double hzCorrection(double i_v)
{
    const double sinV = std::sin(i_v);
    if (!(std::fabs(sinV) > MIN_SIN_V)) {
        return 0.0;
    }
    double correction = 0.0;
    if (switchedOn(STA_CORR_COLLIMATION)) {
        correction += valueOrZero(storedValue(SYS_CAL_COLLIMATION)) / sinV;
    }
    if (switchedOn(STA_CORR_TILTING_AXIS)) {
        correction += valueOrZero(storedValue(SYS_CAL_TILTING_AXIS)) * std::cos(i_v) / sinV;
    }
    return correction;
}

// The circle readings as the instrument reports them: the V index error
// off V on either face, then the Hz terms at that V.
SightT correctAngles(const SightT& i_sight)
{
    SightT corrected = i_sight;
    const double index = valueOrZero(storedValue(SYS_CAL_V_INDEX));
    const double v = index != 0.0 ? inCircle(i_sight.v - index) : i_sight.v;
    const double hz = hzCorrection(v);
    corrected.v = v;
    corrected.hz = hz != 0.0 ? inCircle(i_sight.hz - hz) : i_sight.hz;
    return corrected;
}

} // namespace

void bmmUncorrectAngles(double i_hz, double i_v, double& o_hz, double& o_v)
{
    const double index = valueOrZero(storedValue(SYS_CAL_V_INDEX));
    const double hz = hzCorrection(i_v);
    o_v = index != 0.0 ? inCircle(i_v + index) : i_v;
    o_hz = hz != 0.0 ? inCircle(i_hz + hz) : i_hz;
}

// The reduction that a recorded measurement gets (earth curvature and
// refraction on V, the distance's factor for its height): the horizontal
// distance and the height over the instrument's axis that the job's data
// manager shows for the same observation.
void bmmReduceSight(double i_v, double i_slopeDist, double& o_horizDist, double& o_heightDiff)
{
    const double k = valueOrZero(storedValue(SYS_REFRACTION));
    const double v = i_v - std::cos(HALF_PI - i_v) * (1.0 - k) * i_slopeDist / 2.0 / EARTH_RADIUS;
    const double dv = std::cos(v) * i_slopeDist;
    o_horizDist = std::fabs(std::sin(v)) * i_slopeDist * (1.0 - dv / (std::fabs(dv) + EARTH_DIAMETER));
    o_heightDiff = dv;
}

namespace {

// The posted sight's distance measured now, with what is in force now: the
// prism constant, the offsets (168), the reflector and instrument heights,
// the station, the ppm, and the circle as it reads now (a circle set since
// the sight was posted has turned it). Only this distance's values carry
// the turn to the offset point; Hz and V go on reading the telescope.
void measurePostedSight()
{
    SysPoolSimC* const pPool = SysPoolSimC::getInstance();
    SightT sight{pPool->getEntry(SPL_SYS_HZ)->value, pPool->getEntry(SPL_SYS_V)->value,
                 s_posted.slopeDist + storedValue(SPL_SYS_ADD_CONST)};
    // The direction to the target turns by half a circle when the face and
    // the face the circle was oriented in disagree.
    const bool bTurn = (sight.v > PI) != switchedOn(SPL_STA_ORI_FACE);
    if (switchedOn(SPL_STA_MEAS_FLAG)) {
        sight = applyOffsets(sight);
    }
    const double stationE = storedValue(SPL_SYS_STATION_E);
    const double stationN = storedValue(SPL_SYS_STATION_N);
    const double stationH = storedValue(SPL_SYS_STATION_H);
    const double reflectorH = storedValue(SPL_SYS_REFLECTOR_H);
    const double instrumentH = storedValue(SPL_SYS_INSTRUMENT_H);
    const double hzTarget = bTurn ? std::fmod(sight.hz + THREE_PI, TWO_PI) : std::fmod(sight.hz + TWO_PI, TWO_PI);

    // The horizontal distance and height difference of the record (SD and
    // HD before the ppm): the page shows what the data manager shows. The
    // height difference is that of the target point over the station
    // point, instrument and reflector heights included: the programs that
    // take the reflector height out (remote height sets it to 0 while it
    // aims) rely on that.
    double horizDist = HUGE_VAL;
    double axisHeightDiff = HUGE_VAL;
    bmmReduceSight(sight.v, sight.slopeDist, horizDist, axisHeightDiff);
    const double heightDiff = instrumentH - reflectorH + axisHeightDiff;
    const double height = stationH + heightDiff;
    // The coordinates carry the ppm; the programs that compare a distance
    // with coordinates scale HD by exactly this factor.
    const double scaledHoriz = horizDist * ppmFactor();
    const double east = stationE + scaledHoriz * std::cos(HALF_PI - hzTarget);
    const double north = stationN + scaledHoriz * std::sin(HALF_PI - hzTarget);

    // Written into the pool itself: the plain reads keep the last distance,
    // which a write through the access functions would replace.
    for (const auto& [id, value] :
         {std::pair{SPL_SYS_SLOPE_DIST, sight.slopeDist}, std::pair{SPL_SYS_HORIZ_DIST, horizDist},
          std::pair{SPL_SYS_HEIGHT_DIFF, heightDiff}, std::pair{SPL_SYS_TARGET_E, east},
          std::pair{SPL_SYS_TARGET_N, north}, std::pair{SPL_SYS_TARGET_H, height}}) {
        pPool->getEntry(id)->value = value;
    }
    pPool->keepLastDistance({sight.hz, sight.v, sight.slopeDist, horizDist, heightDiff, east, north, height});
    s_measuredReflectorHeight = reflectorH;
    s_measuredInstrumentHeight = instrumentH;
}

} // namespace

RcT BMM_WaitForEvents(std::int32_t i_timeoutMs, bool i_bAllSources, std::uint16_t& io_key,
                      std::uint16_t& io_serial, std::uint16_t& io_serialCmd, std::uint16_t& io_reserved,
                      std::uint16_t& io_control, std::uint16_t& io_measurement, std::uint16_t& io_timer)
{
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    auto wanted = [i_bAllSources](std::uint16_t i_status) {
        return i_bAllSources || i_status != BMM_SOURCE_NOT_WANTED;
    };
    const bool bKey = wanted(io_key);
    const bool bControl = wanted(io_control);
    const bool bSerial = wanted(io_serial);
    const bool bMeasurement = wanted(io_measurement);
    const bool bTimer = wanted(io_timer);

    // Only the wanted sources end the wait: a wait for a serial answer must
    // not come back for a key that is queued meanwhile.
    std::vector<plat::Event*> events;
    if (bKey) {
        events.push_back(&pCore->getKeyQueue().GetEvent());
    }
    if (bControl) {
        events.push_back(&pCore->getControlQueue().GetEvent());
    }
    if (bSerial) {
        events.push_back(&pCore->getSerialQueue().GetEvent());
    }
    if (bMeasurement) {
        // A measurement the event loop already took stays pending for its
        // readers but no longer ends a wait.
        events.push_back(&pCore->getMeasurementNoticeEvent());
    }
    if (bTimer) {
        events.push_back(&pCore->getTimerQueue().GetEvent());
    }
    const int index = waitSources(std::move(events), bControl, i_timeoutMs);

    if (i_bAllSources) {
        for (std::uint16_t* pStatus : {&io_key, &io_serial, &io_serialCmd, &io_reserved, &io_control, &io_measurement,
                                       &io_timer}) {
            *pStatus = BMM_SOURCE_WANTED;
        }
    }
    if (index < 0) {
        return RC_NO_EVENT;
    }
    if (bKey) {
        io_key = queueStatus(pCore->getKeyQueue());
    }
    if (bControl) {
        io_control = queueStatus(pCore->getControlQueue());
    }
    if (bSerial) {
        io_serial = queueStatus(pCore->getSerialQueue());
    }
    if (bTimer) {
        io_timer = queueStatus(pCore->getTimerQueue());
    }
    if (bMeasurement && pCore->isMeasurementNoticePending()) {
        io_measurement = BMM_SOURCE_READY;
        BMM_UpdateMeasurement();
    }
    return RC_OK;
}

RcT BMM_KeyPending(std::int32_t i_timeoutMs, std::uint8_t& o_flag)
{
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    o_flag = waitSources({&pCore->getKeyQueue().GetEvent()}, false, i_timeoutMs) >= 0 ? 1 : 0;
    return RC_OK;
}

RcT BMM_ReadKey(std::int32_t i_timeoutMs, std::uint16_t& o_keyCode)
{
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    o_keyCode = 0;
    if (i_timeoutMs != 0) {
        waitSources({&pCore->getKeyQueue().GetEvent()}, false, i_timeoutMs);
    }
    std::unique_ptr<CKeyRecord> pRecord = pCore->getKeyQueue().take();
    if (pRecord == nullptr) {
        return RC_NO_RECORD;
    }
    o_keyCode = pRecord->getKeyCode();
    return RC_OK;
}

RcT BMM_IsKeyDown(std::uint8_t& o_flag)
{
    o_flag = 0;
    return RC_OK;
}

RcT BMM_SetBeepEnable(std::uint32_t i_flag)
{
    s_beepEnable = i_flag;
    return RC_OK;
}

RcT BMM_GetBeepEnable(std::uint32_t& o_flag)
{
    o_flag = s_beepEnable.load();
    return RC_OK;
}

RcT BMM_BeepShort()
{
    return beep({{BEEP_FREQ_HZ, 50}});
}

RcT BMM_BeepNormal()
{
    return beep({{BEEP_FREQ_HZ, 100}});
}

RcT BMM_BeepLong()
{
    return beep({{BEEP_FREQ_HZ, 300}});
}

RcT BMM_BeepAlarm()
{
    return beep({{ALARM_GAP_FREQ_HZ, 50}, {BEEP_FREQ_HZ, 50}, {ALARM_GAP_FREQ_HZ, 50}, {BEEP_FREQ_HZ, 50},
                 {ALARM_GAP_FREQ_HZ, 50}, {BEEP_FREQ_HZ, 50}});
}

RcT BMM_ReadControlWait(std::uint16_t& o_value, std::int32_t i_timeoutMs)
{
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    if (i_timeoutMs != 0) {
        pCore->waitAny({&pCore->getControlQueue().GetEvent()}, i_timeoutMs);
    }
    std::unique_ptr<CControlRecord> pRecord = pCore->getControlQueue().take();
    if (pRecord == nullptr) {
        return RC_NO_EVENT;
    }
    o_value = pRecord->getValue();
    return RC_OK;
}

RcT BMM_ReadControl(std::uint16_t& o_value)
{
    return BMM_ReadControlWait(o_value, 0);
}

std::int32_t BMM_GetShowDialogId()
{
    return CSimulatorCore::getInstance()->getShowDialogId();
}

RcT BMM_AcknowledgeMeasurement()
{
    CSimulatorCore::getInstance()->acknowledgeMeasurement();
    return RC_OK;
}

RcT BMM_UpdateMeasurement()
{
    const CMeasRecord measurement = CSimulatorCore::getInstance()->takeMeasurementToEvaluate();
    const RcT rc = measurement.getReturnCode();
    s_measurementRc = rc;

    SightT sight = correctAngles({wholeCircle(measurement.getHz()), measurement.getV(), HUGE_VAL});
    const std::int16_t face = sight.v > PI ? 1 : 0;
    // A set-up in face II sets the circle so that face II reads the bearing
    // (status 121 at 1). A sight is posted as a circle set in face I reads
    // it, so such a circle reads every posted Hz half a circle on: face II
    // the bearing, face I the bearing plus half a circle.
    if (switchedOn(SPL_STA_ORI_FACE) && std::isfinite(sight.hz)) {
        sight.hz = std::fmod(sight.hz + PI, TWO_PI);
    }

    // Hz and V follow the telescope whatever happens to the distance: the
    // pages guide with them and a record of angles only takes them.
    SysPoolSimC* const pPool = SysPoolSimC::getInstance();
    pPool->getEntry(SPL_SYS_HZ)->value = sight.hz;
    pPool->getEntry(SPL_SYS_V)->value = sight.v;
    SPL_SetStaValue(SPL_STA_FACE, face);
    SPL_SetStaValue(SPL_STA_FACE_ALT, face);

    const bool bDistance = bmmKeepsDistance(rc) && measurement.isDistValid();
    s_posted = PostedSightT{true, bDistance, bDistance ? measurement.getSlopeDist() : HUGE_VAL};
    if (!bmmKeepsDistance(rc)) {
        // A failed measurement leaves no distance behind: the one measured
        // before is gone too, as on the instrument.
        SPL_SetStaValue(SPL_STA_DIST_MEASURED, 0);
        return RC_OK;
    }
    std::int16_t edmMode = 0;
    if (bDistance && SPL_GetStaValue(STA_EDM_MODE, edmMode) == RC_OK &&
        (edmMode == EDM_MODE_TRACKING || edmMode == EDM_MODE_TRACKING_FAST)) {
        measurePostedSight();
    }
    // Otherwise the distances and the target stay those the last distance
    // measured until a distance measurement takes this sight's.
    return RC_OK;
}

RcT BMM_ApplyHeights()
{
    const double reflectorH = storedValue(SPL_SYS_REFLECTOR_H);
    const double instrumentH = storedValue(SPL_SYS_INSTRUMENT_H);
    const auto known = [](double i_value) { return std::fabs(i_value) < HUGE_VAL; };
    if (!known(reflectorH) || !known(s_measuredReflectorHeight) || !known(instrumentH) ||
        !known(s_measuredInstrumentHeight)) {
        return RC_OK;
    }
    SysPoolSimC* pPool = SysPoolSimC::getInstance();
    // The target's height rises with the instrument and lowers by what the
    // reflector height grows.
    const double by = (instrumentH - s_measuredInstrumentHeight) - (reflectorH - s_measuredReflectorHeight);
    const auto shift = [by, known](double i_value) { return known(i_value) ? i_value + by : i_value; };
    for (const std::uint16_t id : {SPL_SYS_HEIGHT_DIFF, SPL_SYS_TARGET_H}) {
        pPool->getEntry(id)->value = shift(pPool->getEntry(id)->value);
        double kept = HUGE_VAL;
        if (pPool->getLastDistanceValue(id, kept)) {
            pPool->overrideLastDistance(id, shift(kept));
        }
    }
    s_measuredReflectorHeight = reflectorH;
    s_measuredInstrumentHeight = instrumentH;
    return RC_OK;
}

RcT BMM_StartTimer(std::int32_t i_intervalMs, std::uint8_t i_mode, std::uint8_t& o_id)
{
    o_id = 0;
    if (i_intervalMs < 1) {
        return RC_TRUNCATED;
    }
    std::uint32_t id = 0;
    if (!CSimulatorCore::getInstance()->startTimer(static_cast<std::uint32_t>(i_intervalMs), i_mode == 1, id) ||
        id == 0 || id > CSimulatorCore::MAX_TIMER_ID) {
        return RC_NO_EVENT;
    }
    o_id = static_cast<std::uint8_t>(id);
    return RC_OK;
}

RcT BMM_ReadTimer(std::uint8_t& o_id)
{
    std::unique_ptr<CTimerRecord> pRecord = CSimulatorCore::getInstance()->getTimerQueue().take();
    if (pRecord == nullptr) {
        o_id = 0;
        return RC_NO_RECORD;
    }
    o_id = static_cast<std::uint8_t>(pRecord->getTimerId() & 0xFFu);
    return RC_OK;
}

RcT BMM_StopTimer(std::uint8_t i_id)
{
    return CSimulatorCore::getInstance()->stopTimer(i_id) ? RC_OK : RC_NOT_IMPL;
}

RcT BMM_SerialPending()
{
    return CSimulatorCore::getInstance()->getSerialQueue().IsEmpty() ? RC_NO_EVENT : RC_OK;
}

RcT BMM_ReadSerialString(char* o_pBuffer, std::uint16_t i_length)
{
    // Checked before anything is taken, so that a bad call loses no line.
    if (!QUARLO_ASSERT(o_pBuffer != nullptr && i_length >= 1)) {
        return RC_TRUNCATED;
    }
    std::memset(o_pBuffer, 0, i_length);
    std::unique_ptr<CSerialRecord> pRecord = CSimulatorCore::getInstance()->getSerialQueue().take();
    if (pRecord == nullptr) {
        return RC_NO_EVENT;
    }
    const std::string& text = pRecord->getText();
    const std::size_t copied = std::min<std::size_t>(text.size(), i_length - 1u);
    std::memcpy(o_pBuffer, text.data(), copied);
    return text.size() < i_length ? RC_OK : RC_TRUNCATED;
}

RcT BMM_WriteSerial(const char* i_pText)
{
    CSimulatorCore::getInstance()->notify(CObserver::NOTIFY_SERIAL_OUT, i_pText != nullptr ? i_pText : "");
    return RC_OK;
}

RcT BMM_ClearLcd(std::uint16_t unX1, std::uint16_t unY1, std::uint16_t unX2, std::uint16_t unY2)
{
    QUARLO_ASSERT(0==unX1 && 0==unY1 && 0==unX2 && 0==unY2);
    static const CSimulatorCore::FrameT s_blank{};
    CSimulatorCore::getInstance()->writeFrame(s_blank.data(), s_blank.size());
    return RC_OK;
}

RcT BMM_WriteLcd(std::uint16_t unX1, std::uint16_t unY1, std::uint16_t unX2, std::uint16_t unY2,
                 const std::uint8_t* i_pFrame)
{
    QUARLO_ASSERT(0==unX1 && 0==unY1 && 0==unX2 && 0==unY2);
    if (!QUARLO_ASSERT(i_pFrame != nullptr)) {
        return RC_TRUNCATED;
    }
    CSimulatorCore::getInstance()->writeFrame(i_pFrame, CSimulatorCore::FRAME_BYTES);
    return RC_OK;
}

RcT BMM_GetState(std::int32_t /*i_arg1*/, std::int32_t /*i_arg2*/)
{
    return RC_OK;
}

RcT BMM_SetSetting16A(std::uint16_t i_value)
{
    return keepSetting(s_setting16A, i_value);
}

RcT BMM_GetSetting16A(std::uint16_t& o_value)
{
    return giveSetting(s_setting16A, o_value);
}

RcT BMM_SetSetting16B(std::uint16_t i_value)
{
    return keepSetting(s_setting16B, i_value);
}

RcT BMM_GetSetting16B(std::uint16_t& o_value)
{
    return giveSetting(s_setting16B, o_value);
}

RcT BMM_SetSetting32(std::uint32_t i_value)
{
    return keepSetting(s_setting32, i_value);
}

RcT BMM_GetSetting32(std::uint32_t& o_value)
{
    return giveSetting(s_setting32, o_value);
}

RcT BMM_SetSetting16C(std::uint16_t i_value)
{
    return keepSetting(s_setting16C, i_value);
}

RcT BMM_GetSetting16C(std::uint16_t& o_value)
{
    return giveSetting(s_setting16C, o_value);
}

RcT BMM_MeasureDistance()
{
    // The program learns the outcome from this answer, as from a read of
    // Hz or V: the measurement is taken.
    CSimulatorCore::getInstance()->consumeMeasurement();
    SysPoolSimC* const pPool = SysPoolSimC::getInstance();
    RcT rc = s_measurementRc.load();
    if (bmmKeepsDistance(rc) && s_posted.bDistance) {
        if (!s_posted.bEvaluated) {
            // Before any sight the start values stand for one.
            pPool->measureStartSight();
        } else {
            measurePostedSight();
        }
    }
    if (bmmKeepsDistance(rc) && (!s_posted.bDistance || !(pPool->getEntry(SPL_SYS_SLOPE_DIST)->value < HUGE_VAL))) {
        // No distance to be had: the measurement fails, and the distance
        // held before, which belongs to an earlier sight, goes with it.
        rc = TMC_DIST_ERROR;
        s_measurementRc = rc;
    }
    // 160 set to 0 also unsets 31-33 and 81-83 and drops the last distance.
    const RcT retval = SPL_SetStaValue(SPL_STA_DIST_MEASURED, bmmKeepsDistance(rc) ? 1 : 0);
    QUARLO_ASSERT(RC_OK == retval);
    return rc;
}

bool bmmKeepsDistance(RcT i_rc)
{
    return i_rc == RC_OK || i_rc == TMC_NO_FULL_CORRECTION;
}

RcT bmmGetMeasurementRc()
{
    return s_measurementRc.load();
}

// ---------------------------------------------------------------------------
// The clock

namespace {

constexpr std::int64_t SECONDS_A_DAY = 86400;

using plat::civilFromDays;
using plat::daysFromCivil;

// The date and time as last set, and the core's clock then: now is that
// date and time plus what the core's clock has run since.
struct OsClockT {
    BmmDateTimeT set = BMM_START_DATE_TIME;
    std::uint64_t setAtMs = 0;
};
std::mutex s_clockLock;
OsClockT s_clock;

std::uint64_t coreNowMs()
{
    const plat::Clock* const pClock = CSimulatorCore::getInstance()->getClock();
    return pClock != nullptr ? pClock->nowMs() : 0;
}

BmmDateTimeT readClock(const OsClockT& i_clock, std::uint64_t i_nowMs)
{
    // A clock put in since (another driver, another test) starts behind:
    // the date stays as set rather than running backwards.
    const std::uint64_t elapsedMs = i_nowMs > i_clock.setAtMs ? i_nowMs - i_clock.setAtMs : 0;
    const BmmDateTimeT& set = i_clock.set;
    std::int64_t second = set.hour * 3600LL + set.minute * 60LL + set.second +
                          static_cast<std::int64_t>(elapsedMs / 1000);
    BmmDateTimeT now = set;
    if (second >= SECONDS_A_DAY) {
        civilFromDays(daysFromCivil(set.year, set.month, set.day) + second / SECONDS_A_DAY, now.year, now.month,
                      now.day);
        second %= SECONDS_A_DAY;
    }
    now.hour = static_cast<int>(second / 3600);
    now.minute = static_cast<int>(second / 60 % 60);
    now.second = static_cast<int>(second % 60);
    return now;
}

// The parts of an hh.mmss or mm.dd value, rounded to the last digit pair.
int wholePart(double i_value, double i_scale)
{
    return static_cast<int>(std::floor(i_value * i_scale + 0.5));
}

} // namespace

BmmDateTimeT BMM_GetDateTime()
{
    const std::uint64_t nowMs = coreNowMs();
    std::lock_guard<std::mutex> lock(s_clockLock);
    return readClock(s_clock, nowMs);
}

void BMM_SetDateTime(const BmmDateTimeT& i_dateTime)
{
    const std::uint64_t nowMs = coreNowMs();
    std::lock_guard<std::mutex> lock(s_clockLock);
    s_clock = OsClockT{i_dateTime, nowMs};
}

bool bmmReadClockValue(std::uint16_t i_id, double& o_value)
{
    const BmmDateTimeT now = BMM_GetDateTime();
    switch (i_id) {
    case BMM_SYS_TIME:
        o_value = now.hour + now.minute / 100.0 + now.second / 10000.0;
        return true;
    case BMM_SYS_MONTH_DAY:
        o_value = now.month + now.day / 100.0;
        return true;
    case BMM_SYS_YEAR:
        o_value = now.year;
        return true;
    default:
        return false;
    }
}

bool bmmSetClockValue(std::uint16_t i_id, double i_value)
{
    if (i_id != BMM_SYS_TIME && i_id != BMM_SYS_MONTH_DAY && i_id != BMM_SYS_YEAR) {
        return false;
    }
    BmmDateTimeT now = BMM_GetDateTime();
    if (i_id == BMM_SYS_TIME) {
        const int hhmmss = wholePart(i_value, 10000.0);
        now.hour = hhmmss / 10000;
        now.minute = hhmmss / 100 % 100;
        now.second = hhmmss % 100;
    } else if (i_id == BMM_SYS_MONTH_DAY) {
        const int mmdd = wholePart(i_value, 100.0);
        now.month = mmdd / 100;
        now.day = mmdd % 100;
    } else {
        now.year = wholePart(i_value, 1.0);
    }
    BMM_SetDateTime(now);
    return true;
}

void bmmResetState()
{
    BMM_SetDateTime(BMM_START_DATE_TIME);
    s_beepEnable = 1;
    s_measurementRc = RC_OK;
    s_posted = PostedSightT{};
    s_measuredReflectorHeight = HUGE_VAL;
    s_measuredInstrumentHeight = HUGE_VAL;
    s_setting16A = SETTING16_START;
    s_setting16B = SETTING16_START;
    s_setting32 = 0;
    s_setting16C = 0;
}
