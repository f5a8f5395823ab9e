// The data manager's boxes that wait for an answer, each its row of the
// data-manager box table (dam_msgtab.h). Other programs ask some of them
// too. Build one on the stack and run it modally: 1 is consent, anything
// else refusal.
#pragma once

#include "appl/com/com_msg.h"
#include "appl/dam/dam_msgtab.h"

// Replace the stored point of the same point id? Asked by the COGO program
// and the point search as well.
class DamOverwritePtDlgC : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 7080;
    DamOverwritePtDlgC() : ComMsgBoxC(dambox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "DamOverwritePtDlgC"; }
};

static_assert(fitsBoxPool<DamOverwritePtDlgC>());

// No code was entered: asked by the coding program too.
class DamNoCodeDlgC : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 7030;
    DamNoCodeDlgC() : ComMsgBoxC(dambox::box(DIALOG_ID)) {}
    static const char* getClassName() { return "DamNoCodeDlgC"; }
};

static_assert(fitsBoxPool<DamNoCodeDlgC>());
