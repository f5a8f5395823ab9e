// The hidden-point program's message boxes as data, in the form of the
// shared box table (com_msgtab.h): the box classes (hip_msg.h) and the
// hidden-point set of the UI package are both made from these rows. The
// refusal to start (3260) is in the common table, since the FNC function
// shows it. Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace hipbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys   sk 1       sk 2       beep           ms    fields
    {"HipMsg3250C",     3250,   3251,      3252,      combox::X, combox::ALARM, 1000, {}},
    {"HipMsg3255C",     3255,   combox::X, combox::X, combox::X, combox::QUIET, 800,  {}},
    {"HipMsg3265C",     3265,   combox::X, combox::X, combox::X, combox::ALARM, 1500, {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no hidden-point box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace hipbox
