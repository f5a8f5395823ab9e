// The alphanumeric text editor of point ids: where the text and the cursor
// stand for each start key, the characters each field option leaves out,
// the two character modes and the append position they keep, and a point
// id edited from start to accept.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "keypad_fixture.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/alphaed.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/stradg.h"

namespace edtest {
namespace {

constexpr AdgetC::IdT FIELD_ID = 600;

// The last character mode is static and outlives an editor, so it is set to numeric before and
// after a test. Otherwise a test that ends in the alpha mode would change how the next editor
// starts.
class AlphaEd : public KeypadEditorTest {
protected:
    void SetUp() override
    {
        KeypadEditorTest::SetUp();
        AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC);
    }
    void TearDown() override
    {
        // An editor started by a digit leaves a key event in the queue, which must not reach the
        // next test.
        dropQueuedEvents();
        EditorIC::setParent(nullptr);
        AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC);
        KeypadEditorTest::TearDown();
    }

    // An editor of a point-number field, made as the factory makes it.
    std::unique_ptr<AlphaEdC> editor(PointNoAdgC& io_field, KeyEvtC::CodeT i_code, int i_len,
                                     char16_t i_char = KeyEvtC::CHAR_NONE)
    {
        StartCmd start(i_code, i_char);
        const WStringC text = *io_field.formatValue();
        return std::make_unique<AlphaEdC>(text, start.get(), &io_field, i_len);
    }
    // A character as the keypad input method sends it for a key.
    static void imeCmd(EditorC& io_ed, int i_subType, KeyEvtC::CodeT i_code, char i_char)
    {
        // The step through unsigned char keeps a character above 0x7F from being sign-extended
        // where char is signed: B0 becomes 0x00B0, not 0xFFB0.
        KeyEvtC evt(i_code, static_cast<char16_t>(static_cast<unsigned char>(i_char)));
        EdCmdC cmd(CommandC::ID_UNKNOWN);
        cmd.setSubType(i_subType);
        cmd.setKeyEvt(&evt);
        CommandC* pCmd = &cmd;
        io_ed.handleKeyEvt(pCmd, &evt);
        // The handler gets the pointer by reference and may put another command in its place. That
        // one is on the heap and is deleted here, while the local cmd must not be.
        if (pCmd != &cmd) {
            delete pCmd;
        }
    }
    static bool has(const WStringC& i_set, char i_c) { return str(i_set).find(i_c) != std::string::npos; }
};

TEST_F(AlphaEd, StartKeyChoosesTheTextAndTheCursor)
{
    struct Case {
        const char* ptNo;
        int len;
        KeyEvtC::CodeT code;
        const char* text;
        int cursor;
    };
    // With 8 columns the id stands right-aligned before one free column, the append position: 4
    // blanks, ABC, 1 blank. The right key and enter start on the first letter at 4, the left key
    // on the append position at 7. With 3 columns ABC leaves no free one and the cursor starts at
    // 0. An empty id is shown as 0, and KC_AUX_13 starts with blanks in insert mode.
    const Case cases[] = {
        {"ABC", 8, KeyEvtC::KC_RIGHT, "    ABC ", 4},
        {"ABC", 8, KeyEvtC::KC_ENTER, "    ABC ", 4},
        {"ABC", 8, KeyEvtC::KC_LEFT, "    ABC ", 7},
        {"ABC", 3, KeyEvtC::KC_RIGHT, "ABC", 0},
        {"ABC", 8, KeyEvtC::KC_AUX_13, "        ", 7},
        {"", 8, KeyEvtC::KC_RIGHT, "      0 ", 6},
        {"", 8, KeyEvtC::KC_ENTER, "      0 ", 6},
        {"", 8, KeyEvtC::KC_LEFT, "      0 ", 7},
        {"", 8, KeyEvtC::KC_AUX_13, "        ", 7},
    };
    for (const Case& c : cases) {
        WStringC ptNo(c.ptNo);
        PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
        auto ed = editor(field, c.code, c.len);
        EXPECT_EQ(c.text, text(*ed)) << c.ptNo << " key " << c.code;
        EXPECT_EQ(c.cursor, ed->getCursor()) << c.ptNo << " key " << c.code;
        EXPECT_EQ(c.code == KeyEvtC::KC_AUX_13, ed->isInsertMode()) << c.ptNo << " key " << c.code;
        // None of these start keys is sent again, unlike the digit in the next test.
        EXPECT_TRUE(MmiC::getEventQueue()->isEmpty());
    }
}

