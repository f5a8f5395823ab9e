#include "lib_mmi/fldadg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "lib_mmi/command.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/edstart.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// The angle as the field shows it at i_decimals. One that rounds to a full
// circle is the direction 0: a zero orientation correction a hair below the
// circle must not read 6400.00 mil.
double shownAngle(double i_value, int i_decimals, double i_fullCircle)
{
    const double shown = unitconvShownValue(i_value, i_decimals);
    char text[48];
    const int len = std::snprintf(text, sizeof text, "%.*f", i_decimals, std::fabs(shown));
    if (len > 0 && len < static_cast<int>(sizeof text) && std::strtod(text, nullptr) == i_fullCircle) {
        return 0.0;
    }
    return shown;
}

// Status values the fields read.
constexpr std::uint16_t STA_HZ_DIRECTION = 171;
constexpr std::uint16_t STA_V_DISPLAY_MODE = 206;
constexpr std::uint16_t STA_FEET_3_DECIMALS = 219;
// V display mode that shows the vertical angle as a slope.
constexpr std::int16_t V_MODE_PERCENT = 2;
// Value kinds of the OS conversion.
constexpr std::uint16_t VK_LENGTH = 0;
constexpr std::uint16_t VK_PLAIN_ANGLE = 0;

constexpr char DEGREE_SIGN = '\xB0';
constexpr char MIDDLE_DOT = '\xB7';
constexpr char MINUTE_SIGN = '\'';
constexpr char SECOND_SIGN = '"';

// Texts are built on first use: field adgets may be made before every
// static object of the program is.
const WStringC& unsetPointNo()
{
    static const WStringC s_text("------");
    return s_text;
}

const WStringC& emptyText()
{
    static const WStringC s_text;
    return s_text;
}

bool isAngleUnit(int i_unit)
{
    return i_unit >= AngleBaseAdgC::UNIT_DMS && i_unit <= AngleBaseAdgC::UNIT_PERCENT;
}

bool isLengthUnit(int i_unit)
{
    return i_unit >= LengthBaseAdgC::UNIT_METRE && i_unit <= LengthBaseAdgC::UNIT_FTIN16;
}

// 0 when the value cannot be read.
std::int16_t sysShort(std::uint16_t i_id)
{
    std::int16_t value = 0;
    return olmetGetSysShort(i_id, &value) == RC_OK ? value : 0;
}

// The 8-bit form of a text; a character without one matches nothing.
void toLatin1(const WStringC& i_rText, char (&o_acText)[WStringC::MAXLEN + 1])
{
    std::memset(o_acText, 0, sizeof o_acText);
    for (int i = 0; i < i_rText.length(); ++i) {
        const std::uint16_t unit = i_rText.getBuffer()[i];
        o_acText[i] = unit <= 0xFF ? static_cast<char>(unit) : '\x01';
    }
}

// An entry as 8-bit text, cut at the first occurrence of the unit's suffix.
void readEntry(const WStringC& i_rText, const WStringC& i_rSuffix, char (&o_acText)[WStringC::MAXLEN + 1])
{
    toLatin1(i_rText, o_acText);
    if (i_rSuffix.isEmpty()) {
        return;
    }
    char acSuffix[WStringC::MAXLEN + 1];
    toLatin1(i_rSuffix, acSuffix);
    if (char* const p = std::strstr(o_acText, acSuffix)) {
        *p = '\0';
    }
}

// The number in [i_pFirst, i_pEnd); 0 for an empty range.
long readNumber(const char* i_pFirst, const char* i_pEnd)
{
    char acPart[WStringC::MAXLEN + 1] = {};
    if (i_pEnd <= i_pFirst || i_pEnd - i_pFirst > WStringC::MAXLEN) {
        return 0;
    }
    std::memcpy(acPart, i_pFirst, static_cast<std::size_t>(i_pEnd - i_pFirst));
    // strtol, unlike atol, stays defined for a number out of range.
    return std::strtol(acPart, nullptr, 10);
}

