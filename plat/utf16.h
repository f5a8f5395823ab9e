// Conversions between the 16-bit texts of the automation and layout code and
// the UTF-8 of file names, debug output and the session bus.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// A lone surrogate has no UTF-8 form; it becomes U+FFFD so that a debug line
// or a file name never carries invalid bytes.
std::string utf16ToUtf8(std::u16string_view i_text);

// Malformed input bytes become U+FFFD each; characters above U+FFFF become
// surrogate pairs.
std::u16string utf8ToUtf16(std::string_view i_text);

} // namespace plat
