// Right-to-left texts for a display that draws strictly left to right and has
// no shaping engine: Arabic letters are replaced by the presentation form that
// fits their neighbours, and every line is put into visual order before it is
// stored in a package.
//
// Texts are 16-bit code units; surrogates get no special treatment. Every
// conversion keeps the length of the text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// More placeholders than this in one text leave it as it is.
constexpr int MAX_PLACEHOLDERS = 20;

// Hebrew, or Arabic after shaping (presentation forms B). Unshaped Arabic
// letters do not count: they are not yet in the form the display draws.
bool isRightToLeft(char16_t i_char);

// Replaces every Arabic letter by its isolated, initial, medial or final form.
void shapeArabic(std::u16string& io_text);

// One level per character (at most 2) into o_levels; returns the highest
// level, -1 for an empty text.
int computeBidiLevels(std::u16string_view i_text, std::vector<int8_t>& o_levels);

// From the highest level down to 1, reverses every maximal run of characters
// whose level is at least that level.
void reverseRuns(std::u16string& io_text, std::span<const int8_t> i_levels, int i_highestLevel);

// Puts a logical-order text into display order.
void reorderBidi(std::u16string& io_text);

// Reordering reverses the order of printf-style placeholders in a
// right-to-left text; this puts them back so that arguments still match.
void fixPlaceholderOrder(std::u16string& io_text);

// What the layout object stores for a text: shaped and reordered.
void convertForDisplay(std::u16string& io_text);

// Shaping, reordering and placeholder repair, as offered to authoring tools.
void convertText(std::u16string& io_text);

// The text reordered only (no shaping, no placeholder repair).
std::u16string displayFormat(std::u16string_view i_text);

} // namespace ostrel
