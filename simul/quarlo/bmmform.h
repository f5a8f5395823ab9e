// The RAM in which the instrument keeps the formats received over the serial
// line: four slots one after another, each a 24-byte head (the state, the
// name, the protection and the direction of the format) and the format's
// text. The onboard format table lays its slots over this RAM and reads and
// writes them in place; the OS's format erase empties them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/retcodes.h"

constexpr std::size_t BMM_FORMAT_SLOTS = 4;
constexpr std::size_t BMM_FORMAT_SLOT_SIZE = 16384;
// The format number (system short 136) of the first slot.
constexpr std::int16_t BMM_FORMAT_FIRST_NO = 2;

// The head of a slot as the OS reads it.
struct BMM_FormatHeadS {
    std::int16_t m_nState; // 0 a format is stored, -1 empty
    char m_szName[18];
    std::uint16_t m_unProtection; // 1 protected
    std::uint16_t m_unDirection;
};
static_assert(sizeof(BMM_FormatHeadS) == 24, "a slot's head takes 24 bytes");

constexpr std::int16_t BMM_FORMAT_EMPTY = -1;
constexpr std::uint16_t BMM_FORMAT_PROTECTED = 1;

// The slots: BMM_FORMAT_SLOTS x BMM_FORMAT_SLOT_SIZE bytes, aligned for any
// object, alive as long as the process (as the instrument's RAM outlives a
// restart of its software).
unsigned char* BMM_GetFormatRam();

// The format erase: every slot that is not protected is emptied; when the
// active format (system short 136) was among them, Zemf (0) becomes active.
RcT BMM_EraseFormats();
