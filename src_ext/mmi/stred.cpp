/*
 * Edits a text in a field of fixed width, whose unused places at the start are blanks. The
 * constructor fills m_acBuf, the text being edited, and m_acOrig, the text to compare with, then
 * sets range, cursor and accepted characters. Keys arrive in handleKeyEvt, which treats left and
 * right itself and leaves the others to EditorC. StrClrEdC is the variant that starts from a
 * cleared field and overwrites.
 */
#include "lib_mmi/stred.h"

#include <cstring>

#include "lib_mmi/adget.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/inpopt.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';

// Forces a length into 1 to MAXLEN, so that 0 gives a field of one place.
int bufferLength(int i_length)
{
    return i_length < 1 ? 1 : (i_length > StrEdC::MAXLEN ? StrEdC::MAXLEN : i_length);
}

} // namespace

// ---- StrEdC ----------------------------------------------------------------

StrEdC::StrEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, int i_options, int i_length)
    : StrEdC(i_rEditStr, i_kc, i_options, i_length, false)
{
}

StrEdC::StrEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, int i_options, int i_length, bool i_bCleared)
    : EditorC(m_acBuf, m_acOrig, bufferLength(i_length)),
      m_LEN(i_length),
      m_inputMode(INPMODE_ALPHA),
      m_options(i_options)
{
    if (!i_bCleared) {
        QUARLO_ASSERT(KeyEvtC::KC_INVALID != i_kc);
    }
    // The assertion tests the length the caller asked for; from the next line on m_LEN is the
    // length the buffer really has.
    QUARLO_ASSERT(m_LEN > 0 && m_LEN <= MAXLEN);
    m_LEN = getBufLen();
    // A blank field of the buffer's width, so that even an editor that
    // could not start is one that can be shown and dropped.
    std::memset(m_acBuf, BLANK, MAXLEN);
    m_acBuf[m_LEN] = '\0';
    std::memcpy(m_acOrig, m_acBuf, sizeof m_acOrig);
    const LeafEdAdgC* const pParent = getParent();
    if (!QUARLO_ASSERT(NULL != getParent ())) {
        return;
    }

    // A cleared editor keeps the old text only in m_acOrig and starts from a lone zero. Otherwise
    // both buffers get the text, and a parent without a valid value then has just m_acBuf replaced
    // by the zero.
    if (i_bCleared) {
        alignText(i_rEditStr, m_acOrig, sizeof m_acOrig, m_LEN);
        setZero();
    } else {
        alignText(i_rEditStr, m_acBuf, sizeof m_acBuf, m_LEN);
        std::memcpy(m_acOrig, m_acBuf, sizeof m_acOrig);
        if (!pParent->isValueValid()) {
            setZero();
        }
    }

    setRange(0, m_LEN - 1);
    if (i_bCleared || i_kc == KeyEvtC::KC_LEFT) {
        setCursor(m_LEN - 1);
    } else {
        // An all-blank field leaves the cursor on the first place.
        moveCursorInRange(leadingBlanks());
    }

    // The set has to be ready before onChange, which passes it on to the input method.
    m_acceptedChars = InputOptC(static_cast<std::uint16_t>(m_options)).fixedSet();
    onChange();
    updateIme();
}

// Puts a single zero on the last place: a field of 4 becomes three blanks and "0". With a length
// of 1 no blank is written.
void StrEdC::setZero()
{
    std::memset(m_acBuf, BLANK, static_cast<std::size_t>(m_LEN - 1));
    m_acBuf[m_LEN - 1] = '0';
    m_acBuf[m_LEN] = '\0';
}

int StrEdC::leadingBlanks() const
{
    int blanks = 0;
    while (blanks < m_LEN && m_acBuf[blanks] == BLANK) {
        ++blanks;
    }
    return blanks;
}

bool StrEdC::isValid() const
{
    return EditorC::isValid() && m_inputMode != 0;
}

void StrEdC::updateIme()
{
    EditorC::updateIme();
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAlphaMode(true);
    }
}

void StrEdC::onChange()
{
    if (m_inputMode != INPMODE_ALPHA) {
        QUARLO_ASSERT(false);
        return;
    }
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAllowedChars(m_acceptedChars);
    }
}

void StrEdC::writeAtCursor(char i_char)
{
    // A key without a character (or a zero, which would end the text) must
    // not reach the buffer.
    if (isPrintableChar8(i_char)) {
        setCharAtCursor(i_char);
    }
}

// The cursor moves on even if writeAtCursor refused the character.
void StrEdC::putChar(char i_char)
{
    writeAtCursor(i_char);
    moveCursor(getInputStep());
}

void StrEdC::deleteChar()
{
    shiftInAtStart(BLANK);
    // The blank that came in can leave the cursor in front of the first character, so it follows
    // by one place.
    if (getCursor() < leadingBlanks()) {
        moveCursorInRange(+1);
    }
}

bool StrEdC::isEmpty() const
{
    return leadingBlanks() == m_LEN;
}

bool StrEdC::isCursorAtEnd() const
{
    return getCursor() == m_LEN - 1;
}

// A step that would leave the field is dropped, not shortened: in a field of 8, +3 from place 6
// stays at 6.
int StrEdC::moveCursor(int i_delta)
{
    const int pos = getCursor() + i_delta;
    if (pos >= 0 && pos < m_LEN) {
        setCursor(pos);
    }
    return getCursor();
}

void StrEdC::handleRight(KeyEvtC* i_pKeyEvt)
{
    if (!isCursorAtRangeEnd()) {
        return;
    }
    // The text moves left and the character stands again on the last
    // place, which opens a new place at the end; a full field beeps.
    const char c = keyChar(*i_pKeyEvt);
    writeAtCursor(c);
    // The insert mode is switched for this one insertion only and then put back.
    const int insMode = getInsMode();
    setInsMode(INS_SHIFT_FREE);
    insertChar(c);
    setInsMode(insMode);
}

bool StrEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    if (!QUARLO_ASSERT(NULL != i_pKeyEvt)) {
        return EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    bool bRet = true;
    switch (i_pKeyEvt->getCode()) {
    case KeyEvtC::KC_AUX_13:
        bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        markChanged(true);
        updateIme();
        break;
    case KeyEvtC::KC_LEFT:
        // Info 1 inserts a blank and leaves the editor in overwrite mode; otherwise the key's
        // character is written and the cursor goes left. Neither way reaches EditorC, and the
        // result stays true.
        if (i_pKeyEvt->getInfo() == 1) {
            setInsMode(INS_SHIFT_FREE);
            insertChar(BLANK);
            setInsMode(INS_OVERWRITE);
        } else {
            writeAtCursor(keyChar(*i_pKeyEvt));
            moveCursorInRange(-1);
        }
        markChanged(true);
        updateIme();
        break;
    case KeyEvtC::KC_RIGHT:
        // This must run before EditorC handles the key, while the cursor is still where the key
        // was pressed.
        handleRight(i_pKeyEvt);
        bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        markChanged(true);
        updateIme();
        break;
    default:
        bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        break;
    }
    QUARLO_ASSERT(true == isValid ());
    return bRet;
}

// ---- StrClrEdC -------------------------------------------------------------

StrClrEdC::StrClrEdC(const WStringC& i_rEditStr, KeyEvtC::CodeT i_kc, int i_options, int i_length)
    : StrEdC(i_rEditStr, i_kc, i_options, i_length, true)
{
}

// Overwrite mode is set again before each key, so a mode left by an earlier key does not last.
bool StrClrEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    setInsMode(INS_OVERWRITE);
    return StrEdC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
}
