// The point search's message boxes as data, in the form of the shared box
// table (com_msgtab.h). Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace psebox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class         dialog softkeys   sk 1       sk 2       beep           ms   fields
    {"PseMsg8375C",  8375,  8376,      8377,      combox::X, combox::ALARM, 0,   {}},
    {"PseMsg8390C",  8390,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no point search box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace psebox
