// The view of a length difference field, shown with its sign.
#pragma once

#include "lib_mmi/widget.h"

class LengthDifferenceWdgC : public LeafWdgC {
public:
    LengthDifferenceWdgC() : LeafWdgC(WDG_LENGTH_DIFFERENCE, -1) {}

    bool read(UIIStreamC& io_stream) override;
};
