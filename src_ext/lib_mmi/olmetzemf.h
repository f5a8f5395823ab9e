// The simulated OS's Zemf formatter: lays a line out from a built-in Zemf
// template and the current data words.
//
// The line begins with "*" and holds one word of 24 characters for each ID
// item of the template, in the template's order:
//   characters 1-2   the word index (two digits)
//   characters 3-5   "..."
//   character  6     the unit of the value: 0 text or plain number, 1 metre,
//                    2 gon, 3 degree Celsius, 4 hPa
//   characters 7-23  the value, right-aligned: a number with its sign,
//                    zero-padded and with a decimal point (gon 5 decimals,
//                    metres 4, plain numbers 4, whole numbers none); a text
//                    padded with blanks in front
//   character  24    a blank
// A word without a value (no data word, or an unset number) is left out. The
// "(...)" head and the ST items produce no word. Angles are in gon, Hz counted
// as the Hz-direction setting (short 171) counts it; lengths in metres.
//
// The record layer's templates (those with the item ST196^2) lay out the
// current record, so their words name the instrument's current values: 11 the
// point id (text 11), 21 Hz and 22 V (angles), 31 the slope distance, 81-83
// the target's E, N, H, 87 the reflector and 88 the instrument height, 51 the
// ppm in force and the prism constant as a corrections record publishes them
// ("+0000+004"), 41-49 the code and its attributes (texts 41-49). In any
// other template, as in the job export and the transfers, each word is the
// data word of that index.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/retcodes.h"

namespace zemf {

constexpr std::size_t WORD_LENGTH = 24;
constexpr std::size_t VALUE_LENGTH = 17;

// 0 with the line in the buffer (an empty line when no word has a value).
// RC_NOT_IMPL for a template item this formatter does not know; RC_TRUNCATED
// for a value too long for its word or a line longer than the capacity. On a
// failure the buffer holds an empty line: a record is sent whole or not at
// all.
RcT formatLine(const char* i_pTemplate, std::uint16_t i_capacity, char* o_pLine);

} // namespace zemf
