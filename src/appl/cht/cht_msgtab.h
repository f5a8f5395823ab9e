// The check-tie boxes as data, in the form of the shared box table
// (com_msgtab.h): the box classes (cht_appl.h) and the check-tie set of the
// UI package are both made from these rows. Plain data only: the layout
// compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace chtbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys   sk 1       sk 2       beep           ms    fields
    {"ChtMsg8220C",     8220,   combox::X, combox::X, combox::X, combox::QUIET, 1600, {}},
    {"ChtMsg8230C",     8230,   combox::X, combox::X, combox::X, combox::QUIET, 1600, {}},
};
// clang-format on

// The row of a dialog id; a missing one stops the build where it is used.
consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    return combox::rowOf(BOXES, i_dialogId);
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace chtbox
