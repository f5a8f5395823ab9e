// The input options of text fields (point ids and free texts) and the
// characters the text editors accept under them.
//
// Each option bit takes characters out of what the keypad offers. The
// alphanumeric editor has one set per character mode, the fixed-format text
// editors one set for both; all of them are built here so that a field's
// options mean the same to every editor.
#pragma once

#include <cstdint>

#include "lib_mmi/wstring.h"

class InputOptC {
public:
    static constexpr std::uint16_t OPT_NO_STAR = 1;
    static constexpr std::uint16_t OPT_NO_SLASH = 2;
    static constexpr std::uint16_t OPT_NO_COMMA = 4;
    // The alphanumeric editor's alphanumeric set only: the fixed-format set
    // and the numeric set always keep the signs.
    static constexpr std::uint16_t OPT_NO_SIGN = 8;
    // The alphanumeric editor only.
    static constexpr std::uint16_t OPT_NO_POINT = 16;
    static constexpr std::uint16_t OPT_NO_QUERY = 32;

    explicit InputOptC(std::uint16_t i_options) : m_usOptions(i_options) {}

    // Every bit pattern is a valid set of options; unknown bits take nothing
    // out.
    bool isValid() const { return true; }
    std::uint16_t getOptions() const { return m_usOptions; }

    // The alphanumeric editor in alphanumeric mode.
    WStringC alphaSet() const;
    // The alphanumeric editor in numeric mode.
    WStringC numSet() const;
    // The fixed-format text editors.
    WStringC fixedSet() const;

private:
    bool allows(std::uint16_t i_bit) const { return (m_usOptions & i_bit) == 0; }
    // The symbols each option may take out, in the order the keypad offers
    // them; the point only where i_bWithPoint.
    void appendOptional(WStringC& io_set, bool i_bWithPoint) const;

    std::uint16_t m_usOptions;
};
