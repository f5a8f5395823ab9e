// New data in one of the instrument's value pools.
#pragma once

#include <cstdint>

#include "lib_mmi/event.h"

class PoolDataEvtC : public EventC {
public:
    PoolDataEvtC(std::uint32_t i_poolId, std::uint16_t i_dataId);

    bool isValid() const override;
    std::uint32_t getPoolId() const;
    std::uint16_t getDataId() const;

private:
    std::uint32_t m_poolId;
    std::uint16_t m_dataId;
};
