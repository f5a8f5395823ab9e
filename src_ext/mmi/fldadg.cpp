#include "lib_mmi/fldadg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "lib_mmi/command.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/event.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// Status values the fields read.
constexpr std::uint16_t STA_HZ_DIRECTION = 171;
constexpr std::uint16_t STA_V_DISPLAY_MODE = 206;
constexpr std::uint16_t STA_FEET_3_DECIMALS = 219;
// V display mode that shows the vertical angle as a slope.
constexpr std::int16_t V_MODE_PERCENT = 2;
// Value kinds of the OS conversion.
constexpr std::int16_t VK_V = 22;
constexpr std::uint16_t VK_LENGTH = 0;
constexpr std::uint16_t VK_PLAIN_ANGLE = 0;

constexpr char DEGREE_SIGN = '\xB0';
constexpr char MIDDLE_DOT = '\xB7';
constexpr char MINUTE_SIGN = '\'';
constexpr char SECOND_SIGN = '"';

enum SuffixE : int {
    SFX_NONE,
    SFX_DEGREE,
    SFX_GON,
    SFX_MIL,
    SFX_PERCENT,
    SFX_METRE,
    SFX_FEET,
    SFX_FEET_3,
    SFX_FEET2,
    SFX_COUNT
};

// Built on first use: field adgets may be made before every static object
// of the program is.
const WStringC& suffix(SuffixE i_suffix)
{
    static const WStringC s_texts[SFX_COUNT] = {
        WStringC(""),     WStringC("\xB0"), WStringC(" g"),  WStringC(" mil"), WStringC(" %"),
        WStringC(" m"),   WStringC(" ft"),  WStringC("ft"),  WStringC(" fi"),
    };
    return s_texts[i_suffix];
}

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

// The 8-bit form of a text; a character without one matches nothing.
void toLatin1(const WStringC& i_rText, char (&o_acText)[WStringC::MAXLEN + 1])
{
    std::memset(o_acText, 0, sizeof o_acText);
    for (int i = 0; i < i_rText.length(); ++i) {
        const std::uint16_t unit = i_rText.getBuffer()[i];
        o_acText[i] = unit <= 0xFF ? static_cast<char>(unit) : '\x01';
    }
}

// Right-aligned in the field width and cut to it, as "%*.*s" writes it.
WStringC alignRight(const WStringC& i_rText, int i_width)
{
    if (i_width < 0) {
        return i_rText;
    }
    if (i_rText.length() >= i_width) {
        WStringC cut(i_rText);
        cut.subString(0, static_cast<std::uint16_t>(i_width));
        return cut;
    }
    WStringC aligned;
    for (int i = i_rText.length(); i < i_width; ++i) {
        aligned += ' ';
    }
    return aligned + i_rText;
}