TEST_F(AlphaEd, DigitStartShowsAnEmptyFieldAndSendsTheDigitAgain)
{
    WStringC ptNo("ABC");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    // The 5 is not yet in the text: the editor opens blank at the append position and the digit
    // waits in the queue as an ordinary key.
    auto ed = editor(field, KeyEvtC::KC_5, 8, u'5');
    EXPECT_EQ("        ", text(*ed));
    EXPECT_EQ(7, ed->getCursor());
    const EventC* const pQueued = MmiC::getEventQueue()->peek();
    // Has to be an ASSERT, because the next line reads through the pointer.
    ASSERT_NE(nullptr, pQueued);
    EXPECT_EQ(KeyEvtC::KC_5, static_cast<const KeyEvtC*>(pQueued)->getCode());
}

TEST_F(AlphaEd, FieldOptionsTakeCharactersOutOfTheSets)
{
    WStringC ptNo("1");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    field.setInputOption(InputOptC::OPT_NO_STAR | InputOptC::OPT_NO_QUERY);
    {
        auto ed = editor(field, KeyEvtC::KC_RIGHT, 8);
        const WStringC& alpha = ed->getAlphaChars();
        EXPECT_FALSE(has(alpha, '*'));
        EXPECT_FALSE(has(alpha, '?'));
        for (const char c : std::string("/,.+-AZ09 $_")) {
            EXPECT_TRUE(has(alpha, c)) << c;
        }
        EXPECT_EQ("0123456789+-.", str(ed->getNumChars()));
        EXPECT_EQ("0123456789+-.", allowed()) << "numeric mode offers the numeric set";
    }
    // Drops the two options set above, so that the second editor shows the effect of the next two
    // alone.
    field.clearInputOption(0xFFFF);
    field.setInputOption(InputOptC::OPT_NO_POINT | InputOptC::OPT_NO_SIGN);
    auto ed = editor(field, KeyEvtC::KC_RIGHT, 8);
    EXPECT_FALSE(has(ed->getAlphaChars(), '.'));
    EXPECT_FALSE(has(ed->getAlphaChars(), '+'));
    // OPT_NO_POINT acts on both sets, OPT_NO_SIGN on the alpha set alone.
    EXPECT_EQ("0123456789+-", str(ed->getNumChars())) << "the signs stay in the numeric set";
}

TEST_F(AlphaEd, StringFieldOptionsReachTheEditorToo)
{
    WStringC value("X1");
    StringAdgC field(FIELD_ID, &value, nullptr);
    field.setInputOption(InputOptC::OPT_NO_COMMA | InputOptC::OPT_NO_SLASH);
    StartCmd start(KeyEvtC::KC_RIGHT);
    AlphaEdC ed(value, start.get(), &field, 6);
    EXPECT_FALSE(has(ed.getAlphaChars(), ','));
    EXPECT_FALSE(has(ed.getAlphaChars(), '/'));
    EXPECT_TRUE(has(ed.getAlphaChars(), '*'));
}

TEST_F(AlphaEd, DigitsInNumericModeGoInAtTheAppendPosition)
{
    WStringC ptNo("ABC");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    auto ed = editor(field, KeyEvtC::KC_LEFT, 8);
    EXPECT_FALSE(ImeC::getCurrentIme()->getAlphaMode());
    // A digit goes in at column 7 and pushes the text left, which frees the column again: "    ABC
    // " becomes "   ABC5 " and then "  ABC56 ". The cursor therefore stays at 7.
    imeCmd(*ed, EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_5, '5');
    imeCmd(*ed, EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_6, '6');
    EXPECT_EQ("  ABC56 ", text(*ed));
    EXPECT_EQ(7, ed->getCursor());

    // KC_DOWN is the delete key here. The rest of the text moves right by one, so the append
    // position stays free.
    key(*ed, KeyEvtC::KC_DOWN);
    EXPECT_EQ("   ABC5 ", text(*ed)) << "delete takes the last character";
    EXPECT_EQ(7, ed->getCursor());
}

