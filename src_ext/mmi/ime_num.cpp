/*
 * Turns keypad keys into text: a key enters its own character at once or, in alpha mode, steps
 * through a list of characters while a time window is open. NumKeyImeC links the view and the
 * choice controller behind itself as event handlers. The controller holds the pending character
 * and makes editor commands from keys and from the window's expiry; the view draws that character
 * with the cursor and the softkeys. The allowed characters and the options set in NumKeyImeC steer
 * both. The single instance exists only between startUp and shutDown.
 */
#include "lib_mmi/ime_num.h"

#include <cstring>
#include <optional>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/font.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// An optional keeps the storage static but leaves it to startUp and shutDown when the object is
// built and destroyed.
std::optional<NumKeyImeC> s_optInstance;

// The glyph cell of the display's default font; none while the MMI is down.
SizeC defaultCell()
{
    DisplayContextC* const pDC = MmiC::getDisplayContext();
    FontC* const pFnt = pDC != nullptr ? pDC->getDefaultFont() : nullptr;
    return pFnt != nullptr ? pFnt->getSize() : SizeC(0, 0);
}

} // namespace

// ---- ImeCharSetC -----------------------------------------------------------

ImeCharSetC::ImeCharSetC()
{
    std::memset(m_acBuf, 0, sizeof m_acBuf);
}

void ImeCharSetC::set(const WStringC& i_chars)
{
    // Nothing of a longer set from before may stay behind.
    std::memset(m_acBuf, 0, sizeof m_acBuf);
    int n = 0;
    for (int i = 0; i < i_chars.length() && n < BUFLEN; ++i) {
        const std::uint16_t c = i_chars.getBuffer()[i];
        // Null is the filler of the buffer and codes above 0xFF do not fit a byte; both are
        // skipped without using up a place. What goes beyond BUFLEN characters is dropped.
        if (c != 0 && c <= 0xFF) {
            m_acBuf[n++] = static_cast<char>(c);
        }
    }
}

bool ImeCharSetC::contains(char i_c) const
{
    const char* const p = m_acBuf;
    QUARLO_ASSERT('\0' == *(p + BUFLEN));
    // Null is refused first, because memchr would find it in the unused tail of a short set.
    return i_c != '\0' && std::memchr(m_acBuf, i_c, BUFLEN) != nullptr;
}

bool ImeCharSetC::isValid() const
{
    // set fills at most BUFLEN places, so the byte behind them stays null unless something has
    // overrun the buffer.
    return m_acBuf[BUFLEN] == '\0';
}

// ---- TimeWindowC -----------------------------------------------------------

TimeWindowC::TimeWindowC()
    : m_timer(TIME_WND_WIDTH), m_timeWndWidth(TIME_WND_WIDTH), m_key(KeyEvtC::KC_INVALID), m_bOpen(false)
{
}

void TimeWindowC::open(KeyEvtC::CodeT i_key)
{
    m_key = i_key;
    m_timer.start(m_timeWndWidth);
    QUARLO_ASSERT(TimerC::ID_INVALID != m_timer.getId ());
    QUARLO_ASSERT(m_timeWndWidth == m_timer.getInterval ());
    m_bOpen = true;
}

void TimeWindowC::restart()
{
    m_timer.setInterval(m_timeWndWidth);
}

// Also runs when no window is open, since the controller closes on many paths without asking
// first.
void TimeWindowC::close()
{
    m_timer.stop();
    m_key = KeyEvtC::KC_INVALID;
    m_bOpen = false;
}

bool TimeWindowC::isOwnExpiry(const TimerEvtC& i_evt) const
{
    // A stopped timer's id may belong to another timer by now.
    return m_timer.isRunning() && i_evt.getId() == static_cast<std::uint16_t>(m_timer.getId());
}

// ---- ChoiceCtrlC -----------------------------------------------------------

const char ChoiceCtrlC::CHOICE[CHOICE_LISTS][CHOICE_LEN] = {
    "0/$%0", "1STU1", "2VWX2", "3YZ 3", "4JKL4", "5MNO5",
    "6PQR6", "7ABC7", "8DEF8", "9GHI9", "._@&.", "-*?!+-",
};

// Not usable before setIme: until then isValid fails and isImeActive returns false.
ChoiceCtrlC::ChoiceCtrlC() : m_inputCharacter('\0'), m_pNumKeyIme(nullptr), m_listIdx(0), m_charIdx(0) {}

