// The COGO program's message boxes, each its row of the COGO box table
// (cog_msgtab.h). Build one on the stack and run it modally.
#pragma once

#include "appl/cog/cog_msgtab.h"
#include "appl/com/com_msg.h"

// A computation found no result.
class CogMsg11096C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 11096;
    CogMsg11096C() : ComMsgBoxC(cogbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "CogMsg11096C"; }
};

static_assert(fitsBoxPool<CogMsg11096C>());
