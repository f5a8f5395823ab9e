/*
 * Edits a text in place in a buffer that the caller provides, using a cursor, a range, an insert
 * mode and a step. handleKeyEvt() first offers an editor command to handleImeCmd(); if that does
 * not deal with it, the key itself selects putChar(), insertChar(), deleteChar() or clear(). These
 * mark the editor changed, and updateIme() at the end reports the state to the input method and
 * calls onChange(). Derived editors shape this by overriding the cursor and character operations.
 */
#include "lib_mmi/editor.h"

#include <cstdint>
#include <cstring>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
// The character of keys that carry none, in its 8-bit form.
constexpr char NO_CHAR = '\xFF';

// A text of at most MAXLEN characters from an 8-bit range.
WStringC toWString(const char* i_pFirst, std::size_t i_len)
{
    // The array starts as zeros, which ends the text after the copied part; anything beyond MAXLEN
    // is cut off.
    char acText[WStringC::MAXLEN + 1] = {};
    const std::size_t len = i_len < WStringC::MAXLEN ? i_len : WStringC::MAXLEN;
    std::memcpy(acText, i_pFirst, len);
    return WStringC(acText);
}

} // namespace

// The editor keeps the two pointers, so both texts must outlive it. The range is at first the
// single position 0 and has to be widened by setRange() or reset(). The changed flag starts true,
// so the first updateIme() with an input method calls onChange().
EditorC::EditorC(char* i_pBuf, char* i_pOrig, int i_bufLen)
    : m_cursor(0),
      m_bChanged(true),
      m_bEverChanged(true),
      m_insMode(INS_OVERWRITE),
      m_bReplaceStarted(false),
      m_pBuf(i_pBuf),
      m_pOrig(i_pOrig),
      m_bufLen(i_bufLen),
      m_pRangeStart(i_pBuf),
      m_pRangeEnd(i_pBuf),
      m_inputStep(1),
      m_deleteStep(1)
{
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setActive(true);
    }
    if (!QUARLO_ASSERT(NULL != m_pBuf && m_bufLen > 0 && INS_INVALID != m_insMode)) {
        // An invalid cursor makes isValid() answer false from here on.
        m_cursor = CURSOR_INVALID;
    }
}

EditorC::~EditorC()
{
    QUARLO_ASSERT(true == isValid ());
}

bool EditorC::isValid() const
{
    if (m_insMode == INS_INVALID || m_cursor == CURSOR_INVALID || m_bufLen <= 0) {
        return false;
    }
    if (m_pBuf == nullptr || m_pOrig == nullptr || m_pRangeStart == nullptr || m_pRangeEnd == nullptr) {
        return false;
    }
    // The range end is inclusive, so it must lie before m_pBuf + m_bufLen.
    if (m_pRangeStart < m_pBuf || m_pRangeStart > m_pRangeEnd || m_pRangeEnd >= m_pBuf + m_bufLen) {
        return false;
    }
    // The cursor must stay inside the range; insertAtMode() and shiftInAtStart() take their move
    // lengths from the distance to the range start.
    return rangeStartIndex() <= m_cursor && m_cursor <= rangeEndIndex();
}

bool EditorC::isPrintableChar(std::uint16_t i_char)
{
    if (i_char >= 32 && i_char <= 126) {
        return true;
    }
    // Leaves out 127 to 159, the control characters, and three values that stand for no character.
    return i_char >= 160 && i_char != 0xFEFF && i_char != 0xFFFE && i_char != 0xFFFF;
}

bool EditorC::isPrintableChar8(char i_char)
{
    // The sign is extended on purpose: '\xFF', the mark for no character, becomes 0xFFFF and is
    // refused, while '\xB0' becomes 0xFFB0 and passes. '\xFE' becomes 0xFFFE and is refused too.
    const auto widened = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(i_char)));
    return isPrintableChar(widened);
}

char EditorC::keyChar(const KeyEvtC& i_keyEvt)
{
    const char16_t character = i_keyEvt.getChar();
    // A character beyond 8 bits is treated as none, so isPrintableChar8() refuses it and nothing
    // is written.
    return character <= 0xFF ? static_cast<char>(character) : NO_CHAR;
}

