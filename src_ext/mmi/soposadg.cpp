#include "lib_mmi/soposadg.h"

#include <cmath>

#include "lib_mmi/command.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// Display unit codes (olmetGetDisplayUnit40/41).
constexpr std::uint16_t DIST_METRE = 1;
constexpr std::uint16_t DIST_FEET = 2;
constexpr std::uint16_t DIST_FEET_2 = 3;
constexpr std::uint16_t DIST_FEET_INCH = 4;
constexpr std::uint16_t ANGLE_DMS = 1;
constexpr std::uint16_t ANGLE_DEGREES = 2;
constexpr std::uint16_t ANGLE_GON = 3;
constexpr std::uint16_t ANGLE_MIL = 4;
constexpr std::uint16_t ANGLE_PERCENT = 5;

// Three decimals instead of two for feet when not 0.
constexpr std::uint16_t STA_FEET_3_DECIMALS = 219;
// Value kinds of the conversions.
constexpr std::uint16_t KIND_LENGTH = 0;
constexpr std::uint16_t KIND_ANGLE = 21;
constexpr int WIDTH = 8;
// Beyond this a number no longer fits a string: it shows as unset.
constexpr double TOO_LARGE = 1e40;

const char* distanceSuffix(std::uint16_t i_unit)
{
    switch (i_unit) {
    case DIST_METRE: return " m";
    case DIST_FEET: {
        std::int16_t threeDecimals = 0;
        if (olmetGetSysShort(STA_FEET_3_DECIMALS, &threeDecimals) != RC_OK) {
            threeDecimals = 0;
        }
        return threeDecimals != 0 ? "ft" : " ft";
    }
    case DIST_FEET_2: return " fi";
    case DIST_FEET_INCH: return "";
    default:
        QUARLO_ASSERT(false);
        return " m";
    }
}

const char* angleSuffix(std::uint16_t i_unit)
{
    switch (i_unit) {
    case ANGLE_DMS: return "";
    case ANGLE_DEGREES: return "\xB0";
    case ANGLE_GON: return " g";
    case ANGLE_MIL: return " mil";
    case ANGLE_PERCENT: return " %";
    default:
        QUARLO_ASSERT(false);
        return " g";
    }
}

// The display value, or false when it cannot be shown.
bool toDisplay(std::uint16_t i_kind, double i_value, std::int32_t i_quantity, double& o_display)
{
    const RcT rc = olmetConvertToDisplay(i_kind, i_value, i_quantity, &o_display);
    return rc == RC_OK && std::isfinite(o_display) && std::fabs(o_display) < TOO_LARGE;
}

int distanceDecimals(std::uint16_t i_unit, double i_display)
{
    if (i_unit == DIST_METRE && i_display < 10.0) {
        return 3;
    }
    if (i_display < 100.0) {
        return 2;
    }
    return i_display < 1000.0 ? 1 : 0;
}

void formatFeetInch(WStringC& o_text, bool i_bSet, double i_display)
{
    static const char UNSET[] = "---\xB7--\xB7-";
    std::int16_t sign = 1;
    std::int32_t feet = 0;
    std::int16_t inches = 0;
    std::int16_t sixteenths = 0;
    if (!i_bSet || splitDms(&sign, &feet, &inches, &sixteenths, i_display) != RC_OK || feet < 0 || inches < 0 ||
        inches > 11 || sixteenths < 0 || sixteenths > 15) {
        o_text = WStringC(UNSET);
        return;
    }
    const char signChar = sign < 0 ? '-' : ' ';
    if (feet >= 999) {
        o_text.format("%c%6ld\xB7%02hd", signChar, static_cast<long>(feet), inches);
    } else {
        o_text.format("%c%3ld\xB7%02hd\xB7%02hd", signChar, static_cast<long>(feet), inches, sixteenths);
    }
}

} // namespace

SetOutPosAdgC::SetOutPosAdgC(IdT i_id, const double* i_pA, const double* i_pB, const double* i_pC,
                             const double* i_pD)
    : LeafAdgC(WidgetC::WDG_SET_OUT_POS, i_id, WStringC::MAXLEN, nullptr), m_pA(i_pA), m_pB(i_pB), m_pC(i_pC),
      m_pD(i_pD), m_bHold(false)
{
    QUARLO_ASSERT(getWidgetType () == WidgetC::WDG_SET_OUT_POS);
}

