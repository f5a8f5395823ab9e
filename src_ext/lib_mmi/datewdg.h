// The view of a date field; its adget formats the date in the chosen order.
#pragma once

#include "lib_mmi/widget.h"

class DateWdgC : public LeafWdgC {
public:
    DateWdgC() : LeafWdgC(WDG_DATE, -1) {}

    bool read(UIIStreamC& io_stream) override;
};
