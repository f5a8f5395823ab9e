// The numeric-keypad input method: multi-tap and direct entry, its time
// window on the simulated OS's clock, the commands it answers keys with,
// the options the editors' state sets, and what its view draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ime_fixture.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/font.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/zorvandc.h"
#include "support/package_builder.h"

namespace edtest {
namespace {

// With this set the editor takes all the letters and digits, so no entry of a letter key's list is
// skipped. The signs are not in it, which is why the sign key is tested with a set of its own.
constexpr char ALNUM[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// How describe() shows an editor command.
std::string ed(int i_subType, KeyEvtC::CodeT i_code, char i_c)
{
    // The text has to match describe() character for character, since the tests compare whole
    // strings: subtype, key code and the character in quotes.
    char text[64];
    std::snprintf(text, sizeof text, "%d %u '%c'", i_subType, static_cast<unsigned>(i_code), i_c);
    return text;
}

// A text with characters beyond 8 bits, as a package may hold.
class WideStringC : public WStringC {
public:
    WideStringC(const std::uint16_t* i_pUnits, int i_len) { assignUnits(i_pUnits, i_len); }
};

// Keys and timer expiries go straight to the input method here, and its answer is read as text.
// "none" means no command, so the key stays open for the editor; "nop" means a command that does
// nothing, so the key is used up.
class NumKeyIme : public ImeTest {
protected:
    std::string press(KeyEvtC::CodeT i_code, char16_t i_char, std::uint16_t i_info = 0)
    {
        // The command lives until the end of the full expression, long enough for describe() to
        // turn it into a string. It is then freed, so a test may press many keys without draining
        // the small command pool.
        return describe(key(i_code, i_char, i_info).get());
    }
    std::vector<SimBeepT> beepsSounded() const
    {
        std::vector<SimBeepT> result;
        // The value of a beep notification is taken as its frequency and its ms as the duration,
        // in the order they were sounded.
        for (const simtest::Notification& n : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
            result.push_back({n.value, n.ms});
        }
        return result;
    }
};

TEST_F(NumKeyIme, MultiTapStepsThroughTheLettersThenTheDigitAndWrapsAround)
{
    multiTap(ALNUM);
    // Subtype 3 replaces the character at the cursor without moving on. The list of the 7 key is
    // A, B, C, 7, so the fourth press gives the digit and the fifth starts again at A.
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, 'A'), press(KeyEvtC::KC_7, u'7'));
    EXPECT_TRUE(m_pIme->isChoiceOpen());
    EXPECT_TRUE(m_pIme->getView().isChoiceInProgress());
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, 'B'), press(KeyEvtC::KC_7, u'7'));
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, 'C'), press(KeyEvtC::KC_7, u'7'));
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, '7'), press(KeyEvtC::KC_7, u'7'));
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, 'A'), press(KeyEvtC::KC_7, u'7'));
    EXPECT_EQ('A', m_pIme->getPendingChar());
    // The sign key's list is the longest.
    m_pIme->getChoiceCtrl().closeWindow();
    // The allowed characters are given in another order than the answers expected below: the order
    // of the choices comes from the key's own list, and the allowed set only filters it.
    multiTap("-*?!+");
    std::string signs;
    // Six presses on a list of five signs, so the last one shows the step from the end back to the
    // first sign.
    for (int i = 0; i < 6; ++i) {
        const auto pCmd = key(KeyEvtC::KC_SIGN, u'-');
        signs += static_cast<char>(static_cast<EdCmdC*>(pCmd.get())->getKeyEvt()->getChar());
    }
    EXPECT_EQ("*?!+-*", signs);
    m_pIme->getChoiceCtrl().closeWindow();
}

TEST_F(NumKeyIme, WindowExpiryAfter800msCommitsTheChoiceWithAShortBeep)
{
    multiTap(ALNUM);
    ASSERT_EQ(ed(3, KeyEvtC::KC_7, 'A'), press(KeyEvtC::KC_7, u'7'));
    // One millisecond short of the window's 800 ms nothing may be due; the single millisecond
    // added below reaches the limit exactly.
    m_clock.advance(799);
    EXPECT_TRUE(dueTimers().empty());
    // Whatever was notified up to here is dropped, so the beeps counted below belong to the expiry
    // alone.
    m_observer.clear();
    m_clock.advance(1);
    const auto pCmd = expiry();
    // An ASSERT, because the cast on the next line relies on this being an editor command. No key
    // is pressed at an expiry, so the commit carries the code KC_CHAR instead of KC_7, and info 0.
    ASSERT_EQ(ed(EdCmdC::ED_CHAR_COMMIT, KeyEvtC::KC_CHAR, 'A'), describe(pCmd.get()));
    EXPECT_EQ(0, static_cast<EdCmdC*>(pCmd.get())->getKeyEvt()->getInfo());
    const std::vector<SimBeepT> beeps = beepsSounded();
    ASSERT_EQ(1u, beeps.size());
    EXPECT_EQ(3500u, beeps[0].freqHz);
    EXPECT_EQ(50u, beeps[0].durationMs);
    EXPECT_FALSE(m_pIme->isChoiceOpen());
    EXPECT_FALSE(m_pIme->getView().isChoiceInProgress());
    // The window's timer ran out for good.
    m_clock.advance(2000);
    EXPECT_TRUE(dueTimers().empty());
}

