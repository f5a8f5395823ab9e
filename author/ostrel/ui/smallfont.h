// The UI package's small font (8 x 16 cells), drawn in smallfont.cpp. It is
// a font drawn only where a layout names it: the dialogs that need more rows
// than the built-in font gives name it with a font leaf on their pages, and
// every other screen keeps the built-in font.
#pragma once

#include <cstdint>
#include <vector>

namespace ostrel::ui::smallfont {

constexpr std::uint16_t ID = 1;
constexpr std::uint8_t WIDTH = 8;
constexpr std::uint8_t HEIGHT = 16;
constexpr const char* NAME = "Small Latin 8x16";

// The font as a font file ("FNT0", little-endian), as AddFont reads one.
std::vector<std::uint8_t> fontFile();

} // namespace ostrel::ui::smallfont
