// Expiry of an instrument-OS timer; the owner knows its timer by the id.
#pragma once

#include <cstdint>

#include "lib_mmi/event.h"

class TimerEvtC : public EventC {
public:
    explicit TimerEvtC(std::uint16_t i_id);

    bool isValid() const override;
    std::uint16_t getId() const;

private:
    std::uint16_t m_id;
};