TEST_F(NumKeyIme, EveryPressOfTheSameKeyGivesTheWindowItsFullWidthAgain)
{
    multiTap(ALNUM);
    press(KeyEvtC::KC_7, u'7');
    // The second press comes 500 ms into the first window. Were the time not started again, the
    // window would end at 800 ms; instead it is still open at 500 + 799 = 1299 ms and ends at 1300
    // ms.
    m_clock.advance(500);
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, 'B'), press(KeyEvtC::KC_7, u'7'));
    m_clock.advance(799);
    EXPECT_TRUE(dueTimers().empty());
    m_clock.advance(1);
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_COMMIT, KeyEvtC::KC_CHAR, 'B'), describe(expiry().get()));
}

TEST_F(NumKeyIme, CommitWithoutBeepOrWithoutCommandAsTheOptionsSay)
{
    multiTap(ALNUM);
    m_pIme->clearOptions(NumKeyImeC::OPT_COMMIT_BEEP);
    press(KeyEvtC::KC_2, u'2');
    m_observer.clear();
    m_clock.advance(800);
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_COMMIT, KeyEvtC::KC_CHAR, 'V'), describe(expiry().get()));
    EXPECT_EQ(0u, beeps());

    // Without commit on expiry the window only closes.
    m_pIme->clearOptions(NumKeyImeC::OPT_COMMIT_ON_EXPIRY);
    // The beep option is on again, so the silence expected below comes from the missing commit and
    // not from a beep that is switched off.
    m_pIme->setOptions(NumKeyImeC::OPT_COMMIT_BEEP);
    press(KeyEvtC::KC_2, u'2');
    m_clock.advance(800);
    EXPECT_EQ("none", describe(expiry().get()));
    EXPECT_FALSE(m_pIme->isChoiceOpen());
    EXPECT_EQ(0u, beeps());
}

TEST_F(NumKeyIme, AnotherKeyCommitsTheChoiceAndIsQueuedToOpenItsOwnWindow)
{
    multiTap(ALNUM);
    press(KeyEvtC::KC_7, u'7');
    // The answer mixes two keys: the code is that of the new key, 8, while the character is the A
    // chosen with the 7 key. This one command is taken up by the commit, so the 8 itself has to
    // come back through the queue.
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_8, 'A'), press(KeyEvtC::KC_8, u'8'));
    EXPECT_FALSE(m_pIme->isChoiceOpen());

    EventQueueC* const pQueue = MmiC::getEventQueue();
    ASSERT_EQ(1, pQueue->getCount());
    // The event taken from the queue belongs to the caller, who deletes it once it is handled.
    EventC* const pAgain = pQueue->get();
    ASSERT_EQ(EventC::EVT_KEY, pAgain->getType());
    EXPECT_EQ(KeyEvtC::KC_8, static_cast<KeyEvtC*>(pAgain)->getCode());
    EXPECT_EQ(u'8', static_cast<KeyEvtC*>(pAgain)->getChar());
    // It must start as null: a key that arrives with a command already set is left unanswered.
    CommandC* pCmd = nullptr;
    m_pIme->handleEvent(pAgain, pCmd);
    delete pAgain;
    EXPECT_EQ(ed(3, KeyEvtC::KC_8, 'D'), describe(pCmd));
    delete pCmd;
    EXPECT_TRUE(m_pIme->isChoiceOpen());
    m_clock.advance(800);
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_COMMIT, KeyEvtC::KC_CHAR, 'D'), describe(expiry().get()));
}