// Cuts the text at the first occurrence of the unit's suffix.
void cutSuffix(char* io_pText, const WStringC& i_rSuffix)
{
    if (i_rSuffix.isEmpty()) {
        return;
    }
    char acSuffix[WStringC::MAXLEN + 1];
    toLatin1(i_rSuffix, acSuffix);
    if (char* const p = std::strstr(io_pText, acSuffix)) {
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

bool isEditedBy(const LeafAdgC* i_pAdg)
{
    return EditorIC::getParent() != nullptr && static_cast<const LeafAdgC*>(EditorIC::getParent()) == i_pAdg;
}

// A field whose widget has lost the focus must not be the edited one.
bool isEditStateValid(const LeafAdgC* i_pAdg)
{
    return i_pAdg->getWidget() == nullptr || i_pAdg->hasFocus() || !isEditedBy(i_pAdg);
}

// Ends the edit of this field as ENTER or ESC would: the input method off
// and out of the chain, the editor gone, measurements let in again. An edit
// of another field goes on.
void endOwnEdit(LeafEdAdgC* io_pAdg)
{
    if (!isEditedBy(io_pAdg)) {
        return;
    }
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        if (pIme->coversField()) {
            io_pAdg->restorePosition();
        }
        pIme->setViewOrigin(io_pAdg->getPosition());
        io_pAdg->setSuccessor(nullptr);
        pIme->setActive(false);
    }
    EditorIC::stopEditing(io_pAdg);
    olmetSetEventMask(OLMET_MASK_ALL);
}

// The field's widget was bound or released; while the field is edited the
// input method stays in front of it.
void rebindWidget(LeafEdAdgC* io_pAdg, bool i_bAttach)
{
    if (!i_bAttach) {
        endOwnEdit(io_pAdg);
    } else if (isEditedBy(io_pAdg) && EditorIC::getEditor() != nullptr && ImeC::getCurrentIme() != nullptr) {
        io_pAdg->setSuccessor(ImeC::getCurrentIme());
    }
}

// The editor command of a start, accept or cancel; none when the command is
// missing or of another kind.
EdCmdC* edCmdOf(CommandC* i_pEdCmd)
{
    if (!QUARLO_ASSERT(NULL != i_pEdCmd)) {
        return nullptr;
    }
    const bool b = i_pEdCmd->getType() == CommandC::CMD_ED;
    if (!QUARLO_ASSERT(true == b)) {
        return nullptr;
    }
    return static_cast<EdCmdC*>(i_pEdCmd);
}

// The editor an accept concerns: the command's, else the active one.
EditorIC* editorOf(const EdCmdC* i_pEdCmd)
{
    EditorIC* const pEd = i_pEdCmd != nullptr && i_pEdCmd->getEditor() != nullptr ? i_pEdCmd->getEditor()
                                                                                   : EditorIC::getEditor();
    const bool b = pEd != nullptr;
    QUARLO_ASSERT(true == b);
    return pEd;
}

void finishEdit(LeafEdAdgC* i_pAdg, EdCmdC* io_pEdCmd)
{
    EditorIC::stopEditing(i_pAdg);
    if (io_pEdCmd != nullptr) {
        io_pEdCmd->setEditor(nullptr);
    }
}

// Whether the key that started the edit begins a new entry: digits, sign,
// point and the new-entry key.
bool startsNewEntry(const EdCmdC* i_pEdCmd)
{
    const KeyEvtC* const pKey = i_pEdCmd->getKeyEvt();
    return pKey != nullptr && pKey->getCode() >= KeyEvtC::KC_0 && pKey->getCode() <= KeyEvtC::KC_AUX_13;
}

std::int16_t sysShort(std::uint16_t i_id)
{
    std::int16_t value = 0;
    olmetGetSysShort(i_id, &value);
    return value;
}

// How a length field shows its units: the width of the decimal formats and
// the dashes of an unset value.
struct LengthLookS {
    int m_width;
    const char* m_pUnsetMetre;
    const char* m_pUnsetFeet2;
    const char* m_pUnsetFeet3;
    const char* m_pUnsetFtIn;
    const char* m_pUnknownUnit;
};

constexpr LengthLookS DISTANCE_LOOK = {8, "----.---", "-----.--", "-----.---", "-----\xB7--\xB7--", "?dist unit?"};
constexpr LengthLookS COORDINATE_LOOK = {13,           "--------.---",          "---------.--",
                                         "---------.---", "---------\xB7--\xB7--", "?Coord unit?"};

// A length in the display unit, with the unit's suffix.
WStringC formatLength(double i_value, bool i_bUnset, int i_unit, const LengthLookS& i_look,
                      const WStringC& i_rSuffix)
{
    const bool bThreeDecimals = sysShort(STA_FEET_3_DECIMALS) != 0;
    WStringC text;
    switch (i_unit) {
    case DistanceAdgC::UNIT_METRE:
        if (i_bUnset) {
            text = WStringC(i_look.m_pUnsetMetre);
        } else {
            text.format("%*.3f", i_look.m_width, i_value);
        }
        break;
    case DistanceAdgC::UNIT_FEET:
    case DistanceAdgC::UNIT_FEET2: {
        const bool bThree = i_unit == DistanceAdgC::UNIT_FEET && bThreeDecimals;
        if (i_bUnset) {
            text = WStringC(bThree ? i_look.m_pUnsetFeet3 : i_look.m_pUnsetFeet2);
        } else {
            text.format("%*.*f", i_look.m_width, bThree ? 3 : 2, i_value);
        }
        break;
    }
    case DistanceAdgC::UNIT_FTIN16: {
        std::int16_t sign = 1;
        std::int32_t feet = 0;
        std::int16_t inches = 0;
        std::int16_t sixteenths = 0;
        const bool bSplit = !i_bUnset && splitDms(&sign, &feet, &inches, &sixteenths, i_value) == RC_OK &&
                            feet >= 0 && inches >= 0 && inches <= 11 && sixteenths >= 0 && sixteenths <= 15;
        if (bSplit) {
            text.format("%c%ld\xB7%02hd\xB7%02hd", sign < 0 ? '-' : ' ', static_cast<long>(feet), inches,
                        sixteenths);
        } else {
            text = WStringC(i_look.m_pUnsetFtIn);
        }
        break;
    }
    default:
        QUARLO_ASSERT(false);
        text = WStringC(i_look.m_pUnknownUnit);
        break;
    }
    return text + i_rSuffix;
}

} // namespace