// A packed DD.MMSS or FF.IISS value from its text: the whole part before
// the first separator (its sign from a '-' there), the first pair up to
// the next sign, the second pair after it. A part that is missing is 0; a
// pair outside 0..99 makes the value unset.
double readPacked(const char* i_pText, char i_first, char i_second, char i_end, bool i_bLastSecond)
{
    std::int16_t sign = 1;
    long whole = 0;
    long first = 0;
    long second = 0;
    const char* const pFirstSep = std::strchr(i_pText, i_first);
    if (pFirstSep != nullptr && pFirstSep != i_pText) {
        const long number = readNumber(i_pText, pFirstSep);
        whole = number < 0 ? (number == std::numeric_limits<long>::min() ? std::numeric_limits<long>::max() : -number)
                           : number;
        if (std::memchr(i_pText, '-', static_cast<std::size_t>(pFirstSep - i_pText)) != nullptr) {
            sign = -1;
        }
    }
    // Feet and inches use one separator twice: the pairs lie between its
    // first and its last occurrence and after the last.
    const char* const pSecondSep = i_bLastSecond ? std::strrchr(i_pText, i_second) : std::strchr(i_pText, i_second);
    if (pFirstSep != nullptr && pSecondSep != nullptr && pSecondSep - pFirstSep > 1) {
        first = readNumber(pFirstSep + 1, pSecondSep);
    }
    if (pSecondSep != nullptr) {
        const char* pEnd = i_end != '\0' ? std::strchr(pSecondSep + 1, i_end) : pSecondSep + std::strlen(pSecondSep);
        if (pEnd != nullptr && pEnd - pSecondSep > 1) {
            second = readNumber(pSecondSep + 1, pEnd);
        }
    }
    if (whole > std::numeric_limits<std::int32_t>::max() || first < 0 || first > 99 || second < 0 || second > 99) {
        return HUGE_VAL;
    }
    double packed = HUGE_VAL;
    makeDms(sign, static_cast<std::int32_t>(whole), static_cast<std::int16_t>(first),
            static_cast<std::int16_t>(second), &packed);
    return packed;
}

// The program's value in the display unit; false when there is none or
// the OS cannot convert it.
bool toDisplay(std::uint16_t i_valueKind, const double* i_pValue, std::int32_t i_quantity, double& o_display)
{
    o_display = HUGE_VAL;
    const RcT rc = i_pValue != nullptr ? olmetConvertToDisplay(i_valueKind, *i_pValue, i_quantity, &o_display)
                                       : RC_NOT_IMPL;
    return rc == RC_OK && std::isfinite(o_display);
}

// A value read in the display unit, written into the program's variable;
// answers the conversion's result.
RcT fromDisplay(std::uint16_t i_valueKind, double i_value, std::int32_t i_quantity, double* o_pValue)
{
    return o_pValue != nullptr ? olmetConvertFromDisplay(i_valueKind, i_value, i_quantity, o_pValue) : RC_NOT_IMPL;
}

} // namespace

// ---------------------------------------------------------------- AngleBaseAdgC

AngleBaseAdgC::AngleBaseAdgC(int i_wdgType, IdT i_id, double* i_pAngle, CommandC* i_pCmd)
    : ValueFieldAdgC(i_wdgType, i_id, -1, i_pCmd),
      m_pAngle(i_pAngle),
      m_unit(0),
      m_valueKind(-1),
      m_angleType(ANGTYPE_INVALID),
      m_pSuffix(&emptyText()),
      m_bLeadingZeros(false)
{
    QUARLO_ASSERT(m_pAngle == i_pAngle);
}

const WStringC& AngleBaseAdgC::unitSuffix(int i_unit)
{
    // By unit, from UNIT_DMS on: the DMS format carries its own signs.
    static const WStringC s_suffixes[] = {WStringC(""), WStringC("\xB0"), WStringC(" g"), WStringC(" mil"),
                                          WStringC(" %")};
    if (!isAngleUnit(i_unit)) {
        QUARLO_ASSERT(false);
        i_unit = UNIT_GON;
    }
    return s_suffixes[i_unit - UNIT_DMS];
}

