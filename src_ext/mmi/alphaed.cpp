/*
 * Edits one text field in place, in a buffer that keeps m_LEN characters, with blanks in front of
 * the text and usually one behind it as the append position. The constructor fills the buffer from
 * the edited string or leaves it blank. After that handleKeyEvt takes each key together with its
 * command, shifts the text where a new character needs room, and leaves most of the actual entry
 * to EditorC. The character mode decides which characters are allowed and how room is made, and it
 * is shared between editors through a static.
 */
#include "lib_mmi/alphaed.h"

#include <cstring>

#include "lib_mmi/adget.h"
#include "lib_mmi/command.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
// Keys that switch the character mode besides F4.
constexpr KeyEvtC::CodeT KC_MODE_15 = 15;
constexpr KeyEvtC::CodeT KC_MODE_16 = 16;

// Keeps the length given to the base class between 1 and MAXLEN, so the buffers stay within bounds
// even when the constructor's own check of the length fails. A length of 0 becomes 1.
int clampLen(int i_len)
{
    return i_len < 1 ? 1 : (i_len > AlphaEdC::MAXLEN ? AlphaEdC::MAXLEN : i_len);
}

bool isEntryKey(KeyEvtC::CodeT i_code)
{
    return (i_code >= KeyEvtC::KC_0 && i_code <= KeyEvtC::KC_9) || i_code == KeyEvtC::KC_SIGN ||
           i_code == KeyEvtC::KC_POINT;
}

NumKeyImeC* keypadIme()
{
    return NumKeyImeC::getSingleInstance();
}

} // namespace

// Written by setCharMode and read by the constructor, so a new editor starts in the mode the last
// one was left in.
int AlphaEdC::s_lastCharMode = AlphaEdC::MODE_NUMERIC;

AlphaEdC::AlphaEdC(const WStringC& i_rEditStr, CommandC* i_pEdCmd, LeafEdAdgC* i_pLfAdg, int i_length)
    : EditorC(m_acBuf, m_acOrig, clampLen(i_length)),
      m_LEN(i_length),
      m_charMode(s_lastCharMode),
      m_prevCharMode(MODE_NUMERIC),
      m_bCommitted(true),
      m_lastKey(KeyEvtC::KC_INVALID),
      m_bRoomMade(true)
{
    const KeyEvtC* pKeyEvt = nullptr;
    if (i_pEdCmd != nullptr && i_pEdCmd->getType() == CommandC::CMD_ED) {
        pKeyEvt = static_cast<const EdCmdC*>(i_pEdCmd)->getKeyEvt();
    }
    bool bOk = QUARLO_ASSERT(NULL != i_pEdCmd);
    bOk = QUARLO_ASSERT(m_LEN > 0 && m_LEN <= MAXLEN) && bOk;
    bOk = QUARLO_ASSERT(NULL != i_pLfAdg) && bOk;
    bOk = QUARLO_ASSERT(NULL != pKeyEvt) && bOk;
    // Until here m_LEN holds the caller's raw length, so that the check above can judge it. From
    // here on the length held by the base class counts.
    m_LEN = getBufLen();
    // A blank field of the buffer's width, so that even an editor that
    // could not start is one that can be shown and dropped.
    std::memset(m_acBuf, BLANK, static_cast<std::size_t>(m_LEN));
    m_acBuf[m_LEN] = '\0';
    std::memcpy(m_acOrig, m_acBuf, static_cast<std::size_t>(m_LEN) + 1);
    if (!bOk) {
        return;
    }

    EditorIC::setParent(i_pLfAdg);
    setRange(0, m_LEN - 1);
    setInsertMode(false);

    const KeyEvtC::CodeT k = pKeyEvt->getCode();
    char acInitStr[WStringC::MAXLEN + 1] = {};
    // For an entry key acInitStr stays empty, so the field starts blank. The copy of the key is
    // deleted here if the queue did not take it.
    if (isEntryKey(k)) {
        // The key comes back through the queue as the first character.
        EventQueueC* const pQueue = MmiC::getEventQueue();
        KeyEvtC* const pAgain = new KeyEvtC(*pKeyEvt);
        if (pQueue == nullptr || pAgain == nullptr || !pQueue->put(pAgain)) {
            delete pAgain;
        }
        setCursorInRange(m_LEN - 1);
    } else if (k == KeyEvtC::KC_AUX_13) {
        setCursorInRange(m_LEN - 1);
        setInsertMode(true);
    } else if (k == KeyEvtC::KC_ENTER || k == KeyEvtC::KC_RIGHT || k == KeyEvtC::KC_LEFT) {
        if (!i_pLfAdg->isValueValid() || !i_rEditStr.getString(acInitStr, sizeof acInitStr)) {
            std::strcpy(acInitStr, "0");
        }
        const int l = static_cast<int>(std::strlen(acInitStr));
        if (k == KeyEvtC::KC_LEFT) {
            setCursorInRange(m_LEN - 1);
        } else {
            // Puts the cursor on the first character of the text. With m_LEN 8 and "123" it goes
            // to 8 - 3 - 1 = 4, the same place the copy below starts at. A text that fills the
            // field has no append blank, and the cursor goes to 0.
            setCursorInRange(m_LEN - l - (l != m_LEN ? 1 : 0));
        }
    } else {
        QUARLO_ASSERT(false);
    }

    const int l = static_cast<int>(std::strlen(acInitStr));
    const int blanks = m_LEN - l;
    // One place is held back for the append blank if the text leaves any room. With m_LEN 8 and
    // "123", blanks is 5 and s is 1, so the text takes places 4 to 6 and place 7 stays blank.
    const int s = blanks > 0 ? 1 : 0;
    // A text longer than the field is not taken: the field starts blank.
    if (QUARLO_ASSERT(blanks >= 0) && QUARLO_ASSERT((int)strlen (acInitStr) + blanks <= m_LEN)) {
        std::memcpy(m_acBuf + blanks - s, acInitStr, static_cast<std::size_t>(l));
        if (blanks > 0) {
            m_acBuf[m_LEN - 1] = BLANK;
        }
    }

    m_lastKey = static_cast<int>(k);
    const InputOptC options(optionsOf(i_pLfAdg));
    m_alphaChars = options.alphaSet();
    m_numChars = options.numSet();
    // The copy is taken a second time because the first one held only blanks; now it holds the
    // text the editing starts from.
    std::memcpy(m_acOrig, m_acBuf, static_cast<std::size_t>(m_LEN) + 1);

    activateDefaultIme();
    if (NumKeyImeC* const pIme = keypadIme()) {
        pIme->setViewFlag(false);
    }
    // updateIme works on whichever input method is current, so it has to follow the activation of
    // the default one.
    updateIme();
}

