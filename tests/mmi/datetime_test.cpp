/*
 * Checks DateTimeC, which keeps a point in time as unsigned 32-bit seconds since 1970 and reads it
 * as local date parts, accepting local years 1992 to 2035. The tests go both ways, from parts to
 * value and back, and look at what a refusal leaves behind: the old value, the invalid value or,
 * for setValue, the refused number itself. Later tests change the zone to meet skipped and
 * repeated hours, and compare the validity check with a reference built on localtime_r and mktime
 * over a long sweep of values.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "lib_mmi/datetime.h"
#include "support/debug_fixture.h"
#include "support/env_override.h"

// Local time is UTC in every test, whatever zone the suite runs in: the
// fixture sets TZ=UTC and gives the zone back afterwards. A test that needs
// another zone switches it with ZoneGuard.

namespace {

constexpr DateTimeC::TimeT LEAP_DAY_NOON = 1078056000; // 2004-02-29 12:00:00 UTC
constexpr DateTimeC::TimeT FIRST_VALID = 694224000;    // 1992-01-01 00:00:00 UTC
constexpr DateTimeC::TimeT LAST_VALID = 2082758399;    // 2035-12-31 23:59:59 UTC

// Central European time with its daylight-saving rules, written out so that
// no zone database is needed.
constexpr const char* CET = "CET-1CEST,M3.5.0,M10.5.0/3";

using support::ZoneGuard;

void expectParts(const DateTimeC& i_value, short i_year, short i_month, short i_day, short i_hour, short i_minute,
                 short i_second)
{
    EXPECT_EQ(i_year, i_value.getYear());
    EXPECT_EQ(i_month, i_value.getMonth());
    EXPECT_EQ(i_day, i_value.getDay());
    EXPECT_EQ(i_hour, i_value.getHour());
    EXPECT_EQ(i_minute, i_value.getMinute());
    EXPECT_EQ(i_second, i_value.getSecond());
}

// The optional delays the zone change until the base fixture is set up and lets TearDown undo it
// before the base is taken down. A guard made inside a test ends with the test body, so the zones
// are restored innermost first.
class DateTimeTest : public support::QuietTest {
protected:
    void SetUp() override
    {
        support::QuietTest::SetUp();
        m_zone.emplace("UTC");
    }
    void TearDown() override
    {
        m_zone.reset();
        support::QuietTest::TearDown();
    }

private:
    std::optional<ZoneGuard> m_zone;
};

TEST_F(DateTimeTest, DefaultValueIsInvalidWithAllBitsSetAndAnswersTheMarkers)
{
    const DateTimeC none;
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(0xFFFFFFFFu, none.getValue());
    // Each part has its own marker, from 0x8005 for the year down to 0x8000 for the second. As
    // shorts they are negative, -32763 to -32768, so none can be mistaken for a real part.
    expectParts(none, static_cast<short>(0x8005), static_cast<short>(0x8004), static_cast<short>(0x8003),
                static_cast<short>(0x8002), static_cast<short>(0x8001), static_cast<short>(0x8000));
    const DateTimeC::PartsT parts = *none.getParts();
    EXPECT_EQ(-32763, parts.year);
    EXPECT_EQ(-32768, parts.second);
    EXPECT_FALSE(DateTimeC::checkParts(parts));
    EXPECT_EQ(4u, sizeof(DateTimeC));
}

TEST_F(DateTimeTest, ConstructorFromPartsAcceptsOnlyRealLocalTimesFrom1992To2035)
{
    struct Case {
        DateTimeC::PartsT parts;
        DateTimeC::TimeT value; // INVALID_TIME when refused
    };
    // The table mixes two kinds of refusal: a part outside its own range, such as month 13 or
    // second 60, and parts that are each in range but name no day, such as 31 April.
    const Case cases[] = {
        {{2004, 2, 29, 12, 0, 0}, LEAP_DAY_NOON},
        {{2003, 2, 29, 12, 0, 0}, DateTimeC::INVALID_TIME}, // mktime makes it 1 March
        {{2001, 4, 31, 0, 0, 0}, DateTimeC::INVALID_TIME},
        {{1992, 1, 1, 0, 0, 0}, FIRST_VALID},
        {{2035, 12, 31, 23, 59, 59}, LAST_VALID},
        {{1991, 12, 31, 23, 59, 59}, DateTimeC::INVALID_TIME},
        {{2036, 1, 1, 0, 0, 0}, DateTimeC::INVALID_TIME},
        {{2000, 13, 1, 0, 0, 0}, DateTimeC::INVALID_TIME},
        {{2000, 0, 1, 0, 0, 0}, DateTimeC::INVALID_TIME},
        {{2000, 1, 0, 0, 0, 0}, DateTimeC::INVALID_TIME},
        {{2000, 1, 1, 24, 0, 0}, DateTimeC::INVALID_TIME},
        {{2000, 1, 1, 0, 60, 0}, DateTimeC::INVALID_TIME},
        {{2000, 1, 1, 0, 0, 60}, DateTimeC::INVALID_TIME},
        {{2000, 1, 1, 0, 0, -1}, DateTimeC::INVALID_TIME},
    };
    for (const Case& c : cases) {
        const DateTimeC::PartsT& p = c.parts;
        SCOPED_TRACE(testing::Message() << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':'
                                        << p.minute << ':' << p.second);
        const DateTimeC fromSix(p.year, p.month, p.day, p.hour, p.minute, p.second);
        const DateTimeC fromRecord(p);
        EXPECT_EQ(c.value, fromSix.getValue());
        EXPECT_EQ(c.value, fromRecord.getValue());
        EXPECT_EQ(c.value != DateTimeC::INVALID_TIME, fromSix.isValid());
    }
}

TEST_F(DateTimeTest, PartsOfAValidValueReadBackAsSet)
{
    const DateTimeC value(2004, 2, 29, 12, 34, 56);
    ASSERT_TRUE(value.isValid());
    expectParts(value, 2004, 2, 29, 12, 34, 56);
    const DateTimeC::PartsT parts = *value.getParts();
    EXPECT_EQ(2004, parts.year);
    EXPECT_EQ(56, parts.second);
    expectParts(DateTimeC(LAST_VALID), 2035, 12, 31, 23, 59, 59);
}

TEST_F(DateTimeTest, SetWithAPartOutOfRangeKeepsTheValueAndANonexistentDayInvalidatesIt)
{
    DateTimeC value(2004, 2, 29, 12, 0, 0);
    // Month 13 and year 1991 fail the range check, which comes before the value is touched, so the
    // old stamp stays.
    EXPECT_FALSE(value.set(2000, 13, 1, 0, 0, 0));
    EXPECT_EQ(LEAP_DAY_NOON, value.getValue());
    EXPECT_FALSE(value.set(1991, 1, 1, 0, 0, 0));
    EXPECT_EQ(LEAP_DAY_NOON, value.getValue());

    // 31 April passes the range check, since 31 is a possible day, and is refused only as a day
    // that does not exist. This refusal gives up the old value.
    EXPECT_FALSE(value.set(2001, 4, 31, 0, 0, 0));
    EXPECT_EQ(DateTimeC::INVALID_TIME, value.getValue());

    EXPECT_TRUE(value.set(2001, 4, 30, 0, 0, 0));
    expectParts(value, 2001, 4, 30, 0, 0, 0);
}

TEST_F(DateTimeTest, SetValueTakesAnyValueButTheConstructorKeepsOnlyValidOnes)
{
    DateTimeC value(2004, 2, 29, 12, 0, 0);
    EXPECT_FALSE(value.setValue(DateTimeC::INVALID_TIME));
    EXPECT_EQ(0xFFFFFFFFu, value.getValue());

    // A stamp from 1970 is kept as it is, so that a record read and stored
    // again writes back the same bytes.
    EXPECT_FALSE(value.setValue(0x01020304));
    EXPECT_EQ(0x01020304u, value.getValue());
    EXPECT_EQ(DateTimeC::YEAR_INVALID, value.getYear());

    // The constructor turns the very number that setValue kept into INVALID_TIME, so a stamp out
    // of range survives only through setValue.
    EXPECT_EQ(DateTimeC::INVALID_TIME, DateTimeC(0x01020304).getValue());
    EXPECT_EQ(DateTimeC::INVALID_TIME, DateTimeC(FIRST_VALID - 1).getValue());
    EXPECT_EQ(DateTimeC::INVALID_TIME, DateTimeC(LAST_VALID + 1).getValue());
    // Values far beyond 2038 must not wrap into the valid range.
    EXPECT_EQ(DateTimeC::INVALID_TIME, DateTimeC(0xFFFFFFFE).getValue());
    EXPECT_EQ(FIRST_VALID, DateTimeC(FIRST_VALID).getValue());
    EXPECT_TRUE(value.setValue(LAST_VALID));
}

TEST_F(DateTimeTest, IsLaterComparesPartByPartAndPutsInvalidFirst)
{
    const DateTimeC lastOf2000(2000, 12, 31, 0, 0, 0);
    const DateTimeC firstOf2001(2001, 1, 1, 0, 0, 0);
    const DateTimeC oneSecondLater(2001, 1, 1, 0, 0, 1);
    const DateTimeC none;
    struct Case {
        const DateTimeC* a;
        const DateTimeC* b;
        bool later;
    };
    // The first pair shows why the year must decide first: 31 December has the larger month and
    // day, yet 1 January 2001 is later. Equal values are not later than each other. An invalid
    // value counts as earliest although its stored 0xFFFFFFFF is the largest number, so comparing
    // the stored numbers would answer wrongly for it.
    const Case cases[] = {
        {&lastOf2000, &firstOf2001, false}, {&firstOf2001, &lastOf2000, true},
        {&firstOf2001, &firstOf2001, false}, {&oneSecondLater, &firstOf2001, true},
        {&firstOf2001, &oneSecondLater, false}, {&none, &lastOf2000, false},
        {&lastOf2000, &none, true},           {&none, &none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a->getValue() << " after " << c.b->getValue());
        EXPECT_EQ(c.later, DateTimeC::isLater(*c.a, *c.b));
    }
}

TEST_F(DateTimeTest, StaticConversionsReportFailureAndInvalidateTheTarget)
{
    DateTimeC::PartsT parts = {};
    EXPECT_FALSE(DateTimeC::toParts(parts, DateTimeC::INVALID_TIME));
    EXPECT_TRUE(DateTimeC::toParts(parts, LEAP_DAY_NOON));
    EXPECT_EQ(29, parts.day);
    // Out of range, but the parts are still handed out.
    EXPECT_FALSE(DateTimeC::toParts(parts, 0));
    EXPECT_EQ(1970, parts.year);

    DateTimeC target(2004, 2, 29, 12, 0, 0);
    // Unlike set, which keeps the old value when the year is out of range, fromParts invalidates
    // its target here.
    EXPECT_FALSE(DateTimeC::fromParts(target, {2036, 1, 1, 0, 0, 0}));
    EXPECT_EQ(DateTimeC::INVALID_TIME, target.getValue());
    EXPECT_TRUE(DateTimeC::fromParts(target, {2004, 2, 29, 12, 0, 0}));
    EXPECT_EQ(LEAP_DAY_NOON, target.getValue());
}

TEST_F(DateTimeTest, ConversionsFollowTheLocalTimeZone)
{
    const ZoneGuard zone(CET);
    const DateTimeC noon(2004, 2, 29, 12, 0, 0);
    EXPECT_EQ(LEAP_DAY_NOON - 3600, noon.getValue());
    // 23:30 UTC on the last day of 1991 is already 1992 in Central Europe.
    EXPECT_TRUE(DateTimeC(FIRST_VALID - 1800).isValid());
    // The range is judged by local time: half an hour before the first valid UTC stamp, plus one
    // hour of offset, gives 00:30 on 1 January.
    expectParts(DateTimeC(FIRST_VALID - 1800), 1992, 1, 1, 0, 30, 0);
}

TEST_F(DateTimeTest, LocalTimeSkippedByTheSpringChangeIsInvalid)
{
    const ZoneGuard zone(CET);
    // In this zone the clock goes from 01:59:59 straight to 03:00:00 on 28 March 2004, so both
    // neighbours of the gap are valid and 02:30 is no local time at all. Its parts are in range,
    // hence the value is invalidated and not kept.
    DateTimeC value(2004, 3, 28, 1, 59, 59);
    ASSERT_TRUE(value.isValid());
    EXPECT_FALSE(value.set(2004, 3, 28, 2, 30, 0));
    EXPECT_EQ(DateTimeC::INVALID_TIME, value.getValue());
    EXPECT_TRUE(DateTimeC(2004, 3, 28, 3, 0, 0).isValid());
}

TEST_F(DateTimeTest, BothValuesOfTheHourRepeatedInAutumnAreValid)
{
    const ZoneGuard zone(CET);
    const DateTimeC::TimeT summer = 1099182600; // 00:30 UTC, 02:30 CEST
    const DateTimeC::TimeT winter = 1099186200; // 01:30 UTC, 02:30 CET
    // The two stamps lie 3600 seconds apart but give the same parts, so a check that only rebuilds
    // the stamp from the parts could arrive at the other one and refuse a valid value.
    for (const DateTimeC::TimeT t : {summer, winter}) {
        SCOPED_TRACE(t);
        const DateTimeC value(t);
        EXPECT_EQ(t, value.getValue());
        expectParts(value, 2004, 10, 31, 2, 30, 0);
    }
    const DateTimeC entered(2004, 10, 31, 2, 30, 0);
    // The parts alone do not say which of the two hours is meant, so either stamp is accepted.
    EXPECT_TRUE(entered.getValue() == summer || entered.getValue() == winter);
}

// What the check answered when it converted back through mktime: localtime's
// parts, with its daylight-saving flag, must give the value again.
bool validByMktime(DateTimeC::TimeT i_time)
{
    if (i_time == DateTimeC::INVALID_TIME) {
        return false;
    }
    const std::time_t t = i_time;
    std::tm local = {};
    if (localtime_r(&t, &local) == nullptr ||
        !DateTimeC::checkParts({static_cast<short>(local.tm_year + 1900), static_cast<short>(local.tm_mon + 1),
                                static_cast<short>(local.tm_mday), static_cast<short>(local.tm_hour),
                                static_cast<short>(local.tm_min), static_cast<short>(local.tm_sec)})) {
        return false;
    }
    // The daylight-saving flag is copied along. With it, 02:30 on 31 October 2004 in Central
    // Europe leads back to 1099182600 or 1099186200, whichever it came from.
    std::tm back = local;
    return std::mktime(&back) == t;
}

TEST_F(DateTimeTest, ValidityAnswersAsTheConversionThroughMktimeInEveryZone)
{
    // The edges of the valid range, leap days (2000 has one, 2100 lies
    // beyond), the daylight-saving changes of 2004 in Central Europe, the
    // turn of 2038's signed counter, and a sweep of the years every 7 days
    // and 13 hours and a few seconds, so that every month and hour is met.
    std::vector<DateTimeC::TimeT> values = {0,
                                            1,
                                            FIRST_VALID - 3601,
                                            FIRST_VALID - 1,
                                            FIRST_VALID,
                                            LAST_VALID,
                                            LAST_VALID + 1,
                                            LAST_VALID + 3601,
                                            951825600,  // 2000-02-29 12:00 UTC
                                            951868799,  // 2000-02-29 23:59:59 UTC
                                            LEAP_DAY_NOON,
                                            1080435599, // 2004-03-28 00:59:59 UTC, before the spring change
                                            1080435600,
                                            1099182600, // 2004-10-31, the repeated hour
                                            1099186200,
                                            0x7FFFFFFF,
                                            0x80000000,
                                            0xFFFFFFFE,
                                            DateTimeC::INVALID_TIME};
    // One step is 651607 seconds. Thirteen hours share no factor with the day's twenty-four and
    // the seven seconds move the seconds along, so the roughly 2130 stamps do not keep hitting the
    // same time of day. The limits lie a day outside the valid range because a zone shifts its
    // edges, here by up to thirteen hours.
    for (std::uint64_t t = FIRST_VALID - 86400; t < LAST_VALID + 86400; t += 7 * 86400 + 13 * 3600 + 7) {
        values.push_back(static_cast<DateTimeC::TimeT>(t));
    }
    // The zones lie on both sides of UTC. The last has its summer time across the turn of the
    // year, so both ends of the valid range fall into daylight-saving time there.
    for (const char* zone : {"UTC", CET, "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
        const ZoneGuard guard(zone);
        for (const DateTimeC::TimeT t : values) {
            SCOPED_TRACE(testing::Message() << zone << ' ' << t);
            DateTimeC value;
            EXPECT_EQ(validByMktime(t), value.setValue(t));
            EXPECT_EQ(validByMktime(t), value.isValid());
            EXPECT_EQ(validByMktime(t) ? t : DateTimeC::INVALID_TIME, DateTimeC(t).getValue());
        }
    }
}

TEST_F(DateTimeTest, PartsThatNameNoDayAreRefusedInEveryZone)
{
    struct Case {
        DateTimeC::PartsT parts;
        bool valid;
    };
    // The refused days are all at most 31 and so pass a plain range check; only the length of the
    // month in that year rules them out. 2000 is a leap year although it is divisible by 100,
    // because it is also divisible by 400.
    const Case cases[] = {
        {{2000, 2, 29, 0, 0, 0}, true},   {{2004, 2, 29, 23, 59, 59}, true}, {{1996, 2, 29, 12, 0, 0}, true},
        {{2003, 2, 29, 0, 0, 0}, false},  {{2001, 2, 30, 0, 0, 0}, false},   {{2004, 2, 30, 0, 0, 0}, false},
        {{2004, 6, 31, 0, 0, 0}, false},  {{2004, 9, 31, 0, 0, 0}, false},   {{2004, 11, 31, 0, 0, 0}, false},
        {{2004, 12, 31, 23, 59, 59}, true}, {{1992, 1, 1, 0, 0, 0}, true},   {{2035, 12, 31, 23, 59, 59}, true},
    };
    for (const char* zone : {"UTC", CET}) {
        const ZoneGuard guard(zone);
        for (const Case& c : cases) {
            const DateTimeC::PartsT& p = c.parts;
            SCOPED_TRACE(testing::Message() << zone << ' ' << p.year << '-' << p.month << '-' << p.day << ' '
                                            << p.hour << ':' << p.minute << ':' << p.second);
            const DateTimeC value(p);
            EXPECT_EQ(c.valid, value.isValid());
            // A refused value would answer the markers, so the parts are compared only when it is
            // valid.
            if (c.valid) {
                expectParts(value, p.year, p.month, p.day, p.hour, p.minute, p.second);
            }
        }
    }
}

} // namespace