// Sets the text flush right in i_len places: "12 m" in 6 places gets two blanks in front. i_len
// must be below i_bufSize. A text that is too long gives false and leaves the field blank, and
// characters beyond 8 bits become '?'.
bool EditorC::alignText(const WStringC& i_rText, char* o_pBuf, int i_bufSize, int i_len)
{
    std::memset(o_pBuf, ' ', static_cast<std::size_t>(i_bufSize - 1));
    o_pBuf[i_bufSize - 1] = '\0';
    o_pBuf[i_len] = '\0';
    const int len = i_rText.length();
    const int blanks = i_len - len;
    if (!QUARLO_ASSERT(blanks >= 0)) {
        return false;
    }
    const std::uint16_t* const pUnits = i_rText.getBuffer();
    for (int i = 0; i < len; ++i) {
        o_pBuf[blanks + i] = pUnits[i] <= 0xFF ? static_cast<char>(pUnits[i]) : '?';
    }
    return true;
}

// ---- text -----------------------------------------------------------------

WStringC EditorC::getString() const
{
    const int len = getLength();
    int first = 0;
    // The leading blanks come from right alignment and are dropped; blanks further on stay.
    while (first < len && m_pBuf[first] == BLANK) {
        ++first;
    }
    return toWString(m_pBuf + first, static_cast<std::size_t>(len - first));
}

WStringC EditorC::getFullString() const
{
    return toWString(m_pBuf, static_cast<std::size_t>(getLength()));
}

int EditorC::getLength() const
{
    if (m_pBuf == nullptr || m_bufLen <= 0) {
        return 0;
    }
    // Bounded by m_bufLen, so a full field without an end mark inside it is still measured
    // correctly.
    return static_cast<int>(strnlen(m_pBuf, static_cast<std::size_t>(m_bufLen)));
}

// Returns the characters from i_first to i_last, both included, without those equal to i_skip: "1
// 234" with a blank to skip gives "1234". Bad bounds give an empty text.
WStringC EditorC::getSubString(int i_first, int i_last, char i_skip) const
{
    if (!QUARLO_ASSERT(i_first >= 0 && i_first <= i_last && i_last < m_bufLen)) {
        return WStringC();
    }
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(100 > m_bufLen);
    char acText[WStringC::MAXLEN + 1] = {};
    std::size_t len = 0;
    for (int i = i_first; i <= i_last && len < WStringC::MAXLEN; ++i) {
        if (m_pBuf[i] != i_skip) {
            acText[len++] = m_pBuf[i];
        }
    }
    return WStringC(acText);
}

char EditorC::getCharAt(int i_pos) const
{
    if (!QUARLO_ASSERT(i_pos >= 0 && i_pos < m_bufLen)) {
        return '\0';
    }
    return m_pBuf[i_pos];
}

char EditorC::getCursorChar() const
{
    if (m_cursor < 0 || m_cursor >= m_bufLen) {
        return '\0';
    }
    return m_pBuf[m_cursor];
}

void EditorC::setCharAtCursor(char i_char)
{
    QUARLO_ASSERT(true == isValid ());
    if (m_cursor >= 0 && m_cursor < m_bufLen) {
        m_pBuf[m_cursor] = i_char;
    }
    markChanged(true);
    QUARLO_ASSERT(true == isValid ());
}

void EditorC::restoreOriginal()
{
    const std::size_t len = strnlen(m_pOrig, static_cast<std::size_t>(m_bufLen));
    const auto buf = reinterpret_cast<std::uintptr_t>(m_pBuf);
    const auto orig = reinterpret_cast<std::uintptr_t>(m_pOrig);
    // memcpy() must not work on overlapping memory. If the original shares memory with the buffer,
    // nothing is restored.
    const bool bOverlap = orig <= buf + static_cast<std::uintptr_t>(m_bufLen) && buf <= orig + len;
    if (bOverlap) {
        return;
    }
    // Never more than the buffer holds, whatever the starting text says.
    std::memcpy(m_pBuf, m_pOrig, len);
    // A starting text that fills the field puts the end mark at index m_bufLen, so the storage
    // needs one byte more than the field length.
    m_pBuf[len] = '\0';
    markChanged(true);
}

bool EditorC::markChanged(bool i_bChanged)
{
    const bool bPrevious = m_bChanged;
    m_bChanged = i_bChanged;
    // This flag stays set once a change was marked, while m_bChanged is cleared by updateIme().
    // The return value is the earlier m_bChanged.
    m_bEverChanged = m_bEverChanged || i_bChanged;
    return bPrevious;
}

// ---- insert modes and the character operations ----------------------------

