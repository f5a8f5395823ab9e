// The EDM-mode label: two letters, inverted, framed by upright lines,
// telling whether the distance meter works with or without a reflector.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"

class EdmStateWdgC : public LeafWdgC {
public:
    // System short value of the EDM mode.
    static constexpr std::uint16_t STA_EDM_MODE = 161;
    // Texts of the two labels; each must be two characters long.
    static constexpr std::uint16_t TXT_REFLECTORLESS = 133;
    static constexpr std::uint16_t TXT_REFLECTOR = 134;

    EdmStateWdgC();
    ~EdmStateWdgC() override;

    // Draws only when the mode changed since the last drawing.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;

    // The label of a mode: the reflector text for modes below 6 and for 8
    // and 10, the reflectorless text for the others; "IR" or "RL" when the
    // package text is not two characters long.
    static WStringC getLabel(std::int16_t i_mode);

private:
    static constexpr std::int16_t SHOWN_NONE = 0x7FFF;

    std::int16_t m_shown;
};
