/*
 * Overwrites digits in a feet, inches and sixteenths text whose three sections come from the
 * format passed in. The first key either blanks the feet and zeroes the rest or works on the text
 * as it stands. allowAt() picks the digits for a place from the digit next to it, so that inches
 * stay within 11 and sixteenths within 15.
 */
#include "lib_mmi/us16insed.h"

#include "lib_mmi/editori.h"
#include "lib_mmi/ime.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';

} // namespace

US16InsEdC::US16InsEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, const FeetFormatS& i_feetFmt)
    : SectionEdC(i_rEditStr, i_feetFmt.len,
                 {{i_feetFmt.sec1Begin, i_feetFmt.sec1End},
                  {i_feetFmt.sec2Begin, i_feetFmt.sec2End},
                  {i_feetFmt.sec3Begin, i_feetFmt.sec3End}}),
      m_feetFmt(i_feetFmt)
{
    QUARLO_ASSERT(KeyEvtC::KC_INVALID != i_kc);
    QUARLO_ASSERT(m_feetFmt.len <= MAXLEN);
    if (i_kc == KeyEvtC::KC_AUX_13) {
        startNewEntry();
    } else {
        startWith(i_kc, lastPos());
    }
}

void US16InsEdC::startNewEntry()
{
    // No feet, and '0' on the feet's units and on every place of inches and
    // sixteenths; the cursor then goes onto the first digit as after RIGHT.
    const SectionS& feet = getSection(0);
    char* const pBuf = getBuffer();
    for (int pos = feet.begin; pos <= feet.end; ++pos) {
        pBuf[pos] = BLANK;
    }
    setCursor(feet.end);
    // The count of characters bounds the loop, so it stops even if the cursor does not report the
    // end.
    for (int i = 0; i < getLength(); ++i) {
        setCharAtCursor('0');
        if (isCursorAtEnd()) {
            break;
        }
        moveCursor(+1);
    }
    startWith(KeyEvtC::KC_RIGHT, lastPos());
}

void US16InsEdC::clear()
{
    QUARLO_ASSERT(true == isValid ());
    startNewEntry();
}

bool US16InsEdC::isValid() const
{
    // The text itself must still read as feet, inches and sixteenths, so a damaged mark between
    // sections also makes the editor invalid.
    return EditorC::isValid() && EditorIC::getUnitKind(getString()) == EditorIC::UK_FTIN16;
}

int US16InsEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= m_feetFmt.sec1Begin && i_pos <= m_feetFmt.sec1End) ||
                  (i_pos >= m_feetFmt.sec2Begin && i_pos <= m_feetFmt.sec2End) ||
                  (i_pos >= m_feetFmt.sec3Begin && i_pos <= m_feetFmt.sec3End));
    return setCursorInSection(i_pos);
}

void US16InsEdC::allowAt(int i_pos)
{
    switch (sectionOf(i_pos)) {
    case 0:
        // The units of the feet take no sign.
        allowInInteger(i_pos, m_feetFmt.sec1Begin, m_feetFmt.bSigned && i_pos != m_feetFmt.sec1End);
        break;
    case 1: // inches, 0 to 11
        if (i_pos == m_feetFmt.sec2Begin) {
            // With 05 shown the tens place takes only 0, since 15 would pass 11. To get from 05 to
            // 10, the units must be changed first.
            allow(charAt(m_feetFmt.sec2End) > '1' ? "0" : "01");
        } else if (charAt(m_feetFmt.sec2Begin) > '0') {
            allow("01");
        } else {
            allow(ImeC::IME_DIGITS);
        }
        break;
    case 2: // sixteenths, 0 to 15
        if (i_pos == m_feetFmt.sec3Begin) {
            // Here 05 may become 15, but 06 may not become 16, which would be a whole inch.
            allow(charAt(m_feetFmt.sec3End) > '5' ? "0" : "01");
        } else if (charAt(m_feetFmt.sec3Begin) > '0') {
            allow("012345");
        } else {
            allow(ImeC::IME_DIGITS);
        }
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

bool US16InsEdC::isEmpty() const
{
    for (int pos = firstDigitPos(); pos <= lastPos(); ++pos) {
        const char c = charAt(pos);
        // Marks between the sections lie in no section and are skipped; zeros and signs do not
        // count as an entry, so a text of zeros is empty even with a minus.
        if (sectionOf(pos) >= 0 && c != '0' && !isSign(c)) {
            return false;
        }
    }
    return true;
}

bool US16InsEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    handleSectionKey(io_rpCmd, i_pKeyEvt, m_feetFmt.sec1End, false);
    QUARLO_ASSERT(true == isValid ());
    return true;
}
