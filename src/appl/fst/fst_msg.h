// The free-station boxes: refusals, warnings and the question before data
// that is not stored is left (the boxes that height transfer shows too are
// in stnmsg.h). Each is its row of the free-station box table
// (fst_msgtab.h); the text is the layout's. Build one on the stack and run
// it: first softkey 1; second softkey, ESC and the time-out 0.
#pragma once

#include <string_view>

#include "appl/com/com_msg.h"
#include "appl/fst/fst_msgtab.h"
#include "mmii/usermsg.h"

// A box of the free-station table, with the alarm beep of its row.
class FstMsgBoxC : public UserMsgBoxC {
protected:
    FstMsgBoxC(const combox::BoxS& i_box, int* o_pResult);
};

#define QUARLO_FST_BOX(NAME, DIALOG, ...)                                                                       \
    class NAME : public FstMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        explicit NAME(__VA_ARGS__);                                                                             \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(fstbox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class"); \
    static_assert(fitsBoxPool<NAME>())

// Unsaved data: 1 leaves.
QUARLO_FST_BOX(FstMsg3890C, 3890, int* o_pResult = nullptr);
// The station point id is empty or a pattern.
QUARLO_FST_BOX(FstMsg3885C, 3885);
// Several records carry the target id: a list follows.
QUARLO_FST_BOX(FstMsg3650C, 3650);
// Every target entry is in use.
QUARLO_FST_BOX(FstMsg3910C, 3910);
// The target lacks its id, reflector height, E or N.
QUARLO_FST_BOX(FstMsg3900C, 3900);
// Fewer than two targets with coordinates and a measured face.
QUARLO_FST_BOX(FstMsg3980C, 3980);
// Position or orientation failed: 1 ends the program.
QUARLO_FST_BOX(FstMsg3990C, 3990, int* o_pResult = nullptr);

#undef QUARLO_FST_BOX
