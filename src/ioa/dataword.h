// Data words: the numbered temporary items of the instrument OS through
// which job data reach the output formats. A format reads each value by its
// word number; the publishers write them first.
#pragma once

#include <cstdint>

// Who reads the words: the FRT engine, or the OS's own formatter of the
// built-in Zemf templates.
constexpr std::uint8_t DATAWORD_MODE_FRT = 0;
constexpr std::uint8_t DATAWORD_MODE_ZEMF = 1;

// Publishes a number as data word i_id with the unit type of the mode and
// returns the OS's result. In FRT mode the value, unset included, is
// written as it is.
std::int16_t setNumberWord(std::uint16_t i_id, double i_value, std::uint32_t i_frtUnitType,
                           std::uint32_t i_zemfUnitType, std::uint8_t i_mode);
