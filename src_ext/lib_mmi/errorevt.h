// An event that carries an error code instead of input.
#pragma once

#include <cstdint>

#include "lib_mmi/event.h"

class ErrorEvtC : public EventC {
public:
    explicit ErrorEvtC(std::uint16_t i_errorCode);

    bool isValid() const override;
    std::uint16_t getErrorCode() const;

private:
    std::uint16_t m_usErrorCode;
};