// One event serves all editor commands made here, so its content lasts only until the next key or
// expiry fills it again.
KeyEvtC& ChoiceCtrlC::getKeyEvt()
{
    static KeyEvtC s_keyEvt(KeyEvtC::KC_CHAR, 0, 0);
    return s_keyEvt;
}

void ChoiceCtrlC::setIme(NumKeyImeC* i_pNumKeyIme)
{
    QUARLO_ASSERT(NULL != i_pNumKeyIme);
    m_pNumKeyIme = i_pNumKeyIme;
}

// The later checks run only if the earlier ones passed, so the first assert that fires points at
// the cause.
bool ChoiceCtrlC::isValid() const
{
    bool bRet = m_pNumKeyIme != nullptr;
    QUARLO_ASSERT(bRet);
    if (bRet) {
        bRet = m_listIdx < CHOICE_LISTS + 1;
        QUARLO_ASSERT(bRet);
    }
    if (bRet) {
        bRet = m_charIdx < CHOICE_LEN;
        QUARLO_ASSERT(bRet);
    }
    return bRet && m_timeWindow.isValid();
}

// Also guards the pointer: the event handlers return on false before they use m_pNumKeyIme.
bool ChoiceCtrlC::isImeActive() const
{
    return m_pNumKeyIme != nullptr && m_pNumKeyIme->isActive();
}

void ChoiceCtrlC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getType()) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &ChoiceCtrlC::handleKeyEvt, i_pEvt, io_rpCmd);
        break;
    case EventC::EVT_TIMER:
        dispatchEvt(getClassName(), "handleTimerEvt", &ChoiceCtrlC::handleTimerEvt, i_pEvt, io_rpCmd);
        break;
    default:
        EventHandlerC::handleEvent(i_pEvt, io_rpCmd);
        break;
    }
}

// Ends the window and puts the selection back to the start. The pending character is left alone on
// purpose, because callers still send it after closing.
void ChoiceCtrlC::closeWindow()
{
    haltWindow();
    m_listIdx = 0;
    m_charIdx = 0;
}

// Stops the window but keeps list and place; this is all that switching the input method off
// needs.
void ChoiceCtrlC::haltWindow()
{
    m_timeWindow.close();
    if (m_pNumKeyIme != nullptr) {
        m_pNumKeyIme->getView().setChoiceInProgress(false);
    }
}

void ChoiceCtrlC::setKeyEvt(KeyEvtC::CodeT i_code, char i_c, std::uint16_t i_info)
{
    // The cast through unsigned char stops sign extension: a char of 0xE4 stays 0xE4 where char is
    // signed.
    getKeyEvt() = KeyEvtC(i_code, static_cast<unsigned char>(i_c), i_info);
}

// The shared key event must be filled before this call, as the command is given its address. On
// failure io_rpCmd stays as it was.
void ChoiceCtrlC::produce(int i_subType, CommandC*& io_rpCmd)
{
    EdCmdC* const pEdCmd = new EdCmdC(CommandC::ID_UNKNOWN);
    if (!QUARLO_ASSERT(NULL != pEdCmd) || !QUARLO_ASSERT(NULL == io_rpCmd)) {
        // No command, no key: the pool is empty, or a command came first.
        delete pEdCmd;
        return;
    }
    pEdCmd->setSubType(i_subType);
    pEdCmd->setKeyEvt(&getKeyEvt());
    io_rpCmd = pEdCmd;
}

// Uses an event up with a command that does nothing, as the handlers here leave an event alone
// once it has a command. A command already present is kept.
void ChoiceCtrlC::swallow(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void ChoiceCtrlC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    if (!QUARLO_ASSERT(NULL != i_pEvt)) {
        return;
    }
    QUARLO_ASSERT(true == i_pEvt->isValid ());
    if (!QUARLO_ASSERT(EventC::EVT_KEY == i_pEvt->getType ())) {
        return;
    }
    // An event that already has a command is settled, and an inactive input method takes no keys.
    if (io_rpCmd != nullptr || !isImeActive()) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    // Filled with the pending character now, because the arrow keys below send the event as it
    // stands.
    setKeyEvt(code, m_inputCharacter, i_pEvt->getInfo());
    if (code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT) {
        // An arrow key with info 1 is the editor's own business.
        if (i_pEvt->getInfo() == 1) {
            return;
        }
        closeWindow();
        if (io_rpCmd == nullptr) {
            // The editor writes back what stands under the cursor and moves.
            produce(EdCmdC::ED_DONE, io_rpCmd);
        }
        return;
    }
    handleDigitKey(i_pEvt, io_rpCmd);
}

