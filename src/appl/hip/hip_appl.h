// The hidden-point program, started from the FNC menu. Until its dialogs are
// there it shows nothing of its own, and ESC, which it leaves to the root,
// ends it.
#pragma once

#include "appl/com/com_msg.h"
#include "mmii/userappl.h"

class HiddenPointApplC : public UserApplicationC {
public:
    HiddenPointApplC();
    ~HiddenPointApplC() override;

    static const char* getClassName() { return "HiddenPointApplC"; }
};

static_assert(fitsApplPool<HiddenPointApplC>());

// Hidden point cannot be measured from the program that asked.
QUARLO_COM_BOX(HipMsg3260C, 3260);
