// The construction program's message boxes as data, in the form of the
// shared box table (com_msgtab.h): the box classes (cns_msg.h) and the
// construction set of the UI package are both made from these rows. Plain
// data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace cnsbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class          dialog softkeys   sk 1       sk 2       beep           ms    fields
    {"CnsMsg9680C",   9680,  9681,      9682,      combox::X, combox::ALARM, 0,    {}},
    {"CnsMsg9700C",   9700,  9701,      9702,      9703,      combox::QUIET, 0,    {}},
    {"CnsMsg9720C",   9720,  9721,      9722,      combox::X, combox::QUIET, 0,    {}},
    {"CnsMsg9740C",   9740,  combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"CnsMsg9745C",   9745,  combox::X, combox::X, combox::X, combox::ALARM, 1600, {}},
    {"CnsMsg9750C",   9750,  9751,      9752,      combox::X, combox::QUIET, 0,    {}},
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
    throw "no construction box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace cnsbox
