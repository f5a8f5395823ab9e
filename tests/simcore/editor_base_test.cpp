// The editor base: insert modes, the delete rule, the cursor, the keys and
// the input method's editor commands, and what the input method is told.
#include <gtest/gtest.h>

#include <memory>

#include "editor_fixture.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"

namespace edtest {
namespace {

// Two ways lead into the editor under test: key() of the base fixture sends a plain key, while
// imeCmd sends a key wrapped in an editor command, as the input method does.
class EditorBase : public EditorTest {
protected:
    // An editor command of the input method through the editor; its key
    // event lives in the test.
    void imeCmd(EditorC& io_ed, int i_subType, KeyEvtC& i_evt)
    {
        // The command is a local, so the pointer has to come back unchanged: a replacement put
        // there by the editor would have no owner here.
        EdCmdC cmd(0);
        cmd.setSubType(i_subType);
        cmd.setKeyEvt(&i_evt);
        CommandC* pCmd = &cmd;
        EXPECT_TRUE(io_ed.handleKeyEvt(pCmd, &i_evt));
        EXPECT_EQ(&cmd, pCmd) << "the input method's command stays in place";
    }
};

struct InsertCase {
    const char* name;
    int mode;
    const char* text;
    // The range starts here and runs to the buffer's last character in all rows.
    int rangeFirst;
    int cursor;
    char c;
    const char* expected;
    int expectedCursor;
    std::size_t beeps;
};

TEST_F(EditorBase, InsertModesFollowTheirRules)
{
    // The first two rows show what the range does. With range 0..3 "A123" loses the A, 123 moves
    // left and the 5 lands on place 3; with range 1..3 "AB12" keeps the A and loses the B. The
    // last expected text is split into two literals because a hex escape would run on into the
    // digits 3 and 4.
    const InsertCase cases[] = {
        {"shift drops the range's first character", EditorC::INS_SHIFT, "A123", 0, 3, '5', "1235", 3, 0},
        {"shift inside a range keeps what lies before it", EditorC::INS_SHIFT, "AB12", 1, 3, '5', "A125", 3, 0},
        {"shift on the range start beeps", EditorC::INS_SHIFT, " 123", 0, 0, '5', " 123", 0, 1},
        {"free shift uses the blank at the range start", EditorC::INS_SHIFT_FREE, " 123", 0, 3, '5', "1235", 3, 0},
        {"free shift in a full field beeps", EditorC::INS_SHIFT_FREE, "1234", 0, 3, '5', "1234", 3, 1},
        {"free shift on the range start beeps", EditorC::INS_SHIFT_FREE, " 123", 0, 0, '5', " 123", 0, 1},
        {"overwrite writes at the cursor", EditorC::INS_OVERWRITE, "1234", 0, 1, '9', "1934", 1, 0},
        {"range start writes there", EditorC::INS_RANGE_START, "1234", 1, 3, '9', "1934", 1, 0},
        {"no printable character, no change", EditorC::INS_OVERWRITE, "1234", 0, 1, '\xFF', "1234", 1, 0},
        {"character 254 is not printable", EditorC::INS_OVERWRITE, "1234", 0, 1, '\xFE', "1234", 1, 0},
        {"Latin-1 letters are", EditorC::INS_OVERWRITE, "1234", 0, 1, '\xE9', "1\xE9" "34", 1, 0},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Beeps add up in the observer, so the old ones are dropped before the next row is
        // counted.
        m_observer.clear();
        TextEdC ed(c.text);
        ed.setRange(c.rangeFirst, ed.getBufLen() - 1);
        // The cursor has to be set after the range, because a new range moves it to its own start.
        ed.setCursor(c.cursor);
        ed.setInsMode(c.mode);
        // The return value is the cursor after the insert. The range-start row shows that it can
        // move: the cursor begins on 3 and the insert returns 1.
        EXPECT_EQ(c.expectedCursor, ed.insertAtMode(c.c));
        EXPECT_EQ(c.expected, TextEdC::text());
        EXPECT_EQ(c.beeps, beeps());
    }
}

TEST_F(EditorBase, DeleteInInsertModeShiftsTheTextRightAndKeepsTheCursor)
{
    // A new editor has its cursor on the last character, here place 3. The delete takes that
    // character away, 1 and 2 move one place right and a blank fills the front.
    TextEdC ed(" 123");
    ed.setInsertMode(true);
    std::unique_ptr<CommandC> cmd = key(ed, KeyEvtC::KC_DOWN);
    EXPECT_EQ("  12", TextEdC::text());
    EXPECT_EQ(3, ed.getCursor());
    EXPECT_EQ(0, ed.getDeleteStep());
    ASSERT_NE(nullptr, cmd);
    EXPECT_EQ(CommandC::CMD_NOP, cmd->getType()) << "the key goes no further";
}

TEST_F(EditorBase, DeleteInOverwriteModeStepsAwayFromTheBufferEnds)
{
    TextEdC ed("ABCDE");
    ed.setCursor(0);
    // F2, AUX_13 and DOWN all delete here; what differs between the steps is where the cursor
    // stands.
    key(ed, KeyEvtC::KC_F2);
    EXPECT_EQ(" BCDE", TextEdC::text());
    EXPECT_EQ(1, ed.getCursor()) << "on the first character the cursor moves right";
    key(ed, KeyEvtC::KC_AUX_13);
    EXPECT_EQ("  CDE", TextEdC::text());
    EXPECT_EQ(2, ed.getCursor()) << "elsewhere the previous step stays";
    // On the last place the step turns round. E goes, C and D move one place right, and the step
    // is now -1, so the next delete on place 3 takes C and leaves the cursor on 2.
    ed.setCursor(4);
    key(ed, KeyEvtC::KC_DOWN);
    EXPECT_EQ("   CD", TextEdC::text());
    EXPECT_EQ(3, ed.getCursor()) << "on the last character the cursor moves left";
    key(ed, KeyEvtC::KC_DOWN);
    EXPECT_EQ("    D", TextEdC::text());
    EXPECT_EQ(2, ed.getCursor());
}

TEST_F(EditorBase, DeleteInAnEmptyEditorRestoresTheTextAndCancels)
{
    TextEdC ed("12");
    KeyEvtC evt(KeyEvtC::KC_DOWN);
    // The buffer now holds "19", so that the restored "12" can be told from it.
    ed.setCharAtCursor('9');
    // This class-wide flag makes the editor count as empty although its buffer still has
    // characters.
    TextEdC::s_bEmpty = true;

    CommandC* pCmd = nullptr;
    ed.handleKeyEvt(pCmd, &evt);
    EXPECT_EQ("12", TextEdC::text());
    ASSERT_NE(nullptr, pCmd);
    ASSERT_EQ(CommandC::CMD_ED, pCmd->getType());
    auto* const pEdCmd = static_cast<EdCmdC*>(pCmd);
    EXPECT_EQ(EdCmdC::ED_CANCEL, pEdCmd->getSubType());
    EXPECT_EQ(&ed, pEdCmd->getEditor());
    EXPECT_EQ(&evt, pEdCmd->getKeyEvt());
    // The editor made this command for a caller that had none, so the caller frees it.
    delete pCmd;

    // An editor command already there is turned into the cancel itself.
    EdCmdC done(0);
    // This command is a local, so the editor must change it in place and neither free nor swap it.
    done.setSubType(EdCmdC::ED_DONE);
    done.setKeyEvt(&evt);
    pCmd = &done;
    ed.handleKeyEvt(pCmd, &evt);
    EXPECT_EQ(&done, pCmd);
    EXPECT_EQ(EdCmdC::ED_CANCEL, done.getSubType());
}

TEST_F(EditorBase, CursorMovesWrapToTheBufferStartAndRangeMovesStayInside)
{
    TextEdC ed("ABCDEF");
    // The new editor stands on place 5; one step right would be 6 and wraps to 0.
    EXPECT_EQ(0, ed.moveCursor(1)) << "past the last character";
    EXPECT_EQ(0, ed.moveCursor(-1)) << "before the first";
    EXPECT_EQ(3, ed.moveCursor(3));

    ed.setRange(2, 4);
    EXPECT_EQ(2, ed.getCursor()) << "a new range puts the cursor on its start";
    // Moves inside the range stop at its ends instead of wrapping: from 2 one step left stays on
    // 2.
    EXPECT_EQ(2, ed.moveCursorInRange(-1));
    EXPECT_EQ(4, ed.moveCursorInRange(2));
    // The argument counts from the range start, the result from the buffer start: 2 + 7 is 9 and
    // is cut to 4.
    EXPECT_EQ(4, ed.setCursorInRange(7)) << "the offset is limited to the range";
    EXPECT_EQ(2, ed.setCursorInRange(-3));
    // The getter answers with the offset in the range, place 2 less start 2.
    EXPECT_EQ(0, ed.getCursorInRange());

    EXPECT_EQ(-1, ed.setCursorPtr(ed.getBufferEndPtr() + 1));
    // Taking the failures also clears them, which is why the refused range further down counts 1
    // again and not 2.
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(3, ed.setCursorPtr(ed.getBufferPtr() + 3));

    // The last place is 5, so an end of 9 is refused and the old range from 2 stays in force.
    ed.setRange(3, 9);
    EXPECT_EQ(1, takeAssertFailures()) << "a range beyond the buffer is refused";
    EXPECT_EQ(ed.getBufferPtr() + 2, ed.getRangeStart());
}

TEST_F(EditorBase, F4OnlyConsumesTheKeyAndF3BlanksTheWholeBuffer)
{
    TextEdC ed("AB1234");
    // The range leaves out A and B, so that F3 can show that it blanks beyond it.
    ed.setRange(2, 5);
    ed.setCursor(3);

    std::unique_ptr<CommandC> cmd = key(ed, KeyEvtC::KC_F4);
    ASSERT_NE(nullptr, cmd);
    EXPECT_EQ(CommandC::CMD_NOP, cmd->getType());
    EXPECT_EQ("AB1234", TextEdC::text());
    EXPECT_EQ(3, ed.getCursor());

    // The new command is made before the assignment frees the old one, so for a moment both exist.
    cmd = key(ed, KeyEvtC::KC_F3);
    ASSERT_NE(nullptr, cmd);
    EXPECT_EQ(CommandC::CMD_NOP, cmd->getType());
    EXPECT_EQ("      ", TextEdC::text()) << "characters outside the range too";
    // Place 5 ends both the range and the buffer.
    EXPECT_EQ(5, ed.getCursor());
}

TEST_F(EditorBase, KeysThatAnswerReplaceACommandAlreadyThere)
{
    TextEdC ed("1234");
    KeyEvtC evt(KeyEvtC::KC_F4);
    // Id 7 marks the old command; the editor's own answer carries ID_UNKNOWN.
    CommandC* pCmd = new NopCmdC(7);
    ed.handleKeyEvt(pCmd, &evt);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::ID_UNKNOWN, pCmd->getId()) << "the old command is gone, not leaked";
    // The one used chunk is the answer itself; a leaked old command would make it 2.
    EXPECT_EQ(1, usedChunks(CommandC::s_pool));
    delete pCmd;
}

TEST_F(EditorBase, UpAndF1InsertAZeroAndStepLeft)
{
    TextEdC ed(" 12");
    ed.setInsertMode(true);
    // The zero goes in at the last place and uses up the leading blank: " 12" becomes "120".
    std::unique_ptr<CommandC> cmd = key(ed, KeyEvtC::KC_UP);
    EXPECT_EQ("120", TextEdC::text());
    EXPECT_EQ(-1, ed.getInputStep());
    ASSERT_NE(nullptr, cmd);
    EXPECT_EQ(CommandC::CMD_NOP, cmd->getType());
}

TEST_F(EditorBase, ArrowKeysMoveByWritingTheCharacterTheyCarry)
{
    TextEdC ed("ABC");
    ed.setCursor(1);
    // The character is written on the old place before the cursor moves: x lands on 1, the cursor
    // on 2. No command comes back, where UP and F4 answer with a NOP.
    EXPECT_EQ(nullptr, key(ed, KeyEvtC::KC_RIGHT, u'x'));
    EXPECT_EQ("AxC", TextEdC::text());
    EXPECT_EQ(2, ed.getCursor());
    key(ed, KeyEvtC::KC_LEFT, u'y');
    EXPECT_EQ("Axy", TextEdC::text());
    EXPECT_EQ(1, ed.getCursor());
    key(ed, KeyEvtC::KC_RIGHT);
    EXPECT_EQ(1, ed.getCursor()) << "a key without a character writes nothing and stays";
    EXPECT_EQ("Axy", TextEdC::text());

    // An arrow with info word 1 inserts a zero instead.
    ed.setInsertMode(true);
    // The beep shows that the zero was tried. The A on the range start leaves no room for it, and
    // the z of the key is not written either.
    key(ed, KeyEvtC::KC_LEFT, u'z', 1);
    EXPECT_EQ("Axy", TextEdC::text()) << "no blank at the range start: the free shift refuses";
    EXPECT_EQ(1u, beeps());
}

TEST_F(EditorBase, CharacterAddInOverwriteModeWritesAndMovesByTheKeysDirection)
{
    TextEdC ed("ABCD");
    ed.setCursor(1);
    KeyEvtC digit(KeyEvtC::KC_5, u'5');
    imeCmd(ed, EdCmdC::ED_CHAR_ADD, digit);
    EXPECT_EQ("A5CD", TextEdC::text());
    EXPECT_EQ(2, ed.getCursor());

    // The left arrow sets the direction for a commit too: 7 is written on place 2, then the cursor
    // goes back to 1.
    KeyEvtC left(KeyEvtC::KC_LEFT, u'7');
    imeCmd(ed, EdCmdC::ED_CHAR_COMMIT, left);
    EXPECT_EQ("A57D", TextEdC::text());
    EXPECT_EQ(1, ed.getCursor());

    // Built without a character, the event carries 255.
    KeyEvtC none(KeyEvtC::KC_CHAR);
    imeCmd(ed, EdCmdC::ED_CHAR_ADD, none);
    EXPECT_EQ("A57D", TextEdC::text()) << "a key character 255 is never written";
    EXPECT_EQ(1, ed.getCursor());
}

TEST_F(EditorBase, CharacterAddInInsertModeNeedsABlankAtTheBufferStart)
{
    TextEdC ed("1234");
    ed.setInsertMode(true);
    KeyEvtC digit(KeyEvtC::KC_5, u'5');
    imeCmd(ed, EdCmdC::ED_CHAR_ADD, digit);
    EXPECT_EQ("1234", TextEdC::text());
    EXPECT_EQ(1u, beeps()) << "refused with the normal beep, not dropped unheard";

    TextEdC::s_bInsertPoint = false;
    ed.setCharAtCursor('4');
    // The buffer is changed by hand to " 234" to give the insert its blank. The cursor must then
    // return to 3, where the 5 goes in.
    ed.setCursor(0);
    ed.setCharAtCursor(' ');
    ed.setCursor(3);
    imeCmd(ed, EdCmdC::ED_CHAR_ADD, digit);
    EXPECT_EQ("2345", TextEdC::text());
    EXPECT_EQ(3, ed.getCursor()) << "an insert does not move the cursor";
}

TEST_F(EditorBase, InsertPointEditorsKeepTheCursorAndSwitchToInsert)
{
    TextEdC ed("ABCD");
    ed.setCursor(2);
    // The character still overwrites the C, since insert mode was off when the command came; the
    // editor switches to insert with it and the cursor stays on 2.
    TextEdC::s_bInsertPoint = true;
    KeyEvtC digit(KeyEvtC::KC_5, u'5');
    imeCmd(ed, EdCmdC::ED_CHAR_ADD, digit);
    EXPECT_EQ("AB5D", TextEdC::text());
    EXPECT_EQ(2, ed.getCursor());
    EXPECT_TRUE(ed.isInsertMode());
}

TEST_F(EditorBase, ReplaceSequenceInsertsOnceThenOverwritesUntilAKeyEndsIt)
{
    TextEdC ed(" 12");
    ed.setInsertMode(true);
    // Step 0 keeps the cursor on the inserted character, where the second choice has to overwrite
    // it: " 12" becomes "12A", then "12B".
    ed.setInputStep(0);
    KeyEvtC tap(KeyEvtC::KC_7, u'A');
    imeCmd(ed, EdCmdC::ED_CHAR_REPLACE, tap);
    EXPECT_EQ("12A", TextEdC::text());
    KeyEvtC next(KeyEvtC::KC_7, u'B');
    imeCmd(ed, EdCmdC::ED_CHAR_REPLACE, next);
    EXPECT_EQ("12B", TextEdC::text()) << "the second choice overwrites the first";

    // A committing add after a replace writes nothing more.
    KeyEvtC commit(KeyEvtC::KC_CHAR, u'B');
    // The chosen character is already in the buffer, so a commit that wrote again would double it.
    imeCmd(ed, EdCmdC::ED_CHAR_COMMIT, commit);
    EXPECT_EQ("12B", TextEdC::text());

    // Any key ends the sequence: the next replace inserts again.
    imeCmd(ed, EdCmdC::ED_CHAR_REPLACE, tap);
    EXPECT_EQ("12B", TextEdC::text()) << "no blank left to insert into";
    // F4 changes no text; it is pressed to end the sequence. A blank on place 0 then makes " 2B",
    // and the A can be inserted as "2BA".
    key(ed, KeyEvtC::KC_F4);
    ed.setCursor(0);
    ed.setCharAtCursor(' ');
    ed.setCursor(2);
    imeCmd(ed, EdCmdC::ED_CHAR_REPLACE, tap);
    EXPECT_EQ("2BA", TextEdC::text());
}

TEST_F(EditorBase, ReplaceInOverwriteModeWritesInPlace)
{
    TextEdC ed("123");
    ed.setCursor(1);
    // A replace leaves the cursor on the written place, unlike an add, so a next choice can hit
    // the same character.
    KeyEvtC tap(KeyEvtC::KC_7, u'A');
    imeCmd(ed, EdCmdC::ED_CHAR_REPLACE, tap);
    EXPECT_EQ("1A3", TextEdC::text());
    EXPECT_EQ(1, ed.getCursor());
}

TEST_F(EditorBase, UpdateImePassesInsertStateModeCursorAndCharacter)
{
    FakeImeC ime;
    ASSERT_EQ(&ime, ime.makeCurrent());
    {
        // The editor lives in its own block and is gone before the input method is released.
        TextEdC ed("1234");
        EXPECT_TRUE(ime.isActive()) << "an editor switches the input method on";
        ed.setCursor(1);
        ed.updateIme();
        EXPECT_EQ(ImeC::INSSTATE_OVERWRITE, ime.getInsertState());
        // The mask cuts out the other mode flags: alpha has to be set and numeric not.
        EXPECT_EQ(ImeC::MODE_ALPHA, ime.getModeFlags() & (ImeC::MODE_ALPHA | ImeC::MODE_NUMERIC));
        EXPECT_EQ(1, ime.m_cursorPos);
        EXPECT_EQ('2', ime.m_cursorChar);
        const int changes = TextEdC::s_nofChanges;
        EXPECT_FALSE(ed.isChanged());
        ed.updateIme();
        EXPECT_EQ(changes, TextEdC::s_nofChanges) << "no change, no new allowed characters";

        ed.setInsertMode(true);
        ed.setCursor(3);
        // Mode and cursor have both changed, but one update reports them together, hence changes +
        // 1.
        ed.updateIme();
        EXPECT_EQ(ImeC::INSSTATE_INSERT, ime.getInsertState());
        EXPECT_EQ(3, ime.m_cursorPos);
        EXPECT_EQ('4', ime.m_cursorChar);
        EXPECT_EQ(changes + 1, TextEdC::s_nofChanges);

        ed.setInsMode(EditorC::INS_RANGE_START);
        // The 7 is planted beforehand; finding it afterwards shows that the update left the state
        // alone.
        ime.setInsertState(7);
        ed.updateIme();
        EXPECT_EQ(7, ime.getInsertState()) << "the range-start mode sets no insert state";
    }
    ImeC::releaseCurrent();
}

TEST_F(EditorBase, EnterWritesTheCharacterStillBeingComposed)
{
    FakeImeC ime;
    ime.makeCurrent();
    {
        TextEdC ed("12 ");
        // The cursor stands on the blank at place 2, and ENTER puts the pending 7 there.
        ime.m_pendingChar = '7';
        key(ed, KeyEvtC::KC_ENTER);
        EXPECT_EQ("127", TextEdC::text());
        EXPECT_EQ(2, ed.getCursor()) << "step 0";

        // Character 255 means that nothing is pending, so the 7 in the buffer stays.
        ime.m_pendingChar = '\xFF';
        key(ed, KeyEvtC::KC_ENTER);
        EXPECT_EQ("127", TextEdC::text());
    }
    ImeC::releaseCurrent();

    TextEdC ed("12 ");
    key(ed, KeyEvtC::KC_ENTER);
    EXPECT_EQ("12 ", TextEdC::text()) << "without input method nothing is pending";
}

TEST_F(EditorBase, TextsLeaveOutLeadingBlanksOrSkippedCharacters)
{
    TextEdC ed("  1.5");
    EXPECT_EQ("1.5", str(ed.getString()));
    EXPECT_EQ("  1.5", str(ed.getFullString()));
    EXPECT_EQ(5, ed.getLength());
    // Both ends belong to the part: places 2 to 4 are "1.5", and the point is skipped.
    EXPECT_EQ("15", str(ed.getSubString(2, 4, '.')));
    EXPECT_EQ('.', ed.getCharAt(3));

    // The text given to the constructor outlasts a clear, and restoreOriginal brings it back with
    // its leading blanks.
    ed.clear();
    EXPECT_EQ("", str(ed.getString()));
    ed.restoreOriginal();
    EXPECT_EQ("  1.5", str(ed.getFullString()));
}

TEST_F(EditorBase, EditorsComeFromTheOneChunkOfTheEditorPool)
{
    EditorC* const pFirst = new TextEdC("12");
    ASSERT_NE(nullptr, pFirst);
    EXPECT_TRUE(pFirst->isPoolObject());
    // With the chunk taken, operator new gives null and the constructor does not run, so there is
    // no second editor to free.
    EXPECT_EQ(nullptr, new TextEdC("34")) << "one editor at a time";
    delete pFirst;
    EXPECT_EQ(0, TextEdC::s_nofLiving);

    // An editor outside the pool takes no chunk; the other tests of this file use locals like this
    // one.
    TextEdC local("56");
    EXPECT_FALSE(local.isPoolObject());
}

} // namespace
} // namespace edtest