WStringC AngleBaseAdgC::angleText(double i_value, bool i_bUnset, int i_unit, bool i_bSigned, bool i_bLeadingZeros)
{
    WStringC text;
    switch (i_unit) {
    case UNIT_DMS: {
        std::int16_t sign = 1;
        std::int32_t degrees = 0;
        std::int16_t minutes = 0;
        std::int16_t seconds = 0;
        if (i_bUnset || splitDms(&sign, &degrees, &minutes, &seconds, i_value) != RC_OK) {
            text = WStringC("---\xB0--'--\"");
        } else {
            if (degrees == 360 && minutes == 0 && seconds == 0) {
                // A full circle is the direction 0, as in the other units.
                degrees = 0;
                sign = 1;
            }
            const char signChar = sign < 0 ? '-' : (i_bSigned ? '+' : ' ');
            text.format(i_bLeadingZeros ? "%c%03ld\xB0%02hd'%02hd\"" : "%c%3ld\xB0%02hd'%02hd\"", signChar,
                        static_cast<long>(degrees), minutes, seconds);
        }
        break;
    }
    case UNIT_DEG:
    case UNIT_GON: {
        const double shown = shownAngle(i_value, 4, i_unit == UNIT_DEG ? 360.0 : 400.0);
        if (i_bUnset) {
            text = WStringC("---.----");
        } else if (i_bSigned) {
            text.format(i_bLeadingZeros ? "%+09.4f" : "%+9.4f", shown);
        } else {
            text.format(i_bLeadingZeros ? "%08.4f" : "%8.4f", shown);
        }
        break;
    }
    case UNIT_MIL:
    case UNIT_PERCENT: {
        // A grade has no circle to wrap.
        const double shown = i_unit == UNIT_MIL ? shownAngle(i_value, 2, 6400.0) : unitconvShownValue(i_value, 2);
        if (i_bUnset) {
            text = WStringC("----.--");
        } else if (i_bSigned) {
            text.format(i_bLeadingZeros ? "%+08.2f" : "%+8.2f", shown);
        } else {
            text.format(i_bLeadingZeros ? "%07.2f" : "%7.2f", shown);
        }
        break;
    }
    default:
        text = WStringC("?angle unit?");
        break;
    }
    return text;
}

void AngleBaseAdgC::setAngleType(int i_angleType)
{
    if (!QUARLO_ASSERT(ANGTYPE_INVALID != i_angleType)) {
        return;
    }
    m_angleType = i_angleType;
    setMaxLen(i_angleType == ANGTYPE_DIFFERENCE ? DIFFERENCE_MAXLEN : ANGLE_MAXLEN);
}

bool AngleBaseAdgC::isValid() const
{
    if (!ValueFieldAdgC::isValid() || m_angleType == ANGTYPE_INVALID) {
        return false;
    }
    return m_angleType != ANGTYPE_DIFFERENCE || !FieldEditC::isEditedBy(this);
}

bool AngleBaseAdgC::isInRange(double i_value) const
{
    if (m_angleType == ANGTYPE_DIFFERENCE) {
        return -FULL_CIRCLE < i_value && i_value < FULL_CIRCLE;
    }
    return 0.0 <= i_value && i_value < FULL_CIRCLE;
}

bool AngleBaseAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pAngle != nullptr && isInRange(*m_pAngle);
}

void AngleBaseAdgC::setUnit(int i_unit)
{
    QUARLO_ASSERT(true == isValid());
    m_unit = i_unit;
    m_pSuffix = &unitSuffix(i_unit);
}

WStringC AngleBaseAdgC::formatAngle(double i_value, bool i_bUnset, int i_unit, const WStringC& i_rSuffix) const
{
    if (!isAngleUnit(i_unit)) {
        QUARLO_ASSERT(false);
    }
    const bool bSigned = getWidgetType() == WidgetC::WDG_ANGLE_DIFFERENCE;
    return angleText(i_value, i_bUnset, i_unit, bSigned, m_bLeadingZeros) + i_rSuffix;
}

