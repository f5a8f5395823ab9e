/*
 * Keeps the pole and EDM settings as packed digit texts in system values and computes the hidden
 * point from two measured prisms. Lengths are written in whole millimetres and the prism constant
 * in tenths of a millimetre, at fixed positions that the load methods cut out again.
 * HipDataC::calculate() loads the pole afresh, extends the line from the first prism through the
 * second to the foot, and compares the measured spacing with the nominal one. HUGE_VAL stands for
 * an unset number throughout.
 */
#include "appl/hip/hip_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// The texts of the pole's values that were never set.
const char DEFAULT_ROD_LENGTH[] = "03000";
const char DEFAULT_PRISM_SPACING[] = "01000";
const char DEFAULT_TOLERANCE[] = "00010";

// The largest value a five-digit field of value 76 holds.
constexpr long MAX_FIELD_MILLIMETRES = 99999;

// The packed texts end where the onboard string ends.
constexpr std::size_t MAX_PACKED = 56;

void appendMillimetres(std::string& io_text, double i_dMetres, const char* i_pcDefault)
{
    char field[24];
    // Written as a negated comparison so that NaN takes the default too, as HUGE_VAL does.
    if (!(i_dMetres < HUGE_VAL)) {
        io_text += i_pcDefault;
    } else {
        // To the nearest millimetre: a length typed in feet is almost never
        // a whole millimetre, and cut to the one below it would move the
        // hidden point along the pole. Five digits hold 99.999 m; a rod a
        // hair below 100 m would round up to a sixth.
        const long millimetres = std::min(static_cast<long>(i_dMetres * 1000.0 + 0.5), MAX_FIELD_MILLIMETRES);
        // For example, 1.2192 m gives 1219.2 + 0.5 = 1219.7, which is cut to 1219 and written as
        // 01219.
        std::snprintf(field, sizeof field, "%05ld", millimetres);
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

// Characters i_first .. i_first + i_count - 1 of the text, fewer where it
// ends.
std::string field(const char* i_pcText, std::size_t i_first, std::size_t i_count)
{
    const std::string text(i_pcText);
    // substr throws if the start lies past the end. A text that is too short gives an empty field
    // instead, which number() reads as 0.
    return i_first < text.size() ? text.substr(i_first, i_count) : std::string();
}

// The leading number of a field; 0 for none.
double number(const std::string& i_field)
{
    return std::strtod(i_field.c_str(), nullptr);
}

constexpr double DEFAULT_ROD = 3.0;
constexpr double DEFAULT_SPACING = 1.0;
constexpr double DEFAULT_SPACING_TOLERANCE = 0.01;
constexpr double MIN_SPACING = 0.01;
// With tolerances stored in whole millimetres, 00001 (0.001 m) passes this limit and 00000 does
// not.
constexpr double MIN_TOLERANCE = 0.00089;

} // namespace

bool HiddenPoleDataC::loadFromParam76()
{
    char text[SysTextS::SIZE + 64] = {};
    const RcT retval = olmetGetSysString(SYS_POLE_DATA, text);
    if (!QUARLO_ASSERT(retval == RC_OK)) {
        return false;
    }
    // The text 030000100000010 reads as rod 3.0 m, spacing 1.0 m and tolerance 0.01 m.
    m_dRodLength = number(field(text, 0, 5)) / 1000.0;
    m_dPrismSpacing = number(field(text, 5, 5)) / 1000.0;
    m_dSpacingTolerance = number(field(text, 10, 5)) / 1000.0;
    // One bad value replaces all three, so the pole stays consistent. An empty text reads as zeros
    // and ends here too. A spacing equal to the rod length passes and puts the point at the second
    // prism.
    if (m_dPrismSpacing > m_dRodLength || m_dPrismSpacing < MIN_SPACING || m_dSpacingTolerance < MIN_TOLERANCE) {
        m_dRodLength = DEFAULT_ROD;
        m_dPrismSpacing = DEFAULT_SPACING;
        m_dSpacingTolerance = DEFAULT_SPACING_TOLERANCE;
    }
    return true;
}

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
    return writePacked(SYS_POLE_DATA, text);
}

void HipEdmDataC::loadFromParams()
{
    m_sEdmMode = readStatusValue(STA_EDM_MODE);
    m_sPrismType = readStatusValue(STA_PRISM_TYPE);
    m_dPrismConstant = readDoubleValue(SYS_PRISM_CONSTANT, READ_MODE_STORED);
}

