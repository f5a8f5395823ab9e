/*
 * Serves a remote controller by measuring, composing one text record and sending it on the serial
 * line. topconSendRequested picks a record writer by the request code; the distance and coordinate
 * writers first measure through measureForRecord, then read the results from the system values.
 * Angles are display values and depend on the units topconInitUnits sets, while distances are
 * stored metres sent as millimetres. One unreadable or non-finite value drops the whole record.
 * Finished text goes through topconSendRecord, which uses the shared sioLineBuffer.
 */
#include "ioa/topcon/topcon.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "appl/com/com_busy.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/mer/mer_base.h"
#include "ioa/sioline.h"
#include "ioa/topcon/tpcnmsg.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t ANGLE_UNIT_OF_RECORDS = 2;
constexpr std::int16_t DISTANCE_UNIT_METRE = 0;

constexpr std::int16_t MEAS_PROGRAM_SINGLE = 14;
constexpr std::int16_t MEAS_MODE_SINGLE = 0;
constexpr std::int32_t MEAS_TIMEOUT_MS = 15000;

constexpr int KIND_SINGLE = 1;
constexpr int KIND_CONTINUOUS = 2;
// Offsets up to a millimetre are noise of the set-out and leave the
// distance as measured.
constexpr double OFFSET_TOLERANCE = 0.001;

// The placeholders reserve room for the checksum, which is filled in when the record is sent. The
// closing zero is needed because the array is printed with %s.
const char RECORD_END[] = {SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_PLACEHOLDER, SIO_ETX, '\0'};

TopconMeasureAndWaitT s_pfnMeasureAndWait = olmetMeasureAndWait;

// The four layouts of the measure-and-record page.
constexpr AdgetC::IdT MEAS_PAGES[] = {300, 400, 500, 600};

