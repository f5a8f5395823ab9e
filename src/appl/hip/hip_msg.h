// The hidden-point program's message boxes; each closes by itself. Build
// one on the stack and run it modally.
#pragma once

#include "appl/com/com_msg.h"
#include "appl/hip/hip_msgtab.h"

#define QUARLO_HIP_BOX(NAME, DIALOG)                                                                            \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(hipbox::box(DIALOG_ID)) {}                                                          \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(hipbox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class"); \
    static_assert(fitsBoxPool<NAME>())

// The two prisms are 0.03 m or less apart.
QUARLO_HIP_BOX(HipMsg3250C, 3250);
// The hidden point was stored.
QUARLO_HIP_BOX(HipMsg3255C, 3255);
// A rod length, spacing or tolerance out of range.
QUARLO_HIP_BOX(HipMsg3265C, 3265);