void ChoiceCtrlC::handleDigitKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    QUARLO_ASSERT(true == isValid ());
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    // Other keys end an open choice but get no command here, so they stay open to other handlers.
    // The test relies on the sign and point codes lying between KC_0 and KC_POINT.
    if (code < KeyEvtC::KC_0 || code > KeyEvtC::KC_POINT) {
        closeWindow();
        return;
    }
    if (!m_pNumKeyIme->getAlphaMode()) {
        handleDirectKey(i_pEvt, io_rpCmd);
    } else {
        handleMultiTapKey(i_pEvt, io_rpCmd);
    }
}

void ChoiceCtrlC::handleDirectKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // Direct entry uses no window. One still open would expire later and could commit the pending
    // character again.
    closeWindow();
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    const char16_t c16 = i_pEvt->getChar();
    // Wider characters become null, which contains refuses. A plain cast would turn 0x0141 into
    // the letter A.
    const char c = c16 <= 0xFF ? static_cast<char>(c16) : '\0';
    if (m_pNumKeyIme->getAllowed().contains(c)) {
        m_inputCharacter = c;
        setKeyEvt(code, c, i_pEvt->getInfo());
        produce(EdCmdC::ED_CHAR_ADD, io_rpCmd);
        return;
    }
    // The sign and the point key go on to the field and the editor, which
    // toggle the sign or jump to the next segment; a digit the editor does
    // not take goes nowhere, and the editor refuses it aloud.
    if (code != KeyEvtC::KC_SIGN && code != KeyEvtC::KC_POINT) {
        swallow(io_rpCmd);
        if (EditorIC* const pEd = EditorIC::getEditor()) {
            pEd->refuseKey();
        }
    }
}

void ChoiceCtrlC::handleMultiTapKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    // Must come first, because hasChoice and selectChar look only at the list chosen here.
    selectList(code);
    if (!m_timeWindow.isOpen()) {
        if (!hasChoice()) {
            // Nothing on this key fits the cursor. A window opened now would
            // carry whatever character came last and make it final at the
            // next key or at the expiry: the key goes nowhere, and nothing
            // of it stays behind.
            closeWindow();
            swallow(io_rpCmd);
            return;
        }
        m_timeWindow.open(code);
        m_pNumKeyIme->getView().setChoiceInProgress(true);
        // hasChoice has just confirmed a match, so this sets a fresh pending character. Key 7 has
        // the list 7ABC7: with letters on and all of them allowed, its first press gives A.
        selectChar(true);
        setKeyEvt(code, m_inputCharacter, i_pEvt->getInfo());
        // While the window is open the choice only replaces the character in place; ED_CHAR_ADD or
        // ED_CHAR_COMMIT makes it final later.
        produce(EdCmdC::ED_CHAR_REPLACE, io_rpCmd);
        return;
    }
    if (m_timeWindow.isOpenFor(code)) {
        m_timeWindow.restart();
        selectChar(false);
        setKeyEvt(code, m_inputCharacter, i_pEvt->getInfo());
        produce(EdCmdC::ED_CHAR_REPLACE, io_rpCmd);
        return;
    }
    // Another key makes the choice final and then opens its own window: it
    // comes back through the MMI's queue.
    closeWindow();
    // closeWindow has kept the pending character, so the event carries the choice of the previous
    // key together with the code of the new one.
    setKeyEvt(code, m_inputCharacter, i_pEvt->getInfo());
    produce(EdCmdC::ED_CHAR_ADD, io_rpCmd);
    EventQueueC* const pQueue = MmiC::getEventQueue();
    // io_rpCmd holds just one command and the finished character has taken it, so a copy of the
    // key is queued for another round. If the queue does not take the copy, it is deleted here and
    // the key is lost, but the finished character still goes out.
    KeyEvtC* const pAgain = new KeyEvtC(*i_pEvt);
    if (pQueue == nullptr || pAgain == nullptr || !pQueue->put(pAgain)) {
        delete pAgain;
    }
}

