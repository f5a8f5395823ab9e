// Set orientation's message boxes as data, in the form of the shared box
// table (com_msgtab.h). Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace sorbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class                  dialog softkeys   sk 1       sk 2       beep           ms   fields
    {"SorConfirmMsgBoxC",     2140,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"SorMsgBox2160C",        2160,  combox::X, combox::X, combox::X, combox::ALARM, 800, {}},
    {"SorQuitMsgBoxC",        2170,  2171,      2172,      2173,      combox::QUIET, 0,   {}},
    {"SorFinishErrMsgBoxC",   2180,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"SorFullMsgBoxC",        2260,  2261,      2262,      2263,      combox::QUIET, 0,   {}},
    {"SorNextPointMsgBoxC",   2270,  2271,      2272,      2273,      combox::QUIET, 0,   {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no set-orientation box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace sorbox
