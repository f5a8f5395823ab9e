// The fixed-format editor of an angle in degrees, minutes and seconds: sign
// or blank, three digits of degrees, the degree sign, two digits of minutes,
// the apostrophe, two digits of seconds and the double quote.
#pragma once

#include "lib_mmi/angleed.h"

class DegMsEdC : public AngleEdC {
public:
    static constexpr std::int16_t SEC1_BEGIN = 1;
    static constexpr std::int16_t SEC1_END = 3;
    static constexpr std::int16_t SEC2_BEGIN = 5;
    static constexpr std::int16_t SEC2_END = 6;
    static constexpr std::int16_t SEC3_BEGIN = 8;
    static constexpr std::int16_t SEC3_END = 9;

    DegMsEdC(const WStringC& i_rText, KeyEvtC::CodeT i_kc);

    // LEFT with info word 1 clears the digit at the cursor.
    bool handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt) override;
    // Only a digit position; the range follows the cursor's section.
    int setCursor(int i_pos) override;

protected:
    // The digits that keep the angle within the full circle.
    void allowAt(int i_pos) override;

private:
    static const LayoutS LAYOUT;
};
