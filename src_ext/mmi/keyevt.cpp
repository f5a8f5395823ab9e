/*
 * Holds a key press as an event with a code, a character and an info word, whose accessors assert
 * that the event is valid before they answer.
 */
#include "lib_mmi/keyevt.h"

#include "plat/debug.h"

KeyEvtC::KeyEvtC(CodeT i_code, char16_t i_char, std::uint16_t i_info)
    : EventC(EVT_KEY), m_code(i_code), m_cChar(i_char), m_usInfo(i_info)
{
    QUARLO_ASSERT(i_code!=KC_INVALID);
    QUARLO_ASSERT(getType() == EventC::EVT_KEY && m_code!=KC_INVALID);
}

KeyEvtC& KeyEvtC::operator=(const KeyEvtC& i_other)
{
    if (this == &i_other) {
        return *this;
    }
    // It is the target that must be valid here. Just the key fields are copied, so the target
    // keeps its own m_type.
    QUARLO_ASSERT(isValid());
    m_code = i_other.m_code;
    m_cChar = i_other.m_cChar;
    m_usInfo = i_other.m_usInfo;
    return *this;
}

bool KeyEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_KEY && m_code != KC_INVALID;
}

KeyEvtC::CodeT KeyEvtC::getCode() const
{
    QUARLO_ASSERT(isValid());
    return m_code;
}

char16_t KeyEvtC::getChar() const
{
    QUARLO_ASSERT(isValid());
    return m_cChar;
}

std::uint16_t KeyEvtC::getInfo() const
{
    QUARLO_ASSERT(isValid());
    return m_usInfo;
}

bool KeyEvtC::hasInfoFlag() const
{
    QUARLO_ASSERT(isValid());
    return (m_usInfo & INFO_FLAG) != 0;
}