const WStringC* AngleBaseAdgC::formatValue()
{
    if (m_valueKind == KIND_V && sysShort(STA_V_DISPLAY_MODE) == V_MODE_PERCENT) {
        setUnit(UNIT_PERCENT);
    } else {
        setUnit(olmetGetDisplayUnit40());
    }
    double display = HUGE_VAL;
    const bool bUnset =
        !toDisplay(static_cast<std::uint16_t>(m_valueKind), m_pAngle, OLMET_UNIT_ANGLE, display) || !isValueValid();
    m_displayString = formatAngle(display, bUnset, m_unit, *m_pSuffix);
    // A value wider than the field would be cut into a wrong number.
    if (!bUnset && m_displayString.length() > getMaxLen()) {
        m_displayString = formatAngle(display, true, m_unit, *m_pSuffix);
    }
    return &m_displayString;
}

WStringC AngleBaseAdgC::formatForEdit()
{
    setUnit(olmetGetDisplayUnit40());
    // Zero as a plain angle: a cleared entry reads 0 in the unit, not the
    // elevation or the turned Hz direction of a zero angle.
    const double zero = 0.0;
    double display = HUGE_VAL;
    const bool bUnset = !toDisplay(VK_PLAIN_ANGLE, &zero, OLMET_UNIT_ANGLE, display);
    return formatAngle(display, bUnset, m_unit, *m_pSuffix);
}

int AngleBaseAdgC::parseValue(const WStringC& i_rText)
{
    setUnit(olmetGetDisplayUnit40());
    char acText[WStringC::MAXLEN + 1];
    readEntry(i_rText, *m_pSuffix, acText);
    double value = 0.0;
    switch (m_unit) {
    case UNIT_DMS:
        value = readPacked(acText, DEGREE_SIGN, MINUTE_SIGN, SECOND_SIGN, false);
        break;
    case UNIT_DEG:
    case UNIT_GON:
    case UNIT_MIL:
        value = std::atof(acText);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    m_displayString = i_rText;
    if (value == 0.0) {
        value = 0.0;
    }
    return fromDisplay(static_cast<std::uint16_t>(m_valueKind), value, OLMET_UNIT_ANGLE, m_pAngle);
}

bool AngleBaseAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr || m_pAngle == nullptr) {
        return false;
    }
    const double saved = *m_pAngle;
    // An angle takes no sign: the key starts no new entry, what the field
    // shows stays.
    RefusedStartC::refuseStartKey(this, pEdCmd, true, false);
    const bool bNewEntry = FieldEditC::startsNewEntry(pEdCmd);
    const bool bShowsValue = isValueValid() && !bNewEntry;
    if (!bShowsValue) {
        *m_pAngle = 0.0;
    }
    if (getEditorGeneration() == EditorIC::GENERATION_FIXED) {
        m_bLeadingZeros = true;
    }
    const WStringC clearStr = formatForEdit();
    const WStringC text = *formatValue();
    FieldEditC::noteShownText(this, bShowsValue ? &text : nullptr);
    EditorIC* pEd = nullptr;
    if (m_unit == UNIT_PERCENT) {
        // No editor takes a slope: the entry is refused.
        olmetBeepAlarm();
    } else {
        pEd = EditorIC::beginAutoEditing(io_rpEdCmd, text, this, getMaxLen(), &clearStr);
    }
    m_bLeadingZeros = false;
    *m_pAngle = saved;
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

bool AngleBaseAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    EditorIC* const pEd = FieldEditC::editorOf(pEdCmd);
    if (pEd != nullptr && FieldEditC::isShownValueKept(this, *pEd)) {
        // The shown text holds the angle only to its decimals.
        FieldEditC::finishEdit(this, pEdCmd);
        return true;
    }
    if (pEd != nullptr) {
        parseValue(pEd->getString());
    }
    if (m_pAngle != nullptr) {
        // With the Hz direction turned, an entry counts by its size.
        const double checked = sysShort(STA_HZ_DIRECTION) == 1 ? std::fabs(*m_pAngle) : *m_pAngle;
        if (!isInRange(checked)) {
            *m_pAngle = 0.0;
            olmetBeepAlarm();
        }
    }
    FieldEditC::finishEdit(this, pEdCmd);
    return true;
}

