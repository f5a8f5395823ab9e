/*
 * Renders raw serial bytes as one readable terminal line, going through them one by one.
 */
#include "quarlo/headless/serialecho.h"

#include <cstdio>

namespace serialecho {

std::string escapeBytes(std::string_view i_text, bool i_bKeepTabAndEnd)
{
    std::string text;
    text.reserve(i_text.size());
    for (const char c : i_text) {
        // Unsigned, so that a degree sign 0xB0 compares as 176 and prints as \xB0, whether or not
        // char is signed.
        const auto byte = static_cast<unsigned char>(c);
        const bool bPrintable = byte >= 0x20 && byte < 0x7F && byte != '\\';
        if (bPrintable || (i_bKeepTabAndEnd && (byte == '\t' || byte == 0x1A))) {
            text += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            text += hex;
        }
    }
    return text;
}

std::string line(std::string_view i_text)
{
    return "serial> " + escapeBytes(i_text, true);
}

} // namespace serialecho