TEST_F(NumKeyIme, MultiTapChoicesReachTheEditorAsReplacementsUntilCommitted)
{
    TextEdC edit("    ");
    edit.setCursor(0);
    multiTap(ALNUM);
    // type() also lets the editor act on the answer, so these steps show the effect on text and
    // cursor and not only the command.
    type(edit, KeyEvtC::KC_7, u'7');
    type(edit, KeyEvtC::KC_7, u'7');
    EXPECT_EQ("B   ", TextEdC::text());
    EXPECT_EQ(0, edit.getCursor()) << "a choice does not move the cursor";
    m_clock.advance(TimeWindowC::TIME_WND_WIDTH);
    expire(edit);
    EXPECT_EQ(1, edit.getCursor()) << "the commit does";

    type(edit, KeyEvtC::KC_8, u'8');
    // The 9 makes the D final at position 1 and the cursor moves to 2. The G does not appear yet,
    // since the 9 is still waiting in the queue.
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_9, 'D'), type(edit, KeyEvtC::KC_9, u'9'));
    EXPECT_EQ("BD  ", TextEdC::text());
    EXPECT_EQ(2, edit.getCursor());
    // The queued key opens its own window at the next place.
    EventC* const pAgain = MmiC::getEventQueue()->get();
    ASSERT_NE(nullptr, pAgain);
    // Played back by hand, as no main loop runs here. With the window closed by the commit, the 9
    // now opens a new one and puts its first letter, G, at position 2.
    type(edit, static_cast<KeyEvtC*>(pAgain)->getCode(), static_cast<KeyEvtC*>(pAgain)->getChar());
    delete pAgain;
    EXPECT_EQ("BDG ", TextEdC::text());
    m_clock.advance(TimeWindowC::TIME_WND_WIDTH);
    expire(edit);
    EXPECT_EQ(3, edit.getCursor());
}

TEST_F(NumKeyIme, DigitsOnlyMultiTapReplacesWithTheKeysDigitUntilCommitted)
{
    // With letters switched off, the list of the 7 key is just the 7. Repeated presses therefore
    // give the same character, yet still as a replacement that leaves the cursor in place until
    // another key commits it.
    multiTapDigits("0123456789");
    EXPECT_EQ(NumKeyImeC::OPT_DIGITS, m_pIme->getOptions() & (NumKeyImeC::OPT_DIGITS | NumKeyImeC::OPT_LETTERS));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ed(3, KeyEvtC::KC_7, '7'), press(KeyEvtC::KC_7, u'7'));
    }
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_1, '7'), press(KeyEvtC::KC_1, u'1'));
    // The 1 that ended the choice was queued again. It is taken out and deleted here, so that it
    // does not stay behind in the queue.
    delete MmiC::getEventQueue()->get();
}

TEST_F(NumKeyIme, ChoicesTheEditorDoesNotTakeAreSkipped)
{
    // Of A, B, C, 7 only the last two are allowed. The first press passes over A and B to C, the
    // second gives 7, and the third wraps around and passes over A and B once more.
    multiTap("C7");
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, 'C'), press(KeyEvtC::KC_7, u'7'));
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, '7'), press(KeyEvtC::KC_7, u'7'));
    EXPECT_EQ(ed(3, KeyEvtC::KC_7, 'C'), press(KeyEvtC::KC_7, u'7'));
    m_pIme->getChoiceCtrl().closeWindow();

    // Nothing of the list allowed: the key goes nowhere and opens no window,
    // so no later key can commit a character that was never chosen.
    multiTap("XY");
    // A character that no key here produces, so the check below can tell whether the refused key
    // changed the pending character.
    m_pIme->setCursorChar('Q');
    EXPECT_EQ("nop", press(KeyEvtC::KC_7, u'7'));
    EXPECT_FALSE(m_pIme->isChoiceOpen());
    EXPECT_EQ('Q', m_pIme->getPendingChar());
    EXPECT_EQ(0, takeAssertFailures());
}

TEST_F(NumKeyIme, DirectModeEntersAllowedCharactersAndSwallowsOtherDigits)
{
    struct Case {
        const char* allowed;
        KeyEvtC::CodeT code;
        char16_t c;
        std::string answer;
    };
    // A digit that is not allowed is answered with "nop", so the editor does not get it either.
    // Sign and point are answered only when they are allowed; otherwise they get "none".
    const Case cases[] = {
        {"0123", KeyEvtC::KC_3, u'3', ed(EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_3, '3')},
        {"0123", KeyEvtC::KC_5, u'5', "nop"},
        {"", KeyEvtC::KC_0, u'0', "nop"},
        // Sign and point go on to the editor, which toggles or jumps.
        {"0123", KeyEvtC::KC_SIGN, u'-', "none"},
        {"0123", KeyEvtC::KC_POINT, u'.', "none"},
        {"+-", KeyEvtC::KC_SIGN, u'-', ed(EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_SIGN, '-')},
        {".", KeyEvtC::KC_POINT, u'.', ed(EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_POINT, '.')},
        // Keys outside the keypad are not the input method's.
        {"0123", KeyEvtC::KC_ENTER, KeyEvtC::CHAR_NONE, "none"},
        {"0123", KeyEvtC::KC_F3, KeyEvtC::CHAR_NONE, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "allowed '" << c.allowed << "', key " << c.code);
        // Sets the allowed characters anew for each case, so no case depends on the one before it.
        direct(c.allowed);
        EXPECT_EQ(c.answer, press(c.code, c.c));
        EXPECT_FALSE(m_pIme->isChoiceOpen());
    }
    // A digit entered directly is what stands under the cursor now.
    direct("9");
    press(KeyEvtC::KC_9, u'9');
    EXPECT_EQ('9', m_pIme->getPendingChar());
}