void EditorC::setInsertMode(bool i_bInsert)
{
    // INS_SHIFT_FREE is chosen over INS_SHIFT so that a full range refuses a character instead of
    // losing its first one.
    m_insMode = i_bInsert ? INS_SHIFT_FREE : INS_OVERWRITE;
}

bool EditorC::isInsertMode() const
{
    return m_insMode == INS_SHIFT || m_insMode == INS_SHIFT_FREE;
}

void EditorC::setInsMode(int i_mode)
{
    m_insMode = i_mode;
    QUARLO_ASSERT(true == isValid ());
}

void EditorC::putChar(char i_char)
{
    if (!isPrintableChar8(i_char)) {
        return;
    }
    setCharAtCursor(i_char);
    // The step is 1, -1 or 0 according to the key handled last; with 0 the character is written
    // and the cursor stays.
    moveCursor(m_inputStep);
}

void EditorC::refuseChar()
{
    olmetBeepNormal();
}

bool EditorC::refuseAfterLastPlace()
{
    // Arrow keys also pass through putChar(), so they are let by; otherwise the cursor could not
    // leave a completed number.
    if (m_inputStep > 0 && m_bLastPlaceFilled && !m_bArrowKey) {
        refuseChar();
        return true;
    }
    return false;
}

void EditorC::noteLastPlaceFilled(bool i_bFilled)
{
    // Call this after the cursor has moved, because setCursor() clears the flag.
    m_bLastPlaceFilled = i_bFilled && m_inputStep > 0 && !m_bArrowKey;
}

void EditorC::deleteChar()
{
    m_bLastPlaceFilled = false;
    // Closes the gap from the left, which keeps the text right of the cursor in place.
    shiftInAtStart(BLANK);
    moveCursor(m_deleteStep);
}

void EditorC::insertChar(char i_char)
{
    if (isPrintableChar8(i_char)) {
        insertAtMode(i_char);
    }
}

// Writes a character according to the insert mode. The shifting modes move the text up to the
// cursor one place left: "  12" with the cursor on the 2 becomes " 125" when 5 is inserted.
// Characters that cannot be printed change nothing.
int EditorC::insertAtMode(char i_char)
{
    const int n = m_cursor - rangeStartIndex();
    if (!QUARLO_ASSERT(n >= 0)) {
        return m_cursor;
    }
    if (!isPrintableChar8(i_char)) {
        return m_cursor;
    }
    switch (m_insMode) {
    case INS_SHIFT_FREE:
        if (*m_pRangeStart != BLANK) {
            // The field is full: the character would push one out.
            refuseChar();
            break;
        }
        [[fallthrough]];
    // Without the test above, the first character of the range is pushed out: "1234" becomes
    // "2345".
    case INS_SHIFT:
        // At the range start there is nothing to shift into, so the character is refused.
        if (n > 0) {
            std::memmove(m_pRangeStart, m_pRangeStart + 1, static_cast<std::size_t>(n));
            m_pBuf[m_cursor] = i_char;
            markChanged(true);
        } else {
            refuseChar();
        }
        break;
    case INS_OVERWRITE:
        m_pBuf[m_cursor] = i_char;
        markChanged(true);
        break;
    case INS_RANGE_START:
        // The cursor moves first, as the write below goes to m_cursor.
        setCursor(rangeStartIndex());
        m_pBuf[m_cursor] = i_char;
        markChanged(true);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    QUARLO_ASSERT(true == isValid ());
    return m_cursor;
}

// The counterpart of the shift in insertAtMode(): the text left of the cursor moves one place
// right over the cursor's character, and i_char fills the start. "1234" with the cursor on the 3
// and a blank becomes " 124".
int EditorC::shiftInAtStart(char i_char)
{
    const int n = m_cursor - rangeStartIndex();
    if (!QUARLO_ASSERT(n >= 0)) {
        return m_cursor;
    }
    if (isPrintableChar8(i_char)) {
        // With the cursor at the range start nothing moves, and its character is simply replaced.
        if (n > 0) {
            std::memmove(m_pRangeStart + 1, m_pRangeStart, static_cast<std::size_t>(n));
        }
        *m_pRangeStart = i_char;
        markChanged(true);
        QUARLO_ASSERT(true == isValid ());
    }
    return m_cursor;
}

void EditorC::clear()
{
    QUARLO_ASSERT(true == isValid ());
    // Blanks the whole field, whatever the range is; a unit in the text would go too, so editors
    // with a unit need their own clear().
    std::memset(m_pBuf, BLANK, static_cast<std::size_t>(m_bufLen));
    setCursor(m_bufLen - 1);
}

// ---- cursor and range -----------------------------------------------------

int EditorC::getCursor() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_cursor;
}

