// The COGO program's message boxes, each its row of the COGO box table
// (cog_msgtab.h). Build one on the stack and run it modally; no caller reads
// the answer.
#pragma once

#include <string_view>

#include "appl/cog/cog_msgtab.h"
#include "appl/com/com_msg.h"

#define QUARLO_COG_BOX(NAME, DIALOG)                                                                           \
    class NAME : public ComMsgBoxC {                                                                           \
    public:                                                                                                    \
        static constexpr IdT DIALOG_ID = DIALOG;                                                               \
        NAME() : ComMsgBoxC(cogbox::box(DIALOG)) {}                                                            \
        static const char* getClassName() { return #NAME; }                                                    \
    };                                                                                                         \
    static_assert(std::string_view(cogbox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class"); \
    static_assert(fitsBoxPool<NAME>())

// Recorded; closes by itself.
QUARLO_COG_BOX(CogMsg11090C, 11090);
// The chosen point has no position.
QUARLO_COG_BOX(CogMsg11093C, 11093);
// A computation found no result.
QUARLO_COG_BOX(CogMsg11096C, 11096);
// No point to measure, or no id for the computed point.
QUARLO_COG_BOX(CogMsg11099C, 11099);
// No distance measured.
QUARLO_COG_BOX(CogMsg11102C, 11102);
// No point field has the focus.
QUARLO_COG_BOX(CogMsg11251C, 11251);
// Two task points were the same; both were cleared.
QUARLO_COG_BOX(CogMsg11254C, 11254);
// A distance below zero.
QUARLO_COG_BOX(CogMsg11257C, 11257);
// A value the computation needs is not set.
QUARLO_COG_BOX(CogMsg11260C, 11260);
// Both computed points have the same id.
QUARLO_COG_BOX(CogMsg11267C, 11267);

#undef QUARLO_COG_BOX
