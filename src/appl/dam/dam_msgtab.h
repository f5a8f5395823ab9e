// The data manager's message boxes as data, in the form of the shared box
// table (com_msgtab.h): the box classes (dam_d80.h, ...) and the data
// manager's set of the UI package are both made from these rows. Plain
// data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace dambox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class                 dialog  softkeys sk 1  sk 2  beep           ms  fields
    {"DamOverwritePtDlgC",   7080,   7081,    7082, 7083, combox::QUIET, 0,  {}},
    {"DamNoCodeDlgC",        7030,   7031,    7032, combox::X, combox::ALARM, 0, {}},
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
    throw "no data-manager box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace dambox