TEST_F(NumKeyIme, ArrowKeysCloseTheWindowAndCarryTheCharacterUnderTheCursor)
{
    multiTap(ALNUM);
    press(KeyEvtC::KC_4, u'4');
    // The arrow ends the choice as well: its command carries the J that was open on the 4 key, so
    // the editor gets the character together with the move.
    EXPECT_EQ(ed(EdCmdC::ED_DONE, KeyEvtC::KC_LEFT, 'J'), press(KeyEvtC::KC_LEFT, KeyEvtC::CHAR_NONE));
    EXPECT_FALSE(m_pIme->isChoiceOpen());
    // With no choice open, the arrow carries what the editor last reported under the cursor, here
    // the 5 and no longer the J.
    m_pIme->setCursorChar('5');
    EXPECT_EQ(ed(EdCmdC::ED_DONE, KeyEvtC::KC_RIGHT, '5'), press(KeyEvtC::KC_RIGHT, KeyEvtC::CHAR_NONE));

    // With info 1 the arrow is the editor's own business; the window stays.
    press(KeyEvtC::KC_4, u'4');
    EXPECT_EQ("none", press(KeyEvtC::KC_LEFT, KeyEvtC::CHAR_NONE, 1));
    EXPECT_TRUE(m_pIme->isChoiceOpen());
    // Any other key closes it without a command.
    EXPECT_EQ("none", press(KeyEvtC::KC_ENTER, KeyEvtC::CHAR_NONE));
    EXPECT_FALSE(m_pIme->isChoiceOpen());
}

TEST_F(NumKeyIme, InactiveInputMethodAndAnsweredKeysAreLeftAlone)
{
    multiTap(ALNUM);
    m_pIme->setActive(false);
    EXPECT_EQ("none", press(KeyEvtC::KC_7, u'7'));
    EXPECT_EQ("none", press(KeyEvtC::KC_LEFT, KeyEvtC::CHAR_NONE));
    EXPECT_FALSE(m_pIme->isChoiceOpen());
    m_pIme->setActive(true);

    // A command that arrives with the key stays the only one.
    NopCmdC first(CommandC::ID_UNKNOWN);
    // The command stands on the stack, so the input method must neither replace nor delete it; the
    // pointer has to come back unchanged.
    CommandC* pCmd = &first;
    KeyEvtC evt(KeyEvtC::KC_7, u'7');
    m_pIme->handleEvent(&evt, pCmd);
    EXPECT_EQ(&first, pCmd);
    EXPECT_FALSE(m_pIme->isChoiceOpen());
}

TEST_F(NumKeyIme, ExpiryOfAnotherTimerPassesUntouched)
{
    multiTap(ALNUM);
    press(KeyEvtC::KC_7, u'7');
    TimerC other(100);
    other.start();
    // After 100 ms only the other timer is due, since the choice window still has 700 of its 800
    // ms left. The input method has to tell the two apart by the timer in the event.
    m_clock.advance(100);
    const std::vector<std::uint8_t> due = dueTimers();
    ASSERT_EQ(1u, due.size());
    TimerEvtC evt(due[0]);
    CommandC* pCmd = nullptr;
    m_pIme->handleEvent(&evt, pCmd);
    EXPECT_EQ(nullptr, pCmd);
    EXPECT_TRUE(m_pIme->isChoiceOpen());
    // Both timers are ended here, so none is left running when the test is over.
    other.stop();
    m_pIme->getChoiceCtrl().closeWindow();
}

TEST_F(NumKeyIme, EmptyCommandPoolLeavesTheKeyUnanswered)
{
    direct("0123456789");
    // These two commands use up the pool that the answer to a key comes from. An empty pool makes
    // new return null instead of throwing, which is why the second pointer is checked before the
    // key is pressed.
    NopCmdC* const pFirst = new NopCmdC(CommandC::ID_UNKNOWN);
    NopCmdC* const pSecond = new NopCmdC(CommandC::ID_UNKNOWN);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_EQ("none", press(KeyEvtC::KC_3, u'3'));
    EXPECT_EQ(1, takeAssertFailures()) << "NULL != pEdCmd";
    delete pFirst;
    delete pSecond;
    // The same key is answered again once the two commands are freed, so the failed attempt left
    // nothing behind that blocks later keys.
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_3, '3'), press(KeyEvtC::KC_3, u'3'));
}