void ChoiceCtrlC::selectList(KeyEvtC::CodeT i_key)
{
    std::uint16_t newIdx = 0;
    if (i_key >= KeyEvtC::KC_0 && i_key <= KeyEvtC::KC_9) {
        // Relies on consecutive digit codes: KC_7 gives list 7.
        newIdx = static_cast<std::uint16_t>(i_key - KeyEvtC::KC_0);
    } else if (i_key == KeyEvtC::KC_SIGN) {
        newIdx = LIST_SIGN;
    } else if (i_key == KeyEvtC::KC_POINT) {
        newIdx = LIST_POINT;
    }
    if (QUARLO_ASSERT(newIdx <= CHOICE_LISTS - 1)) {
        m_listIdx = newIdx;
    }
}

bool ChoiceCtrlC::qualifies(std::uint16_t i_idx) const
{
    // Null marks places behind the end of a list and never qualifies.
    const char c = CHOICE[m_listIdx][i_idx];
    return c != '\0' && m_pNumKeyIme->getAllowed().contains(c);
}

void ChoiceCtrlC::getRange(std::uint16_t& o_first, std::uint16_t& o_last) const
{
    // Letters and symbols, then the key's own character; or that character
    // alone.
    const bool bLetters = m_pNumKeyIme->hasOption(NumKeyImeC::OPT_LETTERS);
    o_first = bLetters ? FIRST_LETTER : 0;
    o_last = bLetters ? LAST_LETTER : 0;
}

// Looks ahead without changing the place or the pending character, so a key can be turned down
// before a window opens.
bool ChoiceCtrlC::hasChoice() const
{
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    getRange(first, last);
    for (std::uint16_t idx = first; idx <= last; ++idx) {
        if (qualifies(idx)) {
            return true;
        }
    }
    return false;
}

// Moves to an allowed place in the current list and takes its character as the pending one. With
// i_bFirst the scan begins at the start of the range, otherwise it goes on from the present place.
// The result tells whether the range has just one place.
bool ChoiceCtrlC::selectChar(bool i_bFirst)
{
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    getRange(first, last);
    if (!m_pNumKeyIme->hasOption(NumKeyImeC::OPT_LETTERS) && !m_pNumKeyIme->hasOption(NumKeyImeC::OPT_DIGITS)) {
        QUARLO_ASSERT(false);
    }

    std::uint16_t idx = first;
    if (i_bFirst) {
        // Up to the end of the list: nothing qualifies then, and the scan
        // starts over at the first place.
        while (idx <= last && !qualifies(idx)) {
            if (CHOICE[m_listIdx][idx] == '\0') {
                idx = first;
                break;
            }
            ++idx;
        }
    } else {
        const std::uint16_t start = (m_charIdx < first || m_charIdx >= last) ? first : m_charIdx;
        idx = start;
        // The test comes last so that the scan leaves the present place first. It wraps from last
        // to first and ends back at start when no other place is allowed, so a key with one
        // allowed character offers that one again.
        do {
            idx = idx >= last ? first : static_cast<std::uint16_t>(idx + 1);
        } while (idx != start && !qualifies(idx));
    }
    m_charIdx = idx;
    // The scan can also end on an unfit place or behind the range; the pending character then
    // stays as it was.
    if (idx <= last && qualifies(idx)) {
        m_inputCharacter = CHOICE[m_listIdx][idx];
        QUARLO_ASSERT('\0' != m_inputCharacter);
    }
    return first == last;
}

void ChoiceCtrlC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(NULL != i_pEvt)) {
        return;
    }
    // Only the expiry of the window's own timer counts; events of other timers pass without a
    // command.
    if (io_rpCmd != nullptr || !isImeActive() || !m_timeWindow.isOwnExpiry(*i_pEvt)) {
        return;
    }
    // The timer still runs but no choice is open, so the expiry is used up without effect.
    if (!m_timeWindow.isOpen()) {
        swallow(io_rpCmd);
        return;
    }
    closeWindow();
    // Without this option the window just closes: no command is made, and the character stays as
    // the last replace left it.
    if (m_pNumKeyIme->hasOption(NumKeyImeC::OPT_COMMIT_ON_EXPIRY)) {
        if (m_pNumKeyIme->hasOption(NumKeyImeC::OPT_COMMIT_BEEP)) {
            olmetBeepShort();
        }
        // No key stands behind an expiry, so the event gets the general character code and info 0.
        setKeyEvt(KeyEvtC::KC_CHAR, m_inputCharacter, 0);
        produce(EdCmdC::ED_CHAR_COMMIT, io_rpCmd);
    }
}

