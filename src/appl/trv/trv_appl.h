// The traverse program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class TraverseApplC : public UserApplicationC {
public:
    TraverseApplC();
    ~TraverseApplC() override;

    static const char* getClassName() { return "TraverseApplC"; }
};

static_assert(fitsApplPool<TraverseApplC>());
