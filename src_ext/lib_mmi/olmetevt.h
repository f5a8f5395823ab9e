// A notification of the instrument OS, with its sub-type and a parameter.
#pragma once

#include <cstdint>

#include "lib_mmi/event.h"

class OlmetEvtC : public EventC {
public:
    using SubTypeT = std::uint32_t;

    static constexpr SubTypeT ST_UNKNOWN = 0;
    // The instrument is being switched off.
    static constexpr SubTypeT ST_SHUTDOWN = 6;
    // Show the dialog whose id is the parameter. Every other sub-type
    // carries 0.
    static constexpr SubTypeT ST_SHOW_DIALOG = 9;

    explicit OlmetEvtC(SubTypeT i_stype, std::uint32_t i_param = 0);

    bool isValid() const override;
    SubTypeT getSubType() const { return m_stype; }
    std::uint32_t getParam() const;

private:
    SubTypeT m_stype;
    std::uint32_t m_param;
};
