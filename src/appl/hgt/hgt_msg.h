// The height-transfer boxes, which free station, remote height and the FNC
// menu show as well: each is its row of the height-transfer box table
// (hgt_msgtab.h). Build one on the stack and run it: the question 5165
// answers 1 for its first softkey, 0 otherwise.
#pragma once

#include <string_view>

#include "appl/fst/fst_msg.h"
#include "appl/hgt/hgt_msgtab.h"

#define QUARLO_HGT_BOX(NAME, DIALOG)                                                                            \
    class NAME : public FstMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        explicit NAME(int* o_pResult = nullptr) : FstMsgBoxC(hgtbox::box(DIALOG), o_pResult) {}                 \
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
// The chosen target is the station point.
QUARLO_HGT_BOX(HgtMsg5155C, 5155);
// The station is not asked for once a target is measured.
QUARLO_HGT_BOX(HgtMsg5160C, 5160);
// The target is measured already: 1 measures it again.
QUARLO_HGT_BOX(HgtMsg5165C, 5165);

#undef QUARLO_HGT_BOX
