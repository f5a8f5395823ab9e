/*
 * Edits a number in a fixed row of at most MAXLEN characters for a numeric parent field. The
 * constructor picks the starting text, aligns it into the buffer, copies that as the original and
 * places the cursor. putChar and deleteChar then change the buffer and keep the last-place note
 * current. onChange combines buffer, cursor and field settings to tell the input method which
 * characters fit at the cursor.
 */
#include "lib_mmi/numed.h"

#include <cstring>

#include "lib_mmi/ime.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
constexpr char POINT = '.';

// Clamps to 1..MAXLEN, so 0 becomes 1. The base class needs this length in the initializer list,
// before the constructor body brings m_LEN to the same value.
int bufferLength(int i_length)
{
    return i_length < 1 ? 1 : (i_length > NumEdC::MAXLEN ? NumEdC::MAXLEN : i_length);
}

bool isNumberChar(char i_char)
{
    return (i_char >= '0' && i_char <= '9') || i_char == POINT;
}

} // namespace

NumEdC::NumEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, int i_length)
    : EditorC(m_acBuf, m_acOrig, bufferLength(i_length)), m_acBuf{}, m_acOrig{}, m_LEN(i_length),
      m_inputMode(INPMODE_NUM)
{
    QUARLO_ASSERT(KeyEvtC::KC_INVALID != i_kc);
    QUARLO_ASSERT(m_LEN > 0 && m_LEN <= MAXLEN);
    m_LEN = bufferLength(m_LEN);

    WStringC text = i_rEditStr;
    const bool bParent = QUARLO_ASSERT(getParent());
    const NumericAdgC* const pField = getNumericParent();
    if (pField != nullptr) {
        double min = 0.0;
        double max = 0.0;
        pField->getRange(min, max);
        const int precision = pField->getPrecision();
        const int width = pField->getWidgetValue();
        // For this key, or without a valid field value, the passed text gives way to zero, or to
        // the minimum if the range excludes zero. Width 6 and precision 2 give 000.00, or +00.00
        // when signed; a range from 5 to 9 gives 005.00.
        if (i_kc == KeyEvtC::KC_AUX_13 || !pField->isValueValid()) {
            if (width > 0 && width > precision) {
                const double start = min <= 0.0 && 0.0 <= max ? 0.0 : min;
                if (pField->isSigned()) {
                    text.format("%+0*.*f", width, precision, start);
                } else {
                    text.format("%0*.*f", width, precision, start);
                }
            }
        }
    }

    alignText(text, m_acBuf, sizeof m_acBuf, m_LEN);
    std::memcpy(m_acOrig, m_acBuf, sizeof m_acOrig);

    setRange(0, m_LEN - 1);
    if (i_kc == KeyEvtC::KC_RIGHT) {
        const int first = leadingBlanks();
        // An all-blank text makes first equal m_LEN, one past the last place, hence the fallback
        // to 0.
        setCursor(first < m_LEN ? first : 0);
    } else {
        setCursor(m_LEN - 1);
    }
    // Without its field the editor cannot tell what fits.
    if (bParent) {
        onChange();
        updateIme();
    }
}

const NumericAdgC* NumEdC::getNumericParent()
{
    const LeafEdAdgC* const pParent = getParent();
    // The type check is what permits the downcast below; callers must expect null.
    if (pParent == nullptr || pParent->getWidgetType() != WidgetC::WDG_NUMERIC) {
        return nullptr;
    }
    return static_cast<const NumericAdgC*>(pParent);
}

int NumEdC::cursorPos() const
{
    return getCursorInRange() + static_cast<int>(getRangeStart() - getBufferPtr());
}

int NumEdC::find(char i_char) const
{
    const void* const pFound = std::memchr(m_acBuf, i_char, static_cast<std::size_t>(m_LEN));
    return pFound != nullptr ? static_cast<int>(static_cast<const char*>(pFound) - m_acBuf) : -1;
}

int NumEdC::leadingBlanks() const
{
    int blanks = 0;
    while (blanks < m_LEN && m_acBuf[blanks] == BLANK) {
        ++blanks;
    }
    return blanks;
}

bool NumEdC::isValid() const
{
    return EditorC::isValid() && m_inputMode == INPMODE_NUM;
}

bool NumEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    QUARLO_ASSERT(true == isValid ());
    return true;
}

void NumEdC::refuseChar()
{
    olmetBeepAlarm();
}

void NumEdC::putChar(char i_char)
{
    if (refuseAfterLastPlace()) {
        return;
    }
    // Taken before the base handles the character, because the cursor may stand elsewhere
    // afterwards.
    const bool bOnLastPlace = isCursorAtEnd();
    EditorC::putChar(i_char);
    noteLastPlaceFilled(bOnLastPlace);
}

void NumEdC::deleteChar()
{
    noteLastPlaceFilled(false);
    shiftInAtStart(BLANK);
    // A cursor left on a leading blank steps right: at position 2 with three blanks, to 3.
    if (cursorPos() < leadingBlanks()) {
        moveCursorInRange(+1);
    }
}

bool NumEdC::isEmpty() const
{
    return leadingBlanks() == m_LEN;
}

bool NumEdC::isCursorAtEnd() const
{
    return cursorPos() == m_LEN - 1;
}

void NumEdC::onChange()
{
    if (!QUARLO_ASSERT(getInputMode() == INPMODE_NUM) || !QUARLO_ASSERT(getParent())) {
        return;
    }
    const NumericAdgC* const pField = getNumericParent();
    if (!QUARLO_ASSERT(NULL != pField)) {
        return;
    }
    const int minusPos = find('-');
    const int signPos = minusPos >= 0 ? minusPos : find('+');
    const int pointPos = find(POINT);
    const int pos = cursorPos();
    const bool bDecimals = pField->getPrecision() > 0;

    // In a signed field with two decimals holding +00.00, position 0 takes signs, position 3 the
    // point and the others digits.
    WStringC allowed;
    if (signPos >= 0 && pos < signPos) {
        // Nothing goes in front of the sign.
    } else if (pField->isSigned() && (signPos < 0 || pos == signPos) && pos != pointPos &&
               (pos == 0 || !isNumberChar(m_acBuf[pos - 1]))) {
        // A sign only in front of the number: the decimals after the point
        // take digits.
        allowed = ImeC::IME_SIGNS;
    } else if (pos == pointPos) {
        if (bDecimals) {
            allowed = ImeC::IME_POINT;
        }
    } else if (bDecimals && pointPos < 0) {
        allowed = ImeC::IME_POINT + ImeC::IME_DIGITS;
    } else {
        allowed = ImeC::IME_DIGITS;
    }
    // Still empty left of the sign, or on a point when the field has no decimals.
    if (allowed.isEmpty()) {
        allowed = ImeC::IME_BLANK;
    }
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAllowedChars(allowed);
    }
}