// ---------------------------------------------------------------- AngleBaseAdgC

AngleBaseAdgC::AngleBaseAdgC(int i_wdgType, IdT i_id, double* i_pAngle, CommandC* i_pCmd)
    : LeafEdAdgC(i_wdgType, i_id, -1, i_pCmd),
      m_pAngle(i_pAngle),
      m_unit(0),
      m_valueKind(-1),
      m_angleType(ANGTYPE_INVALID),
      m_pSuffix(&suffix(SFX_NONE)),
      m_bLeadingZeros(false)
{
    QUARLO_ASSERT(m_pAngle == i_pAngle);
}

AngleBaseAdgC::~AngleBaseAdgC()
{
    endOwnEdit(this);
    QUARLO_ASSERT(EditorIC::getParent () != this);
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
    if (!LeafAdgC::isValid() || m_angleType == ANGTYPE_INVALID || !isEditStateValid(this)) {
        return false;
    }
    return m_angleType != ANGTYPE_DIFFERENCE || !isEditedBy(this);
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
    switch (i_unit) {
    case UNIT_DMS:
        m_pSuffix = &suffix(SFX_NONE);
        break;
    case UNIT_DEG:
        m_pSuffix = &suffix(SFX_DEGREE);
        break;
    case UNIT_GON:
        m_pSuffix = &suffix(SFX_GON);
        break;
    case UNIT_MIL:
        m_pSuffix = &suffix(SFX_MIL);
        break;
    case UNIT_PERCENT:
        m_pSuffix = &suffix(SFX_PERCENT);
        break;
    default:
        QUARLO_ASSERT(false);
        m_pSuffix = &suffix(SFX_GON);
        break;
    }
}

WStringC AngleBaseAdgC::formatAngle(double i_value, bool i_bUnset, int i_unit, const WStringC& i_rSuffix) const
{
    const bool bSigned = getWidgetType() == WidgetC::WDG_ANGLE_DIFFERENCE;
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
            const char signChar = sign < 0 ? '-' : (bSigned ? '+' : ' ');
            text.format(m_bLeadingZeros ? "%c%03ld\xB0%02hd'%02hd\"" : "%c%3ld\xB0%02hd'%02hd\"", signChar,
                        static_cast<long>(degrees), minutes, seconds);
        }
        break;
    }
    case UNIT_DEG:
    case UNIT_GON:
        if (i_bUnset) {
            text = WStringC("---.----");
        } else if (bSigned) {
            text.format(m_bLeadingZeros ? "%+09.4f" : "%+9.4f", i_value);
        } else {
            text.format(m_bLeadingZeros ? "%08.4f" : "%8.4f", i_value);
        }
        break;
    case UNIT_MIL:
    case UNIT_PERCENT:
        if (i_bUnset) {
            text = WStringC("----.--");
        } else if (bSigned) {
            text.format(m_bLeadingZeros ? "%+08.2f" : "%+8.2f", i_value);
        } else {
            text.format(m_bLeadingZeros ? "%07.2f" : "%7.2f", i_value);
        }
        break;
    default:
        QUARLO_ASSERT(false);
        text = WStringC("?angle unit?");
        break;
    }
    return text + i_rSuffix;
}