bool EditorC::isCursorAtEnd() const
{
    return m_cursor == m_bufLen - 1;
}

bool EditorC::isCursorAtStart() const
{
    return m_cursor == 0;
}

bool EditorC::isCursorAtRangeStart() const
{
    return m_cursor == rangeStartIndex();
}

bool EditorC::isCursorAtRangeEnd() const
{
    return m_cursor == rangeEndIndex();
}

// Checks against the field, not the range; the caller must pass a position inside the range or the
// editor becomes invalid. A position outside the field is ignored and the old cursor returned.
int EditorC::setCursor(int i_pos)
{
    if (!QUARLO_ASSERT(i_pos >= 0 && i_pos < m_bufLen)) {
        return m_cursor;
    }
    // Even a move to the same position ends the state of a completed number.
    m_bLastPlaceFilled = false;
    m_cursor = i_pos;
    markChanged(true);
    QUARLO_ASSERT(true == isValid ());
    return m_cursor;
}

// Sets the cursor directly, without the rules a derived setCursor() adds. A pointer outside the
// buffer gives -1, not the old position as in setCursor().
int EditorC::setCursorPtr(const char* i_pCurrent)
{
    if (!QUARLO_ASSERT(i_pCurrent >= getBufferPtr () && i_pCurrent <= getBufferEndPtr ())) {
        return -1;
    }
    m_bLastPlaceFilled = false;
    m_cursor = static_cast<int>(i_pCurrent - m_pBuf);
    markChanged(true);
    QUARLO_ASSERT(true == isValid ());
    return m_cursor;
}

int EditorC::setCursorInRange(int i_offset)
{
    const int rangeLen = rangeEndIndex() - rangeStartIndex();
    // Limits the offset to the range: with a range from 3 to 6, an offset of 9 becomes 3 and the
    // cursor goes to 6.
    const int offset = i_offset < 0 ? 0 : (i_offset > rangeLen ? rangeLen : i_offset);
    return setCursor(rangeStartIndex() + offset);
}

int EditorC::moveCursor(int i_delta)
{
    int pos = m_cursor + i_delta;
    if (pos < 0 || pos >= m_bufLen) {
        // Leaving the field at either end leads to position 0: in a field of 5, a step right from
        // 4 lands on 0.
        pos = 0;
    }
    return setCursor(pos);
}

int EditorC::moveCursorInRange(int i_delta)
{
    const int pos = m_cursor + i_delta;
    // A step that would leave the range is dropped, unlike in moveCursor().
    if (pos >= rangeStartIndex() && pos <= rangeEndIndex()) {
        return setCursor(pos);
    }
    return m_cursor;
}

void EditorC::setRange(int i_first, int i_last)
{
    const bool b = 0 <= i_first && i_first <= i_last && i_last < m_bufLen;
    if (!QUARLO_ASSERT(true == b)) {
        return;
    }
    // Checked before the pointers change: between the new range and setCursor() the cursor may lie
    // outside.
    QUARLO_ASSERT(true == isValid ());
    m_pRangeStart = m_pBuf + i_first;
    m_pRangeEnd = m_pBuf + i_last;
    // Callers that want the cursor elsewhere must set it after this call.
    setCursor(i_first);
    QUARLO_ASSERT(true == isValid ());
}

void EditorC::reset()
{
    setRange(0, m_bufLen - 1);
    onChange();
    updateIme();
    QUARLO_ASSERT(NULL != m_pBuf && m_bufLen > 0 && INS_INVALID != m_insMode);
}

// ---- the input method -----------------------------------------------------

void EditorC::updateIme()
{
    ImeC* const pIme = ImeC::getCurrentIme();
    if (pIme == nullptr) {
        // Without an input method m_bChanged stays set, so onChange() waits for a later call that
        // finds one.
        return;
    }
    if (isInsertMode()) {
        pIme->setInsertState(ImeC::INSSTATE_INSERT);
    } else if (m_insMode == INS_OVERWRITE) {
        pIme->setInsertState(ImeC::INSSTATE_OVERWRITE);
    }
    pIme->setCharModeSwitch(false);
    if (getInputMode() == INPMODE_NUM) {
        pIme->addModeFlags(ImeC::MODE_NUMERIC);
        pIme->removeModeFlags(ImeC::MODE_ALPHA);
    } else {
        pIme->addModeFlags(ImeC::MODE_ALPHA);
        pIme->removeModeFlags(ImeC::MODE_NUMERIC);
    }
    pIme->setCursorPos(m_cursor);
    if (m_bChanged) {
        // The flag is cleared after onChange(), so changes made in there do not bring about a
        // further call next time.
        onChange();
        markChanged(false);
    }
    if (m_bEverChanged) {
        pIme->setCursorChar(getCursorChar());
    }
}

