// The numeric field adget: the number as shown in its field, and what an
// accepted or cancelled edit does to the program's value.
#include <gtest/gtest.h>

#include <string>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/numwdg.h"
#include "mmi/field_adg_fixture.h"
#include "support/text_editor.h"

namespace mmitest {
namespace {

using support::FixedTextEdC;

// Tests of one numeric field, eight characters wide, that works on m_value. The field holds the
// address of that variable, so a test changes the shown number by assigning to it and sees an
// accepted edit there.
class NumericAdgTest : public FieldAdgTest<NumericAdgC, NumericWdgC> {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        m_field.emplace(600, &m_value, nullptr);
        bindWidth(8);
    }

    // Accepts the text as if it had been typed into the field's editor.
    bool accept(const char* i_pcTyped)
    {
        // The return value tells that the edit was ended, not that the number was taken: an entry
        // outside the range gives true as well. Callers have to look at m_value and the beeps.
        EdCmdC cmd(CommandC::ID_UNKNOWN);
        CommandC* pCmd = &cmd;
        if (FixedTextEdC::begin(i_pcTyped, pCmd, &field(), 8) == nullptr) {
            ADD_FAILURE() << "no editor";
            return false;
        }
        const bool b = field().acceptEditing(pCmd);
        EXPECT_EQ(nullptr, cmd.getEditor()) << "the command forgets the ended editor";
        return b;
    }

    double m_value = 0.0;
};

TEST_F(NumericAdgTest, NumberIsRightAlignedWithItsDecimalsOrDashedOutsideTheRange)
{
    // The limits are given in reverse, and the cases expect a range from -10 to 10 with both ends
    // included. The value is compared before it is rounded: -10.0001 is dashed although it would
    // read -10.000, while -9.9996 is inside and is shown as exactly that.
    field().setRange(10.0, -10.0);
    field().setPrecision(3);
    field().setSigned(true);
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {1.23456, "   1.235"}, {12.5, "--------"}, {-9.9996, " -10.000"}, {10.0, "  10.000"},
        {-10.0001, "--------"}, {0.0, "   0.000"},
    };
    for (const auto& c : cases) {
        m_value = c.value;
        EXPECT_EQ(c.shown, shown()) << c.value;
    }
}

TEST_F(NumericAdgTest, RangeNeverSetShowsOnlyZero)
{
    m_value = 0.0;
    EXPECT_EQ("       0", shown());
    m_value = 1.0;
    EXPECT_EQ("--------", shown());
    // Both start at 1.0, so the zeros expected below must have been written by getRange.
    double low = 1.0;
    double high = 1.0;
    field().getRange(low, high);
    EXPECT_EQ(0.0, low);
    EXPECT_EQ(0.0, high);
}

TEST_F(NumericAdgTest, FieldWithoutValueOrWithNoRoomForTheDecimalsShowsDashes)
{
    field().setRange(-10.0, 10.0);
    field().setPrecision(3);
    // This field needs a widget of its own, because the fixture's widget is bound to the field
    // that has a value.
    NumericAdgC noValue(601, nullptr, nullptr);
    NumericWdgC wdg(8);
    ASSERT_TRUE(wdg.setAdget(&noValue));
    wdg.setFocus(true);
    EXPECT_EQ("--------", toLatin1(*noValue.getString()));
    EXPECT_FALSE(noValue.isValueValid());

    // With eight decimals the number 1 would take ten characters, two more than the field has.
    field().setPrecision(8);
    m_value = 1.0;
    EXPECT_EQ("--------", shown()) << "eight decimals leave no room in eight characters";
}

TEST_F(NumericAdgTest, NumberWiderThanTheFieldLosesDecimalsButNeverWholeDigits)
{
    // With three decimals 123456.789 takes ten characters. The last two are dropped without
    // rounding, which gives 123456.7 and not 123456.8.
    field().setRange(-1e9, 1e9);
    field().setPrecision(3);
    m_value = 123456.789;
    EXPECT_EQ("123456.7", shown()) << "decimals that do not fit are cut";
    m_value = 1234567890.0;
    EXPECT_EQ("--------", shown()) << "cutting whole digits would show another number";
    // The range is widened to include 1e100, so the dashes come from its 101 digits and not from
    // the limits.
    field().setRange(-1e300, 1e300);
    m_value = 1e100;
    EXPECT_EQ("--------", shown()) << "longer than any text";
}

// The value lies within the range, so the sign alone makes it invalid. Showing it does not depend
// on that check, and allowing a sign makes the same value valid.
TEST_F(NumericAdgTest, UnsignedFieldShowsANegativeNumberButDoesNotCallItValid)
{
    field().setRange(-5.0, 5.0);
    field().setPrecision(3);
    m_value = -2.0;
    EXPECT_FALSE(field().isValueValid());
    EXPECT_EQ("  -2.000", shown());
    field().setSigned(true);
    EXPECT_TRUE(field().isValueValid());
}

TEST_F(NumericAdgTest, EnteredNumberOutsideTheRangeBeepsAndKeepsTheValue)
{
    field().setRange(0.0, 10.0);
    field().setPrecision(1);
    m_value = 3.0;
    EXPECT_TRUE(accept("11"));
    EXPECT_EQ(3.0, m_value);
    EXPECT_EQ(ALARM_TONES, m_os.beeps().size());
    EXPECT_EQ(nullptr, EditorIC::getEditor()) << "the edit ended";

    // Drops the tones of the refused entry, so the empty list below speaks for the second one
    // alone. That entry also shows that leading blanks are accepted.
    m_os.clear();
    EXPECT_TRUE(accept("  7.5"));
    EXPECT_EQ(7.5, m_value);
    EXPECT_TRUE(m_os.beeps().empty());
}

