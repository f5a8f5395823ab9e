// The fixed-format editor of an angle in decimal degrees: two places of
// blank or sign, three digits, the point, four decimals and the degree sign.
#pragma once

#include "lib_mmi/angleed.h"

class DecDegEdC : public AngleEdC {
public:
    static constexpr std::int16_t SEC1_BEGIN = 2;
    static constexpr std::int16_t SEC1_END = 4;
    static constexpr std::int16_t SEC2_BEGIN = 6;
    static constexpr std::int16_t SEC2_END = 9;

    DecDegEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc);

    // Only a digit position; the range follows the cursor's section.
    int setCursor(int i_pos) override;

protected:
    // The digits that keep the angle within the full circle.
    void allowAt(int i_pos) override;

private:
    static const LayoutS LAYOUT;
};
