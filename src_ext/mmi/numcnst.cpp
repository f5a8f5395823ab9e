#include "lib_mmi/numcnst.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "plat/debug.h"

// Every nine-digit value must fit the bounds' type.
static_assert(std::numeric_limits<std::uint32_t>::digits10 >= NumConstraintC::NUC_MAXDIGITS);

namespace {

constexpr char DIGITS[] = "0123456789";

} // namespace

NumConstraintC::NumConstraintC() : NumConstraintC(0, NUC_MAXVALUE) {}

NumConstraintC::NumConstraintC(std::uint32_t i_min, std::uint32_t i_max) : m_min(i_min), m_max(i_max)
{
    QUARLO_ASSERT(isValid());
}

NumConstraintC::~NumConstraintC() = default;

bool NumConstraintC::isValid() const
{
    const bool bRet = m_max >= m_min;
    QUARLO_ASSERT(bRet);
    return bRet;
}

bool NumConstraintC::toDigits(BufC i_segment, DigitsT& o_digits)
{
    const int len = i_segment.getLen();
    if (len < 0 || len > NUC_MAXDIGITS) {
        return false;
    }
    // Padded by hand: "%0*s" is no defined conversion.
    std::memset(o_digits, '0', NUC_MAXDIGITS);
    i_segment.copyTo(o_digits + NUC_MAXDIGITS - len, len);
    for (int i = 0; i < NUC_MAXDIGITS; ++i) {
        if (o_digits[i] == ' ') {
            o_digits[i] = '0';
        }
    }
    return true;
}

int NumConstraintC::compare(const DigitsT& i_digits, std::uint32_t i_bound)
{
    // A bound of ten digits lies above every nine-digit text.
    if (i_bound > NUC_MAXVALUE) {
        return -1;
    }
    char bound[16];
    std::snprintf(bound, sizeof bound, "%0*lu", NUC_MAXDIGITS, static_cast<unsigned long>(i_bound));
    return std::memcmp(i_digits, bound, NUC_MAXDIGITS);
}

WStringC NumConstraintC::getAllowedChars(int i_pos, BufC i_segment) const
{
    const int len = i_segment.getLen();
    QUARLO_ASSERT(len <= NUC_MAXDIGITS);
    DigitsT digits;
    if (i_pos < 0 || i_pos >= len || i_pos > MAXPOS || !toDigits(i_segment, digits)) {
        return WStringC(" ");
    }
    const int pos = i_pos + NUC_MAXDIGITS - len;
    if (!QUARLO_ASSERT(pos >= 0 && pos <= MAXPOS)) {
        return WStringC(" ");
    }
    // The digits that keep the value within the range, the other places
    // standing as they are: from the first that reaches the minimum up to
    // the last that stays at or below the maximum.
    int hi = 10;
    for (int d = 0; d < 10; ++d) {
        digits[pos] = DIGITS[d];
        if (compare(digits, m_max) > 0) {
            hi = d;
            break;
        }
    }
    int lo = 10;
    for (int d = 0; d < 10; ++d) {
        digits[pos] = DIGITS[d];
        if (compare(digits, m_min) >= 0) {
            lo = d;
            break;
        }
    }
    if (hi <= lo) {
        return WStringC(" ");
    }
    char allowed[11] = {};
    std::memcpy(allowed, DIGITS + lo, static_cast<std::size_t>(hi - lo));
    return WStringC(allowed);
}

bool NumConstraintC::check(BufC i_proposed) const
{
    if (!i_proposed.isDefined()) {
        return false;
    }
    DigitsT digits;
    if (!QUARLO_ASSERT(toDigits(i_proposed, digits))) {
        return false;
    }
    return compare(digits, m_min) >= 0 && compare(digits, m_max) <= 0;
}

char NumConstraintC::getFillChar(int i_pos, BufC i_segment) const
{
    return i_pos >= 0 && i_pos < i_segment.getLen() ? '0' : '\0';
}

bool NumConstraintC::isClear(BufC i_segment) const
{
    const int len = i_segment.getLen();
    for (int i = 0; i < len; ++i) {
        const char c = i_segment.getBegin()[i];
        if (c != '0' && c != ' ') {
            return false;
        }
    }
    return true;
}