const WStringC* AngleBaseAdgC::formatValue()
{
    if (m_valueKind == VK_V && sysShort(STA_V_DISPLAY_MODE) == V_MODE_PERCENT) {
        setUnit(UNIT_PERCENT);
    } else {
        setUnit(olmetGetDisplayUnit40());
    }
    double display = HUGE_VAL;
    const RcT rc = m_pAngle != nullptr
                       ? olmetConvertToDisplay(static_cast<std::uint16_t>(m_valueKind), *m_pAngle, OLMET_UNIT_ANGLE,
                                               &display)
                       : RC_NOT_IMPL;
    const bool bUnset = rc != RC_OK || !std::isfinite(display) || !isValueValid();
    WStringC text = formatAngle(display, bUnset, m_unit, *m_pSuffix);
    // A value wider than the field would be cut into a wrong number.
    if (!bUnset && text.length() > getMaxLen()) {
        text = formatAngle(display, true, m_unit, *m_pSuffix);
    }
    m_displayString = text;
    return &m_displayString;
}

WStringC AngleBaseAdgC::formatForEdit()
{
    setUnit(olmetGetDisplayUnit40());
    // Zero as a plain angle: a cleared entry reads 0 in the unit, not the
    // elevation or the turned Hz direction of a zero angle.
    double display = HUGE_VAL;
    const RcT rc = olmetConvertToDisplay(VK_PLAIN_ANGLE, 0.0, OLMET_UNIT_ANGLE, &display);
    const bool bUnset = rc != RC_OK || !std::isfinite(display);
    return formatAngle(display, bUnset, m_unit, *m_pSuffix);
}

const WStringC* AngleBaseAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    if (isEditedBy(this) && EditorIC::getEditor() != nullptr) {
        m_displayString = EditorIC::getEditor()->getFullString();
        return &m_displayString;
    }
    const WStringC text = *formatValue();
    m_displayString = alignRight(text, getMaxLen());
    return &m_displayString;
}

int AngleBaseAdgC::parseValue(const WStringC& i_rText)
{
    setUnit(olmetGetDisplayUnit40());
    char acText[WStringC::MAXLEN + 1];
    toLatin1(i_rText, acText);
    cutSuffix(acText, *m_pSuffix);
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
    const RcT rc = m_pAngle != nullptr ? olmetConvertFromDisplay(static_cast<std::uint16_t>(m_valueKind), value,
                                                                 OLMET_UNIT_ANGLE, m_pAngle)
                                       : RC_NOT_IMPL;
    m_displayString = i_rText;
    return rc;
}

bool AngleBaseAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr || m_pAngle == nullptr) {
        return false;
    }
    const double saved = *m_pAngle;
    if (!isValueValid() || startsNewEntry(pEdCmd)) {
        *m_pAngle = 0.0;
    }
    if (getEditorGeneration() == EditorIC::GENERATION_FIXED) {
        m_bLeadingZeros = true;
    }
    const WStringC clearStr = formatForEdit();
    const WStringC text = *formatValue();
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
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    if (EditorIC* const pEd = editorOf(pEdCmd)) {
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
    finishEdit(this, pEdCmd);
    return true;
}

bool AngleBaseAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    finishEdit(this, edCmdOf(io_rpEdCmd));
    return true;
}

void AngleBaseAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafAdgC::setWidget(i_bAttach, i_pWidget);
    rebindWidget(this, i_bAttach);
    QUARLO_ASSERT(true == isValid ());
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

// ---------------------------------------------------------------- DistanceAdgC

DistanceAdgC::DistanceAdgC(IdT i_id, double* i_pDist, CommandC* i_pCmd)
    : LeafEdAdgC(WidgetC::WDG_DISTANCE, i_id, DISTANCE_MAXLEN, i_pCmd),
      m_pDist(i_pDist),
      m_unit(0),
      m_pSuffix(&suffix(SFX_NONE))
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_DISTANCE);
    QUARLO_ASSERT(m_pDist == i_pDist);
}