AlphaEdC::~AlphaEdC()
{
    if (NumKeyImeC* const pIme = keypadIme()) {
        pIme->setViewFlag(true);
    }
    activateDefaultIme();
}

std::uint16_t AlphaEdC::optionsOf(const LeafEdAdgC* i_pLfAdg)
{
    return EditorIC::describeField(i_pLfAdg).m_usInputOptions;
}

// The old mode is saved before it is overwritten. Calling this with m_prevCharMode therefore swaps
// the two modes, which the KC_LEFT branch of handleKeyEvt uses.
void AlphaEdC::setCharMode(int i_mode)
{
    m_prevCharMode = m_charMode;
    m_charMode = i_mode;
    s_lastCharMode = i_mode;
}

int AlphaEdC::getInputMode() const
{
    return m_charMode == MODE_NUMERIC ? INPMODE_NUM : INPMODE_ALPHA;
}

bool AlphaEdC::isInsertPoint() const
{
    return isCursorOnAppend();
}

bool AlphaEdC::isCursorAtEnd() const
{
    return isCursorOnAppend();
}

bool AlphaEdC::isEmpty() const
{
    for (int i = 0; i < m_LEN; ++i) {
        if (!isBlank(i)) {
            return false;
        }
    }
    return true;
}

// The base class goes first, then the mode of this editor is put on top. handleKeyEvt calls this
// after each key, so a mode switch reaches the input method at once.
void AlphaEdC::updateIme()
{
    EditorC::updateIme();
    ImeC* const pIme = ImeC::getCurrentIme();
    if (pIme == nullptr) {
        return;
    }
    pIme->setCharModeSwitch(true);
    if (m_charMode == MODE_NUMERIC) {
        pIme->addModeFlags(ImeC::MODE_NUMERIC);
        pIme->setAlphaMode(false);
    } else {
        pIme->addModeFlags(ImeC::MODE_ALPHA);
        pIme->setAlphaMode(true);
    }
}

// The two character sets are worked out once in the constructor from the field's input options;
// here the mode only picks one of them.
void AlphaEdC::onChange()
{
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAllowedChars(m_charMode == MODE_NUMERIC ? m_numChars : m_alphaChars);
    }
}

void AlphaEdC::deleteChar()
{
    shiftInAtStart(BLANK);
    if (!isCursorOnAppend()) {
        moveCursorInRange(+1);
    }
}