// ---------------------------------------------------------------- AngleAdgC

AngleAdgC::AngleAdgC(IdT i_id, double* i_pAngle, CommandC* i_pCmd, std::int16_t i_valueKind)
    : AngleBaseAdgC(WidgetC::WDG_ANGLE, i_id, i_pAngle, i_pCmd)
{
    setAngleType(ANGTYPE_ANGLE);
    setValueKind(i_valueKind);
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_ANGLE);
    QUARLO_ASSERT(getAngle() == i_pAngle);
}

bool AngleAdgC::isValid() const
{
    return AngleBaseAdgC::isValid() && getWidgetType() == WidgetC::WDG_ANGLE;
}

// ---------------------------------------------------------------- AngleDifferenceAdgC

AngleDifferenceAdgC::AngleDifferenceAdgC(IdT i_id, double* i_pAngle, CommandC* i_pCmd, std::int16_t i_valueKind)
    : AngleBaseAdgC(WidgetC::WDG_ANGLE_DIFFERENCE, i_id, i_pAngle, i_pCmd)
{
    setAngleType(ANGTYPE_DIFFERENCE);
    setValueKind(i_valueKind);
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_ANGLE_DIFFERENCE);
    QUARLO_ASSERT(getAngle() == i_pAngle);
}

bool AngleDifferenceAdgC::isValid() const
{
    return AngleBaseAdgC::isValid() && getWidgetType() == WidgetC::WDG_ANGLE_DIFFERENCE;
}

void AngleDifferenceAdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &AngleDifferenceAdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    LeafEdAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void AngleDifferenceAdgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(NULL != i_pEvt)) {
        return;
    }
    QUARLO_ASSERT(true == i_pEvt->isValid ());
    bool b = i_pEvt->getType() == EventC::EVT_KEY;
    QUARLO_ASSERT(true == b);
    b = EditorIC::getEditor() == nullptr;
    QUARLO_ASSERT(true == b);
    CommandC* const pFormat = getFormat();
    if (i_pEvt->getCode() != KeyEvtC::KC_ENTER || pFormat == nullptr) {
        return;
    }
    if (io_rpCmd != nullptr && io_rpCmd->isPoolObject()) {
        delete io_rpCmd;
    }
    io_rpCmd = pFormat->clone();
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
}

// ---------------------------------------------------------------- LengthBaseAdgC

struct LengthBaseAdgC::KindS {
    // Valid lengths lie strictly between -m_limit and m_limit.
    double m_limit;
    // Width of the decimal formats.
    int m_width;
    // The dashes of an unset value by unit; feet with two or three decimals.
    const char* m_pUnsetMetre;
    const char* m_pUnsetFeet2;
    const char* m_pUnsetFeet3;
    const char* m_pUnsetFtIn;
    const char* m_pUnknownUnit;
    // The value kind the editor is asked for.
    int m_editorValueKind;
    // An entry out of range leaves the value before it; otherwise it
    // becomes 0.
    bool m_bRefusalKeepsValue;
    // The largest entry, in metres, in every unit: what the metre field
    // takes and shows to its last decimal. An entry in feet beyond it is
    // refused, so that no unit stores a length another cannot show or edit.
    double m_editLimit;
};

namespace {

constexpr LengthBaseAdgC::KindS DISTANCE_KIND = {
    DistanceAdgC::LIMIT, 8, "----.---", "-----.--", "-----.---", "-----\xB7--\xB7--", "?dist unit?",
    EditorIC::VK_PLAIN,  false, EditorIC::LENGTH_HIGH_METRES + 0.0005};
constexpr LengthBaseAdgC::KindS COORDINATE_KIND = {
    CoordinateAdgC::LIMIT, 13, "--------.---", "---------.--", "---------.---", "---------\xB7--\xB7--", "?Coord unit?",
    EditorIC::VK_COORD,    true, EditorIC::COORD_HIGH_METRES + 0.0005};

bool hasFeetThreeDecimals()
{
    return sysShort(STA_FEET_3_DECIMALS) != 0;
}

} // namespace

