// The missing-line program's message boxes, each its row of the
// missing-line box table (mln_msgtab.h). Build one on the stack and run it
// modally; both close by themselves.
#pragma once

#include "appl/com/com_msg.h"
#include "appl/mln/mln_msgtab.h"

// The line was stored.
class MlnMsg4770C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 4770;
    MlnMsg4770C() : ComMsgBoxC(mlnbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "MlnMsg4770C"; }
};

// REC without a distance to record.
class MlnMsg4780C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 4780;
    MlnMsg4780C() : ComMsgBoxC(mlnbox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "MlnMsg4780C"; }
};

static_assert(fitsBoxPool<MlnMsg4770C>() && fitsBoxPool<MlnMsg4780C>());
