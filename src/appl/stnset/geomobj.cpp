/*
 * Copies, compares and checks points, stations and jobs through their virtual getters and setters,
 * so that any two implementations can be mixed. A station runs the point step first and then
 * treats its instrument height. Null texts are accepted from a getter but replaced by empty ones
 * before they reach a setter.
 */
#include "appl/stnset/geomobj.h"

#include <cmath>
#include <cstring>

#include "plat/debug.h"

namespace {

// Two nulls match, but null and an empty text differ, so a copy made from a null id need not equal
// its source.
bool textsEqual(const char* i_pA, const char* i_pB)
{
    if (i_pA == nullptr || i_pB == nullptr) {
        return i_pA == i_pB;
    }
    return std::strcmp(i_pA, i_pB) == 0;
}

// OlmetStationC::setPointId() returns without writing on null, which would leave the old id beside
// the new coordinates.
const char* orEmpty(const char* i_pText)
{
    return i_pText != nullptr ? i_pText : "";
}

} // namespace

bool isValueSet(double i_value)
{
    // NaN and -HUGE_VAL count as set.
    return i_value != HUGE_VAL;
}

bool isPointIdUsable(const char* i_pzPointId)
{
    return i_pzPointId != nullptr && std::strchr(i_pzPointId, '*') == nullptr;
}

bool isJobNameUsable(const char* i_pzJobName)
{
    // The null test inside isPointIdUsable() must come first, as the first character is read after
    // it.
    return isPointIdUsable(i_pzJobName) && i_pzJobName[0] != '\0';
}

CoordPointIC& CoordPointIC::assign(const CoordPointIC& i_rOther)
{
    QUARLO_ASSERT(true == isValid ());
    if (&i_rOther == this) {
        return *this;
    }
    setEast(i_rOther.getEast());
    setNorth(i_rOther.getNorth());
    setHeight(i_rOther.getHeight());
    setPointId(orEmpty(i_rOther.getPointId()));
    QUARLO_ASSERT(true == isValid ());
    return *this;
}

bool CoordPointIC::equals(const CoordPointIC& i_rOther) const
{
    QUARLO_ASSERT(true == isValid ());
    // Two HUGE_VAL compare equal as doubles, so two points without H can match.
    return getEast() == i_rOther.getEast() && getNorth() == i_rOther.getNorth() &&
           getHeight() == i_rOther.getHeight() && textsEqual(getPointId(), i_rOther.getPointId());
}

bool CoordPointIC::isComplete() const
{
    if (!QUARLO_ASSERT(true == isValid ())) {
        return false;
    }
    return isValueSet(getEast()) && isValueSet(getNorth()) && isValueSet(getHeight()) &&
           isPointIdUsable(getPointId());
}

bool CoordPointIC::isValid() const
{
    return true;
}

StationIC& StationIC::assign(const StationIC& i_rOther)
{
    QUARLO_ASSERT(true == isValid ());
    if (&i_rOther == this) {
        return *this;
    }
    CoordPointIC::assign(i_rOther);
    setInstrumentHeight(i_rOther.getInstrumentHeight());
    QUARLO_ASSERT(true == isValid ());
    return *this;
}

bool StationIC::equals(const CoordPointIC& i_rOther) const
{
    const auto* const pStation = dynamic_cast<const StationIC*>(&i_rOther);
    return CoordPointIC::equals(i_rOther) &&
           (pStation == nullptr || getInstrumentHeight() == pStation->getInstrumentHeight());
}

bool StationIC::isComplete() const
{
    return CoordPointIC::isComplete() && isValueSet(getInstrumentHeight());
}

bool StationIC::isValid() const
{
    return CoordPointIC::isValid();
}

JobIC& JobIC::assign(const JobIC& i_rOther)
{
    QUARLO_ASSERT(true == isValid ());
    if (&i_rOther == this) {
        return *this;
    }
    // The number stays, so equals() can be false after a copy: job 1 assigned to job 2 gives equal
    // names but 2 != 1.
    setJobName(orEmpty(i_rOther.getJobName()));
    QUARLO_ASSERT(true == isValid ());
    return *this;
}

bool JobIC::equals(const JobIC& i_rOther) const
{
    return textsEqual(getJobName(), i_rOther.getJobName()) && getJobNumber() == i_rOther.getJobNumber();
}

bool JobIC::isComplete() const
{
    if (!QUARLO_ASSERT(true == isValid ())) {
        return false;
    }
    // Number 0 makes a job incomplete whatever its name.
    return isJobNameUsable(getJobName()) && getJobNumber() != 0;
}

bool JobIC::isValid() const
{
    return true;
}