DistanceAdgC::~DistanceAdgC()
{
    endOwnEdit(this);
    QUARLO_ASSERT(EditorIC::getParent () != this);
}

bool DistanceAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_DISTANCE && isEditStateValid(this);
}

bool DistanceAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pDist != nullptr && -LIMIT < *m_pDist && *m_pDist < LIMIT;
}

void DistanceAdgC::setUnit(int i_unit)
{
    QUARLO_ASSERT(true == isValid());
    m_unit = i_unit;
    switch (i_unit) {
    case UNIT_METRE:
        m_pSuffix = &suffix(SFX_METRE);
        break;
    case UNIT_FEET:
        m_pSuffix = &suffix(sysShort(STA_FEET_3_DECIMALS) != 0 ? SFX_FEET_3 : SFX_FEET);
        break;
    case UNIT_FEET2:
        m_pSuffix = &suffix(SFX_FEET2);
        break;
    case UNIT_FTIN16:
        m_pSuffix = &suffix(SFX_NONE);
        break;
    default:
        QUARLO_ASSERT(false);
        m_unit = 0;
        m_pSuffix = &suffix(SFX_METRE);
        break;
    }
}

WStringC DistanceAdgC::formatDistance(double i_value, bool i_bUnset) const
{
    return formatLength(i_value, i_bUnset, m_unit, DISTANCE_LOOK, *m_pSuffix);
}

const WStringC* DistanceAdgC::formatValue()
{
    setUnit(olmetGetDisplayUnit41());
    double display = HUGE_VAL;
    const RcT rc = m_pDist != nullptr ? olmetConvertToDisplay(VK_LENGTH, *m_pDist, OLMET_UNIT_LENGTH, &display)
                                      : RC_NOT_IMPL;
    const bool bUnset = rc != RC_OK || !std::isfinite(display) || !isValueValid();
    WStringC text = formatDistance(display, bUnset);
    if (!bUnset && m_unit != 0 && text.length() > getMaxLen()) {
        text = formatDistance(display, true);
    }
    m_displayString = text;
    return &m_displayString;
}

const WStringC* DistanceAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    if (isEditedBy(this) && EditorIC::getEditor() != nullptr) {
        m_displayString = EditorIC::getEditor()->getFullString();
        return &m_displayString;
    }
    const WStringC text = *formatValue();
    m_displayString = alignRight(text, getMaxLen());
    return &m_displayString;
}

int DistanceAdgC::parseValue(const WStringC& i_rText)
{
    setUnit(olmetGetDisplayUnit41());
    char acText[WStringC::MAXLEN + 1];
    toLatin1(i_rText, acText);
    cutSuffix(acText, *m_pSuffix);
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
    const RcT rc = m_pDist != nullptr ? olmetConvertFromDisplay(VK_LENGTH, value, OLMET_UNIT_LENGTH, m_pDist)
                                      : RC_NOT_IMPL;
    m_displayString = i_rText;
    return rc;
}

bool DistanceAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr || m_pDist == nullptr) {
        return false;
    }
    const double saved = *m_pDist;
    *m_pDist = 0.0;
    const WStringC clearStr = *formatValue();
    *m_pDist = saved;
    if (!isValueValid() || startsNewEntry(pEdCmd)) {
        *m_pDist = 0.0;
    }
    const WStringC text = *formatValue();
    EditorIC* const pEd = EditorIC::beginAutoEditing(io_rpEdCmd, text, this, getMaxLen(), &clearStr);
    *m_pDist = saved;
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

bool DistanceAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    if (EditorIC* const pEd = editorOf(pEdCmd)) {
        parseValue(pEd->getString());
    }
    if (m_pDist != nullptr && !(-LIMIT < *m_pDist && *m_pDist < LIMIT)) {
        *m_pDist = 0.0;
        olmetBeepAlarm();
    }
    finishEdit(this, pEdCmd);
    return true;
}

