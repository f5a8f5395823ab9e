// The stake-out program's message boxes as data, in the form of the shared
// box table (com_msgtab.h): the box classes (sto_msg.h) and the stake-out
// set of the UI package are both made from these rows. Plain data only: the
// layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace stobox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class          dialog softkeys   sk 1       sk 2       beep           ms    fields
    {"StoMsg4300C",   4300,  combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"StoMsg4310C",   4310,  combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"StoMsg4320C",   4320,  combox::X, combox::X, combox::X, combox::QUIET, 1200, {}},
};
// clang-format on

// The row of a dialog id; a missing one stops the build where it is used.
consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no stake-out box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace stobox
