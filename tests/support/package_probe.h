// Reads a possibly damaged package through every lookup the MMI offers.
// Shared by the fuzz target and the corpus replay test: whatever the bytes,
// this must neither crash nor read outside them (run under the sanitizers).
#pragma once

#include <cstddef>
#include <cstdint>

namespace support {

// Loads the bytes as the MMI's UI description, looks up every entry, text,
// dialog and font it offers and streams through them; then attaches a bare
// package to the same bytes and walks its index. Returns the number of
// entries that were reachable (a cheap sign that something was read).
std::size_t probePackage(const std::uint8_t* i_pData, std::size_t i_size);

} // namespace support
