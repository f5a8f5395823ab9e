/*
 * Sets up an editor for a date text in one of three orders: day, month or year first. The
 * constructor reads the order from a system setting, picks the matching layout and hands it to
 * TimeDateEdC, on which the editing rests. A layout joins the text length, the separator, the
 * bounds of three sections and a rule per character cell that tells which digits may stand there.
 * A rule looks at one neighbouring digit at most, so 31.02.2024 passes them.
 */
#include "lib_mmi/dateed.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/retcodes.h"
#include "plat/debug.h"

namespace {

// Status value: the date format.
constexpr std::uint16_t STA_DATE_FORMAT = 224;
constexpr char DATE_SEPARATOR = '.';

using RuleS = TimeDateEdC::DigitRuleS;
constexpr const char* DIGITS = TimeDateEdC::DIGITS;

// Days up to 31, months up to 12, years from 1000 to 2999; which day
// belongs to which month is the field's check.
constexpr RuleS DMY_RULES[DateEdC::LEN] = {
    RuleS::above(1, '1', "012", "0123"), // tens of days: 3 only before 0 or 1
    RuleS::above(0, '2', "01", DIGITS),  // days: after a 3 at most 1
    RuleS::separator(),
    RuleS::above(4, '2', "0", "01"),       // tens of months: 1 only before 0..2
    RuleS::equals(3, '0', DIGITS, "012"),  // months: after a 1 at most 2
    RuleS::separator(),
    RuleS::always("12"), // thousands of years
    RuleS::always(DIGITS),
    RuleS::always(DIGITS),
    RuleS::always(DIGITS),
};

// The first argument is the cell to look at, then come the digit to compare with, the choice if
// the test holds and the choice if not. With month 08 the 8 is above 2, so the tens admit only 0;
// once the units are 2, the tens admit 1 as well.
constexpr RuleS MDY_RULES[DateEdC::LEN] = {
    RuleS::above(1, '2', "0", "01"),      // tens of months
    RuleS::equals(0, '0', DIGITS, "012"), // months
    RuleS::separator(),
    RuleS::above(4, '1', "012", "0123"), // tens of days
    RuleS::above(3, '2', "01", DIGITS),  // days
    RuleS::separator(),
    RuleS::always("12"), // thousands of years
    RuleS::always(DIGITS),
    RuleS::always(DIGITS),
    RuleS::always(DIGITS),
};

// Same tests as in the other orders with the cells moved: here the month stands in cells 5 and 6
// and the day in 8 and 9, so each rule must name its neighbour by these positions.
constexpr RuleS YMD_RULES[DateEdC::LEN] = {
    RuleS::always("12"), // thousands of years
    RuleS::always(DIGITS),
    RuleS::always(DIGITS),
    RuleS::always(DIGITS),
    RuleS::separator(),
    RuleS::above(6, '2', "0", "01"),      // tens of months
    RuleS::equals(5, '0', DIGITS, "012"), // months
    RuleS::separator(),
    RuleS::above(9, '1', "012", "0123"), // tens of days
    RuleS::above(8, '2', "01", DIGITS),  // days
};

static_assert(DateEdC::LEN <= TimeDateEdC::MAXLEN);

// The end of a section is its last cell, as the checks in setCursor() include it. The layouts need
// static lifetime because layoutOf() returns references to them.
constexpr TimeDateEdC::LayoutS LAYOUT_DMY = {EditorIC::UK_DATE,
                                             DateEdC::LEN,
                                             DATE_SEPARATOR,
                                             {{DateEdC::DMY_SEC1_BEGIN, DateEdC::DMY_SEC1_END},
                                              {DateEdC::DMY_SEC2_BEGIN, DateEdC::DMY_SEC2_END},
                                              {DateEdC::DMY_SEC3_BEGIN, DateEdC::DMY_SEC3_END}},
                                             DMY_RULES};
constexpr TimeDateEdC::LayoutS LAYOUT_MDY = {EditorIC::UK_DATE,
                                             DateEdC::LEN,
                                             DATE_SEPARATOR,
                                             {{DateEdC::MDY_SEC1_BEGIN, DateEdC::MDY_SEC1_END},
                                              {DateEdC::MDY_SEC2_BEGIN, DateEdC::MDY_SEC2_END},
                                              {DateEdC::MDY_SEC3_BEGIN, DateEdC::MDY_SEC3_END}},
                                             MDY_RULES};
constexpr TimeDateEdC::LayoutS LAYOUT_YMD = {EditorIC::UK_DATE,
                                             DateEdC::LEN,
                                             DATE_SEPARATOR,
                                             {{DateEdC::YMD_SEC1_BEGIN, DateEdC::YMD_SEC1_END},
                                              {DateEdC::YMD_SEC2_BEGIN, DateEdC::YMD_SEC2_END},
                                              {DateEdC::YMD_SEC3_BEGIN, DateEdC::YMD_SEC3_END}},
                                             YMD_RULES};

} // namespace

// The setting is read once here and handed on, so the layout and m_dateformat come from the same
// value.
DateEdC::DateEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc) : DateEdC(readDateFormat(), i_rText, i_kc) {}

DateEdC::DateEdC(std::int16_t i_format, const WStringC& i_rText, KeyEvtC::CodeT i_kc)
    : TimeDateEdC(i_rText, i_kc, layoutOf(i_format)), m_dateformat(i_format)
{
    // An unknown format such as 7 has already got the day-first layout from layoutOf(); resetting
    // the field keeps setCursor() in step with it.
    if (!QUARLO_ASSERT(0<=m_dateformat && m_dateformat<3)) {
        m_dateformat = FMT_DMY;
    }
}

std::int16_t DateEdC::readDateFormat()
{
    std::int16_t format = FMT_DMY;
    const RcT rc = olmetGetSysShort(STA_DATE_FORMAT, &format);
    QUARLO_ASSERT(RC_OK==rc);
    return rc == RC_OK ? format : FMT_DMY;
}

const TimeDateEdC::LayoutS& DateEdC::layoutOf(std::int16_t i_format)
{
    switch (i_format) {
    case FMT_MDY:
        return LAYOUT_MDY;
    case FMT_YMD:
        return LAYOUT_YMD;
    default:
        return LAYOUT_DMY;
    }
}

int DateEdC::setCursor(int i_pos)
{
    // The cursor belongs on a digit: cells 2 and 5 hold the separators when day or month comes
    // first, cells 4 and 7 when the year does.
    switch (m_dateformat) {
    case FMT_MDY:
        QUARLO_ASSERT((i_pos >= MDY_SEC1_BEGIN && i_pos <= MDY_SEC1_END) ||
                      (i_pos >= MDY_SEC2_BEGIN && i_pos <= MDY_SEC2_END) ||
                      (i_pos >= MDY_SEC3_BEGIN && i_pos <= MDY_SEC3_END));
        break;
    case FMT_YMD:
        QUARLO_ASSERT((i_pos >= YMD_SEC1_BEGIN && i_pos <= YMD_SEC1_END) ||
                      (i_pos >= YMD_SEC2_BEGIN && i_pos <= YMD_SEC2_END) ||
                      (i_pos >= YMD_SEC3_BEGIN && i_pos <= YMD_SEC3_END));
        break;
    default:
        QUARLO_ASSERT((i_pos >= DMY_SEC1_BEGIN && i_pos <= DMY_SEC1_END) ||
                      (i_pos >= DMY_SEC2_BEGIN && i_pos <= DMY_SEC2_END) ||
                      (i_pos >= DMY_SEC3_BEGIN && i_pos <= DMY_SEC3_END));
        break;
    }
    return TimeDateEdC::setCursor(i_pos);
}
