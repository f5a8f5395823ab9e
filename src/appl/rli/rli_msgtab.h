// The reference-line program's message boxes, as data, in the form of the
// shared box table (com_msgtab.h). Plain data only: the layout compiler
// includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace rlibox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class              dialog softkeys   sk 1       sk 2       beep           ms    fields
    {"RLiMsg5720C",       5720,  5725,      5726,      combox::X, combox::ALARM, 0,    {}},
    {"RLiMsg5730C",       5730,  combox::X, combox::X, combox::X, combox::ALARM, 1600, {}},
    {"RLiMsg5740C",       5740,  combox::X, combox::X, combox::X, combox::QUIET, 600,  {}},
    {"RLiMsg11970C",      11970, 11971,     11972,     combox::X, combox::ALARM, 0,    {}},
    {"RLiMsg11996C",      11996, 11997,     11998,     combox::X, combox::ALARM, 0,    {}},
};
// clang-format on

consteval const combox::BoxS& box(std::uint16_t i_dialogId)
{
    for (const combox::BoxS& row : BOXES) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no reference-line box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace rlibox