TEST_F(AlphaEd, BackToNumericOpensTheAppendPositionOnceUntilALetterIsTyped)
{
    // Has to come before the editor is made, which takes its mode from this static value.
    AlphaEdC::setLastCharMode(AlphaEdC::MODE_ALPHA);
    WStringC ptNo("ABC");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    auto ed = editor(field, KeyEvtC::KC_LEFT, 8);
    EXPECT_EQ(AlphaEdC::MODE_ALPHA, ed->getCharMode()) << "the last editor's mode";
    EXPECT_TRUE(ImeC::getCurrentIme()->getAlphaMode());
    // Taken while the alpha mode is on, to compare with the state after the change to numeric.
    const std::uint8_t shift = olmetGetShiftState();

    // The V lands on the append position itself, so the text now fills column 7 and no free column
    // is left.
    imeCmd(*ed, EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_2, 'V');
    EXPECT_EQ("    ABCV", text(*ed)) << "a choice replaces in place";
    // KC_F4 changes the mode. On the way to numeric the text moves left by one, because the V took
    // the column where digits go in.
    key(*ed, KeyEvtC::KC_F4);
    EXPECT_EQ(AlphaEdC::MODE_NUMERIC, ed->getCharMode());
    EXPECT_EQ("   ABCV ", text(*ed));
    EXPECT_NE(shift, olmetGetShiftState()) << "the shift state follows the mode";
    // Once to alpha and once back to numeric. No letter was typed in between, so column 7 is still
    // free and a second move would only waste a column.
    key(*ed, KeyEvtC::KC_F4);
    key(*ed, KeyEvtC::KC_F4);
    EXPECT_EQ("   ABCV ", text(*ed)) << "no second move without a new letter";
    EXPECT_EQ(AlphaEdC::MODE_NUMERIC, AlphaEdC::getLastCharMode());
}

TEST_F(AlphaEd, CommittedLetterMakesRoomForTheNext)
{
    AlphaEdC::setLastCharMode(AlphaEdC::MODE_ALPHA);
    WStringC ptNo("ABC");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    auto ed = editor(field, KeyEvtC::KC_LEFT, 8);
    imeCmd(*ed, EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_2, 'V');
    // The choice alone leaves V in column 7. The commit moves the text left, from "    ABCV" to "
    // ABCV ", so the next letter does not overwrite it.
    imeCmd(*ed, EdCmdC::ED_CHAR_COMMIT, KeyEvtC::KC_CHAR, 'V');
    EXPECT_EQ("   ABCV ", text(*ed));
    EXPECT_EQ(7, ed->getCursor()) << "on the append position again";
}

TEST_F(AlphaEd, EnterClosesTheTextUpToTheRightEnd)
{
    WStringC ptNo("ABC");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    auto ed = editor(field, KeyEvtC::KC_RIGHT, 8);
    // Enter gives up the free append column, so the text ends at the right edge. The string read
    // from the editor has no padding blanks.
    key(*ed, KeyEvtC::KC_ENTER);
    EXPECT_EQ("     ABC", text(*ed));
    EXPECT_EQ("ABC", str(ed->getString()));
}

TEST_F(AlphaEd, PointIdEditedThroughTheFactoryIsAccepted)
{
    WStringC ptNo("ABC");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    // A local event, which has to live until the start command has been handled.
    KeyEvtC left(KeyEvtC::KC_LEFT);
    EdCmdC* pStart = new EdCmdC(CommandC::ID_UNKNOWN);
    ASSERT_NE(nullptr, pStart);
    pStart->setSubType(EdCmdC::ED_START);
    pStart->setReceiver(&field);
    pStart->setKeyEvt(&left);
    CommandC* pCmd = pStart;
    // The field may replace the command through the pointer reference, so what is deleted
    // afterwards is pCmd and not pStart.
    field.handleCmd(pCmd);
    delete pCmd;
    // The cast also proves that the field made an alphanumeric editor. The pointer is borrowed:
    // the accept below removes the editor, and pEd must not be used after it.
    auto* const pEd = dynamic_cast<AlphaEdC*>(EditorIC::getEditor());
    ASSERT_NE(nullptr, pEd);
    EXPECT_EQ(PointNoAdgC::PTNOFMT_LEN, pEd->getLen());
    EXPECT_FALSE(NumKeyImeC::getSingleInstance()->getView().isShowChar()) << "the editor draws its text whole";

    // The left start key put the cursor on the append position, so the 7 follows the C.
    imeCmd(*pEd, EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_7, '7');
    KeyEvtC enter(KeyEvtC::KC_ENTER);
    EdCmdC* pAccept = new EdCmdC(CommandC::ID_UNKNOWN);
    ASSERT_NE(nullptr, pAccept);
    pAccept->setSubType(EdCmdC::ED_ACCEPT);
    pAccept->setEditor(EditorIC::getEditor());
    pAccept->setKeyEvt(&enter);
    pCmd = pAccept;
    field.handleCmd(pCmd);
    delete pCmd;
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    // The field was given the address of ptNo, and accepting writes the edited text back there
    // without the padding.
    EXPECT_EQ("ABC7", str(ptNo));
    EXPECT_TRUE(NumKeyImeC::getSingleInstance()->getView().isShowChar()) << "set again when the editor goes";
}

} // namespace
} // namespace edtest
