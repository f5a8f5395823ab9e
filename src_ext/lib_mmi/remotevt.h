// The remote data parser completed a set of remote items; the sub-type is
// the remote state.
#pragma once

#include <cstdint>

#include "lib_mmi/event.h"

class RemoteEvtC : public EventC {
public:
    explicit RemoteEvtC(std::uint32_t i_stype);

    bool isValid() const override;
    std::uint32_t getSubType() const { return m_stype; }

private:
    std::uint32_t m_stype;
};
