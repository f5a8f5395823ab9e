// The COGO program's message boxes as data, in the form of the shared box
// table (com_msgtab.h): the box classes (cog_msg.h) and the COGO set of the
// UI package are both made from these rows. Plain data only: the layout
// compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace cogbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys sk 1   sk 2       beep           ms  fields
    {"CogMsg11090C",    11090,  11092,   combox::X, combox::X, combox::QUIET, 800, {}},
    {"CogMsg11093C",    11093,  11094,   11095, combox::X, combox::ALARM, 0,  {}},
    {"CogMsg11096C",    11096,  11097,   11098, combox::X, combox::ALARM, 0,  {}},
    {"CogMsg11099C",    11099,  11100,   11101, combox::X, combox::ALARM, 0,  {}},
    {"CogMsg11102C",    11102,  11103,   11104, combox::X, combox::ALARM, 0,  {}},
    {"CogMsg11251C",    11251,  11252,   11253, combox::X, combox::ALARM, 0,  {}},
    {"CogMsg11254C",    11254,  11255,   11256, combox::X, combox::ALARM, 0,  {}},
    {"CogMsg11257C",    11257,  11258,   11259, combox::X, combox::ALARM, 0,  {}},
    {"CogMsg11260C",    11260,  11261,   11262, combox::X, combox::ALARM, 0,  {}},
    {"CogMsg11267C",    11267,  11268,   11269, combox::X, combox::ALARM, 0,  {}},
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

} // namespace cogbox
