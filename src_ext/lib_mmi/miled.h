// The fixed-format editor of an angle in mil: four digits, the point, two
// decimals and " mil".
#pragma once

#include "lib_mmi/angleed.h"

class MilEdC : public AngleEdC {
public:
    static constexpr std::int16_t SEC1_BEGIN = 0;
    static constexpr std::int16_t SEC1_END = 3;
    static constexpr std::int16_t SEC2_BEGIN = 5;
    static constexpr std::int16_t SEC2_END = 6;

    MilEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc);

    // Only a digit position; the range follows the cursor's section.
    int setCursor(int i_pos) override;

protected:
    // The digits that keep the angle within the full circle.
    void allowAt(int i_pos) override;

private:
    static const LayoutS LAYOUT;
};
