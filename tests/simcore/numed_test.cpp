// The fixed-format number editor of a numeric field: the text it starts
// from, where the cursor starts, what it offers the input method, and an
// edit accepted through the field.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "editor_fixture.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/numed.h"
#include "lib_mmi/numwdg.h"

namespace edtest {
namespace {

// The field is bound to m_value, so an accepted edit shows up there. A test either begins an edit
// through the field with start() or builds a NumEdC of its own with editorFor() to look at one
// behaviour; layout() comes first in both cases.
class NumberEditor : public FakeImeEditorTest {
protected:
    void SetUp() override
    {
        FakeImeEditorTest::SetUp();
        setEditorGeneration(EditorIC::GENERATION_FIXED);
        m_field.emplace(600, &m_value, nullptr);
    }

    void TearDown() override
    {
        // The edit ends while its field still exists, and the widget, which was given the field's
        // address, goes before the field.
        EditorIC::stopEditing(nullptr);
        m_wdg.reset();
        m_field.reset();
        setEditorGeneration(EditorIC::GENERATION_STYLE);
        FakeImeEditorTest::TearDown();
    }

    NumericAdgC& field() { return *m_field; }

    // The field shown in a focused widget of the width.
    void layout(std::int16_t i_width, std::uint8_t i_precision, bool i_bSigned, double i_min, double i_max)
    {
        m_wdg.reset();
        m_wdg.emplace(i_width);
        // A failed ASSERT leaves only layout(): the calling test runs on with the field's earlier
        // precision, sign and range.
        ASSERT_TRUE(m_wdg->setAdget(&*m_field));
        m_wdg->setFocus(true);
        field().setPrecision(i_precision);
        field().setSigned(i_bSigned);
        field().setRange(i_min, i_max);
    }

    // Starts editing the field as the key would; the editor made, or none.
    NumEdC* start(KeyEvtC::CodeT i_kc)
    {
        // Key and command are members because their addresses are handed over here and have to
        // stay valid after start() returns.
        m_key = KeyEvtC(i_kc);
        m_cmd.setSubType(EdCmdC::ED_START);
        m_cmd.setKeyEvt(&m_key);
        CommandC* pCmd = &m_cmd;
        if (!field().startEditing(pCmd)) {
            return nullptr;
        }
        // Null for an editor of another kind as well, so a test's check for null also covers the
        // editor's type.
        return dynamic_cast<NumEdC*>(EditorIC::getEditor());
    }

    // An editor over i_pText for the field, made without the field's start.
    std::unique_ptr<NumEdC> editorFor(const char* i_pText, KeyEvtC::CodeT i_kc, int i_length)
    {
        // The constructor takes no field; the parent set beforehand is what links the editor to
        // the field's sign and precision.
        EditorIC::setParent(&field());
        return std::make_unique<NumEdC>(WStringC(i_pText), i_kc, i_length);
    }

    // While an edit runs this is the edited text: after typing it reads 008.5 before the edit has
    // been accepted.
    std::string shown() { return str(*field().getString()); }

