#include "lib_mmi/datetime.h"

#include <cstdint>
#include <ctime>

#include "plat/calendar.h"

DateTimeC::PartsT DateTimeC::s_parts = {};

namespace {

// The run time counts seconds in a wider type than the stored value; every
// valid date fits into 32 bits, but the conversion is made explicit here so
// that nothing outside the stored range slips through.
bool toTimeT(DateTimeC::TimeT i_time, std::time_t& o_time)
{
    if (i_time == DateTimeC::INVALID_TIME) {
        return false;
    }
    o_time = static_cast<std::time_t>(i_time);
    return true;
}

bool fromTimeT(std::time_t i_time, DateTimeC::TimeT& o_time)
{
    if (i_time < 0 || i_time >= static_cast<std::time_t>(DateTimeC::INVALID_TIME)) {
        return false;
    }
    o_time = static_cast<DateTimeC::TimeT>(i_time);
    return true;
}

bool localParts(DateTimeC::TimeT i_time, std::tm& o_tm)
{
    std::time_t t = 0;
    return toTimeT(i_time, t) && localtime_r(&t, &o_tm) != nullptr;
}

DateTimeC::PartsT partsOf(const std::tm& i_tm)
{
    return {static_cast<short>(i_tm.tm_year + 1900), static_cast<short>(i_tm.tm_mon + 1),
            static_cast<short>(i_tm.tm_mday),        static_cast<short>(i_tm.tm_hour),
            static_cast<short>(i_tm.tm_min),         static_cast<short>(i_tm.tm_sec)};
}

bool sameParts(const DateTimeC::PartsT& i_a, const DateTimeC::PartsT& i_b)
{
    return i_a.year == i_b.year && i_a.month == i_b.month && i_a.day == i_b.day && i_a.hour == i_b.hour &&
           i_a.minute == i_b.minute && i_a.second == i_b.second;
}

using plat::daysFromCivil;

} // namespace

DateTimeC::DateTimeC(short i_year, short i_month, short i_day, short i_hour, short i_minute, short i_second)
{
    if (!set(i_year, i_month, i_day, i_hour, i_minute, i_second)) {
        m_time = INVALID_TIME;
    }
}

DateTimeC::DateTimeC(const PartsT& i_parts)
{
    if (!setParts(i_parts)) {
        m_time = INVALID_TIME;
    }
}

DateTimeC::DateTimeC(TimeT i_time)
{
    if (!setValue(i_time)) {
        m_time = INVALID_TIME;
    }
}

bool DateTimeC::set(short i_year, short i_month, short i_day, short i_hour, short i_minute, short i_second)
{
    return setParts({i_year, i_month, i_day, i_hour, i_minute, i_second});
}

bool DateTimeC::setParts(const PartsT& i_parts)
{
    if (!checkParts(i_parts)) {
        return false;
    }
    DateTimeC converted;
    if (!fromParts(converted, i_parts)) {
        m_time = INVALID_TIME;
        return false;
    }
    m_time = converted.m_time;
    return isValid();
}

bool DateTimeC::setValue(TimeT i_time)
{
    m_time = i_time;
    return isValid();
}

bool DateTimeC::isValid() const
{
    // Every record restored from the flash checks its time stamp here, so the
    // check stays off mktime, which looks the time zone up afresh on each
    // call. localtime gives the parts and the offset from UTC it applied;
    // the parts taken back with that same offset must give the value again.
    // The offset of the moment itself is used, so that both values of the
    // hour that repeats when the clocks go back stay valid: the same parts
    // name two real local times there.
    std::tm local = {};
    if (!localParts(m_time, local) || !checkParts(partsOf(local))) {
        return false;
    }
    const std::int64_t seconds = daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
                                 local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec - local.tm_gmtoff;
    return seconds == static_cast<std::int64_t>(m_time);
}

const DateTimeC::PartsT* DateTimeC::getParts() const
{
    if (!isValid() || !toParts(s_parts, m_time)) {
        s_parts = invalidParts();
    }
    return &s_parts;
}

DateTimeC::PartsT DateTimeC::invalidParts()
{
    return {YEAR_INVALID, MONTH_INVALID, DAY_INVALID, HOUR_INVALID, MINUTE_INVALID, SECOND_INVALID};
}

DateTimeC::PartsT DateTimeC::validPartsOrMarkers() const
{
    const PartsT parts = *getParts();
    return checkParts(parts) ? parts : invalidParts();
}

short DateTimeC::getYear() const
{
    return validPartsOrMarkers().year;
}

short DateTimeC::getMonth() const
{
    return validPartsOrMarkers().month;
}

short DateTimeC::getDay() const
{
    return validPartsOrMarkers().day;
}

short DateTimeC::getHour() const
{
    return validPartsOrMarkers().hour;
}

short DateTimeC::getMinute() const
{
    return validPartsOrMarkers().minute;
}

short DateTimeC::getSecond() const
{
    return validPartsOrMarkers().second;
}

bool DateTimeC::isLater(const DateTimeC& i_a, const DateTimeC& i_b)
{
    // Each getter converts afresh; one conversion per side answers the same.
    const PartsT a = i_a.validPartsOrMarkers();
    const PartsT b = i_b.validPartsOrMarkers();
    const short aParts[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    const short bParts[] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
    for (int i = 0; i < 6; ++i) {
        if (aParts[i] != bParts[i]) {
            return aParts[i] > bParts[i];
        }
    }
    return false;
}

bool DateTimeC::checkParts(const PartsT& i_parts)
{
    return i_parts.year >= FIRST_YEAR && i_parts.year <= LAST_YEAR && i_parts.month >= 1 && i_parts.month <= 12 &&
           i_parts.day >= 1 && i_parts.day <= 31 && i_parts.hour >= 0 && i_parts.hour <= 23 &&
           i_parts.minute >= 0 && i_parts.minute <= 59 && i_parts.second >= 0 && i_parts.second <= 59;
}

bool DateTimeC::toParts(PartsT& o_parts, TimeT i_time)
{
    std::tm local = {};
    if (!localParts(i_time, local)) {
        return false;
    }
    o_parts = partsOf(local);
    return checkParts(o_parts);
}

bool DateTimeC::fromParts(DateTimeC& o_dateTime, const PartsT& i_parts)
{
    o_dateTime.m_time = INVALID_TIME;
    if (!checkParts(i_parts)) {
        return false;
    }
    std::tm local = {};
    local.tm_year = i_parts.year - 1900;
    local.tm_mon = i_parts.month - 1;
    local.tm_mday = i_parts.day;
    local.tm_hour = i_parts.hour;
    local.tm_min = i_parts.minute;
    local.tm_sec = i_parts.second;
    local.tm_isdst = -1;
    TimeT time = INVALID_TIME;
    // mktime moves 31 April to 1 May and a skipped hour past the change:
    // parts that come back different named no real local time.
    if (!fromTimeT(std::mktime(&local), time) || !sameParts(partsOf(local), i_parts)) {
        return false;
    }
    o_dateTime.m_time = time;
    return true;
}