bool DistanceAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    finishEdit(this, edCmdOf(io_rpEdCmd));
    return true;
}

void DistanceAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafAdgC::setWidget(i_bAttach, i_pWidget);
    rebindWidget(this, i_bAttach);
    QUARLO_ASSERT(true == isValid ());
}

// ---------------------------------------------------------------- CoordinateAdgC

CoordinateAdgC::CoordinateAdgC(IdT i_id, double* i_pCoord, CommandC* i_pCmd)
    : LeafEdAdgC(WidgetC::WDG_COORDINATE, i_id, COORDINATE_MAXLEN, i_pCmd),
      m_pCoord(i_pCoord),
      m_unit(0),
      m_pSuffix(&suffix(SFX_NONE))
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_COORDINATE);
    QUARLO_ASSERT(m_pCoord == i_pCoord);
}

CoordinateAdgC::~CoordinateAdgC()
{
    endOwnEdit(this);
    QUARLO_ASSERT(EditorIC::getParent () != this);
}

bool CoordinateAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_COORDINATE && isEditStateValid(this);
}

bool CoordinateAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_pCoord != nullptr && -LIMIT < *m_pCoord && *m_pCoord < LIMIT;
}

void CoordinateAdgC::setUnit(int i_unit)
{
    selectUnit(i_unit);
}

void CoordinateAdgC::selectUnit(int i_unit)
{
    m_unit = i_unit;
    switch (i_unit) {
    case DistanceAdgC::UNIT_METRE:
        m_pSuffix = &suffix(SFX_METRE);
        break;
    case DistanceAdgC::UNIT_FEET:
        m_pSuffix = &suffix(sysShort(STA_FEET_3_DECIMALS) != 0 ? SFX_FEET_3 : SFX_FEET);
        break;
    case DistanceAdgC::UNIT_FEET2:
        m_pSuffix = &suffix(SFX_FEET2);
        break;
    case DistanceAdgC::UNIT_FTIN16:
        m_pSuffix = &suffix(SFX_NONE);
        break;
    default:
        QUARLO_ASSERT(false);
        m_unit = 0;
        m_pSuffix = &suffix(SFX_METRE);
        break;
    }
}

WStringC CoordinateAdgC::formatCoordinate(double i_value, bool i_bUnset) const
{
    return formatLength(i_value, i_bUnset, m_unit, COORDINATE_LOOK, *m_pSuffix);
}

const WStringC* CoordinateAdgC::formatValue()
{
    selectUnit(olmetGetDisplayUnit41());
    double display = HUGE_VAL;
    const RcT rc = m_pCoord != nullptr ? olmetConvertToDisplay(VK_LENGTH, *m_pCoord, OLMET_UNIT_LENGTH, &display)
                                       : RC_NOT_IMPL;
    const bool bUnset = rc != RC_OK || !std::isfinite(display) || !isValueValid();
    WStringC text = formatCoordinate(display, bUnset);
    if (!bUnset && m_unit != 0 && text.length() > getMaxLen()) {
        text = formatCoordinate(display, true);
    }
    m_displayString = text;
    return &m_displayString;
}

const WStringC* CoordinateAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    if (isEditedBy(this) && EditorIC::getEditor() != nullptr) {
        m_displayString = EditorIC::getEditor()->getFullString();
        return &m_displayString;
    }
    const WStringC text = *formatValue();
    m_displayString = alignRight(text, getMaxLen());
    return &m_displayString;
}