// Holds the target within 0 to m_LEN - 1 and returns the place reached, which can be less than
// asked for. With m_LEN 8, a move of +3 from 6 ends at 7.
int AlphaEdC::moveCursor(int i_delta)
{
    const char* const pBegin = getBufferPtr();
    const char* const pEnd = getBufferEndPtr();
    QUARLO_ASSERT(pBegin <= pEnd);
    int pos = getCursor() + i_delta;
    pos = pos < 0 ? 0 : (pos > m_LEN - 1 ? m_LEN - 1 : pos);
    const char* const pNext = pBegin + pos;
    QUARLO_ASSERT(pNext >= pBegin && pNext <= pEnd);
    setCursorPtr(pNext);
    QUARLO_ASSERT(true == isValid ());
    return getCursor();
}

// Drops the first character and leaves the cursor where it is. Callers therefore make sure that
// place 0 is blank, or, like deleteKey, have just shifted a blank in there.
void AlphaEdC::moveTextLeft()
{
    std::memmove(m_acBuf, m_acBuf + 1, static_cast<std::size_t>(m_LEN - 1));
    m_acBuf[m_LEN - 1] = BLANK;
    markChanged(true);
}

// Drops the last character, so it may be called only while that place is blank.
void AlphaEdC::moveTextRight()
{
    std::memmove(m_acBuf + 1, m_acBuf, static_cast<std::size_t>(m_LEN - 1));
    m_acBuf[0] = BLANK;
    markChanged(true);
}

// Returns m_LEN for a blank field, which is one past the last place. That is why deleteKey passes
// the result to setCursorInRange.
int AlphaEdC::leadingBlanks() const
{
    int n = 0;
    while (n < m_LEN && isBlank(n)) {
        ++n;
    }
    return n;
}

