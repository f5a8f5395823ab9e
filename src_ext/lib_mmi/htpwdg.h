// The view of a height parameter (instrument or target height) field.
#pragma once

#include "lib_mmi/widget.h"

class HeightParameterWdgC : public LeafWdgC {
public:
    HeightParameterWdgC() : LeafWdgC(WDG_HEIGHT_PARAMETER, -1) {}

    bool read(UIIStreamC& io_stream) override;
};
