// The stake-out program's message boxes, each its row of the stake-out box
// table (sto_msgtab.h). None has softkeys; each closes after its time-out.
// Build one on the stack and run it modally.
#pragma once

#include <string_view>

#include "appl/com/com_msg.h"
#include "appl/sto/sto_msgtab.h"

#define QUARLO_STO_BOX(NAME, DIALOG)                                                                           \
    class NAME : public ComMsgBoxC {                                                                           \
    public:                                                                                                    \
        static constexpr IdT DIALOG_ID = DIALOG;                                                               \
        NAME() : ComMsgBoxC(stobox::box(DIALOG)) {}                                                            \
        static const char* getClassName() { return #NAME; }                                                    \
    };                                                                                                         \
    static_assert(std::string_view(stobox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class"); \
    static_assert(fitsBoxPool<NAME>())

// An entry or a point that cannot be used.
QUARLO_STO_BOX(StoMsg4300C, 4300);
// A measurement was recorded.
QUARLO_STO_BOX(StoMsg4310C, 4310);
// Kept for the package's sake: no dialog of the program shows it.
QUARLO_STO_BOX(StoMsg4320C, 4320);

#undef QUARLO_STO_BOX
