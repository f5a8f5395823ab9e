#include "lib_mmi/soposadg.h"

#include <cmath>

#include "lib_mmi/command.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"
#include "lib_mmi/zorvandc.h"
#include "lib_mmi/unitconv.h"
#include "plat/debug.h"

namespace {

// Value kinds of the conversions.
constexpr std::uint16_t KIND_LENGTH = 0;
constexpr std::uint16_t KIND_ANGLE = 21;
constexpr int WIDTH = 8;
// Beyond this a number no longer fits a string: it shows as unset.
constexpr double TOO_LARGE = 1e40;

// The display value, or false when it cannot be shown.
bool toDisplay(std::uint16_t i_kind, double i_value, std::int32_t i_quantity, double& o_display)
{
    const RcT rc = olmetConvertToDisplay(i_kind, i_value, i_quantity, &o_display);
    return rc == RC_OK && std::isfinite(o_display) && std::fabs(o_display) < TOO_LARGE;
}

int distanceDecimals(int i_unit, double i_display)
{
    if (i_unit == LengthBaseAdgC::UNIT_METRE && i_display < 10.0) {
        return 3;
    }
    if (i_display < 100.0) {
        return 2;
    }
    return i_display < 1000.0 ? 1 : 0;
}

void formatFeetInch(WStringC& o_text, bool i_bSet, double i_display)
{
    std::int16_t sign = 1;
    std::int32_t feet = 0;
    std::int16_t inches = 0;
    std::int16_t sixteenths = 0;
    if (!i_bSet || !LengthBaseAdgC::splitFeetInch(i_display, sign, feet, inches, sixteenths)) {
        o_text = WStringC("---\xB7--\xB7-");
        return;
    }
    const char signChar = sign < 0 ? '-' : ' ';
    if (feet >= 999) {
        o_text.format("%c%6ld\xB7%02hd", signChar, static_cast<long>(feet), inches);
    } else {
        o_text.format("%c%3ld\xB7%02hd\xB7%02hd", signChar, static_cast<long>(feet), inches, sixteenths);
    }
}

// A length in metres as the guide shows it, with the unit's suffix; an
// unknown unit is reported with the suffix and named in the text.
WStringC distanceText(double i_value)
{
    const int unit = olmetGetDisplayUnit41();
    const WStringC& suffix = LengthBaseAdgC::unitSuffix(unit);
    double display = HUGE_VAL;
    const bool bSet = toDisplay(KIND_LENGTH, i_value, OLMET_UNIT_LENGTH, display);
    WStringC text;
    switch (unit) {
    case LengthBaseAdgC::UNIT_METRE:
    case LengthBaseAdgC::UNIT_FEET:
    case LengthBaseAdgC::UNIT_FEET2:
        if (!bSet) {
            text = WStringC(unit == LengthBaseAdgC::UNIT_METRE ? "----.---" : "-----.--");
        } else {
            const int decimals = distanceDecimals(unit, display);
            text.format("%*.*f", WIDTH, decimals, unitconvShownValue(display, decimals));
        }
        break;
    case LengthBaseAdgC::UNIT_FTIN16:
        formatFeetInch(text, bSet, display);
        break;
    default:
        text = WStringC("?dist unit?");
        break;
    }
    return text + suffix;
}

// An angle in radians as the guide shows it, with the unit's suffix: always
// padded with zeros, as the guide is handed magnitudes. An unknown unit is
// reported with the suffix and named in the text.
WStringC angleText(double i_value)
{
    const int unit = olmetGetDisplayUnit40();
    const WStringC& suffix = AngleBaseAdgC::unitSuffix(unit);
    double display = HUGE_VAL;
    const bool bSet = toDisplay(KIND_ANGLE, i_value, OLMET_UNIT_ANGLE, display);
    return AngleBaseAdgC::angleText(display, !bSet, unit, false, true) + suffix;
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
        // In the font its page gives it, as the page's own draw pass does.
        if (auto* const pLeaf = dynamic_cast<LeafWdgC*>(pWdg)) {
            pLeaf->drawInFont(pDc, pCmd);
        } else {
            pWdg->draw(pDc, pCmd);
        }
        delete pCmd;
    }
}

WStringC* SetOutPosAdgC::formatDistanceText(WStringC* o_pText, double i_value)
{
    if (QUARLO_ASSERT(NULL != o_pText)) {
        *o_pText = distanceText(i_value);
    }
    return o_pText;
}

WStringC* SetOutPosAdgC::formatAngleText(WStringC* o_pText, double i_value)
{
    if (QUARLO_ASSERT(NULL != o_pText)) {
        *o_pText = angleText(i_value);
    }
    return o_pText;
}
