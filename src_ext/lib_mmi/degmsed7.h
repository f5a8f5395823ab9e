// The style-based editor of an angle in degrees, minutes and seconds: sign,
// one to three degree digits, the degree sign, two minute digits, the minute
// sign, two second digits and the second sign, as the angle fields show it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/numed7.h"

class DegMsEd7C : public SegNumEd7C {
public:
    static constexpr int BUFSIZE = 13;
    static constexpr std::uint16_t SEG_DEGREE_SIGN = 2;
    static constexpr std::uint16_t SEG_MINUTES = 3;
    static constexpr std::uint16_t SEG_MINUTE_SIGN = 4;
    static constexpr std::uint16_t SEG_SECONDS = 5;
    static constexpr std::uint16_t SEG_SECOND_SIGN = 6;
    static constexpr std::uint16_t NUM_SEGS = 7;
    static constexpr char DEGREE_SIGN = '\xB0';

    // Low and high bound the degrees.
    DegMsEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, int i_len, bool i_bSigned, double i_low,
              double i_high, const WStringC& i_rClearStr);
    ~DegMsEd7C() override;

protected:
    char getSeparator() const override { return DEGREE_SIGN; }
    bool fits(const PartsS& i_parts) const override;
    void formatZero(char* o_pText, std::size_t i_size) const override;
    void setLengths(const PartsS& i_parts) override;
    void linkSegments() override;
    std::uint16_t getLastDigitSeg() const override { return SEG_SECONDS; }

private:
    char m_acBuf[BUFSIZE] = {};
    char m_acOrig[BUFSIZE] = {};
    EditSegmentC m_sign;
    EditSegmentC m_degrees;
    EditSegmentC m_degreeSign;
    EditSegmentC m_minutes;
    EditSegmentC m_minuteSign;
    EditSegmentC m_seconds;
    EditSegmentC m_secondSign;
    StrConstraintC m_signChars;
    NumConstraintC m_degRange;
    NumConstraintC m_minRange;
    NumConstraintC m_secRange;
};
