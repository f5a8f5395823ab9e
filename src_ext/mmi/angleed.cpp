/*
 * Edits an angle text of LEN characters whose digit sections and unit are given by a layout.
 * Digits are overwritten in place and deleting writes '0', so separators and unit keep their
 * places. The constructor loads the text, and start then sets the cursor according to the key that
 * opened the editor.
 */
#include "lib_mmi/angleed.h"

#include "lib_mmi/ime.h"
#include "plat/debug.h"

AngleEdC::AngleEdC(const WStringC& i_rText, const LayoutS& i_rLayout)
    : FixedEdC(m_acBuf, m_acOrig, LEN + 1, LEN, i_rLayout.aSections, i_rLayout.nofSections), m_rLayout(i_rLayout)
{
    loadText(i_rText);
}

AngleEdC::~AngleEdC()
{
    QUARLO_ASSERT(true == isValid ());
}

void AngleEdC::start(KeyEvtC::CodeT i_kc)
{
    QUARLO_ASSERT(KeyEvtC::KC_INVALID != i_kc);
    if (i_kc == KeyEvtC::KC_AUX_13) {
        zeroDigits();
    } else if (i_kc == KeyEvtC::KC_LEFT) {
        setCursor(lastPos());
    } else {
        setCursor(firstDigit());
    }
    onChange();
    updateIme();
}

void AngleEdC::zeroDigits()
{
    // Every digit becomes '0', the separators and the unit stay.
    setCursor(firstDigit());
    for (int i = 0; i < LEN; ++i) {
        setCharAtCursor('0');
        // The loop has to end before the move, because moveCursor wraps around instead of stopping
        // at the last digit.
        if (cursorPos() == lastPos()) {
            break;
        }
        moveCursor(+1);
    }
    setCursor(firstDigit());
}

void AngleEdC::clear()
{
    QUARLO_ASSERT(true == isValid ());
    zeroDigits();
}

// The unit found in the text must still be the one of the layout.
bool AngleEdC::isValid() const
{
    return EditorC::isValid() && EditorIC::getUnitKind(getString()) == m_rLayout.unitKind;
}

int AngleEdC::setCursorInSection(int i_pos)
{
    FixedEdC::setCursorInSection(i_pos);
    QUARLO_ASSERT(true == isValid ());
    return cursorPos();
}

int AngleEdC::moveCursor(int i_delta)
{
    QUARLO_ASSERT(true == isValid ());
    return moveCursorWrapped(i_delta, firstDigit());
}

int AngleEdC::moveCursorInRange(int i_delta)
{
    QUARLO_ASSERT(true == isValid ());
    moveCursor(i_delta);
    return cursorPos();
}

void AngleEdC::deleteChar()
{
    if (m_rLayout.bDeleteByInsMode) {
        insertAtMode('0');
    } else {
        setCharAtCursor('0');
    }
    moveCursor(getDeleteStep());
}

// An angle counts as empty when the digits in its sections are all '0'; characters outside the
// sections are not looked at.
bool AngleEdC::isEmpty() const
{
    for (int i = 0; i < getNofSections(); ++i) {
        for (int pos = getSection(i).begin; pos <= getSection(i).end; ++pos) {
            if (charAt(pos) != '0') {
                return false;
            }
        }
    }
    return true;
}

// Keeps the degrees below 360 by checking hundreds and tens against each other. With 270 in the
// field the 7 leaves only 0 to 2 for the hundreds; with 3 as hundreds the other place takes only 0
// to 5.
void AngleEdC::allowDegreeDigits(int i_pos, int i_hundreds) const
{
    if (i_pos == i_hundreds) {
        allow(charAt(i_hundreds + 1) > '5' ? "012" : "0123");
    } else if (charAt(i_hundreds) > '2') {
        allow("012345");
    } else {
        allow(ImeC::IME_DIGITS);
    }
}