LengthBaseAdgC::LengthBaseAdgC(int i_wdgType, IdT i_id, int i_maxLen, double* i_pLength, CommandC* i_pCmd,
                               const KindS& i_kind)
    : ValueFieldAdgC(i_wdgType, i_id, i_maxLen, i_pCmd),
      m_pLength(i_pLength),
      m_unit(0),
      m_pSuffix(&emptyText()),
      m_pKind(&i_kind)
{
    QUARLO_ASSERT(m_pLength == i_pLength);
}

const WStringC& LengthBaseAdgC::unitSuffix(int i_unit)
{
    // By unit, from UNIT_METRE on: feet-inch texts carry their own signs.
    static const WStringC s_suffixes[] = {WStringC(" m"), WStringC(" ft"), WStringC(" fi"), WStringC("")};
    // Feet with three decimals leave out the blank.
    static const WStringC s_feet3("ft");
    if (!isLengthUnit(i_unit)) {
        QUARLO_ASSERT(false);
        i_unit = UNIT_METRE;
    }
    if (i_unit == UNIT_FEET && hasFeetThreeDecimals()) {
        return s_feet3;
    }
    return s_suffixes[i_unit - UNIT_METRE];
}

bool LengthBaseAdgC::splitFeetInch(double i_value, std::int16_t& o_sign, std::int32_t& o_feet,
                                   std::int16_t& o_inches, std::int16_t& o_sixteenths)
{
    o_sign = 1;
    o_feet = 0;
    o_inches = 0;
    o_sixteenths = 0;
    return splitDms(&o_sign, &o_feet, &o_inches, &o_sixteenths, i_value) == RC_OK && o_feet >= 0 && o_inches >= 0 &&
           o_inches <= 11 && o_sixteenths >= 0 && o_sixteenths <= 15;
}

bool LengthBaseAdgC::isInRange(double i_value) const
{
    return -m_pKind->m_limit < i_value && i_value < m_pKind->m_limit;
}

bool LengthBaseAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pLength != nullptr && isInRange(*m_pLength);
}

void LengthBaseAdgC::setUnit(int i_unit)
{
    selectUnit(i_unit);
}

void LengthBaseAdgC::selectUnit(int i_unit)
{
    m_pSuffix = &unitSuffix(i_unit);
    m_unit = isLengthUnit(i_unit) ? i_unit : 0;
}

WStringC LengthBaseAdgC::formatLength(double i_value, bool i_bUnset) const
{
    const KindS& kind = *m_pKind;
    WStringC text;
    switch (m_unit) {
    case UNIT_METRE:
        if (i_bUnset) {
            text = WStringC(kind.m_pUnsetMetre);
        } else {
            text.format("%*.3f", kind.m_width, unitconvShownValue(i_value, 3));
        }
        break;
    case UNIT_FEET:
    case UNIT_FEET2: {
        const bool bThree = m_unit == UNIT_FEET && hasFeetThreeDecimals();
        if (i_bUnset) {
            text = WStringC(bThree ? kind.m_pUnsetFeet3 : kind.m_pUnsetFeet2);
        } else {
            text.format("%*.*f", kind.m_width, bThree ? 3 : 2, unitconvShownValue(i_value, bThree ? 3 : 2));
        }
        break;
    }
    case UNIT_FTIN16: {
        std::int16_t sign = 1;
        std::int32_t feet = 0;
        std::int16_t inches = 0;
        std::int16_t sixteenths = 0;
        if (!i_bUnset && splitFeetInch(i_value, sign, feet, inches, sixteenths)) {
            text.format("%c%ld\xB7%02hd\xB7%02hd", sign < 0 ? '-' : ' ', static_cast<long>(feet), inches,
                        sixteenths);
        } else {
            text = WStringC(kind.m_pUnsetFtIn);
        }
        break;
    }
    default:
        QUARLO_ASSERT(false);
        text = WStringC(kind.m_pUnknownUnit);
        break;
    }
    return text + *m_pSuffix;
}