// ---- ImeViewC --------------------------------------------------------------

ImeViewC::ImeViewC()
    : m_origin(0, 0),
      m_cursorPos(0, 0),
      m_cursorBlinkingTimer(BLINK_INTERVAL),
      m_cursorBlinkingIntervalTime(BLINK_INTERVAL),
      m_bBlinkPhase(false),
      m_bChoiceInProgress(false),
      m_bShowChar(true),
      m_pNumKeyIme(nullptr)
{
}

void ImeViewC::setIme(NumKeyImeC* i_pNumKeyIme)
{
    QUARLO_ASSERT(NULL != i_pNumKeyIme);
    m_pNumKeyIme = i_pNumKeyIme;
}

bool ImeViewC::isValid() const
{
    return m_pNumKeyIme != nullptr && m_cursorBlinkingTimer.isValid();
}

void ImeViewC::setLabels()
{
    // These labels do not depend on the mode; the last one does and is set separately below.
    const UIDescriptionC::TxtIdT ids[NUM_OF_LABELS - 1] = {TXT_INSERT, TXT_DELETE, TXT_DELETE_ALL};
    for (int i = 0; i < NUM_OF_LABELS - 1; ++i) {
        RStringC text(UIDescriptionC::NO_TXT);
        const bool bSuccess = text.setTxtId(ids[i]);
        QUARLO_ASSERT(bSuccess);
        m_labels[i] = bSuccess ? WStringC(text) : WStringC(FALLBACK_LABELS[i]);
    }
    // F4 switches the character mode of the alphanumeric text editor only.
    WStringC& modeLabel = m_labels[NUM_OF_LABELS - 1];
    // Cleared first, so that a field without the mode switch does not show the label of an earlier
    // field.
    modeLabel = WStringC();
    if (m_pNumKeyIme != nullptr && m_pNumKeyIme->hasCharModeSwitch()) {
        const bool bLetters = m_pNumKeyIme->getAlphaMode();
        RStringC text(UIDescriptionC::NO_TXT);
        // The label names the mode that the key leads to: in letters mode it offers digits.
        const bool bFound = text.setTxtId(bLetters ? TXT_TO_DIGITS : TXT_TO_LETTERS);
        modeLabel = bFound ? WStringC(text) : WStringC(bLetters ? FALLBACK_TO_DIGITS : FALLBACK_TO_LETTERS);
    }
    m_softkeyBar.setLabels(m_labels);
}

// Leaves the phase dark, so a blinking cursor shows again only when updateBlink restarts the
// timer.
void ImeViewC::haltBlink()
{
    m_cursorBlinkingTimer.stop();
    m_bBlinkPhase = false;
}

void ImeViewC::updateBlink()
{
    if (m_pNumKeyIme->hasOption(NumKeyImeC::OPT_STEADY_CURSOR)) {
        haltBlink();
        return;
    }
    // Runs on each draw that shows the character, so a running timer is left alone; starting it
    // again each time would keep putting off the next toggle. A fresh start begins with the cursor
    // visible.
    if (!m_cursorBlinkingTimer.isRunning()) {
        m_cursorBlinkingTimer.start(m_cursorBlinkingIntervalTime);
        QUARLO_ASSERT(TimerC::ID_INVALID != m_cursorBlinkingTimer.getId ());
        QUARLO_ASSERT(m_cursorBlinkingIntervalTime == m_cursorBlinkingTimer.getInterval ());
        m_bBlinkPhase = true;
    }
}

bool ImeViewC::isCursorVisible() const
{
    if (m_pNumKeyIme == nullptr) {
        return false;
    }
    // A steady cursor shows regardless of phase and choice; a blinking one is hidden while a
    // choice is open.
    return m_pNumKeyIme->hasOption(NumKeyImeC::OPT_STEADY_CURSOR) || (m_bBlinkPhase && !m_bChoiceInProgress);
}