bool HipEdmDataC::saveToParam77() const
{
    // The cast below cuts towards zero, so a product such as 174.9999 would lose a tenth; the
    // extra 0.1 prevents that. A constant of 0.0175 m gives 175.1 and is stored as 000175. For a
    // negative constant the sign takes one of the six places: -0.0344 m becomes -00344.
    const double tenths = m_dPrismConstant > 0.0 ? m_dPrismConstant * 10000.0 + 0.1 : m_dPrismConstant * 10000.0 - 0.1;
    char text[64];
    std::snprintf(text, sizeof text, "%02ld%02ld%06ld", static_cast<long>(m_sEdmMode), static_cast<long>(m_sPrismType),
                  static_cast<long>(tenths));
    return writePacked(SYS_EDM_DATA, text);
}

void HipEdmDataC::applyToParams() const
{
    // A value already in place is not written: a locked EDM mode that the
    // user may not change still holds.
    if (readStatusValue(STA_EDM_MODE) != m_sEdmMode) {
        writeStatusValue(STA_EDM_MODE, m_sEdmMode);
    }
    if (readStatusValue(STA_PRISM_TYPE) != m_sPrismType) {
        writeStatusValue(STA_PRISM_TYPE, m_sPrismType);
    }
    if (m_sPrismType == 0) {
        const RcT retval = olmetSetSysDouble(SYS_PRISM_CONSTANT, m_dPrismConstant, 0);
        QUARLO_ASSERT(retval == RC_OK);
    }
}

bool HipEdmDataC::loadFromParam77()
{
    char text[SysTextS::SIZE + 64] = {};
    const RcT retval = olmetGetSysString(SYS_EDM_DATA, text);
    if (!QUARLO_ASSERT(retval == RC_OK)) {
        return false;
    }
    // The base is given as 10 so that the leading zero of 08 does not make it octal.
    m_sEdmMode = static_cast<std::int16_t>(std::strtol(field(text, 0, 2).c_str(), nullptr, 10));
    m_sPrismType = static_cast<std::int16_t>(std::strtol(field(text, 2, 2).c_str(), nullptr, 10));
    m_dPrismConstant = number(field(text, 4, 6)) / 10000.0;
    return true;
}

// --- points and the computation ----------------------------------------------------------

void HipPointC::reset()
{
    m_dEast = HUGE_VAL;
    m_dNorth = HUGE_VAL;
    m_dHeight = HUGE_VAL;
}

bool HipPointC::isValid() const
{
    return m_dEast < HUGE_VAL && m_dNorth < HUGE_VAL && m_dHeight < HUGE_VAL;
}

void HipDataC::dropResult()
{
    // The spacing difference and the tolerance flag keep their old values; their getters check
    // isCalculationValid() first.
    m_p.reset();
    m_d.reset();
    m_dDistance = 0.0;
}

void HipDataC::setPoint(short i_index, const HipPointC& i_point)
{
    // Setting the first prism drops the result and computes nothing, so the second has to be set
    // after it. Other indices are ignored.
    if (i_index == 0) {
        m_p1 = i_point;
        dropResult();
    } else if (i_index == 1) {
        m_p2 = i_point;
        calculate();
    }
}

void HipDataC::resetPoint(short i_index)
{
    if (i_index == 0) {
        m_p1.reset();
    } else if (i_index == 1) {
        m_p2.reset();
    }
    dropResult();
}

bool HipDataC::calculate()
{
    if (!m_p1.isValid() || !m_p2.isValid()) {
        dropResult();
        return false;
    }
    const double dE = m_p2.m_dEast - m_p1.m_dEast;
    const double dN = m_p2.m_dNorth - m_p1.m_dNorth;
    const double dH = m_p2.m_dHeight - m_p1.m_dHeight;
    m_dDistance = std::hypot(dH, std::hypot(dE, dN));
    // The direction of so short a line is too uncertain to extend.
    if (std::fabs(m_dDistance) <= MIN_DISTANCE) {
        dropResult();
        return false;
    }
    HiddenPoleDataC pole;
    pole.loadFromParam76();
    QUARLO_ASSERT(pole.isValid());
    const double rod = pole.getRodLength();
    const double spacing = pole.getPrismSpacing();
    // The offset is scaled by the nominal spacing, not the measured one. With rod 3.0 and spacing
    // 1.0, k is 2: prisms at heights 12.0 and 11.0 give dH = -1.0, an offset of -2.0 and a point
    // at height 9.0.
    const double k = (rod - spacing) / spacing;
    m_d = HipPointC(dE * k, dN * k, dH * k);
    m_p = HipPointC(m_p2.m_dEast + m_d.m_dEast, m_p2.m_dNorth + m_d.m_dNorth, m_p2.m_dHeight + m_d.m_dHeight);
    m_dDelta = spacing - m_dDistance;
    // With a tolerance of 0.010 the limit is 0.01049: a spacing of 0.990 against a nominal 1.000
    // passes, and 0.989 does not.
    m_bInTolerance = pole.getSpacingTolerance() + TOLERANCE_MARGIN > std::fabs(m_dDelta);
    return true;
}
