// The job selection's message boxes as data, in the form of the shared box
// table (com_msgtab.h): the box classes (jse_msg.h) and the job selection's
// set of the UI package are both made from these rows. Plain data only: the
// layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace jsebox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class         dialog softkeys sk 1  sk 2       beep           ms   fields
    {"JseMsg2950C",  2950,  2951,    2952, combox::X, combox::ALARM, 0,   {}},
    {"JseMsg2960C",  2960,  2961,    2962, combox::X, combox::ALARM, 0,   {}},
    {"JseMsg2970C",  2970,  2971,    2972, combox::X, combox::ALARM, 0,   {}},
    {"JseMsg2980C",  2980,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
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
    throw "no job selection box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace jsebox
