// The fixed-format text editors: where the text and the cursor stand for
// each start, the characters each field option leaves out, the arrow keys
// that write the input method's character, the text that grows to the right,
// delete, and a text field edited on the main loop from start to accept.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "editor_fixture.h"
#include "loop_fixture.h"
#include "lib_mmi/alphaed.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/stred.h"
#include "lib_mmi/strwdg.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace edtest {
namespace {

constexpr AdgetC::IdT FIELD_ID = 600;
// With six places, the two letters of "AB" stand on 4 and 5 behind four blanks, which is where the
// expected cursors 4 and 5 below come from.
constexpr std::int16_t FIELD_WIDTH = 6;

// Everything the fixed-format text editors accept with no option set.
const std::string ALL_CHARS = "0123456789+-. ABCDEFGHIJKLMNOPQRSTUVWXYZ$%&#@_!?*/,+-";

// The field and its widget sit in optionals so that they are built after the base SetUp and
// destroyed before the base TearDown. The field works on m_value through its address, so a test
// that assigns m_value before making an editor changes the text that editor starts from.
class FixedTextEditor : public FakeImeEditorTest {
protected:
    void SetUp() override
    {
        FakeImeEditorTest::SetUp();
        setEditorGeneration(EditorIC::GENERATION_FIXED);
        m_field.emplace(FIELD_ID, &m_value, nullptr);
        m_wdg.emplace(FIELD_WIDTH);
        ASSERT_TRUE(m_wdg->setAdget(&*m_field));
        m_wdg->setFocus(true);
    }

    void TearDown() override
    {
        // An editor made through start() must end while its field and widget still exist, so this
        // comes before the two resets.
        EditorIC::stopEditing(nullptr);
        m_wdg.reset();
        m_field.reset();
        // SetUp does not save the former generation; GENERATION_STYLE is the fixed value each test
        // leaves behind.
        setEditorGeneration(EditorIC::GENERATION_STYLE);
        FakeImeEditorTest::TearDown();
    }

    // An editor of the field as the factory would make it, with the field's
    // options and start text.
    template <class EdT>
    std::unique_ptr<EdT> editor(KeyEvtC::CodeT i_kc, int i_len = FIELD_WIDTH)
    {
        // The constructor takes no field argument, so the parent has to be set first.
        // WithoutAFieldTheEditorStaysBlank skips this step and gets one assert report and a blank
        // text.
        EditorIC::setParent(&*m_field);
        return std::make_unique<EdT>(*m_field->getEditString(), i_kc, m_field->getInputOption(), i_len);
    }

    // Starts editing the field as the key would; the editor made, or none.
    EditorIC* start(KeyEvtC::CodeT i_kc)
    {
        // The command receives only the address of the key, so both are members and outlive this
        // call.
        m_key = KeyEvtC(i_kc);
        m_cmd.setSubType(EdCmdC::ED_START);
        m_cmd.setKeyEvt(&m_key);
        CommandC* pCmd = &m_cmd;
        return m_field->startEditing(pCmd) ? EditorIC::getEditor() : nullptr;
    }

    // A key as the keypad input method passes it on, inside its command.
    static void imeCmd(EditorC& io_ed, int i_subType, KeyEvtC::CodeT i_code, char16_t i_char)
    {
        KeyEvtC evt(i_code, i_char);
        EdCmdC cmd(CommandC::ID_UNKNOWN);
        cmd.setSubType(i_subType);
        cmd.setKeyEvt(&evt);
        CommandC* pCmd = &cmd;
        io_ed.handleKeyEvt(pCmd, &evt);
        // handleKeyEvt can put another command in place of the one passed in. That one is then
        // deleted here, while cmd lives on the stack and must not be.
        if (pCmd != &cmd) {
            delete pCmd;
        }
    }

