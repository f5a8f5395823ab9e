// Day counts of the proleptic Gregorian calendar, without the C library's
// time zone: the simulated OS's clock and the date value's own check count
// days the same way.
#pragma once

#include <cstdint>

namespace plat {

// Days from 1 January 1970 to the date; a day past the end of its month
// counts on into the next.
constexpr std::int64_t daysFromCivil(std::int64_t i_year, int i_month, int i_day)
{
    const std::int64_t year = i_month <= 2 ? i_year - 1 : i_year;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (i_month > 2 ? i_month - 3 : i_month + 9) + 2) / 5 + i_day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The date of a day counted from 1 January 1970.
constexpr void civilFromDays(std::int64_t i_days, int& o_year, int& o_month, int& o_day)
{
    const std::int64_t z = i_days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    o_day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    o_month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    o_year = static_cast<int>(yearOfEra + era * 400 + (o_month <= 2 ? 1 : 0));
}

static_assert(daysFromCivil(1970, 1, 1) == 0);
static_assert(daysFromCivil(2000, 3, 1) == 11017);

} // namespace plat
