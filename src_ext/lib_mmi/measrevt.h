// A new measurement arrived; its values are read from the system values.
#pragma once

#include "lib_mmi/event.h"

class MeasurementEvtC : public EventC {
public:
    MeasurementEvtC();

    bool isValid() const override;
};
