// What the onboard software writes to the serial line, shown on a terminal:
// the headless driver and the simulator's window print it the same way, one
// "serial> TEXT" line each, so that a user sees what a PC on the line would
// receive and a script can compare it.
#pragma once

#include <string>
#include <string_view>

namespace serialecho {

// The bytes that would break a terminal line (CR, LF, the other control
// bytes, bytes beyond ASCII such as the Latin-1 degree sign) and the
// backslash as \xNN, so that no byte is hidden or misread. With
// i_bKeepTabAndEnd, tab and the end byte 0x1A stay as they are: they are the
// serial peers' own text (Pomu indents with tabs, 0x1A alone ends a transfer),
// and a script's `serial` line carries both unescaped.
std::string escapeBytes(std::string_view i_text, bool i_bKeepTabAndEnd);

// "serial> " and the text, escaped as above with tab and end byte kept.
std::string line(std::string_view i_text);

} // namespace serialecho
