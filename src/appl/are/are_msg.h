// The area program's message boxes; each closes after 1000 ms. Build one on
// the stack and run it modally.
#pragma once

#include "appl/are/are_msgtab.h"
#include "appl/com/com_msg.h"

// The notice that a point was taken from the job (AreMsg4995C) is shown by
// other programs too: it is a common box (com_msg.h).

#define QUARLO_ARE_BOX(NAME, DIALOG)                                                                            \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(arebox::box(DIALOG_ID)) {}                                                          \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(arebox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class"); \
    static_assert(fitsBoxPool<NAME>())

// The area record was written (or sent), the result follows.
QUARLO_ARE_BOX(AreMsg4975C, 4975);
// The area data already holds 50 corners.
QUARLO_ARE_BOX(AreMsg4980C, 4980);
// The record softkey without a measured distance.
QUARLO_ARE_BOX(AreMsg4985C, 4985);
// The result softkey with fewer than three corners.
QUARLO_ARE_BOX(AreMsg4990C, 4990);