    // Declared ahead of the field that points to it, so it is also destroyed after it.
    WStringC m_value{"AB"};
    std::optional<StringAdgC> m_field;
    std::optional<StringWdgC> m_wdg;
    KeyEvtC m_key{KeyEvtC::KC_RIGHT};
    EdCmdC m_cmd{0};
};

// LEFT starts on the last place; the other keys start on the first character, 6 - 2 = 4 for "AB".
// A value of blanks alone has no such character and starts at 0. A value that is not valid is
// replaced by a 0 on the last place, with the cursor on it for either arrow.
TEST_F(FixedTextEditor, StartKeyChoosesTheCursorAndAnInvalidValueStartsFromZero)
{
    struct Case {
        const char* value;
        KeyEvtC::CodeT kc;
        const char* text;
        int cursor;
    };
    const Case cases[] = {
        {"AB", KeyEvtC::KC_LEFT, "    AB", 5},
        {"AB", KeyEvtC::KC_RIGHT, "    AB", 4},
        {"AB", KeyEvtC::KC_ENTER, "    AB", 4},
        {"AB", KeyEvtC::KC_5, "    AB", 4},
        {"  ", KeyEvtC::KC_RIGHT, "      ", 0},
        // An empty text is not a valid value: the field shows dashes.
        {"", KeyEvtC::KC_RIGHT, "     0", 5},
        {"", KeyEvtC::KC_LEFT, "     0", 5},
        // Longer than the field: not valid either.
        {"ABCDEFG", KeyEvtC::KC_RIGHT, "     0", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " key " + std::to_string(c.kc));
        // Must precede editor(), which reads the field's edit string at that moment.
        m_value = WStringC(c.value);
        const auto ed = editor<StrEdC>(c.kc);
        EXPECT_EQ(c.text, text(*ed));
        EXPECT_EQ(c.cursor, ed->getCursor());
        EXPECT_EQ(0, ed->getRangeStart() - ed->getBufferPtr());
        // The range end points at the last place itself, not one past it: 5 for a width of 6.
        EXPECT_EQ(FIELD_WIDTH - 1, ed->getRangeEnd() - ed->getBufferPtr());
        EXPECT_EQ(EditorC::INPMODE_ALPHA, ed->getInputMode());
        EXPECT_EQ(EditorC::INS_OVERWRITE, ed->getInsMode());
        EXPECT_TRUE(ed->isValid());
    }
    // Values that are not valid are a normal start and must not raise an assert report.
    EXPECT_EQ(0, takeAssertFailures());
}

TEST_F(FixedTextEditor, EditOfAnInvalidValueKeepsTheShownTextToRestore)
{
    m_value = WStringC("");
    const auto ed = editor<StrEdC>(KeyEvtC::KC_RIGHT);
    // F3 blanks the field, so the DOWN that follows finds nothing to delete and turns into a
    // cancel.
    key(*ed, KeyEvtC::KC_F3);
    EXPECT_TRUE(ed->isEmpty());
    const auto pCmd = key(*ed, KeyEvtC::KC_DOWN);
    ASSERT_NE(nullptr, pCmd);
    // The static_cast below is unchecked, so the type has to be established by a fatal assertion
    // first.
    ASSERT_EQ(CommandC::CMD_ED, pCmd->getType());
    EXPECT_EQ(EdCmdC::ED_CANCEL, static_cast<EdCmdC&>(*pCmd).getSubType());
    EXPECT_EQ("------", text(*ed)) << "the dashes the field showed";
}

TEST_F(FixedTextEditor, ClearedStartShowsZeroOnTheLastPlaceAndKeepsTheTextToRestore)
{
    const auto ed = editor<StrClrEdC>(KeyEvtC::KC_AUX_13);
    EXPECT_EQ("     0", text(*ed));
    EXPECT_EQ(5, ed->getCursor());
    EXPECT_FALSE(ed->isEmpty());

    // The 0 shown at the start counts as text, so two DOWN presses are needed: the first deletes
    // it, the second cancels.
    key(*ed, KeyEvtC::KC_DOWN);
    EXPECT_EQ("      ", text(*ed));
    EXPECT_TRUE(ed->isEmpty());
    const auto pCmd = key(*ed, KeyEvtC::KC_DOWN);
    ASSERT_NE(nullptr, pCmd);
    ASSERT_EQ(CommandC::CMD_ED, pCmd->getType());
    EXPECT_EQ(EdCmdC::ED_CANCEL, static_cast<EdCmdC&>(*pCmd).getSubType()) << "deleting in an empty field gives up";
    EXPECT_EQ("    AB", text(*ed)) << "the shown text comes back";
}

TEST_F(FixedTextEditor, OnlyTheEditOfTheShownTextNeedsAStartingKey)
{
    {
        const auto ed = editor<StrClrEdC>(KeyEvtC::KC_INVALID);
        EXPECT_EQ("     0", text(*ed));
        EXPECT_EQ(0, takeAssertFailures());
    }
    const auto ed = editor<StrEdC>(KeyEvtC::KC_INVALID);
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ("    AB", text(*ed)) << "the edit goes on after the report";
}

TEST_F(FixedTextEditor, WithoutAFieldTheEditorStaysBlank)
{
    // Built without the editor() helper so that no parent is set; the text "AB" handed in does not
    // appear.
    const auto ed = std::make_unique<StrEdC>(WStringC("AB"), KeyEvtC::KC_RIGHT, 0, 4);
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ("    ", text(*ed));
    EXPECT_TRUE(ed->isValid());
}

// The signs occur twice in the set, after the digits and again at the end. An option can therefore
// drop one pair while + and - are still found, which is why the sign case lists nothing as
// removed.
TEST_F(FixedTextEditor, OptionBitsTakeSymbolsOutButNeverTheSignsOrThePoint)
{
    struct Case {
        int options;
        const char* removed;
    };
    const Case cases[] = {
        {0, ""},
        {InputOptC::OPT_NO_STAR, "*"},
        {InputOptC::OPT_NO_SLASH, "/"},
        {InputOptC::OPT_NO_COMMA, ","},
        {InputOptC::OPT_NO_QUERY, "?"},
        {InputOptC::OPT_NO_STAR | InputOptC::OPT_NO_QUERY, "*?"},
        {InputOptC::OPT_NO_SIGN, ""},
        {InputOptC::OPT_NO_POINT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Bits left over from the previous case would otherwise take out further characters.
        m_field->clearInputOption(0xFFFF);
        m_field->setInputOption(c.options);
        const auto ed = editor<StrEdC>(KeyEvtC::KC_RIGHT);
        EXPECT_EQ(c.options, ed->getOptions());
        const std::string accepted = str(ed->getAcceptedChars());
        EXPECT_EQ(accepted, str(m_ime.m_allowed)) << "the input method is offered the set";
        for (const char ch : ALL_CHARS) {
            const bool bRemoved = std::string(c.removed).find(ch) != std::string::npos;
            EXPECT_EQ(!bRemoved, accepted.find(ch) != std::string::npos) << ch;
        }
    }
    m_field->clearInputOption(0xFFFF);
    m_field->setInputOption(0x3F);
    const auto ed = editor<StrClrEdC>(KeyEvtC::KC_AUX_13);
    EXPECT_EQ("0123456789+-. ABCDEFGHIJKLMNOPQRSTUVWXYZ$%&#@_!", str(ed->getAcceptedChars()));
}

TEST_F(FixedTextEditor, AlphanumericSetsKeepTheirOrder)
{
    EXPECT_EQ("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ$%&#@_!?.*/,+-", str(InputOptC(0).alphaSet()));
    // Unlike the fixed set, this one has its signs and point only in the tail, so 0x3F removes
    // them altogether and the set ends at the exclamation mark.
    EXPECT_EQ("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ$%&#@_!", str(InputOptC(0x3F).alphaSet()));
    EXPECT_EQ("0123456789+-.", str(InputOptC(0).numSet()));
    EXPECT_EQ("0123456789+-", str(InputOptC(0x3F).numSet()));
    // Ties the constant used in the option test to the set the editors really start from.
    EXPECT_EQ(ALL_CHARS, str(InputOptC(0).fixedSet()));
}

TEST_F(FixedTextEditor, ArrowsWriteTheInputMethodsCharacterAsTheyMove)
{
    m_value = WStringC("ABC");
    const auto ed = editor<StrEdC>(KeyEvtC::KC_RIGHT, 5);
    ASSERT_EQ(2, ed->getCursor());
    EXPECT_EQ('A', m_ime.m_cursorChar) << "the input method knows the character under the cursor";

    // "ABC" in five places starts at 2: X replaces the A there and the cursor goes to 3. The LEFT
    // after it writes Y over the B at 3 and returns to 2.
    imeCmd(*ed, EdCmdC::ED_DONE, KeyEvtC::KC_RIGHT, 'X');
    EXPECT_EQ("  XBC", text(*ed));
    EXPECT_EQ(3, ed->getCursor());
    imeCmd(*ed, EdCmdC::ED_DONE, KeyEvtC::KC_LEFT, 'Y');
    EXPECT_EQ("  XYC", text(*ed));
    EXPECT_EQ(2, ed->getCursor());

    ed->setCursor(0);
    key(*ed, KeyEvtC::KC_LEFT, 'Z');
    EXPECT_EQ("Z XYC", text(*ed));
    EXPECT_EQ(0, ed->getCursor()) << "the first place is as far as LEFT goes";
}

TEST_F(FixedTextEditor, ArrowWithoutACharacterLeavesTheTextWhole)
{
    m_value = WStringC("ABC");
    const auto ed = editor<StrEdC>(KeyEvtC::KC_LEFT, 5);
    // The cursor still moves, from 4 to 3; just the writing is skipped. putChar refuses the zero
    // in the same way.
    key(*ed, KeyEvtC::KC_LEFT, '\0');
    EXPECT_EQ("  ABC", text(*ed)) << "a zero would cut the text";
    EXPECT_EQ(5, ed->getLength());
    EXPECT_EQ(3, ed->getCursor());
    key(*ed, KeyEvtC::KC_LEFT);
    EXPECT_EQ("  ABC", text(*ed));
    EXPECT_EQ(2, ed->getCursor());
    ed->putChar('\0');
    EXPECT_EQ("  ABC", text(*ed));
}

TEST_F(FixedTextEditor, LeftWithInfoWordOpensABlankAtTheCursor)
{
    m_value = WStringC("ABC");
    const auto ed = editor<StrEdC>(KeyEvtC::KC_RIGHT, 5);
    ed->setCursor(3);
    // The characters up to the cursor move one place left, A from 2 to 1 and B from 3 to 2, and
    // place 3 becomes blank. C behind the cursor keeps its place, and so does the cursor.
    key(*ed, KeyEvtC::KC_LEFT, 'B', 1);
    EXPECT_EQ(" AB C", text(*ed));
    EXPECT_EQ(3, ed->getCursor());
    EXPECT_EQ(EditorC::INS_OVERWRITE, ed->getInsMode());
}

TEST_F(FixedTextEditor, RightOnTheLastPlaceMovesTheTextLeftUntilTheFieldIsFull)
{
    m_value = WStringC("ABC");
    const auto ed = editor<StrEdC>(KeyEvtC::KC_LEFT, 5);
    // The C is written on the last place, the text moves left into a leading blank, and the new
    // last place shows C again until another character replaces it.
    imeCmd(*ed, EdCmdC::ED_DONE, KeyEvtC::KC_RIGHT, 'C');
    EXPECT_EQ(" ABCC", text(*ed));
    EXPECT_EQ(4, ed->getCursor()) << "the cursor stays on the last place";
    EXPECT_TRUE(ed->isCursorAtEnd());
    EXPECT_EQ(EditorC::INS_OVERWRITE, ed->getInsMode());

    imeCmd(*ed, EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_8, 'D');
    EXPECT_EQ(" ABCD", text(*ed)) << "the new place takes the next character";

    key(*ed, KeyEvtC::KC_RIGHT, 'D');
    EXPECT_EQ("ABCDD", text(*ed));
    EXPECT_EQ(EditorC::INS_OVERWRITE, ed->getInsMode()) << "a key without its command overwrites next too";
    EXPECT_EQ(0u, beeps());
    // No leading blank is left to move into, so the key is answered by a beep.
    key(*ed, KeyEvtC::KC_RIGHT, 'D');
    EXPECT_EQ("ABCDD", text(*ed)) << "a full field does not grow";
    EXPECT_EQ(1u, beeps());
}

TEST_F(FixedTextEditor, CommittedCharacterMovesOnButNotBeyondTheLastPlace)
{
    const auto ed = editor<StrClrEdC>(KeyEvtC::KC_AUX_13, 4);
    imeCmd(*ed, EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_7, 'A');
    // The commit leaves the A as written. It would step the cursor on, as the ED_CHAR_ADD below
    // does from 1 to 2, but place 3 is the last of four.
    imeCmd(*ed, EdCmdC::ED_CHAR_COMMIT, KeyEvtC::KC_CHAR, 'A');
    EXPECT_EQ("   A", text(*ed));
    EXPECT_EQ(3, ed->getCursor());

    ed->setCursor(1);
    imeCmd(*ed, EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_5, '5');
    EXPECT_EQ(" 5 A", text(*ed));
    EXPECT_EQ(2, ed->getCursor());
}

TEST_F(FixedTextEditor, ClearedEntryOverwritesAfterEveryKey)
{
    const auto ed = editor<StrClrEdC>(KeyEvtC::KC_AUX_13);
    // Insert mode is switched on by hand to show that handling a single key puts overwrite back.
    ed->setInsertMode(true);
    imeCmd(*ed, EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_7, 'A');
    EXPECT_EQ("     A", text(*ed)) << "replaces the 0 in place";
    EXPECT_EQ(EditorC::INS_OVERWRITE, ed->getInsMode());
}

TEST_F(FixedTextEditor, DeleteClosesUpFromTheLeftAndTheCursorFollowsTheText)
{
    struct Case {
        int cursor;
        const char* text;
        int after;
    };
    // Text left of the deleted place moves right by one. If that leaves a blank under the cursor,
    // the cursor goes one place right: deleting A at 2 gives 3. Deleting B at 3 brings A under the
    // cursor, which stays. On the blank at 0 the text is unchanged and the cursor moves just to 1,
    // not to the first letter at 2.
    const Case cases[] = {
        {2, "   BC", 3},
        {3, "   AC", 3},
        {4, "   AB", 4},
        {0, "  ABC", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        m_value = WStringC("ABC");
        const auto ed = editor<StrEdC>(KeyEvtC::KC_RIGHT, 5);
        ed->setCursor(c.cursor);
        const auto pCmd = key(*ed, KeyEvtC::KC_DOWN);
        ASSERT_NE(nullptr, pCmd);
        // Text remains, so the key is used up rather than becoming the cancel an empty field
        // gives.
        EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
        EXPECT_EQ(c.text, text(*ed));
        EXPECT_EQ(c.after, ed->getCursor());
    }
}

TEST_F(FixedTextEditor, EmptyMeansEveryPlaceBlank)
{
    m_value = WStringC("A");
    const auto ed = editor<StrEdC>(KeyEvtC::KC_RIGHT, 3);
    EXPECT_FALSE(ed->isEmpty());
    // During an edit this key leaves blanks, whereas starting with it shows a 0.
    key(*ed, KeyEvtC::KC_AUX_13);
    EXPECT_EQ("   ", text(*ed));
    EXPECT_TRUE(ed->isEmpty());
    EXPECT_EQ(2, ed->getCursor());
}

TEST_F(FixedTextEditor, FactoryMakesTheFixedTextEditorsWithTheFieldsOptions)
{
    m_field->setInputOption(InputOptC::OPT_NO_STAR);
    auto* const pEdit = dynamic_cast<StrEdC*>(start(KeyEvtC::KC_RIGHT));
    ASSERT_NE(nullptr, pEdit);
    // The cast above would also accept a class derived from StrEdC, so the cleared-entry editor is
    // ruled out separately.
    EXPECT_EQ(nullptr, dynamic_cast<StrClrEdC*>(pEdit));
    EXPECT_TRUE(pEdit->isPoolObject());
    EXPECT_EQ(FIELD_WIDTH, pEdit->getLen());
    EXPECT_EQ(InputOptC::OPT_NO_STAR, pEdit->getOptions());
    EXPECT_EQ("    AB", text(*pEdit));
    EditorIC::stopEditing(nullptr);

    auto* const pNew = dynamic_cast<StrClrEdC*>(start(KeyEvtC::KC_AUX_13));
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ("     0", text(*pNew));
    EditorIC::stopEditing(nullptr);

    m_cmd.setEditor(nullptr);
    WStringC ptNo("P1");
    PointNoAdgC pointField(FIELD_ID + 1, &ptNo, nullptr);
    pointField.setInputOption(InputOptC::OPT_NO_QUERY);
    // createEditor is called directly here, without startEditing, so the test sets the parent
    // itself.
    EditorIC::setParent(&pointField);
    CommandC* pCmd = &m_cmd;
    m_key = KeyEvtC(KeyEvtC::KC_LEFT);
    auto* const pPoint = dynamic_cast<StrEdC*>(EditorIC::createEditor(
        EditorIC::UK_STRING, EditorIC::VK_PLAIN, EditorIC::SK_AUTO, pCmd, ptNo, PointNoAdgC::PTNOFMT_LEN, nullptr));
    ASSERT_NE(nullptr, pPoint);
    EXPECT_EQ(InputOptC::OPT_NO_QUERY, pPoint->getOptions());
    // LEFT again starts on the last place, now counted from the point number's own length.
    EXPECT_EQ(PointNoAdgC::PTNOFMT_LEN - 1, pPoint->getCursor());
    // This editor was not started through a field, so the test owns it and deletes it.
    delete pPoint;
    // pointField is a local and ends with this test, so the parent must not go on pointing to it.
    EditorIC::setParent(nullptr);
}

// ---- on the main loop ------------------------------------------------------

class FixedTextFlow : public DialogLoopTest {
protected:
    void SetUp() override
    {
        DialogLoopTest::SetUp();
        setEditorGeneration(EditorIC::GENERATION_FIXED);
        // The field has to exist before openDialog, because the layout refers to it by FIELD_ID.
        m_pField = std::make_unique<StringAdgC>(FIELD_ID, &m_value, nullptr);
        openDialog(new ApplicationC());
        ASSERT_TRUE(m_pField->hasFocus());
        runLoop();
    }

    support::Bytes layout() const override
    {
        support::DialogLayout lay(DLG_ID);
        lay.page().leaf(WidgetC::WDG_STRING, FIELD_ID, 0, 16, 1, 1).width(FIELD_WIDTH);
        return lay.bytes();
    }

    void deleteFields() override { m_pField.reset(); }

    WStringC m_value{"AB"};
    std::unique_ptr<StringAdgC> m_pField;
};

TEST_F(FixedTextFlow, LettersAreTypedOverTheTextAndAppendedWithRight)
{
    // A number editor of the other family may have left the keypad giving
    // digits only.
    NumKeyImeC::getSingleInstance()->setAlphaMode(false);

    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, dynamic_cast<StrEdC*>(EditorIC::getEditor()));
    EXPECT_EQ("    AB", edited());
    EXPECT_EQ(4, cursor());

    // Two presses of 7 inside the time window make one character, B, written over the A at 4. The
    // cursor moves on once the window has run out.
    keys({osDigit(7), osDigit(7)});
    EXPECT_EQ("    BB", edited());
    advance(TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ(5, cursor()) << "the expiry made the B final";

    keys({osDigit(8)});
    advance(TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ("    BD", edited());
    EXPECT_EQ(5, cursor()) << "the last place holds the cursor";

    keys({OS_KEY_RIGHT});
    EXPECT_EQ("   BDD", edited()) << "RIGHT on the last place opens a new one";
    // The G replaces the second D, which RIGHT had put on the new last place.
    keys({osDigit(9)});
    EXPECT_EQ("   BDG", edited());

    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    // Accepting drops the leading blanks: the field showed three of them before BDG.
    EXPECT_EQ("BDG", str(m_value));
}

} // namespace
} // namespace edtest
