// The one date-and-time value of the onboard software: a point in local time
// to the second, held as the run time's 32-bit count of seconds.
//
// It is four bytes, copied by value and stored unchanged in the records of
// the field data storage. Only dates from 1992 to 2035 count as valid; every
// other value, and all bits set, is the invalid date and time. Nothing is
// reported on failure: callers see a false answer, the invalid value or the
// invalid markers of the part getters.
#pragma once

#include <cstdint>

class DateTimeC {
public:
    using TimeT = std::uint32_t;
    static constexpr TimeT INVALID_TIME = 0xFFFFFFFF;

    static constexpr short FIRST_YEAR = 1992;
    static constexpr short LAST_YEAR = 2035;

    // What the part getters answer for an invalid value; each lies below
    // every valid part, so an invalid value sorts before every valid one.
    static constexpr short YEAR_INVALID = static_cast<short>(0x8005);
    static constexpr short MONTH_INVALID = static_cast<short>(0x8004);
    static constexpr short DAY_INVALID = static_cast<short>(0x8003);
    static constexpr short HOUR_INVALID = static_cast<short>(0x8002);
    static constexpr short MINUTE_INVALID = static_cast<short>(0x8001);
    static constexpr short SECOND_INVALID = static_cast<short>(0x8000);

    struct PartsT {
        short year;   // full year, 2004
        short month;  // 1 .. 12
        short day;    // 1 .. 31
        short hour;   // 0 .. 23
        short minute; // 0 .. 59
        short second; // 0 .. 59
    };

    DateTimeC() = default;
    DateTimeC(short i_year, short i_month, short i_day, short i_hour, short i_minute, short i_second);
    explicit DateTimeC(const PartsT& i_parts);
    // A value that is not a valid date and time becomes the invalid one.
    explicit DateTimeC(TimeT i_time);

    // An out-of-range part leaves the value as it was; in-range parts that
    // name no real local time (31 April) make it invalid.
    bool set(short i_year, short i_month, short i_day, short i_hour, short i_minute, short i_second);
    bool setParts(const PartsT& i_parts);
    // Takes the value as it is (records rebuild their time stamp so); the
    // answer says whether it is valid.
    bool setValue(TimeT i_time);
    TimeT getValue() const { return m_time; }

    // One record shared by every value and overwritten by the next call:
    // copy what is needed at once. Invalid markers for an invalid value.
    const PartsT* getParts() const;
    short getYear() const;
    short getMonth() const;
    short getDay() const;
    short getHour() const;
    short getMinute() const;
    short getSecond() const;

    bool isValid() const;

    // a lies after b; an invalid value is earlier than every valid one.
    static bool isLater(const DateTimeC& i_a, const DateTimeC& i_b);

    // Ranges of the parts only; the day is not compared with the month.
    static bool checkParts(const PartsT& i_parts);
    // Local-time parts of a value; false for the invalid value, when the run
    // time cannot convert it or when the parts are out of range.
    static bool toParts(PartsT& o_parts, TimeT i_time);
    // The value of local-time parts; false (and the invalid value) when a
    // part is out of range or the parts name no real local time.
    static bool fromParts(DateTimeC& o_dateTime, const PartsT& i_parts);

private:
    static PartsT invalidParts();
    PartsT validPartsOrMarkers() const;

    TimeT m_time = INVALID_TIME;

    static PartsT s_parts;
};
