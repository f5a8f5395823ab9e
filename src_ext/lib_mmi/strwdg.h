// The view of a free-text field; the layout gives its width in characters,
// to which the adget pads or cuts the text.
#pragma once

#include "lib_mmi/widget.h"

class StringWdgC : public LeafWdgC {
public:
    explicit StringWdgC(std::int16_t i_width) : LeafWdgC(WDG_STRING, i_width) {}

    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;
};