// ---- keys and editor commands ---------------------------------------------

void EditorC::dropCmd(CommandC*& io_rpCmd)
{
    // The pool holds two commands, so the old one goes before a new one is
    // made. A command that is no pool object belongs to its maker.
    if (io_rpCmd != nullptr && io_rpCmd->isPoolObject()) {
        delete io_rpCmd;
    }
    io_rpCmd = nullptr;
}

void EditorC::answerNop(CommandC*& io_rpCmd)
{
    dropCmd(io_rpCmd);
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

// Deletes the character under the cursor, or cancels the edit if the field counts as empty.
// io_rpCmd is replaced or reused to tell the caller which: a no-operation command or an editor
// command with ED_CANCEL.
void EditorC::handleDeleteKey(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    if (isInsertMode()) {
        m_deleteStep = 0;
    } else {
        if (isCursorAtStart()) {
            // The direction turns at the ends of the field and is otherwise kept, so repeated
            // deleting carries on the same way.
            m_deleteStep = 1;
        } else if (isCursorAtEnd()) {
            m_deleteStep = -1;
        }
        // Insert mode leaves a step of 0, which would hold the cursor in place in overwrite mode.
        if (m_deleteStep == 0) {
            m_deleteStep = 1;
        }
    }
    if (isEmpty()) {
        // Deleting in an empty field gives up the edit.
        restoreOriginal();
        if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
            static_cast<EdCmdC*>(io_rpCmd)->setSubType(EdCmdC::ED_CANCEL);
        } else {
            dropCmd(io_rpCmd);
            EdCmdC* const pEdCmd = new EdCmdC(CommandC::ID_UNKNOWN);
            if (QUARLO_ASSERT(NULL != pEdCmd)) {
                pEdCmd->setEditor(this);
                pEdCmd->setKeyEvt(i_pKeyEvt);
                pEdCmd->setSubType(EdCmdC::ED_CANCEL);
            }
            io_rpCmd = pEdCmd;
        }
        return;
    }
    deleteChar();
    answerNop(io_rpCmd);
}

// Handles a command from the input method. True means the key is dealt with; false lets
// handleKeyEvt() treat it as a plain key. The caller must have checked that the command is of type
// CMD_ED, as the cast relies on it.
bool EditorC::handleImeCmd(CommandC*& io_rpCmd)
{
    EdCmdC* const pEdCmd = static_cast<EdCmdC*>(io_rpCmd);
    KeyEvtC* const pEdKeyEvt = pEdCmd->getKeyEvt();
    if (!QUARLO_ASSERT(NULL != pEdKeyEvt)) {
        return false;
    }
    const char ch = keyChar(*pEdKeyEvt);
    // Says where the cursor goes once the character is final: on by one, back after the left key,
    // nowhere after enter. These keys also end insert mode first.
    int direction = 1;
    switch (pEdKeyEvt->getCode()) {
    case KeyEvtC::KC_AUX_13:
    case KeyEvtC::KC_ENTER:
        setInsertMode(false);
        direction = 0;
        break;
    case KeyEvtC::KC_LEFT:
        setInsertMode(false);
        direction = -1;
        break;
    case KeyEvtC::KC_RIGHT:
        setInsertMode(false);
        direction = 1;
        break;
    default:
        break;
    }

    switch (pEdCmd->getSubType()) {
    case EdCmdC::ED_CHAR_ADD:
    case EdCmdC::ED_CHAR_COMMIT: {
        if (m_bChoiceRefused) {
            // The choice was refused on its key: nothing of it becomes final.
            m_bChoiceRefused = false;
            return true;
        }
        bool bSwitchToInsert = false;
        // At an insert point the character is still written under the present mode, without a
        // step; insert mode starts afterwards.
        if (isInsertPoint()) {
            m_inputStep = 0;
            bSwitchToInsert = true;
        } else {
            m_inputStep = static_cast<std::int16_t>(direction);
        }
        if (m_bReplaceStarted) {
            // The character is in place already.
            m_bReplaceStarted = false;
        } else if (isPrintableChar8(ch)) {
            if (isInsertMode()) {
                if (m_pBuf[0] == BLANK) {
                    insertChar(ch);
                } else {
                    // No place left in the field for one more.
                    refuseChar();
                }
            } else {
                putChar(ch);
            }
        }
        if (bSwitchToInsert) {
            setInsertMode(true);
        }
        return true;
    }
    case EdCmdC::ED_CHAR_REPLACE:
        if (isInsertMode()) {
            // The first choice makes room by a shift; later choices overwrite it, or each one
            // would add another character.
            if (!m_bReplaceStarted) {
                if (m_pBuf[0] == BLANK) {
                    insertChar(ch);
                    m_bReplaceStarted = true;
                }
            } else {
                putChar(ch);
            }
        } else if (isPrintableChar8(ch)) {
            // The input method's choice is shown in place while its window
            // runs; one that the editor would refuse once final (a digit
            // past the number's last place) is refused on its key and
            // never shown.
            if (refuseAfterLastPlace()) {
                m_bChoiceRefused = true;
            } else {
                setCharAtCursor(ch);
            }
        }
        return true;
    default:
        // Other kinds of command are left to the key handling.
        return false;
    }
}

