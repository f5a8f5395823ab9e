#include "appl/hip/hip_data.h"

#include <cstdio>
#include <string>

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STR_POLE_DATA = 76;
constexpr std::uint16_t STR_EDM_DATA = 77;
constexpr std::uint16_t STA_EDM_MODE = 161;
constexpr std::uint16_t STA_PRISM_TYPE = 130;
constexpr std::uint16_t SYS_PRISM_CONSTANT = 58;

// The texts of the pole's values that were never set.
const char DEFAULT_ROD_LENGTH[] = "03000";
const char DEFAULT_PRISM_SPACING[] = "01000";
const char DEFAULT_TOLERANCE[] = "00010";

// The packed texts end where the onboard string ends.
constexpr std::size_t MAX_PACKED = 56;

void appendMillimetres(std::string& io_text, double i_dMetres, const char* i_pcDefault)
{
    char field[24];
    if (!(i_dMetres < HUGE_VAL)) {
        io_text += i_pcDefault;
    } else {
        std::snprintf(field, sizeof field, "%05ld", static_cast<long>(i_dMetres * 1000.0));
        io_text += field;
    }
}

bool writePacked(std::uint16_t i_id, std::string i_text)
{
    if (i_text.size() > MAX_PACKED) {
        i_text.resize(MAX_PACKED);
    }
    const RcT retval = olmetSetSysString(i_id, i_text.c_str());
    return QUARLO_ASSERT(retval == RC_OK);
}

} // namespace

bool HiddenPoleDataC::isValid() const
{
    return m_dPrismSpacing < HUGE_VAL && m_dRodLength < HUGE_VAL && m_dSpacingTolerance < HUGE_VAL;
}

bool HiddenPoleDataC::saveToParam76() const
{
    std::string text;
    appendMillimetres(text, m_dRodLength, DEFAULT_ROD_LENGTH);
    appendMillimetres(text, m_dPrismSpacing, DEFAULT_PRISM_SPACING);
    appendMillimetres(text, m_dSpacingTolerance, DEFAULT_TOLERANCE);
    return writePacked(STR_POLE_DATA, text);
}

void HipEdmDataC::loadFromParams()
{
    m_sEdmMode = readStatusValue(STA_EDM_MODE);
    m_sPrismType = readStatusValue(STA_PRISM_TYPE);
    m_dPrismConstant = readDoubleValue(SYS_PRISM_CONSTANT, READ_MODE_STORED);
}

bool HipEdmDataC::saveToParam77() const
{
    const double tenths = m_dPrismConstant > 0.0 ? m_dPrismConstant * 10000.0 + 0.1 : m_dPrismConstant * 10000.0 - 0.1;
    char text[64];
    std::snprintf(text, sizeof text, "%02ld%02ld%06ld", static_cast<long>(m_sEdmMode), static_cast<long>(m_sPrismType),
                  static_cast<long>(tenths));
    return writePacked(STR_EDM_DATA, text);
}
