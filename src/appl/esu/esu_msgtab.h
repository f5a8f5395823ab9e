// The EDM set-up's message boxes as data, in the form of the shared box
// table (com_msgtab.h); box 1920 is the shared table's, because the FNC
// switch of short 36 shows it too. Plain data only: the layout compiler
// includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace esubox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class         dialog softkeys   sk 1       sk 2       beep           ms    fields
    {"EsuMsg1910C",  1910,  combox::X, combox::X, combox::X, combox::ALARM, 1500, {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no EDM set-up box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace esubox