// Entry point for keys. It answers true whatever the key did; the outcome lies in the text and in
// io_rpCmd.
bool EditorC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    const KeyEvtC::CodeT code = i_pKeyEvt != nullptr ? i_pKeyEvt->getCode() : KeyEvtC::KC_INVALID;
    // Holds for this call alone: refuseAfterLastPlace() and noteLastPlaceFilled() read it further
    // down, and it is reset before the end.
    m_bArrowKey = code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT;
    bool bHandled = false;
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
        bHandled = handleImeCmd(io_rpCmd);
    }
    if (!bHandled && QUARLO_ASSERT(NULL != i_pKeyEvt)) {
        m_bReplaceStarted = false;
        // A key of its own ends a refused choice: the input method's
        // character is then not what stands under the cursor.
        const bool bChoiceRefused = m_bChoiceRefused;
        m_bChoiceRefused = false;
        // After a refused choice the character already in place is written again, so the key moves
        // the cursor without altering the text.
        const char ch = bChoiceRefused ? m_pBuf[m_cursor] : keyChar(*i_pKeyEvt);
        switch (i_pKeyEvt->getCode()) {
        case KeyEvtC::KC_AUX_13:
        case KeyEvtC::KC_DOWN:
        case KeyEvtC::KC_F2:
            handleDeleteKey(io_rpCmd, i_pKeyEvt);
            break;
        case KeyEvtC::KC_ENTER:
            // The character still being composed goes in before the field
            // takes the text.
            if (const ImeC* const pIme = ImeC::getCurrentIme(); pIme != nullptr && !bChoiceRefused) {
                // A step of 0 keeps the cursor on the character as it is put in.
                m_inputStep = 0;
                const char pending = pIme->getPendingChar();
                if (isPrintableChar8(pending)) {
                    putChar(pending);
                }
            }
            break;
        case KeyEvtC::KC_UP:
        case KeyEvtC::KC_F1:
            m_inputStep = -1;
            insertChar('0');
            answerNop(io_rpCmd);
            break;
        case KeyEvtC::KC_LEFT:
            m_inputStep = -1;
            // This form of the left key inserts a 0. Otherwise the event's character is written
            // and the cursor steps back; without a printable character nothing moves.
            if (i_pKeyEvt->getInfo() == 1) {
                insertChar('0');
            } else if (isPrintableChar8(ch)) {
                putChar(ch);
            }
            break;
        case KeyEvtC::KC_RIGHT:
        case KeyEvtC::KC_CHAR:
            m_inputStep = 1;
            if (isPrintableChar8(ch)) {
                putChar(ch);
            }
            break;
        case KeyEvtC::KC_F3:
            clear();
            answerNop(io_rpCmd);
            break;
        case KeyEvtC::KC_F4:
            answerNop(io_rpCmd);
            break;
        default:
            break;
        }
    }
    m_bArrowKey = false;
    // Comes after all text changes, so the input method gets the final cursor and character.
    updateIme();
    QUARLO_ASSERT(true == isValid ());
    return true;
}