void AlphaEdC::answerNop(CommandC*& io_rpCmd)
{
    // The command pool is small: the old command goes before a new one is
    // made. A command that is no pool object belongs to its maker.
    if (io_rpCmd != nullptr && io_rpCmd->isPoolObject()) {
        delete io_rpCmd;
    }
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

void AlphaEdC::refuseChar()
{
    olmetBeepAlarm();
}

// Tells whether the command would add a character to a full field. Only the first and last places
// are tested, since blanks inside the text are part of it.
bool AlphaEdC::bringsCharPastEnd(int i_subType) const
{
    if (isBlank(0) || isBlank(m_LEN - 1) || !isCursorOnAppend()) {
        return false;
    }
    // Typed directly, every character is new; under multi-tap a new one
    // opens its choice with a replace, while an add only makes the choice
    // on the cursor final.
    if (m_charMode == MODE_NUMERIC) {
        return i_subType == EdCmdC::ED_CHAR_ADD;
    }
    return i_subType == EdCmdC::ED_CHAR_REPLACE && !m_bChoiceOnLastPlace;
}

void AlphaEdC::toggleMode()
{
    if (ImeC::getCurrentIme() == nullptr) {
        return;
    }
    if (m_charMode == MODE_NUMERIC) {
        setCharMode(MODE_ALPHA);
    } else {
        setCharMode(MODE_NUMERIC);
        // Open the append position once; a character typed in alphanumeric
        // mode allows the next move.
        if (!m_bRoomMade && isBlank(0)) {
            moveTextLeft();
            m_bRoomMade = true;
        }
    }
    olmetSetShiftState(olmetGetShiftState() == 1 ? 0 : 1);
}

void AlphaEdC::insertFill()
{
    insertChar(m_charMode == MODE_NUMERIC ? '0' : BLANK);
}

// Deletes at the cursor and then restores the append blank where the text had reached the right
// end. On a blank append position the cursor first steps back, so that the last character goes and
// not the blank.
void AlphaEdC::deleteKey()
{
    bool bCloseUp = false;
    bool bFromStart = false;
    if (getCursor() == 0) {
        bCloseUp = !isBlank(m_LEN - 1);
        bFromStart = true;
    } else if (isCursorOnAppend()) {
        if (isBlank(m_LEN - 1)) {
            setCursor(m_LEN - 2 >= 0 ? m_LEN - 2 : 0);
        } else {
            bCloseUp = true;
        }
    }
    deleteChar();
    if (bCloseUp) {
        moveTextLeft();
        if (bFromStart) {
            setCursorInRange(leadingBlanks());
        }
    }
}

bool AlphaEdC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    if (!QUARLO_ASSERT(NULL != i_pKeyEvt)) {
        return EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    // Read before the key is handled, because the command may be deleted and replaced on the way
    // while the subtype is still needed at the end.
    const int subType = io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED
                            ? static_cast<const EdCmdC*>(io_rpCmd)->getSubType()
                            : EdCmdC::ED_INVALID;
    if (bringsCharPastEnd(subType)) {
        // The text stays as typed; what the input method shows at the
        // cursor becomes the character that stands there again.
        refuseChar();
        // This path returns before the flag is set at the end of the method, so it has to be
        // cleared here.
        m_bChoiceOnLastPlace = false;
        updateIme();
        return true;
    }
    bool bRet = true;
    setInsertMode(false);
    const KeyEvtC::CodeT k = i_pKeyEvt->getCode();
    switch (k) {
    case KC_MODE_15:
    case KC_MODE_16:
    case KeyEvtC::KC_F4:
        // The mode changes before the base class sees the key, so the key is handled in the new
        // mode.
        toggleMode();
        markChanged(true);
        bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        break;
    case KeyEvtC::KC_ENTER:
        bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        // The field reads the text closed up to the right end.
        if (isBlank(m_LEN - 1)) {
            moveTextRight();
        }
        m_bCommitted = false;
        break;
    case KeyEvtC::KC_UP:
    case KeyEvtC::KC_F1: {
        setInsertMode(true);
        bool bBack = false;
        // The insertion then starts from the place before the append position, and the cursor
        // returns afterwards. This needs two places, hence the test of m_LEN.
        if (isCursorOnAppend() && isBlank(m_LEN - 1) && isBlank(0) && m_LEN > 1) {
            setCursor(m_LEN - 2);
            bBack = true;
        }
        insertFill();
        if (bBack) {
            setCursor(m_LEN - 1);
        }
        setInsertMode(false);
        answerNop(io_rpCmd);
        break;
    }
    case KeyEvtC::KC_DOWN:
    case KeyEvtC::KC_F2:
        deleteKey();
        setInsertMode(false);
        answerNop(io_rpCmd);
        break;
    case KeyEvtC::KC_F3:
        clear();
        setInsertMode(false);
        answerNop(io_rpCmd);
        break;
    case KeyEvtC::KC_LEFT:
        if (i_pKeyEvt->getInfo() == 1) {
            setInsertMode(true);
            // The mode goes back first because insertFill chooses between '0' and a blank by the
            // current mode.
            setCharMode(m_prevCharMode);
            insertFill();
            setInsertMode(false);
        } else {
            bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        }
        break;
    case KeyEvtC::KC_RIGHT: {
        // Noted before the base class handles the key, since that may move the cursor.
        const bool bWasOnAppend = isCursorOnAppend();
        bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        if (bWasOnAppend && !isInsertMode()) {
            setInsertMode(true);
        }
        break;
    }
    case KeyEvtC::KC_CHAR:
        // The time window made the character final: the text makes room
        // for the next one.
        m_bCommitted = true;
        if (isBlank(0) && isCursorOnAppend()) {
            moveTextLeft();
        }
        setCursorInRange(getCursor() + 1);
        m_bRoomMade = true;
        break;
    default:
        if (m_charMode == MODE_NUMERIC) {
            // Makes room for a digit and keeps the append blank. With m_LEN 5 and "12" in places 2
            // and 3, the text moves to 1 and 2, a 3 entered at place 3 gives "123", and the cursor
            // returns to 4.
            const bool bMakeRoom = isCursorOnAppend() && isBlank(m_LEN - 1) && isBlank(0) && m_LEN > 1;
            if (bMakeRoom) {
                setCursor(m_LEN - 2);
                moveTextLeft();
            }
            bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
            if (bMakeRoom) {
                setCursor(m_LEN - 1);
            }
        } else {
            m_bRoomMade = false;
            if (isBlank(0)) {
                const ImeC* const pIme = ImeC::getCurrentIme();
                if (pIme != nullptr && pIme->isChoiceOpen()) {
                    // Another key while a choice is still open makes the shown character final, so
                    // the text moves left for the new one. The same key again only changes the
                    // choice and must not shift. m_bCommitted starts as true, so the first key
                    // makes no room either.
                    if (static_cast<int>(k) != m_lastKey && !m_bCommitted && isCursorOnAppend()) {
                        moveTextLeft();
                        setCursorInRange(m_LEN - 1);
                    }
                    m_bCommitted = false;
                    m_lastKey = static_cast<int>(k);
                }
            } else {
                setInsertMode(false);
            }
            bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        }
        break;
    }
    // Remembers for the next key that a choice stands on the last place. bringsCharPastEnd then
    // lets further replaces change that choice even in a full field.
    m_bChoiceOnLastPlace = subType == EdCmdC::ED_CHAR_REPLACE && isCursorOnAppend();
    updateIme();
    QUARLO_ASSERT(true == isValid ());
    return bRet;
}
