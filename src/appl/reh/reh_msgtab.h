// The remote-height program's box, as data, in the form of the shared box
// table (com_msgtab.h). Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace rehbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class          dialog softkeys sk 1       sk 2       beep           ms   fields
    {"RehMsg5300C",   5300,  5301,    combox::X, combox::X, combox::QUIET, 800, {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no remote-height box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace rehbox
