// Names of parameterised test cases, made from the text that says what a
// case checks, so that ctest lists each case by it.
#pragma once

#include <string>

namespace support {

// "after a right-joining alef" -> "AfterARightJoiningAlef".
std::string testNameOf(const char* i_what);

} // namespace support
