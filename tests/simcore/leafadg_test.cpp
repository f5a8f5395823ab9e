// The editing leaf adget: which keys start, feed, accept and cancel an edit,
// the input method in front of the field, the event mask, and the commands
// the field answers.
#include <gtest/gtest.h>

#include <optional>

#include "editor_fixture.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"

namespace edtest {
namespace {

// What came back from the field for one event.
struct Answer {
    CommandC::TypeT type = CommandC::CMD_UNKNOWN;
    int subType = EdCmdC::ED_INVALID;
    CommandC::IdT id = 0;
    const EventHandlerC* sender = nullptr;
    bool executed = false;
};

// The field sits in an optional so that a test can replace it or destroy it in the middle of an
// edit. field() dereferences it unchecked, so it must hold a field whenever an event is sent.
class LeafEdAdg : public FakeImeEditorTest {
protected:
    void SetUp() override
    {
        FakeImeEditorTest::SetUp();
        m_field.emplace(301, "AB12");
    }

    void TearDown() override
    {
        m_field.reset();
        FakeImeEditorTest::TearDown();
    }

    // The event as the main loop hands it to the field: the answer is
    // executed and deleted, the event deleted.
    Answer send(EventC* i_pEvt)
    {
        CommandC* pCmd = nullptr;
        field().handleEvent(i_pEvt, pCmd);
        delete i_pEvt;
        // What the answer says is copied before it runs, so the tests see the command as the field
        // returned it and read nothing after the delete.
        Answer answer;
        if (pCmd != nullptr) {
            answer.type = pCmd->getType();
            answer.id = pCmd->getId();
            answer.sender = pCmd->getSender();
            if (pCmd->getType() == CommandC::CMD_ED) {
                answer.subType = static_cast<EdCmdC*>(pCmd)->getSubType();
            }
            answer.executed = pCmd->execute();
            delete pCmd;
        }
        return answer;
    }
    Answer press(KeyEvtC::CodeT i_code, char16_t i_char = KeyEvtC::CHAR_NONE)
    {
        return send(new KeyEvtC(i_code, i_char));
    }

    // Both halves count: an editor must be running and its parent must be this field, so an edit
    // begun by another field does not pass.
    bool editing() { return EditorIC::getEditor() != nullptr && EditorIC::getParent() == &field(); }
    EdFieldC& field() { return *m_field; }