const WStringC* LengthBaseAdgC::formatValue()
{
    setUnit(olmetGetDisplayUnit41());
    double display = HUGE_VAL;
    const bool bUnset = !toDisplay(VK_LENGTH, m_pLength, OLMET_UNIT_LENGTH, display) || !isValueValid();
    m_displayString = formatLength(display, bUnset);
    // A value wider than the field would be cut into a wrong number.
    if (!bUnset && m_unit != 0 && m_displayString.length() > getMaxLen()) {
        m_displayString = formatLength(display, true);
    }
    return &m_displayString;
}

int LengthBaseAdgC::parseValue(const WStringC& i_rText)
{
    setUnit(olmetGetDisplayUnit41());
    char acText[WStringC::MAXLEN + 1];
    readEntry(i_rText, *m_pSuffix, acText);
    double value = 0.0;
    switch (m_unit) {
    case UNIT_METRE:
    case UNIT_FEET:
    case UNIT_FEET2:
        value = std::atof(acText);
        break;
    case UNIT_FTIN16:
        value = readPacked(acText, MIDDLE_DOT, MIDDLE_DOT, '\0', true);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    m_displayString = i_rText;
    // A lone sign typed is zero, not a negative zero carried as "-0".
    if (value == 0.0) {
        value = 0.0;
    }
    return fromDisplay(VK_LENGTH, value, OLMET_UNIT_LENGTH, m_pLength);
}

bool LengthBaseAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr || m_pLength == nullptr) {
        return false;
    }
    const double saved = *m_pLength;
    *m_pLength = 0.0;
    const WStringC clearStr = *formatValue();
    *m_pLength = saved;
    const bool bShowsValue = isValueValid() && !FieldEditC::startsNewEntry(pEdCmd);
    if (!bShowsValue) {
        *m_pLength = 0.0;
    }
    const WStringC text = *formatValue();
    FieldEditC::noteShownText(this, bShowsValue ? &text : nullptr);
    EditorIC* const pEd = EditorIC::beginEditing(EditorIC::UK_AUTO, m_pKind->m_editorValueKind, EditorIC::SK_AUTO,
                                                 nullptr, io_rpEdCmd, text, this, getMaxLen(), &clearStr);
    *m_pLength = saved;
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

bool LengthBaseAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    const double before = m_pLength != nullptr ? *m_pLength : 0.0;
    EditorIC* const pEd = FieldEditC::editorOf(pEdCmd);
    if (pEd != nullptr && FieldEditC::isShownValueKept(this, *pEd)) {
        // The shown text holds the length only to its decimals, in the
        // display unit.
        FieldEditC::finishEdit(this, pEdCmd);
        return true;
    }
    if (pEd != nullptr) {
        parseValue(pEd->getString());
    }
    if (m_pLength != nullptr && !isInRange(*m_pLength)) {
        *m_pLength = m_pKind->m_bRefusalKeepsValue ? before : 0.0;
        olmetBeepAlarm();
    } else if (m_pLength != nullptr && !(std::fabs(*m_pLength) < m_pKind->m_editLimit)) {
        // The whole feet were inside the limit, the decimals took it over:
        // refused as a digit too many is, the value stays.
        *m_pLength = before;
        olmetBeepAlarm();
    }
    FieldEditC::finishEdit(this, pEdCmd);
    return true;
}

// ---------------------------------------------------------------- DistanceAdgC

DistanceAdgC::DistanceAdgC(IdT i_id, double* i_pDist, CommandC* i_pCmd)
    : LengthBaseAdgC(WidgetC::WDG_DISTANCE, i_id, DISTANCE_MAXLEN, i_pDist, i_pCmd, DISTANCE_KIND)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_DISTANCE);
}