SetOutPosAdgC::~SetOutPosAdgC()
{
    // The widget belongs to its dialog's tree, which deletes it; it must
    // only stop pointing here.
    if (WidgetC* const pWdg = getWidget()) {
        if (pWdg->getAdget() == this) {
            pWdg->setAdget(nullptr);
        }
        AdgetC::setWidget(nullptr);
    }
}

bool SetOutPosAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_SET_OUT_POS;
}

double SetOutPosAdgC::valueOf(const double* i_pValue) const
{
    QUARLO_ASSERT(true == isValid ());
    return i_pValue != nullptr ? *i_pValue : HUGE_VAL;
}

double SetOutPosAdgC::getA() const
{
    return valueOf(m_pA);
}

double SetOutPosAdgC::getB() const
{
    return valueOf(m_pB);
}

double SetOutPosAdgC::getC() const
{
    return valueOf(m_pC);
}

double SetOutPosAdgC::getD() const
{
    return valueOf(m_pD);
}

void SetOutPosAdgC::setHold(bool i_bHold)
{
    const bool bWasHeld = m_bHold;
    m_bHold = i_bHold;
    WidgetC* const pWdg = getWidget();
    if (!bWasHeld || pWdg == nullptr) {
        return;
    }
    if (DisplayContextC* const pDc = MmiC::getDisplayContext()) {
        CommandC* pCmd = nullptr;
        pWdg->draw(pDc, pCmd);
        delete pCmd;
    }
}

WStringC* SetOutPosAdgC::formatDistanceText(WStringC* o_pText, double i_value)
{
    if (!QUARLO_ASSERT(NULL != o_pText)) {
        return o_pText;
    }
    const std::uint16_t unit = olmetGetDisplayUnit41();
    const char* const pSuffix = distanceSuffix(unit);
    double display = HUGE_VAL;
    const bool bSet = toDisplay(KIND_LENGTH, i_value, OLMET_UNIT_LENGTH, display);

    WStringC text;
    switch (unit) {
    case DIST_METRE:
    case DIST_FEET:
    case DIST_FEET_2:
        if (!bSet) {
            text = WStringC(unit == DIST_METRE ? "----.---" : "-----.--");
        } else {
            text.format("%*.*f", WIDTH, distanceDecimals(unit, display), display);
        }
        break;
    case DIST_FEET_INCH:
        formatFeetInch(text, bSet, display);
        break;
    default:
        // Reported with the suffix.
        text = WStringC("?dist unit?");
        break;
    }
    text += pSuffix;
    *o_pText = text;
    return o_pText;
}

WStringC* SetOutPosAdgC::formatAngleText(WStringC* o_pText, double i_value)
{
    if (!QUARLO_ASSERT(NULL != o_pText)) {
        return o_pText;
    }
    const std::uint16_t unit = olmetGetDisplayUnit40();
    const char* const pSuffix = angleSuffix(unit);
    double display = HUGE_VAL;
    const bool bSet = toDisplay(KIND_ANGLE, i_value, OLMET_UNIT_ANGLE, display);

    WStringC text;
    switch (unit) {
    case ANGLE_DMS: {
        std::int16_t sign = 1;
        std::int32_t degrees = 0;
        std::int16_t minutes = 0;
        std::int16_t seconds = 0;
        if (!bSet || splitDms(&sign, &degrees, &minutes, &seconds, display) != RC_OK) {
            text = WStringC("---\xB0--'--\"");
        } else {
            text.format("%c%03ld\xB0%02hd'%02hd\"", sign < 0 ? '-' : ' ', static_cast<long>(degrees), minutes,
                        seconds);
        }
        break;
    }
    case ANGLE_DEGREES:
    case ANGLE_GON:
        if (bSet) {
            text.format("%08.4f", display);
        } else {
            text = WStringC("---.----");
        }
        break;
    case ANGLE_MIL:
    case ANGLE_PERCENT:
        if (bSet) {
            text.format("%07.2f", display);
        } else {
            text = WStringC("----.--");
        }
        break;
    default:
        // Reported with the suffix.
        text = WStringC("?angle unit?");
        break;
    }
    text += pSuffix;
    *o_pText = text;
    return o_pText;
}