    std::optional<EdFieldC> m_field;
};

// One send covers the whole start: the field begins the edit, narrows the event mask and gets the
// input method as its successor. The command that comes back is already done, so executing it adds
// no second entry to m_subTypes.
TEST_F(LeafEdAdg, DigitOnAnIdleFieldStartsEditingWithTheDigitAsStartingKey)
{
    const Answer answer = press(KeyEvtC::KC_5, u'5');
    ASSERT_EQ(std::vector<int>{EdCmdC::ED_START}, field().m_subTypes);
    EXPECT_EQ(std::vector<KeyEvtC::CodeT>{KeyEvtC::KC_5}, field().m_startKeys);
    EXPECT_TRUE(editing());
    EXPECT_EQ(OLMET_MASK_EDITING, mask()) << "no measurement events while a field is edited";
    EXPECT_EQ(&m_ime, field().getSuccessor()) << "keys pass the input method first";
    EXPECT_TRUE(m_ime.isActive());

    EXPECT_EQ(CommandC::CMD_ED, answer.type);
    EXPECT_EQ(EdCmdC::ED_DONE, answer.subType) << "handled on the spot";
    EXPECT_EQ(CommandC::ID_UNKNOWN, answer.id);
    EXPECT_EQ(&field(), answer.sender);
    EXPECT_TRUE(answer.executed);
    EXPECT_EQ(1u, field().m_subTypes.size()) << "executing a done command does nothing";
    press(KeyEvtC::KC_ESC);
}

TEST_F(LeafEdAdg, EditingKeysStartAnEditAndOtherKeysAreLeftToThePage)
{
    const KeyEvtC::CodeT starting[] = {KeyEvtC::KC_0,     KeyEvtC::KC_9,    KeyEvtC::KC_SIGN,  KeyEvtC::KC_POINT,
                                       KeyEvtC::KC_AUX_13, KeyEvtC::KC_LEFT, KeyEvtC::KC_RIGHT, KeyEvtC::KC_ENTER};
    // Escape closes each round. Without it the second key would go to the running editor and prove
    // nothing about starting.
    for (const KeyEvtC::CodeT code : starting) {
        SCOPED_TRACE(code);
        EXPECT_EQ(CommandC::CMD_ED, press(code).type);
        EXPECT_TRUE(editing());
        press(KeyEvtC::KC_ESC);
        EXPECT_FALSE(editing());
    }
    const KeyEvtC::CodeT others[] = {KeyEvtC::KC_UP, KeyEvtC::KC_DOWN, KeyEvtC::KC_ESC, KeyEvtC::KC_PAGE,
                                     KeyEvtC::KC_F1, KeyEvtC::KC_F4,   KeyEvtC::KC_FNC, KeyEvtC::KC_MENU};
    for (const KeyEvtC::CodeT code : others) {
        SCOPED_TRACE(code);
        EXPECT_EQ(CommandC::CMD_UNKNOWN, press(code).type) << "no answer";
        EXPECT_FALSE(editing());
    }
    EXPECT_EQ(OLMET_MASK_ALL, mask());
}

TEST_F(LeafEdAdg, EscapeCancelsTheEditAndLetsMeasurementsInAgain)
{
    press(KeyEvtC::KC_RIGHT, u'9');
    ASSERT_TRUE(editing());
    const Answer answer = press(KeyEvtC::KC_ESC);
    EXPECT_EQ(CommandC::CMD_ED, answer.type);
    EXPECT_EQ(EdCmdC::ED_DONE, answer.subType);
    EXPECT_EQ((std::vector<int>{EdCmdC::ED_START, EdCmdC::ED_CANCEL}), field().m_subTypes);
    EXPECT_EQ(1, field().m_nofCancels);
    EXPECT_FALSE(editing());
    EXPECT_EQ(nullptr, EditorIC::getParent());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_EQ(nullptr, field().getSuccessor());
    EXPECT_FALSE(m_ime.isActive());
    EXPECT_EQ("AB12", str(*field().getString())) << "the value stays as it was";
}

// The refusal is a CMD_NOP and not an empty answer, because an empty one is how the idle field
// leaves a key to the page.
TEST_F(LeafEdAdg, KeysThatWouldLeaveTheFieldAreRefusedWithAnAlarmWhileEditing)
{
    press(KeyEvtC::KC_1, u'1');
    for (const KeyEvtC::CodeT code : {KeyEvtC::KC_FNC, KeyEvtC::KC_USER, KeyEvtC::KC_MEAS, KeyEvtC::KC_MENU,
                                      KeyEvtC::KC_MEAS_REC, KeyEvtC::KC_AUX_25, KeyEvtC::KC_AUX_33}) {
        SCOPED_TRACE(code);
        // Cleared in each round, so that the six tones belong to this one key.
        m_observer.clear();
        const Answer answer = press(code);
        EXPECT_EQ(CommandC::CMD_NOP, answer.type) << "the key goes no further";
        EXPECT_EQ(6u, beeps()) << "the alarm: three pairs of tones";
        EXPECT_TRUE(editing()) << "the edit goes on";
        EXPECT_EQ(OLMET_MASK_EDITING, mask());
    }
    press(KeyEvtC::KC_ESC);
}

TEST_F(LeafEdAdg, EnterAcceptsTheEditAndLeavesTheDoneEditorCommandWithoutFieldCommand)
{
    // The first Enter begins the edit, the second accepts it. In between the cursor stands on the
    // last character, and the 9 carried by the arrow replaces it: AB12 becomes AB19.
    press(KeyEvtC::KC_ENTER);
    press(KeyEvtC::KC_RIGHT, u'9');
    EXPECT_EQ("AB19", str(*field().getString())) << "the field shows the editor's buffer while edited";
    const Answer answer = press(KeyEvtC::KC_ENTER);
    EXPECT_EQ(CommandC::CMD_ED, answer.type);
    EXPECT_EQ(EdCmdC::ED_DONE, answer.subType);
    EXPECT_EQ(1, field().m_nofAccepts);
    EXPECT_EQ("AB19", str(*field().getDisplayString()));
    EXPECT_FALSE(editing());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_FALSE(m_ime.isActive());
}

TEST_F(LeafEdAdg, EnterOnAFieldWithACommandSendsACopyOfItFromTheField)
{
    NopCmdC confirmed(77);
    // emplace destroys the field made in SetUp before it builds this one. The command is a local
    // of the test and send() deletes whatever the field answers, so the answer has to be a copy.
    m_field.emplace(302, "5", &confirmed);
    press(KeyEvtC::KC_ENTER);
    ASSERT_TRUE(editing());
    const Answer answer = press(KeyEvtC::KC_ENTER);
    EXPECT_EQ(CommandC::CMD_NOP, answer.type);
    EXPECT_EQ(77, answer.id);
    EXPECT_EQ(&field(), answer.sender);
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_EQ(nullptr, confirmed.getSender()) << "the field's own command stays untouched";
}

TEST_F(LeafEdAdg, EnterWritesTheCharacterTheInputMethodIsComposing)
{
    press(KeyEvtC::KC_LEFT, u'2');
    // The Q has not reached the buffer when Enter comes. Accepting has to fetch it first, and it
    // replaces the last character: AB12 becomes AB1Q.
    m_ime.m_pendingChar = 'Q';
    press(KeyEvtC::KC_ENTER);
    EXPECT_EQ("AB1Q", str(*field().getDisplayString()));
}

TEST_F(LeafEdAdg, OtherKeysWhileEditingGoToTheEditor)
{
    press(KeyEvtC::KC_RIGHT, u'7');
    // The left arrow would start an edit on an idle field; now it is plain input to the editor.
    // Its 8 is written over the last character and no command comes back.
    EXPECT_EQ(CommandC::CMD_UNKNOWN, press(KeyEvtC::KC_LEFT, u'8').type);
    EXPECT_EQ("AB18", str(*field().getString()));

    const Answer answer = press(KeyEvtC::KC_F3);
    EXPECT_EQ(CommandC::CMD_NOP, answer.type);
    EXPECT_EQ("    ", str(*field().getString())) << "F3 blanks the buffer";
    EXPECT_EQ(3, EditorIC::getEditor()->getCursor()) << "the cursor on the last character";
    EXPECT_EQ(3, m_ime.m_cursorPos) << "and the input method knows";
    press(KeyEvtC::KC_ESC);
}

TEST_F(LeafEdAdg, CharactersOfTheInputMethodReachTheEditorThroughTheField)
{
    press(KeyEvtC::KC_LEFT, u'2');
    // From here the fake input method answers the key with a character command instead of letting
    // it through. The field carries that command out, which is why ED_CHAR_ADD stands in
    // m_subTypes and the caller gets it back as done.
    m_ime.m_answer = EdCmdC::ED_CHAR_ADD;
    const Answer answer = press(KeyEvtC::KC_5, u'5');
    EXPECT_EQ(1, m_ime.m_nofKeys) << "the input method saw the key before the field";
    EXPECT_EQ(CommandC::CMD_ED, answer.type);
    EXPECT_EQ(EdCmdC::ED_DONE, answer.subType);
    EXPECT_EQ("AB15", str(*field().getString()));
    EXPECT_EQ((std::vector<int>{EdCmdC::ED_START, EdCmdC::ED_CHAR_ADD}), field().m_subTypes);
    m_ime.m_answer = EdCmdC::ED_INVALID;
    press(KeyEvtC::KC_ESC);
}

TEST_F(LeafEdAdg, EditorThatGivesUpEndsTheEdit)
{
    press(KeyEvtC::KC_RIGHT, u'7');
    TextEdC::s_bEmpty = true;
    // No Escape is pressed: the edit ends because the editor gives up on this key. The field then
    // goes the way of a cancel, counted once, and mask and successor are put back alike.
    const Answer answer = press(KeyEvtC::KC_DOWN);
    EXPECT_EQ(CommandC::CMD_ED, answer.type);
    EXPECT_EQ(EdCmdC::ED_DONE, answer.subType);
    EXPECT_FALSE(editing());
    EXPECT_EQ(1, field().m_nofCancels);
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_EQ(nullptr, field().getSuccessor());
}

TEST_F(LeafEdAdg, ReadOnlyFieldIgnoresEveryKey)
{
    field().setReadOnly(true);
    for (const KeyEvtC::CodeT code : {KeyEvtC::KC_5, KeyEvtC::KC_ENTER, KeyEvtC::KC_LEFT, KeyEvtC::KC_ESC}) {
        EXPECT_EQ(CommandC::CMD_UNKNOWN, press(code).type);
    }
    EXPECT_FALSE(editing());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
}

TEST_F(LeafEdAdg, FailedStartLeavesNoEditingStateBehind)
{
    field().m_bFactoryEditor = true;
    // The key is used up although the start fails, so the answer is ED_DONE all the same. Editor,
    // parent, mask and input method must stand as before the key, or the next one would find half
    // an edit.
    const Answer answer = press(KeyEvtC::KC_5, u'5');
    EXPECT_GE(takeAssertFailures(), 1) << "the failed start is reported";
    EXPECT_EQ(EdCmdC::ED_DONE, answer.subType);
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(nullptr, EditorIC::getParent());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_FALSE(m_ime.isActive());
    EXPECT_EQ(nullptr, field().getSuccessor()) << "the input method did not become the successor";

    // The next key finds an idle field again.
    field().m_bFactoryEditor = false;
    press(KeyEvtC::KC_5, u'5');
    EXPECT_TRUE(editing());
    press(KeyEvtC::KC_ESC);
}

TEST_F(LeafEdAdg, FieldThatGoesWhileEditedEndsItsEdit)
{
    press(KeyEvtC::KC_5, u'5');
    ASSERT_TRUE(editing());
    // The destructor has to end the edit, since the static parent pointer would otherwise point at
    // a field that is gone.
    m_field.reset();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(nullptr, EditorIC::getParent());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_FALSE(m_ime.isActive());
    m_field.emplace(301, "AB12");
}

TEST_F(LeafEdAdg, LeftOverStartCommandStartsEditingWhenExecuted)
{
    // As the edit softkey's own command: not from the pool, addressed to
    // the focused field, executed by the main loop.
    KeyEvtC key(KeyEvtC::KC_RIGHT);
    EdCmdC softkey(0);
    softkey.setSubType(EdCmdC::ED_START);
    softkey.setKeyEvt(&key);
    softkey.setReceiver(&field());
    EXPECT_TRUE(softkey.execute());
    EXPECT_TRUE(editing());
    EXPECT_EQ(EdCmdC::ED_START, softkey.getSubType()) << "a copy went to the field";
    EXPECT_EQ(0, usedChunks(CommandC::s_pool)) << "and is gone";

    EdCmdC unused(0);
    unused.setReceiver(&field());
    // A subtype the command cannot run reports one assertion and returns false, while ED_DONE
    // returns true without doing anything. Neither reaches the field, whose record keeps the
    // single start.
    unused.setSubType(4);
    EXPECT_FALSE(unused.execute());
    EXPECT_EQ(1, takeAssertFailures());
    unused.setSubType(EdCmdC::ED_DONE);
    EXPECT_TRUE(unused.execute());
    EXPECT_EQ(1u, field().m_subTypes.size());
    press(KeyEvtC::KC_ESC);
}

TEST_F(LeafEdAdg, BlinkTimerTogglesThePhaseOnItsOwnExpiriesOnly)
{
    field().setBlink(true, 300);
    EXPECT_TRUE(field().isBlinkOn());
    // The virtual clock moves by one blink interval, so the timer's number now waits to be read.
    // The expiries below are sent by hand with that number and need no more clock time.
    m_clock.advance(300);
    std::uint8_t fieldTimer = 0;
    ASSERT_EQ(RC_OK, olmetReadTimer(&fieldTimer)) << "the blink timer runs";

    EXPECT_EQ(CommandC::CMD_NOP, send(new TimerEvtC(fieldTimer)).type);
    EXPECT_FALSE(field().isBlinkOn());
    // Another timer's number must get no answer, so that its event stays free for whoever started
    // that timer, and the phase stays off.
    EXPECT_EQ(CommandC::CMD_UNKNOWN, send(new TimerEvtC(static_cast<std::uint16_t>(fieldTimer + 7))).type);
    EXPECT_FALSE(field().isBlinkOn());
    EXPECT_EQ(CommandC::CMD_NOP, send(new TimerEvtC(fieldTimer)).type);
    EXPECT_TRUE(field().isBlinkOn());
    field().setBlink(false, 0);
    EXPECT_EQ(CommandC::CMD_UNKNOWN, send(new TimerEvtC(fieldTimer)).type) << "halted";
}

} // namespace
} // namespace edtest