TEST_F(NumKeyIme, KeysAndExpiriesAreTracedAsTheChoiceControlsOwn)
{
    multiTap(ALNUM);
    m_debug.clear();
    // The command is kept, as its sender is looked at after the trace has been checked.
    const auto pCmd = key(KeyEvtC::KC_7, u'7');
    const std::string trace = m_debug.text();
    EXPECT_NE(trace.find("ChoiceCtrlC ("), std::string::npos) << trace;
    EXPECT_NE(trace.find("processes EVT_KEY ("), std::string::npos) << trace;
    EXPECT_NE(trace.find("using ChoiceCtrlC::handleKeyEvt()-> cmd ("), std::string::npos) << trace;
    EXPECT_EQ(&m_pIme->getChoiceCtrl(), pCmd->getSender()) << "the choice control sends its commands";
    m_clock.advance(800);
    m_debug.clear();
    expiry();
    EXPECT_NE(m_debug.text().find("using ChoiceCtrlC::handleTimerEvt()-> cmd ("), std::string::npos);
}

TEST_F(NumKeyIme, EditorsInputModeChoosesTheListsAndItsInsertStateTheCursorShape)
{
    // As the editor base tells it after every key.
    m_pIme->addModeFlags(ImeC::MODE_NUMERIC);
    // One flag is added before the other is removed. Numeric alone gives the digit lists, alpha
    // gives letters and digits, since a letter key's list also holds its digit, and no flag at all
    // clears both options.
    m_pIme->removeModeFlags(ImeC::MODE_ALPHA);
    EXPECT_TRUE(m_pIme->hasOption(NumKeyImeC::OPT_DIGITS));
    EXPECT_FALSE(m_pIme->hasOption(NumKeyImeC::OPT_LETTERS));
    m_pIme->addModeFlags(ImeC::MODE_ALPHA);
    m_pIme->removeModeFlags(ImeC::MODE_NUMERIC);
    EXPECT_TRUE(m_pIme->hasOption(NumKeyImeC::OPT_DIGITS));
    EXPECT_TRUE(m_pIme->hasOption(NumKeyImeC::OPT_LETTERS));
    m_pIme->removeModeFlags(ImeC::MODE_ALPHA);
    EXPECT_FALSE(m_pIme->hasOption(NumKeyImeC::OPT_DIGITS));
    EXPECT_FALSE(m_pIme->hasOption(NumKeyImeC::OPT_LETTERS));

    m_pIme->setInsertState(ImeC::INSSTATE_INSERT);
    EXPECT_EQ(0, m_pIme->getOptions() & NumKeyImeC::OPT_CURSOR_SHAPE);
    // A state that is neither insert nor overwrite. The option was cleared just before and has to
    // stay so.
    m_pIme->setInsertState(4);
    EXPECT_EQ(0, m_pIme->getOptions() & NumKeyImeC::OPT_CURSOR_SHAPE) << "other states leave the options";
    m_pIme->setInsertState(ImeC::INSSTATE_OVERWRITE);
    EXPECT_EQ(NumKeyImeC::OPT_CURSOR_SHAPE, m_pIme->getOptions() & NumKeyImeC::OPT_CURSOR_SHAPE);
    EXPECT_EQ(ImeC::INSSTATE_OVERWRITE, m_pIme->getInsertState());
}

TEST_F(NumKeyIme, AllowedCharactersAreTheLatestSetInTheir8BitForm)
{
    m_pIme->setAllowedChars(WStringC("ABC"));
    // The second call replaces the first set and does not add to it, so the A is gone. The end of
    // the string does not count as an allowed character.
    m_pIme->setAllowedChars(WStringC("7"));
    EXPECT_FALSE(m_pIme->getAllowed().contains('A'));
    EXPECT_TRUE(m_pIme->getAllowed().contains('7'));
    EXPECT_FALSE(m_pIme->getAllowed().contains('\0'));

    // A character without 8-bit form must not stand for its low byte.
    static const std::uint16_t units[] = {0x0141, 0x00B0};
    // Cut down to its low byte, 0x0141 would become 0x41, the letter A, and allow a character
    // nobody asked for. 0x00B0 fits into 8 bits and is kept.
    m_pIme->setAllowedChars(WideStringC(units, 2));
    EXPECT_FALSE(m_pIme->getAllowed().contains('\x41'));
    EXPECT_TRUE(m_pIme->getAllowed().contains('\xB0'));
    EXPECT_EQ(0, takeAssertFailures());
}

TEST_F(NumKeyIme, ActivationReadsTheEditingSoftkeyLabelsOrFallsBack)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LABELS[i], str(m_pIme->getView().getLabel(i)));
    }
    // The fourth label stays empty here, as no text editor with a digit and letter mode is at
    // work.
    EXPECT_TRUE(m_pIme->getView().getLabel(3).isEmpty());

    // An empty description takes the place of the package, so the labels read at the next
    // activation are not found. The failures that loading it reports are discarded before the
    // counting starts.
    MmiC::loadUIDescription(nullptr, 0);
    takeAssertFailures();
    m_debug.clear();
    m_pIme->setActive(true);
    // The empty description reports each read as well.
    takeAssertFailures();
    const std::string report = m_debug.text();
    int missing = 0;
    // Each search starts one character behind the last hit, so every message is counted once. The
    // count goes by this message text because the empty description reports failures of its own,
    // which a plain total would include.
    for (std::size_t at = report.find("Assertion failed: bSuccess"); at != std::string::npos;
         at = report.find("Assertion failed: bSuccess", at + 1)) {
        ++missing;
    }
    EXPECT_EQ(3, missing) << report;
    EXPECT_EQ("INS", str(m_pIme->getView().getLabel(0)));
    EXPECT_EQ("DEL", str(m_pIme->getView().getLabel(1)));
    EXPECT_EQ("DELALL", str(m_pIme->getView().getLabel(2)));
}

