// The free-station boxes as data, in the form of the shared box table
// (com_msgtab.h): the box classes (fst_msg.h) and the free-station set of
// the UI package are both made from these rows. The rows that height
// transfer shows too are the shared station boxes' (stnmsgtab.h). Plain
// data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"
#include "appl/stnset/stnmsgtab.h"

namespace fstbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys   sk 1       sk 2       beep           ms    fields
    {"FstMsg3890C",     3890,   3891,      3892,      3893,      combox::QUIET, 0,    {}},
    {"FstMsg3885C",     3885,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"FstMsg3650C",     3650,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"FstMsg3910C",     3910,   3911,      3912,      combox::X, combox::ALARM, 800,  {}},
    {"FstMsg3900C",     3900,   3901,      3902,      combox::X, combox::ALARM, 800,  {}},
    // Beeps twice: the class adds the second.
    {"FstMsg3980C",     3980,   3981,      3982,      combox::X, combox::ALARM, 800,  {}},
    {"FstMsg3990C",     3990,   3991,      3992,      3993,      combox::ALARM, 0,    {}},
    // The height failed, and the face boxes: height transfer shows them too.
    stnbox::box(3920),
    stnbox::box(3940),
    stnbox::box(3950),
    stnbox::box(3960),
    stnbox::box(3970),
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
    throw "no free-station box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace fstbox
