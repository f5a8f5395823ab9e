// Digits of a segment that, read as a number, must stay within a range:
// the hours of a time, the minutes of an angle, the integer part of a value
// within the field's limits. Segments of up to nine digits.
#pragma once

#include <cstdint>

#include "lib_mmi/edcnst.h"

class NumConstraintC : public EditConstraintIC {
public:
    static constexpr int NUC_MAXDIGITS = 9;
    static constexpr int MAXPOS = NUC_MAXDIGITS - 1;
    static constexpr std::uint32_t NUC_MAXVALUE = 999999999;

    NumConstraintC();
    NumConstraintC(std::uint32_t i_min, std::uint32_t i_max);
    ~NumConstraintC() override;

    WStringC getAllowedChars(int i_pos, BufC i_segment) const override;
    bool check(BufC i_proposed) const override;
    char getFillChar(int i_pos, BufC i_segment) const override;
    bool isClear(BufC i_segment) const override;
    bool isValid() const override;

private:
    // The segment right-aligned in nine places, blanks read as '0'.
    using DigitsT = char[NUC_MAXDIGITS + 1];
    static bool toDigits(BufC i_segment, DigitsT& o_digits);
    // Compares like the nine-digit texts, also for a bound that has more
    // digits than a segment can hold.
    static int compare(const DigitsT& i_digits, std::uint32_t i_bound);

    std::uint32_t m_min;
    std::uint32_t m_max;
};
