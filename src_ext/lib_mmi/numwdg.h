// The view of a number field; the layout gives its width in characters, to
// which the adget pads or cuts the number.
#pragma once

#include "lib_mmi/widget.h"

class NumericWdgC : public LeafWdgC {
public:
    explicit NumericWdgC(std::int16_t i_width) : LeafWdgC(WDG_NUMERIC, i_width) {}

    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;
};