// Appends a printf conversion whole: a number wider than its field shifts
// the rest of the record, it is never cut.
__attribute__((format(printf, 2, 3))) void appendf(std::string& io_record, const char* i_pFormat, ...)
{
    va_list args;
    va_start(args, i_pFormat);
    // The first vsnprintf uses up its list, so the length is measured on a copy and args stays
    // fresh for the real print.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, i_pFormat, copy);
    va_end(copy);
    if (length > 0) {
        const std::size_t used = io_record.size();
        // One byte extra for the terminating zero vsnprintf writes; the last resize removes it so
        // the next append joins directly.
        io_record.resize(used + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(io_record.data() + used, static_cast<std::size_t>(length) + 1, i_pFormat, args);
        io_record.resize(used + static_cast<std::size_t>(length));
    }
    va_end(args);
}

// A record's fields are digits: a value that no longer is a number once
// scaled to its unit (beyond about 1e305 m) cannot be printed as one, and
// the record is abandoned like one whose values cannot be read.
bool allFinite(std::initializer_list<double> i_values)
{
    for (const double value : i_values) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// A failed read gives 0, which callers cannot tell from a stored 0: as a request code it selects
// no record, as the measuring status it means nothing runs.
std::int16_t readShort(std::uint16_t i_id)
{
    std::int16_t value = 0;
    if (olmetGetSysShort(i_id, &value) != RC_OK) {
        return 0;
    }
    return value;
}

bool readValue(std::uint16_t i_id, double* o_pValue)
{
    double display = 0.0;
    return olmetGetSysDouble(i_id, READ_MODE_PLAIN, &display, o_pValue) == RC_OK && std::isfinite(*o_pValue);
}

// The measuring step the distance and coordinate records share: the EDM
// mode, the distance, then the angles of the record.
bool measureForRecord(int i_kind, double* o_pV, double* o_pHz)
{
    // The EDM mode must fit the kind before measuring starts. The continuous kind takes the
    // distance of a running measurement if there is one.
    topconSetEdmMode(i_kind);
    const bool bMeasured = i_kind == KIND_SINGLE ? topconMeasureSingle() : topconEnsureDistance();
    if (!bMeasured) {
        return false;
    }
    return topconGetAngles(2, o_pV, o_pHz) == RC_OK;
}

// "*" or "t" by the compensator, "**", ppm and prism constant, the
// checksum placeholders and ETX: the tail of the two distance records.
bool appendDistanceTail(std::string& io_record)
{
    double ppm = 0.0;
    double prism = 0.0;
    if (!readValue(SYS_PPM, &ppm) || !readValue(SYS_PRISM_CONSTANT, &prism)) {
        return false;
    }
    if (!allFinite({prism * 1000.0})) {
        return false;
    }
    const char compensator = readShort(STA_COMPENSATOR) == 0 ? '*' : 't';
    // A sign and at least two digits: ppm 5 and a prism constant of -0.034 m print as +05-34,
    // while ppm 120 takes four characters.
    appendf(io_record, "%c**%+03.0f%+03.0f%s", compensator, ppm, prism * 1000.0, RECORD_END);
    return true;
}

// With offset 2.000 a distance of 12.500 becomes 10.500; with offset 0.0005 it stays 12.500.
double lessOffset(double i_distance, double i_offset)
{
    if (i_offset < -OFFSET_TOLERANCE || i_offset > OFFSET_TOLERANCE) {
        return i_distance - i_offset;
    }
    return i_distance;
}

} // namespace

TopconMeasureAndWaitT topconSetMeasureAndWait(TopconMeasureAndWaitT i_pfn)
{
    const TopconMeasureAndWaitT previous = s_pfnMeasureAndWait;
    s_pfnMeasureAndWait = i_pfn;
    return previous;
}

bool topconSendRequested(bool i_bSend, double i_offset)
{
    const std::int16_t code = readShort(STA_TOPCON_CODE);
    bool bServed = true;
    if (code >= 1 && code <= 4) {
        topconSendAngleRecord(i_bSend);
    } else if (code == 5) {
        topconSendSlopeRecord(KIND_CONTINUOUS, i_bSend, i_offset);
    } else if (code >= 6 && code <= 9) {
        topconSendSlopeRecord(KIND_SINGLE, i_bSend, i_offset);
    } else if (code == 10) {
        topconSendHorizontalRecord(KIND_CONTINUOUS, i_bSend, i_offset);
    } else if (code >= 11 && code <= 14) {
        topconSendHorizontalRecord(KIND_SINGLE, i_bSend, i_offset);
    } else if (code == 15 || code == 20 || code == 25) {
        // Tested before the range 16 to 29, which would otherwise take 20 and 25 as single
        // measurements.
        topconSendCoordinateRecord(KIND_CONTINUOUS, i_bSend);
    } else if (code >= 16 && code <= 29) {
        topconSendCoordinateRecord(KIND_SINGLE, i_bSend);
    } else {
        bServed = false;
    }
    topconRefreshMeasPage();
    return bServed;
}

void topconSendAngleRecord(bool i_bSend)
{
    double v = 0.0;
    double hz = 0.0;
    // The angles are read before i_bSend is looked at, so a request without sending still updates
    // the measurement.
    if (topconGetAngles(1, &v, &hz) != RC_OK || !i_bSend) {
        return;
    }
    if (!allFinite({v * 10000.0, hz * 10000.0})) {
        return;
    }
    std::string record;
    // V 100.1234 and Hz 25.5 give <1001234+0255000+****d, then the checksum and ETX.
    appendf(record, "<%07.0f%+08.0f+****d%s", v * 10000.0, hz * 10000.0, RECORD_END);
    topconSendRecord(record.c_str());
}

void topconSendSlopeRecord(int i_kind, bool i_bSend, double i_offset)
{
    double v = 0.0;
    double hz = 0.0;
    if (!measureForRecord(i_kind, &v, &hz) || !i_bSend) {
        return;
    }
    double slope = 0.0;
    double horizontal = 0.0;
    if (!readValue(SYS_SLOPE_DIST, &slope) || !readValue(SYS_HORIZ_DIST, &horizontal) ||
        !allFinite({slope * 1000.0, v * 10000.0, hz * 10000.0, lessOffset(horizontal, i_offset) * 1000.0})) {
        return;
    }
    std::string record;
    appendf(record, "?%+09.0fm%07.0f%+08.0fd%+09.0f", slope * 1000.0, v * 10000.0,
                  hz * 10000.0, lessOffset(horizontal, i_offset) * 1000.0);
    if (appendDistanceTail(record)) {
        topconSendRecord(record.c_str());
    }
}

void topconSendHorizontalRecord(int i_kind, bool i_bSend, double i_offset)
{
    double v = 0.0;
    double hz = 0.0;
    if (!measureForRecord(i_kind, &v, &hz) || !i_bSend) {
        return;
    }
    double horizontal = 0.0;
    double height = 0.0;
    if (!readValue(SYS_HORIZ_DIST, &horizontal) || !readValue(SYS_HEIGHT_DIFF, &height) ||
        !allFinite({lessOffset(horizontal, i_offset) * 1000.0, v * 10000.0, hz * 10000.0, height * 1000.0})) {
        return;
    }
    std::string record;
    appendf(record, "R%+09.0fm%07.0f%+08.0fd%+09.0f", lessOffset(horizontal, i_offset) * 1000.0,
                  v * 10000.0, hz * 10000.0, height * 1000.0);
    if (appendDistanceTail(record)) {
        topconSendRecord(record.c_str());
    }
}

// Takes no offset and carries neither ppm nor prism constant. V is not printed, yet a failed V
// read still stops the record, because measureForRecord needs both angles.
void topconSendCoordinateRecord(int i_kind, bool i_bSend)
{
    double v = 0.0;
    double hz = 0.0;
    if (!measureForRecord(i_kind, &v, &hz) || !i_bSend) {
        return;
    }
    double north = 0.0;
    double east = 0.0;
    double height = 0.0;
    if (!readValue(SYS_TARGET_NORTH, &north) || !readValue(SYS_TARGET_EAST, &east) || !readValue(SYS_TARGET_HEIGHT, &height) ||
        !allFinite({north * 1000.0, east * 1000.0, height * 1000.0, hz * 10000.0})) {
        return;
    }
    std::string record;
    appendf(record, "U%+09.0f%+09.0f%+09.0fm%07.0fd%s", north * 1000.0, east * 1000.0,
                  height * 1000.0, hz * 10000.0, RECORD_END);
    topconSendRecord(record.c_str());
}

// A refused tilt check returns before anything is started or discarded. A failed wait discards the
// distance, so that later reads do not take an old one for the new.
bool topconMeasureSingle()
{
    LongBusyC busy;
    if (!checkTilt(false)) {
        return false;
    }
    olmetDoMeasure(MEAS_PROGRAM_SINGLE, MEAS_MODE_SINGLE);
    if (s_pfnMeasureAndWait(MEAS_TIMEOUT_MS) == RC_OK) {
        return true;
    }
    // clearDistance keeps the offsets flag (168) that the discard resets.
    clearDistance();
    return false;
}

bool topconEnsureDistance()
{
    if (readShort(STA_MEASURING) == 0 && !topconMeasureSingle()) {
        return false;
    }
    double display = 0.0;
    double value = 0.0;
    // The value is dropped: the read only tells whether a slope distance exists, which a running
    // measurement may not have delivered yet.
    return olmetGetSysDouble(SYS_SLOPE_DIST, READ_MODE_PLAIN, &display, &value) == RC_OK;
}

std::int16_t topconGetAngles(std::int16_t i_request, double* o_pV, double* o_pHz)
{
    if (i_request == 1) {
        olmetMeasStub();
    }
    double value = 0.0;
    // Both angles are read even if V fails, and the Hz code wins when both fail. The stored values
    // land in value and are dropped.
    std::int16_t rc = getDoubleValueRetry(SYS_V, i_request, o_pV, &value);
    const std::int16_t rcHz = getDoubleValueRetry(SYS_HZ, i_request, o_pHz, &value);
    if (rcHz != RC_OK) {
        rc = rcHz;
    }
    return rc;
}

void topconSendRecord(const char* i_pText)
{
    // The mode must be set before sioSendBuffer, which computes the checksum by the current kind,
    // and reset only after it. A text longer than the buffer is cut.
    sioSetTopconProtocol();
    std::snprintf(sioLineBuffer, sizeof(sioLineBuffer), "%s", i_pText);
    sioSendBuffer();
    sioResetProtocol();
}

// Continuous leads to mode 9 or 5. Single turns 8 and 9 into 7 and 2 to 5 into 0, so mode 9 gives
// 7 and mode 4 gives 0; other modes stay. An unchanged mode is not written again.
void topconSetEdmMode(int i_kind)
{
    const std::int16_t mode = readShort(STA_EDM_MODE);
    std::int16_t wanted = mode;
    if (i_kind == KIND_CONTINUOUS) {
        wanted = mode >= 0 && mode <= 10 && isEdmMode6to9(mode) ? 9 : 5;
    } else if (i_kind == KIND_SINGLE) {
        if (mode == 8 || mode == 9) {
            wanted = 7;
        } else if (mode >= 2 && mode <= 5) {
            wanted = 0;
        }
    }
    if (wanted != mode) {
        olmetSetSysShort(STA_EDM_MODE, wanted);
    }
}

void topconRefreshMeasPage()
{
    // A request can be served with no user interface up or no dialog open; the refresh is then
    // skipped.
    if (!YantelC::isUp()) {
        return;
    }
    ApplicationC* const pTop = YantelC::getInstance()->getActiveAppl();
    DialogAdgC* const pDlg = pTop != nullptr ? pTop->getActiveDlg() : nullptr;
    if (pDlg == nullptr) {
        return;
    }
    for (const AdgetC::IdT page : MEAS_PAGES) {
        // The id alone does not make a measuring page: other programs' dialogs
        // may carry it.
        if (pDlg->getId() == page) {
            if (auto* const pPage = dynamic_cast<MerBaseDlgC*>(pDlg); pPage != nullptr) {
                pPage->refreshDistanceState();
            }
            return;
        }
    }
}

bool topconInitUnits()
{
    olmetSetSysShort(STA_ANGLE_UNIT, ANGLE_UNIT_OF_RECORDS);
    olmetSetSysShort(STA_DISTANCE_UNIT, DISTANCE_UNIT_METRE);
    // The results of the set calls are not looked at; reading both units back decides.
    if (readShort(STA_ANGLE_UNIT) == ANGLE_UNIT_OF_RECORDS && readShort(STA_DISTANCE_UNIT) == DISTANCE_UNIT_METRE) {
        return true;
    }
    TpcnMsg8540C box;
    box.runModal();
    return false;
}
