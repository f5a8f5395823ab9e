// The current point id (text 11) as a program left it. A program that
// proposes a point id holds text 11 when it is covered (another program
// started from its FNC menu, the hidden point above all) and compares it
// when it comes back: where the program on top changed text 11, that
// program recorded under the ids it passed, and the proposal takes text 11
// again, so that one id stays one point. An id the surveyor typed, that no
// program changed, stays.
#pragma once

#include "appl/com/com_sysval.h"
#include "lib_mmi/wstring.h"

class PointIdHoldC {
public:
    // Keeps text 11 as it is now.
    void hold();
    // Text 11 when it differs from the text held, then true; the hold ends
    // either way. False, io_id unchanged, when nothing was held.
    bool takeChanged(WStringC& io_id);
    bool isHeld() const { return m_bHeld; }

private:
    bool m_bHeld = false;
    char m_text[SysTextS::SIZE] = {};
};
