// The settings menus' message boxes as data, in the form of the shared box
// table (com_msgtab.h). Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace mnubox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class         dialog softkeys   sk 1       sk 2       beep           ms    fields
    {"MnuMsg1500C",  1500,  combox::X, combox::X, combox::X, combox::QUIET, 1500, {}},
    {"MnuMsg1520C",  1520,  1521,      1522,      1523,      combox::QUIET, 0,    {}},
    {"MnuMsg1670C",  1670,  1671,      1672,      combox::X, combox::QUIET, 0,    {}},
    {"MnuMsg1680C",  1680,  1681,      1682,      combox::X, combox::QUIET, 0,    {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no settings box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace mnubox