void ImeViewC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // The base handler goes first, and a command from it means that the event is settled.
    EventHandlerC::handleEvent(i_pEvt, io_rpCmd);
    if (io_rpCmd != nullptr || i_pEvt == nullptr || i_pEvt->getType() != EventC::EVT_TIMER) {
        return;
    }
    const TimerEvtC* const pTimerEvt = static_cast<const TimerEvtC*>(i_pEvt);
    if (m_cursorBlinkingTimer.isRunning() &&
        pTimerEvt->getId() == static_cast<std::uint16_t>(m_cursorBlinkingTimer.getId())) {
        m_bBlinkPhase = !m_bBlinkPhase;
        // Marks the tick as used; isCursorVisible picks up the new phase at the next draw.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void ImeViewC::draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(true == isValid ()) || i_pDC == nullptr) {
        EventHandlerC::draw(i_pDC, io_rpCmd);
        return;
    }
    // The editing softkeys lie in the display's softkey row and are measured
    // and drawn in its own font, whatever font the edited field is in.
    FontC* const pFieldFont = i_pDC->selectFont(nullptr);
    // Read afresh on every draw: a package loaded since activation brings
    // its own texts.
    setLabels();
    m_softkeyBar.draw(i_pDC);
    // The field's font must be back before the character below is drawn.
    i_pDC->selectFont(pFieldFont);

    if (m_bShowChar) {
        updateBlink();
        const char c = m_pNumKeyIme->getPendingChar();
        // With nothing pending a blank is drawn, so the cell is still painted and can carry the
        // cursor.
        const WStringC text(c != '\0' ? c : ' ');
        const bool bVisible = isCursorVisible();
        const SizeC cell = defaultCell();
        // Worked out again on each draw from origin, column and the present font: with a cell 8
        // wide, column 3 lies 24 to the right of the origin.
        m_cursorPos = m_origin.moved(m_cursorColumn * cell.getX(), 0);
        const std::int32_t oldDirection = i_pDC->setTextDirection(CHAR_TEXT_DIRECTION);
        // Inverse follows the visible phase, so a blinking cursor makes the character switch
        // between inverse and plain.
        const bool bInverse = bVisible && m_pNumKeyIme->hasOption(NumKeyImeC::OPT_INVERSE_CHAR);
        const std::int32_t oldMode =
            i_pDC->setDrawMode(bInverse ? DisplayContextC::DRAW_INVERSE : DisplayContextC::DRAW_COPY);
        i_pDC->drawText(m_cursorPos, text, cell);
        if (bVisible && !m_pNumKeyIme->hasOption(NumKeyImeC::OPT_NO_BAR)) {
            // The bar stands just right of the cell and spans its full height: in a cell of 8 by
            // 16 it runs at x 8 from y 0 to 15.
            i_pDC->drawLine(m_cursorPos.moved(cell.getX(), 0), m_cursorPos.moved(cell.getX(), cell.getY() - 1));
        }
        i_pDC->setTextDirection(oldDirection);
        i_pDC->setDrawMode(oldMode);
    }
    EventHandlerC::draw(i_pDC, io_rpCmd);
}

// ---- NumKeyImeC ------------------------------------------------------------

NumKeyImeC::NumKeyImeC() : ImeC(KIND), m_options(OPT_ALL)
{
    // Links the view behind this object and the controller behind the view. Both parts need setIme
    // before isValid can hold, so the assert comes last.
    setSuccessor(&m_view);
    m_view.setSuccessor(&m_choiceCtrl);
    m_choiceCtrl.setIme(this);
    m_view.setIme(this);
    QUARLO_ASSERT(isValid());
}

NumKeyImeC::~NumKeyImeC()
{
    // Stops both timers while the view and the controller still exist; as members they are
    // destroyed after this body.
    setActive(false);
}

void NumKeyImeC::startUp()
{
    // The carried key event is built with the input method, before any
    // command can point at it.
    ChoiceCtrlC::getKeyEvt();
    // emplace destroys an existing instance first, so a second call would invalidate pointers to
    // the old one.
    s_optInstance.emplace();
}

void NumKeyImeC::shutDown()
{
    // The destructors run here: they stop the timers and clear the current slot if it points at
    // this object. Afterwards getSingleInstance returns null.
    s_optInstance.reset();
}

NumKeyImeC* NumKeyImeC::getSingleInstance()
{
    return s_optInstance ? &*s_optInstance : nullptr;
}

NumKeyImeC* NumKeyImeC::activateInstance()
{
    NumKeyImeC* const pIme = getSingleInstance();
    // Callers must expect null, both outside startUp and shutDown and when the former input method
    // cannot be released.
    if (pIme == nullptr || pIme->makeCurrent() == nullptr) {
        return nullptr;
    }
    return pIme;
}

