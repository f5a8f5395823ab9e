// The style-based editor of a length in feet, inches and sixteenths of an
// inch: sign, the feet, a middle dot, two inch digits, a middle dot and two
// digits of sixteenths, as the distance and coordinate fields show it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/numed7.h"

class US16InEd7C : public SegNumEd7C {
public:
    static constexpr int BUFSIZE = 17;
    static constexpr std::uint16_t SEG_FOOT_SIGN = 2;
    static constexpr std::uint16_t SEG_INCHES = 3;
    static constexpr std::uint16_t SEG_INCH_SIGN = 4;
    static constexpr std::uint16_t SEG_SIXTEENTHS = 5;
    static constexpr std::uint16_t NUM_SEGS = 6;
    static constexpr char MIDDLE_DOT = '\xB7';

    // Low and high bound the feet.
    US16InEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, int i_len, bool i_bSigned,
               std::uint16_t i_footDigits, double i_low, double i_high, const WStringC& i_rClearStr);
    ~US16InEd7C() override;

protected:
    char getSeparator() const override { return MIDDLE_DOT; }
    bool fits(const PartsS& i_parts) const override;
    void formatZero(char* o_pText, std::size_t i_size) const override;
    void setLengths(const PartsS& i_parts) override;
    void linkSegments() override;
    std::uint16_t getLastDigitSeg() const override { return SEG_SIXTEENTHS; }

private:
    char m_acBuf[BUFSIZE] = {};
    char m_acOrig[BUFSIZE] = {};
    EditSegmentC m_sign;
    EditSegmentC m_feet;
    EditSegmentC m_footSign;
    EditSegmentC m_inches;
    EditSegmentC m_inchSign;
    EditSegmentC m_sixteenths;
    StrConstraintC m_signChars;
    NumConstraintC m_feetRange;
    NumConstraintC m_inchRange;
    NumConstraintC m_sixteenthRange;
};
