// The construction program's message boxes, each its row of the
// construction box table (cns_msgtab.h). Build one on the stack and run it
// modally: the first softkey answers 1, the second, ESC and the time-out 0.
#pragma once

#include <string_view>

#include "appl/cns/cns_msgtab.h"
#include "appl/com/com_msg.h"

#define QUARLO_CNS_BOX(NAME, DIALOG)                                                                           \
    class NAME : public ComMsgBoxC {                                                                           \
    public:                                                                                                    \
        static constexpr IdT DIALOG_ID = DIALOG;                                                               \
        NAME() : ComMsgBoxC(cnsbox::box(DIALOG)) {}                                                            \
        static const char* getClassName() { return #NAME; }                                                    \
    };                                                                                                         \
    static_assert(std::string_view(cnsbox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class"); \
    static_assert(fitsBoxPool<NAME>())

// The station could not be computed; 1: measure the line again.
QUARLO_CNS_BOX(CnsMsg9680C, 9680);
// Leave the program?
QUARLO_CNS_BOX(CnsMsg9700C, 9700);
// No line is stored to continue with.
QUARLO_CNS_BOX(CnsMsg9720C, 9720);
// A point id that cannot be used; the caller beeps.
QUARLO_CNS_BOX(CnsMsg9740C, 9740);
// A measurement in face II.
QUARLO_CNS_BOX(CnsMsg9750C, 9750);

// The two line points lie too close together: the distance goes with the
// box.
class CnsMsg9745C : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 9745;
    CnsMsg9745C();
    static const char* getClassName() { return "CnsMsg9745C"; }
};
static_assert(fitsBoxPool<CnsMsg9745C>());

#undef QUARLO_CNS_BOX
