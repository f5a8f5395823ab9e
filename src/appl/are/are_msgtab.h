// The area program's own message boxes as data, in the form of the shared
// box table (com_msgtab.h): the box classes (are_msg.h) and the area set of
// the UI package are both made from these rows. The notice that a point was
// taken from the job (4995) is shared with other programs and lives in the
// common table. Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace arebox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys   sk 1       sk 2       beep           ms    fields
    {"AreMsg4975C",     4975,   combox::X, combox::X, combox::X, combox::QUIET, 1000, {}},
    {"AreMsg4980C",     4980,   combox::X, combox::X, combox::X, combox::QUIET, 1000, {}},
    {"AreMsg4985C",     4985,   combox::X, combox::X, combox::X, combox::ALARM, 1000, {}},
    {"AreMsg4990C",     4990,   combox::X, combox::X, combox::X, combox::QUIET, 1000, {}},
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
    throw "no area box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace arebox
