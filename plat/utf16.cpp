/*
 * Converts text between UTF-16 and UTF-8 by way of single code points: each loop decodes one
 * character, checks it and appends it in the other form. Bad input does not stop a conversion;
 * what cannot be decoded becomes U+FFFD and the loop goes on behind it. The append helpers do no
 * checks of their own, so the loops must hand them valid code points only.
 */
#include "plat/utf16.h"

#include <cstdint>

namespace plat {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The lead byte's high bits tell the length and each further byte carries six bits: U+00E9 becomes
// C3 A9.
void appendUtf8(std::string& io_out, char32_t i_code)
{
    if (i_code < 0x80) {
        io_out.push_back(static_cast<char>(i_code));
    } else if (i_code < 0x800) {
        io_out.push_back(static_cast<char>(0xC0 | (i_code >> 6)));
        io_out.push_back(static_cast<char>(0x80 | (i_code & 0x3F)));
    } else if (i_code < 0x10000) {
        io_out.push_back(static_cast<char>(0xE0 | (i_code >> 12)));
        io_out.push_back(static_cast<char>(0x80 | ((i_code >> 6) & 0x3F)));
        io_out.push_back(static_cast<char>(0x80 | (i_code & 0x3F)));
    } else {
        io_out.push_back(static_cast<char>(0xF0 | (i_code >> 18)));
        io_out.push_back(static_cast<char>(0x80 | ((i_code >> 12) & 0x3F)));
        io_out.push_back(static_cast<char>(0x80 | ((i_code >> 6) & 0x3F)));
        io_out.push_back(static_cast<char>(0x80 | (i_code & 0x3F)));
    }
}

void appendUtf16(std::u16string& io_out, char32_t i_code)
{
    if (i_code < 0x10000) {
        io_out.push_back(static_cast<char16_t>(i_code));
    } else {
        // The 20 bits left after the subtraction are split in halves: U+1F600 gives v = 0xF600,
        // hence D83D DE00.
        const char32_t v = i_code - 0x10000;
        io_out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
        io_out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

std::string utf16ToUtf8(std::u16string_view i_text)
{
    std::string out;
    out.reserve(i_text.size());
    for (size_t i = 0; i < i_text.size(); ++i) {
        const char32_t c = i_text[i];
        // The bound is tested before the next unit is read, so a high surrogate at the end of the
        // text counts as lone.
        if (isHighSurrogate(c) && i + 1 < i_text.size() && isLowSurrogate(i_text[i + 1])) {
            appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (i_text[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view i_text)
{
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes.
    out.reserve(i_text.size());
    size_t i = 0;
    while (i < i_text.size()) {
        const auto lead = static_cast<uint8_t>(i_text[i]);
        int extra = 0;
        char32_t code = 0;
        // The smallest code that needs this length: C0 80 decodes to 0, below 0x80, and is refused
        // as overlong.
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(static_cast<char16_t>(REPLACEMENT));
            ++i;
            continue;
        }
        // Counts the lead and the continuation bytes accepted. A byte that breaks the sequence is
        // not counted and is read again as a lead: E2 82 41 gives one U+FFFD, then A.
        size_t taken = 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++taken) {
            if (i + taken >= i_text.size() || (static_cast<uint8_t>(i_text[i + taken]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (static_cast<uint8_t>(i_text[i + taken]) & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are refused as
        // a decoder must, so that no text sneaks past a check in disguise.
        if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(static_cast<char16_t>(REPLACEMENT));
            i += taken;
            continue;
        }
        appendUtf16(out, code);
        i += taken;
    }
    return out;
}

} // namespace plat
