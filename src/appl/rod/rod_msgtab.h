// The road program's message boxes as data, in the form of the shared box
// table (com_msgtab.h): the box classes (rod_msg.h) and the road set of the
// UI package are both made from these rows. Plain data only: the layout
// compiler includes it.
#pragma once

#include <span>

#include "appl/com/com_msgtab.h"

namespace rodbox {

// clang-format off
inline constexpr combox::BoxS BOXES[] = {
    // class            dialog  softkeys sk 1   sk 2       beep           ms  fields
    {"RodMsg15275C",    15275,  15276,   15277, combox::X, combox::QUIET, 0,  {}},
    {"RodMsg15250C",    15250,  15253,   15254, combox::X, combox::QUIET, 0,  {}},
    {"RodMsg15270C",    15270,  15271,   15272, 15273,     combox::QUIET, 0,  {}},
    {"RodMsg15280C",    15280,  combox::X, combox::X, combox::X, combox::QUIET, 500, {}},
    {"RodMsg15330C",    15330,  15331,   15332, 15333,     combox::QUIET, 0,  {}},
    {"RodMsg15335C",    15335,  15336,   15337, 15338,     combox::QUIET, 0,  {}},
    {"RodMsg15340C",    15340,  15341,   15342, combox::X, combox::QUIET, 0,  {}},
    {"RodMsg15345C",    15345,  15346,   15347, combox::X, combox::QUIET, 0,  {}},
    {"RodMsg15350C",    15350,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"RodMsg15500C",    15500,  15506,   15508, combox::X, combox::QUIET, 0,  {}},
    {"RodMsg15320C",    15320,  15321,   15322, combox::X, combox::QUIET, 0,  {}},
    {"RodMsg15295C",    15295,  15296,   15297, combox::X, combox::QUIET, 0,  {}},
    {"RodMsg15325C",    15325,  15326,   15327, 15328,     combox::QUIET, 0,  {}},
    {"RodMsg15355C",    15355,  combox::X, combox::X, combox::X, combox::QUIET, 800, {}},
    {"RodMsg15315C",    15315,  15316,   15317, combox::X, combox::QUIET, 0,  {}},
    {"RodMsg15310C",    15310,  15311,   15312, combox::X, combox::QUIET, 0,  {}},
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
    throw "no road box with this dialog id";
}

constexpr std::span<const combox::BoxS> boxes()
{
    return BOXES;
}

} // namespace rodbox