TEST_F(NumKeyIme, DeactivationClosesTheWindowAndHaltsTheBlink)
{
    multiTap(ALNUM);
    // Only the insert cursor blinks, and drawing it is what starts the blink timer. Without this
    // state and the draw below there would be no blinking to halt.
    m_pIme->setInsertState(ImeC::INSSTATE_INSERT);
    press(KeyEvtC::KC_7, u'7');
    CommandC* pCmd = nullptr;
    m_pIme->draw(MmiC::getDisplayContext(), pCmd);
    ASSERT_TRUE(m_pIme->getView().isBlinking());
    const std::uint16_t charIdx = m_pIme->getChoiceCtrl().getCharIdx();

    m_pIme->setActive(false);
    EXPECT_FALSE(m_pIme->isActive());
    EXPECT_FALSE(m_pIme->isChoiceOpen());
    EXPECT_FALSE(m_pIme->getView().isBlinking());
    EXPECT_FALSE(m_pIme->getView().isBlinkPhaseOn());
    EXPECT_EQ(charIdx, m_pIme->getChoiceCtrl().getCharIdx()) << "the choice stays where it stood";
    EXPECT_FALSE(m_pIme->getView().isChoiceInProgress()) << "the next edit starts with its cursor shown";
    // Well past the 800 ms of the choice window, so a window timer left running would show up as
    // due.
    m_clock.advance(1000);
    EXPECT_TRUE(dueTimers().empty()) << "no timer of the input method runs";
}

TEST_F(NumKeyIme, IsTheOneInputMethodThatEditingMakesCurrent)
{
    // Starts from no current input method, so the activation below has to make the keypad current
    // itself.
    ImeC::releaseCurrent();
    EXPECT_EQ(nullptr, ImeC::getCurrentIme());
    EXPECT_EQ(m_pIme, activateDefaultIme());
    EXPECT_EQ(m_pIme, ImeC::getCurrentIme());
    EXPECT_EQ(m_pIme, m_pIme->getInstance());
    EXPECT_EQ(NumKeyImeC::KIND, m_pIme->getKind());
    EXPECT_TRUE(m_pIme->isValid());
    // The chain: the input method, its view, its choice control.
    EXPECT_EQ(&m_pIme->getView(), m_pIme->getSuccessor());
    EXPECT_EQ(&m_pIme->getChoiceCtrl(), m_pIme->getView().getSuccessor());
    EXPECT_EQ(m_pIme, NumKeyImeC::activateInstance());
}

// ---- the view --------------------------------------------------------------

// Records what is drawn, with the draw mode and text direction at the time.
class RecordingDC : public DisplayContextC {
public:
    // For bitmaps and texts both points are the same; only a line has an end of its own. The cell
    // is the size of the bitmap or of the font passed in, and zero for a line.
    struct Drawn {
        std::string what;
        PointC at;
        PointC to;
        SizeC cell;
        std::int32_t mode;
        std::int32_t direction;
    };

    void loadFonts() override {}
    void clearArea(const PointC&, const SizeC&) override {}
    void clear() override {}
    void update() override {}
    void invalidate() override {}
    bool isInvalid() const override { return false; }
    void validate() override {}
    void drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp) override
    {
        // Mode and direction are noted at the moment of the call, because the view sets both back
        // before its draw returns.
        m_drawn.push_back({"bitmap", i_rStart, i_rStart, i_rBmp.getSize(),
                           getDrawMode(), getTextDirection()});
    }
    SizeC getTextSize(const WStringC&) override { return SizeC(0, 0); }
    void drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize) override
    {
        m_drawn.push_back({"text " + str(i_rText), i_rStart, i_rStart, i_rFontSize, getDrawMode(),
                           getTextDirection()});
    }
    void drawLine(const PointC& i_rFrom, const PointC& i_rTo) override
    {
        m_drawn.push_back({"line", i_rFrom, i_rTo, SizeC(0, 0), getDrawMode(), getTextDirection()});
    }
    void drawRect(const PointC&, const SizeC&) override {}
    SizeC getDisplaySize() const override { return SizeC(280, 160); }
    // This context has no font to offer. The cell sizes the tests expect come from the display
    // context of the MMI, even though the drawing goes into this recorder.
    FontC* getDefaultFont() override { return nullptr; }

    std::vector<Drawn> m_drawn;
};

