// The height-transfer boxes as data, in the form of the shared box table
// (com_msgtab.h): the box classes (hgt_msg.h) and the height-transfer set of
// the UI package are both made from these rows. Box 5170 is a row of the
// shared table; 5155 and 5165, which free station shows too, are the shared
// station boxes' (stnmsgtab.h). Plain data only: the layout compiler
// includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"
#include "appl/stnset/stnmsgtab.h"

namespace hgtbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys   sk 1       sk 2       beep           ms    fields
    {"HgtMsg5130C",     5130,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5135C",     5135,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5145C",     5145,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5150C",     5150,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    stnbox::box(5155),
    {"HgtMsg5160C",     5160,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    stnbox::box(5165),
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no height-transfer box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace hgtbox
