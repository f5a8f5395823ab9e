// The string field adget: the program's text as shown in its field, the text
// the editor starts from, and what accepting or cancelling an edit does.
#include <gtest/gtest.h>

#include <string>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/strwdg.h"
#include "mmi/field_adg_fixture.h"

namespace mmitest {
namespace {

// Runs the shared field tests' helpers on a string adget. The adget works on m_text through its
// address, so a test changes the program's text simply by assigning to m_text.
class StringAdgTest : public FieldAdgTest<StringAdgC, StringWdgC> {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        m_field.emplace(610, &m_text, nullptr);
        // The width for tests that bind no other; "too long" below means more than 10 characters.
        bindWidth(10);
    }

    WStringC m_text;
};

TEST_F(StringAdgTest, TextIsRightAlignedInItsFieldAndAnEmptyOneShowsDashes)
{
    // Blanks fill the field on the left: width 10 less two letters gives 8 blanks. An empty text
    // shows six dashes, or fewer if the field is narrower, so width 10 gives 4 blanks and 6 dashes
    // and width 4 gives 4 dashes.
    const struct {
        std::int16_t width;
        const char* text;
        const char* shown;
    } cases[] = {
        {10, "AB", "        AB"},
        {10, "", "    ------"},
        {4, "", "----"},
        {10, "ABCDEFGHIJ", "ABCDEFGHIJ"},
        {50, "AB", "                                                AB"},
        {56, "x", "                                                       x"},
    };
    for (const auto& c : cases) {
        bindWidth(c.width);
        m_text = WStringC(c.text);
        EXPECT_EQ(c.shown, shown()) << "width " << c.width << " '" << c.text << "'";
    }
}

TEST_F(StringAdgTest, TextLongerThanTheFieldIsShownCutAndKeptWholeByTheProgram)
{
    m_text = WStringC("ABCDEFGHIJKL");
    // Twelve characters in a field of ten make the value invalid, yet the first ten are still
    // shown and offered to the editor.
    EXPECT_FALSE(field().isValueValid());
    EXPECT_EQ("ABCDEFGHIJ", toLatin1(*field().getEditString()));
    EXPECT_EQ("ABCDEFGHIJ", shown());
    EXPECT_EQ(WStringC("ABCDEFGHIJKL"), m_text) << "showing the field changes nothing of the program's";
}

TEST_F(StringAdgTest, FieldWithoutWidgetShowsInvalidString)
{
    // Without its widget the adget has no width to format the text with.
    m_wdg.reset();
    m_text = WStringC("AB");
    EXPECT_EQ("<inv str>", shown());
    EXPECT_GT(takeAssertFailures(), 0) << "the missing width is reported";
}

TEST_F(StringAdgTest, AcceptedTextIsTakenWithoutLeadingBlanks)
{
    m_text = WStringC("OLD");
    begin("   NEW");
    EXPECT_EQ("   NEW", shown()) << "while edited the field shows the editor's whole buffer";
    // Accepting strips the blanks in front, ends the edit and clears the command's editor. A good
    // text gives no beep.
    EXPECT_TRUE(field().acceptEditing(m_pCmd));
    EXPECT_EQ(WStringC("NEW"), m_text);
    EXPECT_EQ(nullptr, m_cmd.getEditor());
    EXPECT_TRUE(m_os.beeps().empty());
}

TEST_F(StringAdgTest, AcceptedEmptyTextEmptiesTheProgramsTextAndBeeps)
{
    m_text = WStringC("OLD");
    // Four blanks strip down to nothing. That still counts as accepted, so the old text is lost
    // and the alarm tells the user.
    begin("    ");
    EXPECT_TRUE(field().acceptEditing(m_pCmd));
    EXPECT_TRUE(m_text.isEmpty());
    EXPECT_EQ(ALARM_TONES, m_os.beeps().size());
}

TEST_F(StringAdgTest, CancelKeepsTheProgramsTextAndBeepsWhenItCannotBeShown)
{
    const struct {
        const char* text;
        std::size_t tones;
    } cases[] = {{"KEEP", 0}, {"", ALARM_TONES}, {"ABCDEFGHIJKL", ALARM_TONES}};
    // Cancelling keeps the text in each row. The alarm sounds for the empty text and for the one
    // of twelve characters, neither of which is a valid value for the field.
    for (const auto& c : cases) {
        m_text = WStringC(c.text);
        // Forgets the beeps of the row before, which would otherwise add to this row's count.
        m_os.clear();
        begin("typed");
        EXPECT_TRUE(field().cancelEditing(m_pCmd));
        EXPECT_EQ(WStringC(c.text), m_text) << "'" << c.text << "'";
        EXPECT_EQ(c.tones, m_os.beeps().size()) << "'" << c.text << "'";
        EXPECT_EQ(nullptr, EditorIC::getEditor());
    }
}

TEST_F(StringAdgTest, InputOptionsAreKeptForTheTextEditor)
{
    // Setting adds bits and clearing takes them away: 5, then 7 with bit 2 added, then 6 with bit
    // 1 cleared.
    field().setInputOption(1 | 4);
    field().setInputOption(2);
    field().clearInputOption(1);
    EXPECT_EQ(2 | 4, field().getInputOption());
    EXPECT_EQ(2 | 4, EditorIC::describeField(&field()).m_usInputOptions);
}

TEST_F(StringAdgTest, SetInvalidEmptiesTheProgramsText)
{
    m_text = WStringC("AB");
    field().setInvalid();
    EXPECT_TRUE(m_text.isEmpty());
    EXPECT_FALSE(field().isValueValid());
}

TEST_F(StringAdgTest, FieldLeavingThePageWhileEditedEndsItsEditAndKeepsTheText)
{
    m_text = WStringC("KEEP");
    begin("typed");
    // Losing the focus acts like a cancel: "typed" is dropped, and neither an editor nor its
    // parent field is left behind.
    m_wdg->setFocus(false);
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(nullptr, EditorIC::getParent());
    EXPECT_EQ(WStringC("KEEP"), m_text);
}

TEST_F(StringAdgTest, StartHandsTheCommandTheEditorItMade)
{
    m_text = WStringC("AB");
    // Either outcome is accepted, but the result must agree with whether an editor exists, and the
    // command must hold that same editor, or null along with it.
    const bool bStarted = field().startEditing(m_pCmd);
    EXPECT_EQ(bStarted, EditorIC::getEditor() != nullptr);
    EXPECT_EQ(EditorIC::getEditor(), m_cmd.getEditor());
    // Without an editor class for the field the start fails cleanly; either
    // way the edit is ended here.
    EditorIC::stopEditing(&field());
    takeAssertFailures();
}

} // namespace
} // namespace mmitest
