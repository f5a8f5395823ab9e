// The current point id (text 11) as a program left it. A program that
// proposes a point id holds text 11 when it is covered (another program
// started from its FNC menu, the hidden point above all) and compares it
// when it comes back: where the program on top changed text 11, it recorded
// under the ids from the one held up to the one now current, and a proposal
// among them takes text 11 again, so that one id stays one point. An id the
// surveyor typed that no program used stays.
#pragma once

#include "appl/com/com_sysval.h"
#include "lib_mmi/wstring.h"

class PointIdHoldC {
public:
    // Keeps text 11 as it is now.
    void hold();
    // Text 11, and true, when text 11 changed since the hold and io_id is
    // one of the ids passed from the text held up to it; the hold ends
    // either way. False, io_id unchanged, otherwise.
    bool takeChanged(WStringC& io_id);
    bool isHeld() const { return m_bHeld; }

private:
    bool m_bHeld = false;
    char m_text[SysTextS::SIZE] = {};
};
