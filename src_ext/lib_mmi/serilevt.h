// One line of text that arrived on the serial interface.
#pragma once

#include <cstddef>

#include "lib_mmi/event.h"

class SerialIOEvtC : public EventC {
public:
    // Longer lines keep their first MESSAGE_SIZE - 1 characters.
    static constexpr std::size_t MESSAGE_SIZE = 1024;

    explicit SerialIOEvtC(const char* i_message);

    bool isValid() const override;
    // The whole buffer; the text ends at the first zero byte.
    const char* getMessage() const { return m_message; }

private:
    char m_message[MESSAGE_SIZE];
};
