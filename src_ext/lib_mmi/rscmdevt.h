// A remote command arrived on the RS232 line.
#pragma once

#include "lib_mmi/event.h"

class RSCmdEvtC : public EventC {
public:
    RSCmdEvtC();

    bool isValid() const override;
};