ImeC* NumKeyImeC::getInstance()
{
    // ImeC::releaseCurrent compares this result with the slot and clears the slot only if they
    // match.
    return getSingleInstance();
}

bool NumKeyImeC::isValid() const
{
    bool bRet = m_allowed.isValid();
    QUARLO_ASSERT(true == bRet);
    if (bRet) {
        bRet = m_choiceCtrl.isValid();
        QUARLO_ASSERT(true == bRet);
    }
    if (bRet) {
        bRet = m_view.isValid();
        QUARLO_ASSERT(true == bRet);
    }
    return bRet;
}

void NumKeyImeC::setActive(bool i_bActive)
{
    ImeC::setActive(i_bActive);
    if (i_bActive) {
        m_view.setLabels();
    } else {
        // The next activation starts without the mode switch unless it is granted again.
        setCharModeSwitch(false);
        m_view.haltBlink();
        m_choiceCtrl.haltWindow();
    }
}

void NumKeyImeC::addModeFlags(std::uint16_t i_flags)
{
    ImeC::addModeFlags(i_flags);
    // Goes by the flags as they stand after the base call, not by i_flags alone.
    const std::uint16_t flags = getModeFlags();
    if ((flags & MODE_NUMERIC) != 0) {
        setOptions(OPT_DIGITS);
    }
    if ((flags & MODE_ALPHA) != 0) {
        // Letters bring the digits option along, so OPT_DIGITS can be set without MODE_NUMERIC.
        setOptions(OPT_LETTERS | OPT_DIGITS);
    }
}

void NumKeyImeC::removeModeFlags(std::uint16_t i_flags)
{
    ImeC::removeModeFlags(i_flags);
    const std::uint16_t flags = getModeFlags();
    if ((flags & MODE_ALPHA) == 0) {
        clearOptions(OPT_LETTERS);
    }
    // Digits stay while either mode remains: taking away MODE_NUMERIC alone changes nothing as
    // long as MODE_ALPHA is set.
    if ((flags & (MODE_NUMERIC | MODE_ALPHA)) == 0) {
        clearOptions(OPT_DIGITS);
    }
}

bool NumKeyImeC::isChoiceOpen() const
{
    return m_choiceCtrl.isWindowOpen();
}

void NumKeyImeC::setInsertState(std::uint16_t i_state)
{
    ImeC::setInsertState(i_state);
    // Both of these states select the cursor shape and insert clears it; any other state leaves
    // the option as it was.
    if (i_state == INSSTATE_START || i_state == INSSTATE_OVERWRITE) {
        setOptions(OPT_CURSOR_SHAPE);
    } else if (i_state == INSSTATE_INSERT) {
        clearOptions(OPT_CURSOR_SHAPE);
    }
}

void NumKeyImeC::setAllowedChars(const WStringC& i_chars)
{
    // The new set counts from the next key on; the character already pending is not checked
    // against it.
    m_allowed.set(i_chars);
}

void NumKeyImeC::setViewOrigin(const PointC& i_rOrigin)
{
    m_view.setOrigin(i_rOrigin);
}

void NumKeyImeC::setCursorPos(int i_column)
{
    const SizeC cell = defaultCell();
    // The column is stored as well as the pixel position, because draw computes the position from
    // it again.
    m_view.setCursorColumn(i_column);
    m_view.setCursorPos(m_view.getOrigin().moved(i_column * cell.getX(), 0));
    QUARLO_ASSERT(m_view.isValid());
}

void NumKeyImeC::setCursorChar(char i_char)
{
    // The character under the cursor becomes the pending one, so draw shows it and an arrow key
    // sends it back unchanged.
    m_choiceCtrl.setInputCharacter(i_char);
}

char NumKeyImeC::getPendingChar() const
{
    return m_choiceCtrl.getInputCharacter();
}

void NumKeyImeC::setOptions(std::uint16_t i_options)
{
    m_options = static_cast<std::uint16_t>(m_options | i_options);
}

void NumKeyImeC::clearOptions(std::uint16_t i_options)
{
    // Bits not named in i_options stay: 0x0007 without 0x0002 gives 0x0005. The cast brings the
    // int result back to 16 bits.
    m_options = static_cast<std::uint16_t>(m_options & ~i_options);
}