class ImeView : public NumKeyIme {
protected:
    // What is drawn above the softkey row: the cursor.
    std::vector<RecordingDC::Drawn> draw()
    {
        std::vector<RecordingDC::Drawn> cursor;
        for (const RecordingDC::Drawn& d : drawAll()) {
            // The softkey row is drawn in the same pass, so everything from its top edge downwards
            // is left out.
            if (d.at.getY() < SoftkeyRowC::ROW_TOP) {
                cursor.push_back(d);
            }
        }
        return cursor;
    }
    std::vector<RecordingDC::Drawn> drawAll()
    {
        RecordingDC dc;
        // A mode that neither cursor shape is drawn with, so a draw that forgot to set the mode
        // back would be noticed.
        dc.setDrawMode(DisplayContextC::DRAW_OR);
        CommandC* pCmd = nullptr;
        m_pIme->draw(&dc, pCmd);
        EXPECT_EQ(nullptr, pCmd);
        EXPECT_EQ(DisplayContextC::DRAW_OR, dc.getDrawMode()) << "draw mode set back";
        EXPECT_EQ(0, dc.getTextDirection()) << "text direction set back";
        return dc.m_drawn;
    }
    SizeC cell() const { return MmiC::getDisplayContext()->getDefaultFont()->getSize(); }
};

TEST_F(ImeView, EditingSoftkeysAreDrawnInTheBottomRowFromTheCurrentPackage)
{
    std::vector<std::string> labels;
    int frames = 0;
    for (const RecordingDC::Drawn& d : drawAll()) {
        if (d.at.getY() < SoftkeyRowC::ROW_TOP) {
            continue;
        }
        if (d.what == "bitmap") {
            EXPECT_EQ(SoftkeyRowC::FRAME_WIDTH, d.cell.getX());
            ++frames;
        } else {
            labels.push_back(d.what);
        }
    }
    // All four keys get a frame, but only three have a text: the fourth is drawn blank.
    EXPECT_EQ(4, frames);
    EXPECT_EQ((std::vector<std::string>{"text Ins", "text Del", "text Clr"}), labels);

    // A package loaded while editing brings its own labels to the next draw.
    support::PackageBuilder builder;
    builder.addText(ImeViewC::TXT_INSERT, "Add").addText(ImeViewC::TXT_DELETE, "Cut").addText(
        ImeViewC::TXT_DELETE_ALL, "Wipe");
    const std::vector<std::uint8_t> package = builder.build();
    MmiC::loadUIDescription(package.data(), static_cast<std::uint32_t>(package.size()));
    // The input method is not activated again in between, so the new labels can only come from the
    // draw itself.
    drawAll();
    EXPECT_EQ("Add", str(m_pIme->getView().getSoftkeyBar().getLabel(0)));
    EXPECT_EQ("Wipe", str(m_pIme->getView().getSoftkeyBar().getLabel(2)));
    // Puts the fixture's package back before the local one goes out of scope.
    MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
}

TEST_F(ImeView, CursorStandsInCellsFromTheFieldOrigin)
{
    m_pIme->setViewOrigin(PointC(10, 20));
    m_pIme->setCursorPos(3);
    // The column counts in character cells and the origin in pixels: column 3 stands three cell
    // widths to the right of x = 10, on the same y.
    EXPECT_EQ(10 + 3 * cell().getX(), m_pIme->getView().getCursorPos().getX());
    EXPECT_EQ(20, m_pIme->getView().getCursorPos().getY());
}

// A font of an 8 x 16 cell that the display context can select, as the
// page selects the font of a leaf that names one.
class SmallCellFontC : public FontC {
public:
    SmallCellFontC() { setSize(SizeC(8, 16)); }
    std::uint16_t getNumChars() const override { return 0; }
    std::uint16_t getMinCharCode() const override { return 0; }
    std::uint16_t getMaxCharCode() const override { return 0; }
    bool hasChar(std::uint16_t) const override { return true; }
    const BitmapC* getGlyph(std::uint16_t) override { return nullptr; }
};

TEST_F(ImeView, CursorOfAFieldInASmallerFontStandsInThatFontsCells)
{
    // The column is set while the key is handled, outside the field's draw;
    // the cursor is placed when it is drawn, in the font the field is in.
    m_pIme->setInsertState(ImeC::INSSTATE_OVERWRITE);
    m_pIme->setViewOrigin(PointC(10, 20));
    m_pIme->setCursorPos(2);
    m_pIme->setCursorChar('5');
    SmallCellFontC small;
    DisplayContextC* const pDc = MmiC::getDisplayContext();
    // The font is selected only after the column was set. A position worked out too early would
    // use the default cell, while the one expected below is 10 + 2 * 8 = 26. The old font is kept
    // so that it can be selected again before the small one goes out of scope.
    FontC* const pOld = pDc->selectFont(&small);
    const std::vector<RecordingDC::Drawn> drawn = draw();
    pDc->selectFont(pOld);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(10 + 2 * 8, drawn[0].at.getX());
    EXPECT_EQ(16, drawn[0].cell.getY());
}

