// The job selection's message boxes, each its row of the table
// (jse_msgtab.h). Build one on the stack and run it modally.
#pragma once

#include <string_view>

#include "appl/com/com_msg.h"
#include "appl/jse/jse_msgtab.h"

#define QUARLO_JSE_BOX(NAME, DIALOG)                                                                            \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(jsebox::box(DIALOG)) {}                                                             \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(jsebox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class");  \
    static_assert(fitsBoxPool<NAME>())

// The new job's name is taken.
QUARLO_JSE_BOX(JseMsg2950C, 2950);
// No room for another job.
QUARLO_JSE_BOX(JseMsg2960C, 2960);
// The new job's name is empty or the all-jobs name.
QUARLO_JSE_BOX(JseMsg2970C, 2970);
// A job has been set; the data manager shows it too.
QUARLO_JSE_BOX(JseMsg2980C, 2980);

#undef QUARLO_JSE_BOX
