#include "lib_mmi/us16insed.h"

#include "lib_mmi/editori.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/olmetiwrp.h"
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
    const SectionS& feet = getSection(0);
    if (i_kc == KeyEvtC::KC_AUX_13) {
        // A new entry: no feet, and '0' on the feet's units and on every
        // place of inches and sixteenths.
        char* const pBuf = getBuffer();
        for (int pos = feet.begin; pos <= feet.end; ++pos) {
            pBuf[pos] = BLANK;
        }
        setCursor(feet.end);
        for (int i = 0; i < getLength(); ++i) {
            setCharAtCursor('0');
            if (isCursorAtEnd()) {
                break;
            }
            moveCursor(+1);
        }
        setCursor(firstDigitPos());
    } else if (i_kc == KeyEvtC::KC_LEFT) {
        setCursor(lastPos());
    } else if (i_kc == KeyEvtC::KC_RIGHT) {
        setCursor(firstDigitPos());
    } else {
        setCursor(feet.begin);
    }
    onChange();
    updateIme();
}

bool US16InsEdC::isValid() const
{
    return EditorC::isValid() && EditorIC::getUnitKind(getString()) == EditorIC::UK_FTIN16;
}

int US16InsEdC::setCursor(int i_pos)
{
    QUARLO_ASSERT((i_pos >= m_feetFmt.sec1Begin && i_pos <= m_feetFmt.sec1End) ||
                  (i_pos >= m_feetFmt.sec2Begin && i_pos <= m_feetFmt.sec2End) ||
                  (i_pos >= m_feetFmt.sec3Begin && i_pos <= m_feetFmt.sec3End));
    return setCursorInSection(i_pos);
}

void US16InsEdC::onChange()
{
    if (ImeC::getCurrentIme() == nullptr) {
        return;
    }
    const int pos = cursorPos();
    switch (sectionOf(pos)) {
    case 0:
        // The units of the feet take no sign.
        if (pos == m_feetFmt.sec1Begin) {
            allow(ImeC::IME_SIGNS);
        } else if (m_feetFmt.bSigned && pos <= firstDigitPos() && pos != m_feetFmt.sec1End) {
            allow(ImeC::IME_DIGITS + ImeC::IME_SIGNS);
        } else {
            allow(ImeC::IME_DIGITS);
        }
        break;
    case 1: // inches, 0 to 11
        if (pos == m_feetFmt.sec2Begin) {
            allow(charAt(m_feetFmt.sec2End) > '1' ? "0" : "01");
        } else if (charAt(m_feetFmt.sec2Begin) > '0') {
            allow("01");
        } else {
            allow(ImeC::IME_DIGITS);
        }
        break;
    case 2: // sixteenths, 0 to 15
        if (pos == m_feetFmt.sec3Begin) {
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
        if (sectionOf(pos) >= 0 && c != '0' && !isSign(c)) {
            return false;
        }
    }
    return true;
}

bool US16InsEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    const KeyEvtC::CodeT code = i_pKeyEvt != nullptr ? i_pKeyEvt->getCode() : KeyEvtC::KC_INVALID;
    if (i_pKeyEvt == nullptr || code <= KeyEvtC::KC_ESC) {
        EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    } else if (isPendingCode(code)) {
        writePendingChar();
    } else if (isInsertLeft(*i_pKeyEvt)) {
        // Digits are put in front only within the feet.
        if (cursorPos() > m_feetFmt.sec1End) {
            olmetBeepNormal();
        } else {
            insertZero();
            updateIme();
        }
    } else {
        EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    QUARLO_ASSERT(true == isValid ());
    return true;
}
