// The reference line and arc program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class RefLineApplC : public UserApplicationC {
public:
    RefLineApplC();
    ~RefLineApplC() override;

    static const char* getClassName() { return "RefLineApplC"; }
};

static_assert(fitsApplPool<RefLineApplC>());
