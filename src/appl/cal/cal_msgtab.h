// The calibration's message boxes as data, in the form of the shared box
// table (com_msgtab.h). Plain data only: the layout compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace calbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class         dialog softkeys sk 1  sk 2       beep           ms  fields
    {"CalMsg8160C",  8160,  8161,    8162, combox::X, combox::ALARM, 0,  {}},
    {"CalMsg8165C",  8165,  8166,    8167, combox::X, combox::ALARM, 0,  {}},
    {"CalMsg8170C",  8170,  8171,    8172, combox::X, combox::ALARM, 0,  {}},
    {"CalMsg8175C",  8175,  8176,    8177, combox::X, combox::ALARM, 0,  {}},
    {"CalMsg8180C",  8180,  8181,    8182, 8183,      combox::QUIET, 0,  {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no calibration box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace calbox
