// The set-orientation program, started over a program (from its start dialog
// or the FNC menu) to orient the instrument from back-sight points. Until
// its dialogs are there it shows nothing of its own, and ESC, which it leaves
// to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class SetOrientationApplC : public UserApplicationC {
public:
    // i_callerApplId: the program it orients the instrument for.
    explicit SetOrientationApplC(char i_callerApplId);
    ~SetOrientationApplC() override;

    // Set by the start dialog before the program is started.
    void setInitFlag(bool i_bInit) { m_bInit = i_bInit; }
    bool getInitFlag() const { return m_bInit; }
    char getCallerApplId() const { return m_callerApplId; }

    static const char* getClassName() { return "SetOrientationApplC"; }

private:
    char m_callerApplId;
    bool m_bInit = false;
};

static_assert(fitsApplPool<SetOrientationApplC>());
