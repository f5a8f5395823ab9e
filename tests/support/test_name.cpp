/*
 * Joins the runs of letters and digits in a text, each run starting in upper case: "8-bit text"
 * gives "8BitText".
 */
#include "support/test_name.h"

#include <cctype>

namespace support {

std::string testNameOf(const char* i_what)
{
    std::string name;
    bool upper = true;
    for (const char* p = i_what; *p != '\0'; ++p) {
        // isalnum and toupper are undefined for negative values, which a plain char may hold.
        const auto c = static_cast<unsigned char>(*p);
        if (std::isalnum(c)) {
            name += static_cast<char>(upper ? std::toupper(c) : c);
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

} // namespace support
