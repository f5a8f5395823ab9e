// The set-station program, started over a program (from its start dialog or
// the FNC menu) to set the instrument's station. Until its dialogs are there
// it shows nothing of its own, and ESC, which it leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class SetStationApplC : public UserApplicationC {
public:
    // i_callerApplId: the program it sets the station for.
    explicit SetStationApplC(char i_callerApplId);
    ~SetStationApplC() override;

    char getCallerApplId() const { return m_callerApplId; }

    static const char* getClassName() { return "SetStationApplC"; }

private:
    char m_callerApplId;
};

static_assert(fitsApplPool<SetStationApplC>());