int CoordinateAdgC::parseValue(const WStringC& i_rText)
{
    selectUnit(olmetGetDisplayUnit41());
    char acText[WStringC::MAXLEN + 1];
    toLatin1(i_rText, acText);
    cutSuffix(acText, *m_pSuffix);
    double value = 0.0;
    switch (m_unit) {
    case DistanceAdgC::UNIT_METRE:
    case DistanceAdgC::UNIT_FEET:
    case DistanceAdgC::UNIT_FEET2:
        value = std::atof(acText);
        break;
    case DistanceAdgC::UNIT_FTIN16:
        value = readPacked(acText, MIDDLE_DOT, MIDDLE_DOT, '\0', true);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    const RcT rc = m_pCoord != nullptr ? olmetConvertFromDisplay(VK_LENGTH, value, OLMET_UNIT_LENGTH, m_pCoord)
                                       : RC_NOT_IMPL;
    m_displayString = i_rText;
    return rc;
}

bool CoordinateAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr || m_pCoord == nullptr) {
        return false;
    }
    const double saved = *m_pCoord;
    *m_pCoord = 0.0;
    const WStringC clearStr = *formatValue();
    *m_pCoord = saved;
    if (!isValueValid() || startsNewEntry(pEdCmd)) {
        *m_pCoord = 0.0;
    }
    const WStringC text = *formatValue();
    EditorIC* const pEd = EditorIC::beginEditing(EditorIC::UK_AUTO, EditorIC::VK_COORD, EditorIC::SK_AUTO, nullptr,
                                                 io_rpEdCmd, text, this, COORDINATE_MAXLEN, &clearStr);
    *m_pCoord = saved;
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

bool CoordinateAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    if (m_pCoord != nullptr) {
        const double before = *m_pCoord;
        if (EditorIC* const pEd = editorOf(pEdCmd)) {
            parseValue(pEd->getString());
        }
        if (!(-LIMIT < *m_pCoord && *m_pCoord < LIMIT)) {
            *m_pCoord = before;
            olmetBeepAlarm();
        }
    }
    finishEdit(this, pEdCmd);
    return true;
}

bool CoordinateAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    finishEdit(this, edCmdOf(io_rpEdCmd));
    return true;
}

void CoordinateAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafAdgC::setWidget(i_bAttach, i_pWidget);
    rebindWidget(this, i_bAttach);
    QUARLO_ASSERT(true == isValid ());
}

// ---------------------------------------------------------------- PointNoAdgC

PointNoAdgC::PointNoAdgC(IdT i_id, WStringC* i_pPtNo, CommandC* i_pCmd)
    : LeafEdAdgC(WidgetC::WDG_POINTNO, i_id, PTNOFMT_LEN, i_pCmd), m_pPtNo(i_pPtNo), m_inputOptions(0)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_POINTNO);
    QUARLO_ASSERT(m_pPtNo == i_pPtNo);
}

PointNoAdgC::~PointNoAdgC()
{
    endOwnEdit(this);
    QUARLO_ASSERT(EditorIC::getParent () != this);
}

bool PointNoAdgC::isValid() const
{
    return LeafAdgC::isValid() && getWidgetType() == WidgetC::WDG_POINTNO && isEditStateValid(this);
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

const WStringC* PointNoAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    if (isEditedBy(this) && EditorIC::getEditor() != nullptr) {
        m_displayString = EditorIC::getEditor()->getFullString();
        return &m_displayString;
    }
    const WStringC text = *formatValue();
    m_displayString = alignRight(text, getMaxLen());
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
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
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
    EdCmdC* const pEdCmd = edCmdOf(io_rpEdCmd);
    bool bRefused = false;
    if (EditorIC* const pEd = editorOf(pEdCmd)) {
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
    finishEdit(this, pEdCmd);
    return true;
}

bool PointNoAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return false;
    }
    if (dropInvalid()) {
        olmetBeepAlarm();
    }
    finishEdit(this, edCmdOf(io_rpEdCmd));
    return true;
}

void PointNoAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafAdgC::setWidget(i_bAttach, i_pWidget);
    rebindWidget(this, i_bAttach);
    QUARLO_ASSERT(true == isValid ());
}

// ---------------------------------------------------------------- NotSetAdgC

NotSetAdgC::NotSetAdgC()
    : LeafAdgC(WidgetC::WDG_NOT_SET, ADG_NOT_SET, NOT_SET_MAXLEN, nullptr), m_wdgType(WidgetC::WDG_NOT_SET)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_NOT_SET);
}

bool NotSetAdgC::isValid() const
{
    return LeafAdgC::isValid() && isEditStateValid(this);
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
