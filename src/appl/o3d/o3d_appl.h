// The offset program, started from the FNC menu for the program that asked
// (its application id). Until its dialogs are there it shows nothing of its
// own, and ESC, which it leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class O3dApplC : public UserApplicationC {
public:
    explicit O3dApplC(char i_applId);
    ~O3dApplC() override;

    char getApplId() const { return m_applId; }

    static const char* getClassName() { return "O3dApplC"; }

private:
    char m_applId;
};

static_assert(fitsApplPool<O3dApplC>());
