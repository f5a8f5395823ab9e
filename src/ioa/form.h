// The output-format table: the eight output formats of the instrument, the
// four RAM slots of received formats, and the loading of the active format
// into the loaded format.
#pragma once

#include <cstddef>
#include <cstdint>

// The built-in FRT text of entry 7, "Quibo CAD": lines separated by NUL,
// ended by the byte 26.
extern const char FORM_BUILTIN_TEXT[];
extern const std::size_t FORM_BUILTIN_TEXT_SIZE;
