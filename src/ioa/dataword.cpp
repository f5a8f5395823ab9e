#include "ioa/dataword.h"

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Flag byte of every word but the angle words of the Zemf formatter.
constexpr std::uint8_t NO_ANGLE_FLAG = 255;

} // namespace

std::int16_t setNumberWord(std::uint16_t i_id, double i_value, std::uint32_t i_frtUnitType,
                           std::uint32_t /*i_zemfUnitType*/, std::uint8_t i_mode)
{
    // The Zemf formatter's words (unset as 0, the angle flag) come with the
    // Zemf output; until then nothing is written for it.
    if (!QUARLO_ASSERT(i_mode != DATAWORD_MODE_ZEMF)) {
        return static_cast<std::int16_t>(RC_NOT_IMPL);
    }
    return static_cast<std::int16_t>(olmetSetTempValue(i_id, nullptr, i_value, static_cast<std::int32_t>(i_frtUnitType),
                                                       NO_ANGLE_FLAG, 0));
}