TEST_F(ImeView, EditingSoftkeysKeepTheDisplaysFontWhileTheFieldIsInASmallerOne)
{
    // Labels measured in the field's font but drawn in the display's own
    // would find no glyphs of that cell and show boxes.
    SmallCellFontC small;
    DisplayContextC* const pDc = MmiC::getDisplayContext();
    FontC* const pOld = pDc->selectFont(&small);
    CommandC* pCmd = nullptr;
    // Drawn into the MMI's own context and not into a recorder, because the font selected there is
    // what is being checked.
    m_pIme->draw(pDc, pCmd);
    EXPECT_EQ(&small, pDc->getSelectedFont()) << "the field's font is selected again";
    pDc->selectFont(pOld);
    delete pCmd;
    EXPECT_EQ(cell().getY(), m_pIme->getView().getSoftkeyBar().getCell().getY());
}

TEST_F(ImeView, OverwriteCursorIsASteadyInvertedCharacter)
{
    m_pIme->setInsertState(ImeC::INSSTATE_OVERWRITE);
    m_pIme->setViewOrigin(PointC(10, 20));
    m_pIme->setCursorPos(2);
    m_pIme->setCursorChar('5');
    const std::vector<RecordingDC::Drawn> drawn = draw();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("text 5", drawn[0].what);
    EXPECT_EQ(10 + 2 * cell().getX(), drawn[0].at.getX());
    EXPECT_EQ(20, drawn[0].at.getY());
    EXPECT_EQ(cell().getY(), drawn[0].cell.getY());
    // Overwriting shows the character itself inverted, with no bar, so there is one drawing call
    // and nothing that needs a blink timer.
    EXPECT_EQ(DisplayContextC::DRAW_INVERSE, drawn[0].mode);
    EXPECT_EQ(ImeViewC::CHAR_TEXT_DIRECTION, drawn[0].direction);
    EXPECT_FALSE(m_pIme->getView().isBlinking());
}

TEST_F(ImeView, InsertCursorIsABlinkingBarBehindTheCharacter)
{
    m_pIme->setInsertState(ImeC::INSSTATE_INSERT);
    m_pIme->setCursorChar('5');
    std::vector<RecordingDC::Drawn> drawn = draw();
    // First the character in its normal look, then the bar. With origin and column at zero the bar
    // stands at x = one cell width, the right edge of the character, and runs from y = 0 to the
    // last pixel row of the cell.
    ASSERT_EQ(2u, drawn.size());
    EXPECT_EQ(DisplayContextC::DRAW_COPY, drawn[0].mode);
    EXPECT_EQ("line", drawn[1].what);
    EXPECT_EQ(cell().getX(), drawn[1].at.getX());
    EXPECT_EQ(0, drawn[1].at.getY());
    EXPECT_EQ(cell().getX(), drawn[1].to.getX());
    EXPECT_EQ(cell().getY() - 1, drawn[1].to.getY());
    ASSERT_TRUE(m_pIme->getView().isBlinking());

    // Each expiry of the blink timer turns the phase over.
    m_clock.advance(ImeViewC::BLINK_INTERVAL);
    // The expiry changes only the phase and is answered with "nop". The phase starts as on, so the
    // first expiry takes the bar away and the second brings it back.
    auto pCmd = expiry();
    EXPECT_EQ("nop", describe(pCmd.get()));
    EXPECT_FALSE(m_pIme->getView().isBlinkPhaseOn());
    drawn = draw();
    ASSERT_EQ(1u, drawn.size()) << "no bar while the phase is off";
    m_clock.advance(ImeViewC::BLINK_INTERVAL);
    expiry();
    EXPECT_EQ(2u, draw().size());

    // Overwriting stops the blinking.
    m_pIme->setInsertState(ImeC::INSSTATE_OVERWRITE);
    draw();
    EXPECT_FALSE(m_pIme->getView().isBlinking());
}

TEST_F(ImeView, CursorHidesWhileAMultiTapChoiceIsInProgress)
{
    multiTap(ALNUM);
    m_pIme->setInsertState(ImeC::INSSTATE_INSERT);
    press(KeyEvtC::KC_7, u'7');
    const std::vector<RecordingDC::Drawn> drawn = draw();
    // Even in insert state only the chosen letter is drawn, without a bar. The A comes from the
    // key press, as no cursor character was set before.
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("text A", drawn[0].what);
    EXPECT_FALSE(m_pIme->getView().isCursorVisible());
    m_pIme->getChoiceCtrl().closeWindow();
    EXPECT_TRUE(m_pIme->getView().isCursorVisible());
}

} // namespace
} // namespace edtest
