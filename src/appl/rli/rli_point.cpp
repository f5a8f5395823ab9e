/*
 * Holds one point's id, code and coordinates as fixed text buffers and doubles, with HUGE_VAL for
 * an unset coordinate. Text of either kind goes through copyText, which keeps it zero-terminated.
 * The station point fills its coordinates from system values when it is reset.
 */
#include "appl/rli/rli_point.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t SYS_STATION_EAST = 84;
constexpr std::uint16_t SYS_STATION_NORTH = 85;
constexpr std::uint16_t SYS_STATION_HEIGHT = 86;
constexpr std::int16_t READ_MODE_STORED = 22;

// Clearing the whole buffer and copying at most TEXT_SIZE - 1 characters keeps the ending zero;
// longer text is cut, and null gives an empty text. The source must not lie in o_text, which is
// cleared first.
void copyText(char (&o_text)[RLiPointC::TEXT_SIZE], const char* i_pcText)
{
    std::memset(o_text, 0, sizeof o_text);
    if (i_pcText != nullptr) {
        std::memcpy(o_text, i_pcText, strnlen(i_pcText, RLiPointC::TEXT_SIZE - 1));
    }
}

// A character that has no 8-bit form leaves the text empty rather than
// half converted.
void copyText(char (&o_text)[RLiPointC::TEXT_SIZE], const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    if (!i_text.getString(buffer, sizeof buffer)) {
        buffer[0] = '\0';
    }
    copyText(o_text, buffer);
}

// A value that cannot be read is unset.
double readStation(std::uint16_t i_id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    const RcT rc = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    return QUARLO_ASSERT(RC_OK == rc) ? value : HUGE_VAL;
}

} // namespace

// A derived reset cannot run from this constructor, so a station's values are not read here.
RLiPointC::RLiPointC()
{
    RLiPointC::reset();
}

RLiPointC::RLiPointC(const RLiPointC& i_other)
{
    *this = i_other;
}

RLiPointC& RLiPointC::operator=(const RLiPointC& i_other)
{
    std::memcpy(m_szPtId, i_other.m_szPtId, sizeof m_szPtId);
    std::memcpy(m_szCode, i_other.m_szCode, sizeof m_szCode);
    m_dEast = i_other.m_dEast;
    m_dNorth = i_other.m_dNorth;
    m_dHeight = i_other.m_dHeight;
    return *this;
}

RLiPointC::~RLiPointC() = default;

void RLiPointC::reset()
{
    std::memset(m_szPtId, 0, sizeof m_szPtId);
    std::memset(m_szCode, 0, sizeof m_szCode);
    m_dEast = HUGE_VAL;
    m_dNorth = HUGE_VAL;
    m_dHeight = HUGE_VAL;
}

bool RLiPointC::isPositionSet() const
{
    return RLi_isSet(m_dEast) && RLi_isSet(m_dNorth);
}

void RLiPointC::setPtId(const char* i_pcPtId)
{
    copyText(m_szPtId, i_pcPtId);
}

void RLiPointC::setPtId(const WStringC& i_ptId)
{
    copyText(m_szPtId, i_ptId);
}

void RLiPointC::setCode(const char* i_pcCode)
{
    copyText(m_szCode, i_pcCode);
}

void RLiPointC::setCode(const WStringC& i_code)
{
    copyText(m_szCode, i_code);
}

// The base reset comes first and empties id and code. A station value that cannot be read leaves
// just its own coordinate unset.
void RLiStationPointC::reset()
{
    RLiPointC::reset();
    setEast(readStation(SYS_STATION_EAST));
    setNorth(readStation(SYS_STATION_NORTH));
    setHeight(readStation(SYS_STATION_HEIGHT));
}
