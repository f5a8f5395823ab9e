// The three-page measuring program TAC of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class TacApplC : public UserApplicationC {
public:
    TacApplC();
    ~TacApplC() override;

    static const char* getClassName() { return "TacApplC"; }
};

static_assert(fitsApplPool<TacApplC>());
