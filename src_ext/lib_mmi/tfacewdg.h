// The telescope-face symbol: a Roman one for face I, a Roman two for face II.
#pragma once

#include <cstdint>

#include "lib_mmi/symbwdg.h"

class TFaceStateWdgC : public StateSymbWdgC {
public:
    // System short value of the telescope face.
    static constexpr std::uint16_t STA_FACE = 122;

    TFaceStateWdgC();
    ~TFaceStateWdgC() override;

    // Draws only when the face changed since the last drawing.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    // The symbol of a face value; none for a value that is no face.
    static const BitmapC* getSymbol(std::int16_t i_face);
};
