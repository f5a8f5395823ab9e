// Declares a message box class that is its row of a box table (a namespace
// with a consteval box (dialog id), in the form of com_msgtab.h): built on
// the stack, it shows the row's layout with its softkeys, beep and time-out.
#pragma once

#include <string_view>

#include "appl/com/com_msg.h"

#define QUARLO_TABLE_BOX(TABLE, NAME, DIALOG)                                                                   \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(TABLE::box(DIALOG)) {}                                                              \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(TABLE::box(DIALOG).m_pcClassName) == #NAME, "the table names the class");   \
    static_assert(fitsBoxPool<NAME>())
