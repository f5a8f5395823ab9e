/*
 * Reads and writes the station and job values by system id through four helpers, which turn bad
 * return codes into assertions, since neither getters nor setters report a failure to their
 * caller. Numbers come back directly, texts through static buffers. The validity checks look at
 * those buffers, not at the stored values. Copying, comparing and completeness come from the base
 * classes, which call back into these getters and setters.
 */
#include "appl/stnset/olmetstn.h"

#include <cmath>
#include <cstring>

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::size_t TEXT_SIZE = 18;

// Static because the getters return a pointer into these buffers that must outlive the call.
char s_stationId[TEXT_SIZE];
char s_jobName[TEXT_SIZE];
char s_operatorName[TEXT_SIZE];

bool holdsText(const char* i_pBuffer)
{
    // The terminator must lie within the buffer: 17 characters pass, 18 without a terminator fail.
    // strnlen stops at the buffer's end in that case.
    return strnlen(i_pBuffer, TEXT_SIZE) < TEXT_SIZE;
}

double readDouble(std::uint16_t i_id)
{
    // Preset so that a call which fails without writing yields HUGE_VAL, the mark of no value.
    // Codes other than RC_NOT_IMPL are not examined.
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    const RcT rc = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    if (!QUARLO_ASSERT(RC_NOT_IMPL != rc)) {
        return HUGE_VAL;
    }
    return value;
}

void writeDouble(std::uint16_t i_id, double i_value)
{
    const RcT rc = olmetSetSysDouble(i_id, i_value, 0);
    // Each failure asserts once: RC_NOT_IMPL in the condition, any other bad code in the block.
    if (QUARLO_ASSERT(RC_NOT_IMPL != rc) && rc != RC_OK) {
        QUARLO_ASSERT(false);
    }
}

const char* readText(std::uint16_t i_id, char* o_pBuffer)
{
    // Cleared first so that a call which writes nothing gives an empty text instead of the one
    // read before.
    std::memset(o_pBuffer, 0, TEXT_SIZE);
    const RcT rc = olmetGetSysString(i_id, o_pBuffer);
    if (!QUARLO_ASSERT(RC_NOT_IMPL != rc)) {
        std::memset(o_pBuffer, 0, TEXT_SIZE);
    }
    return o_pBuffer;
}

// A text of 18 characters or more is refused by the store, which then keeps
// its value.
void writeText(std::uint16_t i_id, const char* i_pText)
{
    const RcT rc = olmetSetSysString(i_id, i_pText);
    if (QUARLO_ASSERT(RC_NOT_IMPL != rc) && rc != RC_OK) {
        QUARLO_ASSERT(false);
    }
}

} // namespace

OlmetStationC::OlmetStationC()
{
    // The buffer is shared, so constructing an object also empties a text that another object's
    // getPointId() returned earlier.
    std::memset(s_stationId, 0, TEXT_SIZE);
    QUARLO_ASSERT(true == isValid ());
}

double OlmetStationC::getEast() const
{
    QUARLO_ASSERT(true == isValid ());
    return readDouble(SYS_STATION_EAST);
}

double OlmetStationC::getNorth() const
{
    QUARLO_ASSERT(true == isValid ());
    return readDouble(SYS_STATION_NORTH);
}

double OlmetStationC::getHeight() const
{
    QUARLO_ASSERT(true == isValid ());
    return readDouble(SYS_STATION_HEIGHT);
}

const char* OlmetStationC::getPointId() const
{
    QUARLO_ASSERT(true == isValid ());
    return readText(SYS_STATION_ID, s_stationId);
}

void OlmetStationC::setEast(double i_east)
{
    QUARLO_ASSERT(true == isValid ());
    writeDouble(SYS_STATION_EAST, i_east);
    QUARLO_ASSERT(true == isValid ());
}

void OlmetStationC::setNorth(double i_north)
{
    QUARLO_ASSERT(true == isValid ());
    writeDouble(SYS_STATION_NORTH, i_north);
    QUARLO_ASSERT(true == isValid ());
}

void OlmetStationC::setHeight(double i_height)
{
    QUARLO_ASSERT(true == isValid ());
    writeDouble(SYS_STATION_HEIGHT, i_height);
    QUARLO_ASSERT(true == isValid ());
}

void OlmetStationC::setPointId(const char* i_pzStationId)
{
    QUARLO_ASSERT(true == isValid ());
    // Null leaves the stored id unchanged. To clear the id, pass an empty text, as assign() does
    // for a null source.
    if (!QUARLO_ASSERT(NULL != i_pzStationId)) {
        return;
    }
    writeText(SYS_STATION_ID, i_pzStationId);
    QUARLO_ASSERT(true == isValid ());
}

bool OlmetStationC::isComplete() const
{
    if (!QUARLO_ASSERT(true == isValid ())) {
        return false;
    }
    return StationIC::isComplete();
}

bool OlmetStationC::isValid() const
{
    // Must not call a getter: the getters assert isValid() themselves and would recurse.
    return StationIC::isValid() && holdsText(s_stationId);
}

double OlmetStationC::getInstrumentHeight() const
{
    QUARLO_ASSERT(true == isValid ());
    return readDouble(SYS_INSTRUMENT_HEIGHT);
}

void OlmetStationC::setInstrumentHeight(double i_height)
{
    QUARLO_ASSERT(true == isValid ());
    writeDouble(SYS_INSTRUMENT_HEIGHT, i_height);
    QUARLO_ASSERT(true == isValid ());
}

OlmetJobC::OlmetJobC()
{
    std::memset(s_jobName, 0, TEXT_SIZE);
    std::memset(s_operatorName, 0, TEXT_SIZE);
    QUARLO_ASSERT(true == isValid ());
}

const char* OlmetJobC::getJobName() const
{
    QUARLO_ASSERT(true == isValid ());
    return readText(SYS_CURRENT_JOB, s_jobName);
}

std::int32_t OlmetJobC::getJobNumber() const
{
    // Being non-zero, this passes the number test of JobIC::isComplete(), so completeness rests on
    // the job name.
    return 1;
}

void OlmetJobC::setJobName(const char* i_pzJobName)
{
    QUARLO_ASSERT(true == isValid ());
    if (!QUARLO_ASSERT(NULL != i_pzJobName)) {
        return;
    }
    writeText(SYS_CURRENT_JOB, i_pzJobName);
    QUARLO_ASSERT(true == isValid ());
}

bool OlmetJobC::isComplete() const
{
    if (!QUARLO_ASSERT(true == isValid ())) {
        return false;
    }
    return JobIC::isComplete();
}

bool OlmetJobC::isValid() const
{
    return JobIC::isValid() && holdsText(s_jobName) && holdsText(s_operatorName);
}

const char* OlmetJobC::getOperatorName() const
{
    QUARLO_ASSERT(true == isValid ());
    return readText(SYS_OPERATOR, s_operatorName);
}

void OlmetJobC::setOperatorName(const char* i_pzOperatorName)
{
    QUARLO_ASSERT(true == isValid ());
    if (!QUARLO_ASSERT(NULL != i_pzOperatorName)) {
        return;
    }
    writeText(SYS_OPERATOR, i_pzOperatorName);
    QUARLO_ASSERT(true == isValid ());
}
