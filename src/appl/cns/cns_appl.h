// The construction-line program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class ConstructionApplC : public UserApplicationC {
public:
    ConstructionApplC();
    ~ConstructionApplC() override;

    static const char* getClassName() { return "ConstructionApplC"; }
};

static_assert(fitsApplPool<ConstructionApplC>());