bool DistanceAdgC::isValid() const
{
    return LengthBaseAdgC::isValid() && getWidgetType() == WidgetC::WDG_DISTANCE;
}

void DistanceAdgC::setUnit(int i_unit)
{
    QUARLO_ASSERT(true == isValid());
    selectUnit(i_unit);
}

// ---------------------------------------------------------------- CoordinateAdgC

CoordinateAdgC::CoordinateAdgC(IdT i_id, double* i_pCoord, CommandC* i_pCmd)
    : LengthBaseAdgC(WidgetC::WDG_COORDINATE, i_id, COORDINATE_MAXLEN, i_pCoord, i_pCmd, COORDINATE_KIND)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_COORDINATE);
}

bool CoordinateAdgC::isValid() const
{
    return LengthBaseAdgC::isValid() && getWidgetType() == WidgetC::WDG_COORDINATE;
}

// ---------------------------------------------------------------- PointNoAdgC

PointNoAdgC::PointNoAdgC(IdT i_id, WStringC* i_pPtNo, CommandC* i_pCmd)
    : ValueFieldAdgC(WidgetC::WDG_POINTNO, i_id, PTNOFMT_LEN, i_pCmd), m_pPtNo(i_pPtNo), m_inputOptions(0)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_POINTNO);
    QUARLO_ASSERT(m_pPtNo == i_pPtNo);
}

bool PointNoAdgC::isValid() const
{
    return ValueFieldAdgC::isValid() && getWidgetType() == WidgetC::WDG_POINTNO;
}

bool PointNoAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pPtNo != nullptr && !m_pPtNo->isEmpty() && m_pPtNo->length() <= getMaxLen();
}

const WStringC* PointNoAdgC::formatValue()
{
    m_displayString = isValueValid() ? *m_pPtNo : unsetPointNo();
    return &m_displayString;
}

bool PointNoAdgC::dropInvalid()
{
    if (m_pPtNo == nullptr || isValueValid()) {
        return false;
    }
    *m_pPtNo = WStringC();
    return true;
}

bool PointNoAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    // The text editor starts from the point id as it stands, whatever key
    // began the edit.
    const WStringC text = *formatValue();
    EditorIC* const pEd = EditorIC::beginEditing(EditorIC::UK_STRING, EditorIC::VK_PLAIN, EditorIC::SK_AUTO, nullptr,
                                                 io_rpEdCmd, text, this, getMaxLen(), &emptyText());
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

bool PointNoAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    bool bRefused = false;
    if (EditorIC* const pEd = FieldEditC::editorOf(pEdCmd)) {
        const WStringC text = pEd->getString();
        if (text.isEmpty()) {
            bRefused = true;
        } else if (m_pPtNo != nullptr) {
            *m_pPtNo = text;
            m_displayString = text;
        }
    }
    bRefused = dropInvalid() || bRefused;
    if (bRefused) {
        olmetBeepAlarm();
    }
    FieldEditC::finishEdit(this, pEdCmd);
    return true;
}

bool PointNoAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    // A missing command leaves the point id alone.
    if (io_rpEdCmd != nullptr && dropInvalid()) {
        olmetBeepAlarm();
    }
    return ValueFieldAdgC::cancelEditing(io_rpEdCmd);
}

// ---------------------------------------------------------------- NotSetAdgC

NotSetAdgC::NotSetAdgC()
    : LeafAdgC(WidgetC::WDG_NOT_SET, ADG_NOT_SET, NOT_SET_MAXLEN, nullptr), m_wdgType(WidgetC::WDG_NOT_SET)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_NOT_SET);
}

bool NotSetAdgC::isValid() const
{
    return LeafAdgC::isValid() && FieldEditC::isEditStateValid(this);
}

bool NotSetAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid());
    return true;
}

const WStringC* NotSetAdgC::getString()
{
    m_displayString = WStringC("<unknown type>");
    return &m_displayString;
}
