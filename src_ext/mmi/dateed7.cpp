/*
 * Builds a date editor whose order of day, month and year follows the system's date format. The
 * first constructor reads that format and hands it to the second, which picks one of three
 * constant layouts for the base class. m_dateFormat keeps the number passed in, even one that
 * layoutOf() answers with the day-first layout.
 */
#include "lib_mmi/dateed7.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/retcodes.h"
#include "plat/debug.h"

namespace {

// Status value: the date format.
constexpr std::uint16_t STA_DATE_FORMAT = 224;

constexpr char DATE_SEPARATOR = '.';
constexpr DateTimeEd7C::GroupS DAY = {2, 1, 31};
constexpr DateTimeEd7C::GroupS MONTH = {2, 1, 12};
constexpr DateTimeEd7C::GroupS YEAR = {4, 0, 2999};

constexpr DateTimeEd7C::LayoutS LAYOUT_DMY = {DateEd7C::MAXLEN, DATE_SEPARATOR, {DAY, MONTH, YEAR}};
constexpr DateTimeEd7C::LayoutS LAYOUT_MDY = {DateEd7C::MAXLEN, DATE_SEPARATOR, {MONTH, DAY, YEAR}};
constexpr DateTimeEd7C::LayoutS LAYOUT_YMD = {DateEd7C::MAXLEN, DATE_SEPARATOR, {YEAR, MONTH, DAY}};

} // namespace

DateEd7C::DateEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, const WStringC& i_rClearStr)
    : DateEd7C(readDateFormat(), i_rEditStr, io_rpEdCmd, i_rClearStr)
{
}

DateEd7C::DateEd7C(std::int16_t i_format, const WStringC& i_rEditStr, CommandC*& io_rpEdCmd,
                   const WStringC& i_rClearStr)
    : DateTimeEd7C(layoutOf(i_format), i_rEditStr, io_rpEdCmd, i_rClearStr), m_dateFormat(i_format)
{
}

DateEd7C::~DateEd7C() = default;

std::int16_t DateEd7C::readDateFormat()
{
    std::int16_t format = FMT_DMY;
    const RcT rc = olmetGetSysShort(STA_DATE_FORMAT, &format);
    QUARLO_ASSERT(RC_OK==rc);
    // A failed read and a number outside FMT_DMY to FMT_YMD both end as FMT_DMY, so a bad setting
    // still gives a usable editor.
    if (rc != RC_OK || format < FMT_DMY || format > FMT_YMD) {
        return FMT_DMY;
    }
    return format;
}

const DateTimeEd7C::LayoutS& DateEd7C::layoutOf(std::int16_t i_format)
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
