// The height-transfer boxes: each is its row of the height-transfer box
// table (hgt_msgtab.h). The two that free station shows too (5155, 5165)
// are in stnmsg.h, 5170, which the FNC menu and remote height show, in
// com_msg.h. Build one on the stack and run it.
#pragma once

#include <string_view>

#include "appl/com/com_msg.h"
#include "appl/hgt/hgt_msgtab.h"

#define QUARLO_HGT_BOX(NAME, DIALOG)                                                                            \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(hgtbox::box(DIALOG)) {}                                                             \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(hgtbox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class"); \
    static_assert(fitsBoxPool<NAME>())

// The station lacks its id or instrument height; the program ends.
QUARLO_HGT_BOX(HgtMsg5130C, 5130);
// The target cannot be measured or recorded.
QUARLO_HGT_BOX(HgtMsg5135C, 5135);
// The new station height is set.
QUARLO_HGT_BOX(HgtMsg5145C, 5145);
// Five targets already.
QUARLO_HGT_BOX(HgtMsg5150C, 5150);
// The station is not asked for once a target is measured.
QUARLO_HGT_BOX(HgtMsg5160C, 5160);

#undef QUARLO_HGT_BOX
