// The fixed-format editor of an angle in gon: sign or blank, three digits,
// the point, four decimals and " g".
#pragma once

#include "lib_mmi/angleed.h"

class GonEdC : public AngleEdC {
public:
    static constexpr std::int16_t SEC1_BEGIN = 1;
    static constexpr std::int16_t SEC1_END = 3;
    static constexpr std::int16_t SEC2_BEGIN = 5;
    static constexpr std::int16_t SEC2_END = 8;

    GonEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc);

    // Only a digit position; the range follows the cursor's section.
    int setCursor(int i_pos) override;

protected:
    // The digits that keep the angle within the full circle.
    void allowAt(int i_pos) override;

private:
    static const LayoutS LAYOUT;
};