    double m_value = 7.0;
    std::optional<NumericAdgC> m_field;
    std::optional<NumericWdgC> m_wdg;
    KeyEvtC m_key{KeyEvtC::KC_RIGHT};
    EdCmdC m_cmd{0};
};

TEST_F(NumberEditor, NewEntryStartsFromTheMinimumWhenZeroIsOutOfRange)
{
    layout(5, 1, false, 5.0, 10.0);
    NumEdC* const pEd = start(KeyEvtC::KC_AUX_13);
    ASSERT_NE(nullptr, pEd);
    // Zero lies below the minimum of 5, so 5 is written with one decimal and filled with zeros to
    // the width of five.
    EXPECT_EQ("005.0", shown());
    EXPECT_EQ(4, pEd->getCursor()) << "on the last character";
}

TEST_F(NumberEditor, NewEntryStartsFromZeroWhenTheRangeHoldsIt)
{
    layout(5, 1, false, -10.0, 10.0);
    ASSERT_NE(nullptr, start(KeyEvtC::KC_AUX_13));
    EXPECT_EQ("000.0", shown());
    EditorIC::stopEditing(nullptr);

    // The sign takes one of the five places, which leaves two digits before the point instead of
    // three.
    field().setSigned(true);
    ASSERT_NE(nullptr, start(KeyEvtC::KC_AUX_13));
    EXPECT_EQ("+00.0", shown());
}

TEST_F(NumberEditor, EditStartsFromTheValueOrFromTheStartValueWhenTheValueIsNotValid)
{
    layout(6, 2, false, 5.0, 10.0);
    ASSERT_NE(nullptr, start(KeyEvtC::KC_RIGHT));
    EXPECT_EQ("007.00", shown());
    EditorIC::stopEditing(nullptr);

    // 12 is above the maximum of 10 and zero is below the minimum of 5, so the edit starts from 5.
    m_value = 12.0;
    ASSERT_NE(nullptr, start(KeyEvtC::KC_RIGHT));
    EXPECT_EQ("005.00", shown()) << "a value out of range is not offered";
}

TEST_F(NumberEditor, RightStartsOnTheFirstCharacterOfTheNumberOtherKeysOnTheLast)
{
    layout(5, 1, true, -99.0, 99.0);
    const std::unique_ptr<NumEdC> pRight = editorFor("12.5", KeyEvtC::KC_RIGHT, 5);
    // Four characters in a field of five stand at the right end, so the number begins at index 1.
    // The range still runs from 0 to 4, both ends included, and covers the leading blank.
    EXPECT_EQ(" 12.5", text(*pRight));
    EXPECT_EQ(1, pRight->getCursor());
    EXPECT_EQ(0, static_cast<int>(pRight->getRangeStart() - pRight->getBufferPtr()));
    EXPECT_EQ(4, static_cast<int>(pRight->getRangeEnd() - pRight->getBufferPtr()));
    EXPECT_EQ(EditorC::INPMODE_NUM, pRight->getInputMode());
    EXPECT_TRUE(pRight->isValid());
}

TEST_F(NumberEditor, RightOnABlankNumberStartsAtTheBeginning)
{
    layout(5, 1, true, -99.0, 99.0);
    {
        const std::unique_ptr<NumEdC> pEd = editorFor("1.5", KeyEvtC::KC_4, 5);
        EXPECT_EQ(4, pEd->getCursor());
    }
    const std::unique_ptr<NumEdC> pBlank = editorFor("     ", KeyEvtC::KC_RIGHT, 5);
    // With no character to find among the blanks the cursor falls back to index 0.
    EXPECT_EQ(0, pBlank->getCursor());
    EXPECT_TRUE(pBlank->isEmpty());
}

TEST_F(NumberEditor, OffersSignsInFrontThePointOnItAndDigitsAfterADigit)
{
    layout(5, 1, true, -99.0, 99.0);
    // Index 0 is the blank, 1 and 2 are the digits, 3 is the point and 4 the decimal.
    const std::unique_ptr<NumEdC> pEd = editorFor(" 12.5", KeyEvtC::KC_RIGHT, 5);
    EXPECT_EQ("+-", allowedAt(*pEd, 0)) << "the first character";
    EXPECT_EQ("0123456789", allowedAt(*pEd, 2)) << "right of a digit";
    EXPECT_EQ(".", allowedAt(*pEd, 3)) << "on the point";
    EXPECT_EQ("0123456789", allowedAt(*pEd, 4)) << "the first decimal takes digits, not signs";
}

TEST_F(NumberEditor, OffersNothingInFrontOfASignAndThePointWhileThereIsNone)
{
    layout(5, 1, true, -99.0, 99.0);
    {
        // The sign stands at index 1, and the place before it offers a single blank, not an empty
        // list.
        const std::unique_ptr<NumEdC> pEd = editorFor(" -2.5", KeyEvtC::KC_RIGHT, 5);
        EXPECT_EQ(" ", allowedAt(*pEd, 0)) << "in front of the sign";
        EXPECT_EQ("+-", allowedAt(*pEd, 1)) << "on the sign";
    }
    {
        const std::unique_ptr<NumEdC> pEd = editorFor("  125", KeyEvtC::KC_RIGHT, 5);
        EXPECT_EQ(".0123456789", allowedAt(*pEd, 4)) << "decimals wanted and no point yet";
    }
    // Without sign and decimals neither the signs nor the point are offered, and even a leading
    // blank takes digits.
    field().setSigned(false);
    field().setPrecision(0);
    const std::unique_ptr<NumEdC> pUnsigned = editorFor("  125", KeyEvtC::KC_RIGHT, 5);
    EXPECT_EQ("0123456789", allowedAt(*pUnsigned, 0));
    EXPECT_EQ("0123456789", allowedAt(*pUnsigned, 4));
}

TEST_F(NumberEditor, DeleteClosesUpFromTheLeftAndLeavesTheLeadingBlanks)
{
    layout(5, 1, false, 0.0, 99.0);
    const std::unique_ptr<NumEdC> pEd = editorFor("12.5", KeyEvtC::KC_RIGHT, 5);
    // The cursor stands on the 1 at index 1. The rest stays at the right end, a blank comes in on
    // the left, and the cursor moves to the 2 at index 2.
    pEd->deleteChar();
    EXPECT_EQ("  2.5", text(*pEd));
    EXPECT_EQ(2, pEd->getCursor()) << "onto the number";
    pEd->setCursor(4);
    pEd->deleteChar();
    EXPECT_EQ("   2.", text(*pEd));
    EXPECT_EQ(4, pEd->getCursor());
}

TEST_F(NumberEditor, DeleteKeyOnABlankNumberRestoresTheTextAndCancels)
{
    layout(5, 1, false, 0.0, 99.0);
    const std::unique_ptr<NumEdC> pEd = editorFor("     ", KeyEvtC::KC_LEFT, 5);
    KeyEvtC del(KeyEvtC::KC_DOWN);
    // Null until the handler puts its own command there; the caller then owns it and deletes it
    // below.
    CommandC* pCmd = nullptr;
    EXPECT_TRUE(pEd->handleKeyEvt(pCmd, &del));
    ASSERT_NE(nullptr, pCmd);
    ASSERT_EQ(CommandC::CMD_ED, pCmd->getType());
    EXPECT_EQ(EdCmdC::ED_CANCEL, static_cast<EdCmdC*>(pCmd)->getSubType());
    delete pCmd;
}

TEST_F(NumberEditor, TypedNumberIsAcceptedByTheField)
{
    layout(5, 1, false, 5.0, 10.0);
    NumEdC* const pEd = start(KeyEvtC::KC_AUX_13);
    ASSERT_NE(nullptr, pEd);
    // Typing overwrites and steps right: the 8 replaces the 5 at index 2, the point lands on the
    // point at index 3 and the 5 replaces the last zero.
    pEd->setCursor(2);
    pEd->putChar('8');
    pEd->putChar('.');
    pEd->putChar('5');
    EXPECT_EQ("008.5", shown());
    CommandC* pCmd = &m_cmd;
    m_cmd.setSubType(EdCmdC::ED_ACCEPT);
    EXPECT_TRUE(field().acceptEditing(pCmd));
    EXPECT_DOUBLE_EQ(8.5, m_value);
    EXPECT_EQ(nullptr, EditorIC::getEditor());
}

TEST_F(NumberEditor, WithoutAFieldTheTextIsStillTaken)
{
    EditorIC::setParent(nullptr);
    auto pEd = std::make_unique<NumEdC>(WStringC("4.2"), KeyEvtC::KC_RIGHT, 5);
    EXPECT_EQ("  4.2", text(*pEd));
    EXPECT_EQ(2, pEd->getCursor());
    EXPECT_EQ(1, takeAssertFailures()) << "the missing field is reported";
}

TEST_F(NumberEditor, TooLongAFieldIsCutToTheBuffer)
{
    layout(5, 1, false, 0.0, 99.0);
    auto pEd = editorFor("12.5", KeyEvtC::KC_RIGHT, 40);
    EXPECT_EQ(NumEdC::MAXLEN, pEd->getLength());
    // The four characters stand against the right end of the shortened buffer, so the number
    // begins four places before it.
    EXPECT_EQ(NumEdC::MAXLEN - 4, pEd->getCursor()) << "on the number's first digit";
    EXPECT_EQ(1, takeAssertFailures()) << "the length is reported";
}

} // namespace
} // namespace edtest
