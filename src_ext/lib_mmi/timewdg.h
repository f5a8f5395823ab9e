// The view of a time field; its adget formats the time in the chosen layout.
#pragma once

#include "lib_mmi/widget.h"

class TimeWdgC : public LeafWdgC {
public:
    TimeWdgC() : LeafWdgC(WDG_TIME, -1) {}

    bool read(UIIStreamC& io_stream) override;
};
