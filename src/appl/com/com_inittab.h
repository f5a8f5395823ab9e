// The start dialog's information boxes as data, in the form of the shared
// box table (com_msgtab.h). Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace initbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class         dialog softkeys   sk 1       sk 2       beep           ms   fields
    {"InitMsg2465C", 2465,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"InitMsg2470C", 2470,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"InitMsg2475C", 2475,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"InitMsg2480C", 2480,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"InitMsg2485C", 2485,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no start dialog box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace initbox