TEST_F(NumericAdgTest, FieldWithoutValueTakesNoNumberAndBeeps)
{
    NumericAdgC noValue(602, nullptr, nullptr);
    noValue.setRange(0.0, 10.0);
    EdCmdC cmd(CommandC::ID_UNKNOWN);
    CommandC* pCmd = &cmd;
    ASSERT_NE(nullptr, FixedTextEdC::begin("5", pCmd, &noValue, 8));
    EXPECT_TRUE(noValue.acceptEditing(pCmd));
    EXPECT_EQ(ALARM_TONES, m_os.beeps().size());
}

// The typed 9 is within the range and would be stored if accepted, so the unchanged 4.0 is due to
// the cancel.
TEST_F(NumericAdgTest, CancelEndsTheEditAndKeepsTheValue)
{
    field().setRange(0.0, 10.0);
    m_value = 4.0;
    begin("9");
    EXPECT_EQ("9", shown()) << "while edited the field shows the editor's buffer";
    EXPECT_TRUE(field().cancelEditing(m_pCmd));
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(nullptr, m_cmd.getEditor());
    EXPECT_EQ(4.0, m_value);
    EXPECT_TRUE(m_os.beeps().empty());
}

TEST_F(NumericAdgTest, EditingCallsWithoutAnEditorCommandAreRefused)
{
    CommandC* pNone = nullptr;
    EXPECT_FALSE(field().startEditing(pNone));
    EXPECT_FALSE(field().acceptEditing(pNone));
    EXPECT_FALSE(field().cancelEditing(pNone));
    // Reading the count also resets it, so the call with a command but no editor is expected to
    // add just 1, not to reach 4.
    EXPECT_EQ(3, takeAssertFailures());

    EdCmdC cmd(CommandC::ID_UNKNOWN);
    CommandC* pCmd = &cmd;
    EXPECT_FALSE(field().acceptEditing(pCmd)) << "accept needs an active editor";
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(NumericAdgTest, StartHandsTheCommandTheEditorItMade)
{
    field().setRange(0.0, 10.0);
    EdCmdC cmd(CommandC::ID_UNKNOWN);
    CommandC* pCmd = &cmd;
    const bool bStarted = field().startEditing(pCmd);
    // The test holds whether or not an editor could be made. It asks only that the return value,
    // the active editor and the one in the command agree; after a failed start both pointers are
    // null.
    EXPECT_EQ(bStarted, EditorIC::getEditor() != nullptr);
    EXPECT_EQ(EditorIC::getEditor(), cmd.getEditor());
    // Without an editor class for the field the start fails cleanly; either
    // way the edit is ended here.
    EditorIC::stopEditing(&field());
    takeAssertFailures();
}

TEST_F(NumericAdgTest, FieldLeavingThePageWhileEditedEndsItsEdit)
{
    field().setRange(0.0, 10.0);
    m_value = 2.0;
    begin("9");
    // Taking the focus away ends the edit without an accept or cancel call. The 9 would have
    // fitted the range, so the value of 2.0 shows that it was dropped.
    m_wdg->setFocus(false);
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(nullptr, EditorIC::getParent());
    EXPECT_EQ(2.0, m_value);
    EXPECT_TRUE(field().isValid());
}

TEST_F(NumericAdgTest, FieldEditedWithoutTheFocusIsNotValid)
{
    begin("1");
    NumericAdgC other(603, &m_value, nullptr);
    NumericWdgC otherWdg(8);
    ASSERT_TRUE(otherWdg.setAdget(&other));
    otherWdg.setFocus(false);
    EXPECT_TRUE(other.isValid()) << "another field's edit does not concern it";
    EditorIC::setParent(&other);
    EXPECT_FALSE(other.isValid());
    // The edit is given back to the field that began it before that field is asked to cancel.
    EditorIC::setParent(&field());
    EXPECT_TRUE(field().cancelEditing(m_pCmd));
}

// A direction that rounds to a full circle at the field's decimals is shown
// as 0: a zero orientation correction just below the circle read
// "6400.00" mil. Values a little further below keep their reading.
TEST(AngleText, AFullCircleAtTheShownDecimalsReadsZero)
{
    using A = AngleBaseAdgC;
    // At two decimals 6399.996 mil rounds to the full circle of 6400 and reads 0, whereas 6399.99
    // stays. Percent has no circle, so the same number reads 6400.00 there. A negative angle that
    // rounds to the circle also loses its minus and shows a plus. The degree sign ends its string
    // literal because a hex escape takes in all hex digits that follow, and the zeros of the
    // minutes would become part of it.
    struct {
        double value;
        int unit;
        bool bSigned;
        const char* shown;
    } const cases[] = {
        {6399.996, A::UNIT_MIL, false, "0000.00"},  {6399.99, A::UNIT_MIL, false, "6399.99"},
        {-6399.996, A::UNIT_MIL, true, "+0000.00"}, {399.99996, A::UNIT_GON, false, "000.0000"},
        {359.99996, A::UNIT_DEG, false, "000.0000"}, {359.9999, A::UNIT_DEG, false, "359.9999"},
        {399.99996, A::UNIT_GON, true, "+000.0000"}, {6399.996, A::UNIT_PERCENT, false, "6400.00"},
        {360.0, A::UNIT_DMS, false, " 000\xB0" "00'00\""}, {359.5959, A::UNIT_DMS, false, " 359\xB0" "59'59\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.shown, toLatin1(A::angleText(c.value, false, c.unit, c.bSigned, true)));
    }
}

} // namespace
} // namespace mmitest
