// The height-transfer boxes as data, in the form of the shared box table
// (com_msgtab.h): the box classes (hgt_msg.h) and the height-transfer set of
// the UI package are both made from these rows. Box 5170 is a row of the
// shared table. Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace hgtbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys   sk 1       sk 2       beep           ms    fields
    {"HgtMsg5130C",     5130,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5135C",     5135,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5145C",     5145,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5150C",     5150,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5155C",     5155,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5160C",     5160,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5165C",     5165,   5166,      5167,      5168,      combox::ALARM, 0,    {}},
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
