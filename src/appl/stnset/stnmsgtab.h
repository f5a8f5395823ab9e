// The boxes that free station and height transfer both show, as data in the
// form of the shared box table (com_msgtab.h): the box classes (stnmsg.h)
// are made from these rows, and each program's box table takes its rows
// from here in the place where its UI set lays them out. Plain data only:
// the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace stnbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys   sk 1       sk 2       beep           ms    fields
    // Free station's: the height failed, and the two faces of a target
    // differ too much (Hz, V, slope distance, reflector height), each with
    // the target, the limit and a second text.
    {"FstMsg3920C",     3920,   3921,      3922,      combox::X, combox::ALARM, 1600, {}},
    {"FstMsg3940C",     3940,   3944,      3945,      combox::X, combox::QUIET, 0,    {}},
    {"FstMsg3950C",     3950,   3954,      3955,      combox::X, combox::QUIET, 0,    {}},
    {"FstMsg3960C",     3960,   3964,      3965,      combox::X, combox::QUIET, 0,    {}},
    {"FstMsg3970C",     3970,   3974,      3975,      combox::X, combox::QUIET, 0,    {}},
    // Height transfer's: the target is the station, and measure it again?
    {"HgtMsg5155C",     5155,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HgtMsg5165C",     5165,   5166,      5167,      5168,      combox::ALARM, 0,    {}},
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
    throw "no shared station box with this dialog id";
}

} // namespace stnbox
