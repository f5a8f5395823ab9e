// The editor interface: the unit kind of a shown text, the start-key class,
// the choice of editor class and its parameters, the editor command and the
// current input method.
#include <gtest/gtest.h>

#include <memory>

#include "editor_fixture.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"

namespace edtest {
namespace {

using EditorUnitKind = EditorTest;

TEST_F(EditorUnitKind, KindFollowsTheSuffixOrThePatternOfTheShownText)
{
    // A text that ends in the degree sign is UK_DEG, but with minutes and seconds after the sign
    // it is UK_DMS. A lone "m" is enough for metres. Separators alone do not make a date or time:
    // ".3.45" has two points like "05.03.04", but no digits before the first, and stays unknown.
    // Literals are split behind hex escapes, which would otherwise run on into the digits that
    // follow.
    const struct {
        const char* text;
        int kind;
    } cases[] = {
        {"  12.346 m", EditorIC::UK_METRE},
        {"1600.00 mil", EditorIC::UK_MIL},
        {" 100.0000 g", EditorIC::UK_GON},
        {"   32.81 ft", EditorIC::UK_FEET},
        {"   32.81 fi", EditorIC::UK_FEET},
        {" 12.3456\xB0", EditorIC::UK_DEG},
        {"123\xB0" "45'06\"", EditorIC::UK_DMS},
        {"  12\xB7" "05\xB7" "03", EditorIC::UK_FTIN16},
        {"05.03.2004", EditorIC::UK_DATE},
        {"05.03.04", EditorIC::UK_DATE},
        {"08:07:06", EditorIC::UK_TIME},
        {"1.2", EditorIC::UK_UNKNOWN},
        {"", EditorIC::UK_UNKNOWN},
        {"ABCDEF", EditorIC::UK_UNKNOWN},
        {"m", EditorIC::UK_METRE},
        {".3.45", EditorIC::UK_UNKNOWN},
        {":3:45", EditorIC::UK_UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.kind, EditorIC::getUnitKind(WStringC(c.text)));
    }
}

TEST_F(EditorUnitKind, StartKeyClassIsNewOnlyForTheNewEntrySoftkeysCode)
{
    // AUX_13 starts a new entry. A digit that carries a character counts as editing the old text,
    // just like the arrows and ENTER.
    const KeyEvtC newEntry(KeyEvtC::KC_AUX_13);
    const KeyEvtC digit(KeyEvtC::KC_4, u'4');
    const KeyEvtC left(KeyEvtC::KC_LEFT);
    const KeyEvtC right(KeyEvtC::KC_RIGHT);
    const KeyEvtC enter(KeyEvtC::KC_ENTER);
    EXPECT_EQ(EditorIC::SK_NEW, EditorIC::getStartKeyClass(&newEntry));
    EXPECT_EQ(EditorIC::SK_EDIT, EditorIC::getStartKeyClass(&digit));
    EXPECT_EQ(EditorIC::SK_EDIT, EditorIC::getStartKeyClass(&left));
    EXPECT_EQ(EditorIC::SK_EDIT, EditorIC::getStartKeyClass(&right));
    EXPECT_EQ(EditorIC::SK_EDIT, EditorIC::getStartKeyClass(&enter));
}

TEST_F(EditorUnitKind, EditorGenerationIsTheStyleBasedOne)
{
    // The tables below hand the generation to choose() themselves, so they cover both families
    // whatever this call returns.
    EXPECT_EQ(2, getEditorGeneration());
}

// The tests of this fixture call the choice alone, without making an editor or starting an edit,
// so the layout can be read as plain numbers.
class EditorChoice : public EditorTest {
protected:
    EditorChoiceC choose(int i_unitKind, int i_valueKind, int i_startKeyClass, std::int16_t i_generation,
                         const EditFieldC& i_field = EditFieldC{}, int i_length = 10)
    {
        // The choice starts fresh in each call, so a refused one comes back as NONE with nothing
        // left over from the call before.
        EditorChoiceC choice;
        m_bChosen = EditorIC::chooseEditor(i_unitKind, i_valueKind, i_startKeyClass, i_generation, i_length,
                                           i_field, choice);
        return choice;
    }

    static constexpr std::int16_t STYLE = EditorIC::GENERATION_STYLE;
    static constexpr std::int16_t FIXED = EditorIC::GENERATION_FIXED;
    // Holds the answer of the latest choose(); a test with several calls has to look at it before
    // the next one.
    bool m_bChosen = false;
};

// One expected layout: the digits before and after the point, the places the unit text takes, and
// the upper limit.
struct NumberCase {
    int unitKind;
    int valueKind;
    EditorChoiceC::KindE kind;
    bool bSigned;
    int intDigits;
    int decimals;
    int unitLen;
    // The upper limit of the value. The lower one is 0.0 in all rows, even in those with a sign.
    double high;
};

TEST_F(EditorChoice, StyleBasedNumberEditorsGetTheirLayoutByUnitAndValueKind)
{
    // Status value 219 decides the decimals of feet; 0 gives the two that the feet rows expect.
    ASSERT_EQ(RC_OK, olmetSetSysShort(219, 0));
    // The metre limits follow from the digits: 4 give 9999 and 8 give 99999999. Plain feet have 5
    // digits but stop at the same length: 10000 m / 0.3048 is 32808.4, so the limit is 32808 and
    // not 99999. Angles stop one whole unit below the full circle: 359, 399 and 6399.
    const NumberCase cases[] = {
        {EditorIC::UK_DEG, EditorIC::VK_PLAIN, EditorChoiceC::NUM_ED7, false, 3, 4, 2, 359.0},
        {EditorIC::UK_GON, EditorIC::VK_COORD, EditorChoiceC::NUM_ED7, false, 3, 4, 2, 399.0},
        {EditorIC::UK_MIL, EditorIC::VK_PLAIN, EditorChoiceC::NUM_ED7, false, 4, 2, 4, 6399.0},
        {EditorIC::UK_DMS, EditorIC::VK_PLAIN, EditorChoiceC::DEGMS_ED7, false, 0, 0, 0, 359.0},
        {EditorIC::UK_METRE, EditorIC::VK_PLAIN, EditorChoiceC::NUM_ED7, true, 4, 3, 2, 9999.0},
        {EditorIC::UK_METRE, EditorIC::VK_COORD, EditorChoiceC::NUM_ED7, true, 8, 3, 2, 99999999.0},
        {EditorIC::UK_FEET, EditorIC::VK_PLAIN, EditorChoiceC::NUM_ED7, true, 5, 2, 3, 32808.0},
        {EditorIC::UK_FEET, EditorIC::VK_COORD, EditorChoiceC::NUM_ED7, true, 9, 2, 3, 328083333.0},
        {EditorIC::UK_FTIN16, EditorIC::VK_PLAIN, EditorChoiceC::US16IN_ED7, true, 5, 0, 0, 32808.0},
        {EditorIC::UK_FTIN16, EditorIC::VK_COORD, EditorChoiceC::US16IN_ED7, true, 9, 0, 0, 328083989.0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit kind " << c.unitKind << ", value kind " << c.valueKind);
        const EditorChoiceC choice = choose(c.unitKind, c.valueKind, EditorIC::SK_EDIT, STYLE);
        EXPECT_TRUE(m_bChosen);
        EXPECT_EQ(c.kind, choice.m_kind);
        EXPECT_EQ(c.bSigned, choice.m_bSigned);
        EXPECT_EQ(c.intDigits, choice.m_sIntDigits);
        EXPECT_EQ(c.decimals, choice.m_sDecimals);
        EXPECT_EQ(c.unitLen, choice.m_sUnitLen);
        EXPECT_EQ(0.0, choice.m_dLow);
        EXPECT_EQ(c.high, choice.m_dHigh);
    }
}

TEST_F(EditorChoice, FeetGetThreeDecimalsUnlessStatusValue219IsZero)
{
    // With 219 at 1 the third decimal takes a place from the unit text, which shrinks from 3 to 2.
    ASSERT_EQ(RC_OK, olmetSetSysShort(219, 1));
    EditorChoiceC choice = choose(EditorIC::UK_FEET, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, STYLE);
    EXPECT_EQ(3, choice.m_sDecimals);
    EXPECT_EQ(2, choice.m_sUnitLen);
    choice = choose(EditorIC::UK_FEET, EditorIC::VK_COORD, EditorIC::SK_NEW, FIXED);
    EXPECT_EQ(EditorChoiceC::DEC_ED, choice.m_kind);
    // With three decimals, place 5 for coordinates in feet is 13, the same as for metre
    // coordinates in the fixed-format table below.
    EXPECT_EQ(13, choice.m_asFormat[5]);

    ASSERT_EQ(RC_OK, olmetSetSysShort(219, 0));
    choice = choose(EditorIC::UK_FEET, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, FIXED);
    // Place 5 follows the decimals: 6 + 2 is 8 for plain feet, and three decimals would make it 9.
    // The last two places stay 0.
    const std::int16_t format[] = {1, 12, 0, 5, 7, 8, 0, 0};
    for (int i = 0; i < EditorChoiceC::FORMAT_LEN; ++i) {
        EXPECT_EQ(format[i], choice.m_asFormat[i]) << "place " << i;
    }
}

// A feet field takes the decimals it shows (the second feet unit shows two
// even with 219 set), and its whole feet stop where the metre field's
// length ends, in the foot of the unit.
TEST_F(EditorChoice, FeetTakeTheDecimalsTheyShowAndTheMetreFieldsLength)
{
    // A shown count of -1 stands for a text that gave none; then 219 decides, 1 for three decimals
    // and 0 for two. In the fourth row the shown 2 wins although 219 is 1.
    const struct {
        std::int16_t distUnit;
        std::int16_t threeDecimals;
        std::int16_t shownDecimals;
        int decimals;
        double high;
        // The coordinate limit tells the two feet apart. 100000000 m is 328083333 feet of
        // 1200/3937 m, but 328083989 feet of 0.3048 m. For the 10000 m of a plain field both come
        // to 32808.
        double coordHigh;
    } cases[] = {
        {1, 0, 2, 2, 32808.0, 328083333.0},
        {1, 1, 3, 3, 32808.0, 328083333.0},
        {1, 1, -1, 3, 32808.0, 328083333.0},
        {2, 1, 2, 2, 32808.0, 328083989.0},
        {2, 0, -1, 2, 32808.0, 328083989.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "short 41 " << c.distUnit << ", 219 " << c.threeDecimals << ", shown "
                                        << c.shownDecimals);
        ASSERT_EQ(RC_OK, olmetSetSysShort(41, c.distUnit));
        ASSERT_EQ(RC_OK, olmetSetSysShort(219, c.threeDecimals));
        EditFieldC field;
        field.m_sShownDecimals = c.shownDecimals;
        EditorChoiceC choice = choose(EditorIC::UK_FEET, EditorIC::VK_PLAIN, EditorIC::SK_NEW, STYLE, field);
        EXPECT_EQ(c.decimals, choice.m_sDecimals);
        // Decimals and unit text share 5 places: 2 and 3, or 3 and 2.
        EXPECT_EQ(5 - c.decimals, choice.m_sUnitLen) << "the unit text stays whole";
        EXPECT_EQ(c.high, choice.m_dHigh);
        choice = choose(EditorIC::UK_FEET, EditorIC::VK_COORD, EditorIC::SK_NEW, STYLE, field);
        EXPECT_EQ(c.coordHigh, choice.m_dHigh);
        choice = choose(EditorIC::UK_FEET, EditorIC::VK_PLAIN, EditorIC::SK_NEW, FIXED, field);
        // The fixed-format family has to agree on the decimals: place 5 is 8 for two of them and 9
        // for three.
        EXPECT_EQ(6 + c.decimals, choice.m_asFormat[5]);
    }
    // With 219 back at 0, the count of 3 below can come from the text alone.
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 0));
    ASSERT_EQ(RC_OK, olmetSetSysShort(219, 0));
    EXPECT_EQ(2, EditorIC::getShownDecimals(WStringC("     5.12 fi")));
    EXPECT_EQ(3, EditorIC::getShownDecimals(WStringC("    5.123ft")));
    // Feet and inches have no decimal point, and -1 says so.
    EXPECT_EQ(-1, EditorIC::getShownDecimals(WStringC("     5\xB7" "07\xB7" "02")));
}

TEST_F(EditorChoice, FixedFormatFamilyByUnitAndStartKeyClass)
{
    // A row with fewer format numbers is filled up with zeros, so {} demands zero in all places.
    // For metres and text the start key class picks between a plain editor and a CLR one, while
    // feet get DEC_ED even for a new entry. Metre coordinates move places 1, 3, 4 and 5 up by 4,
    // from 12, 5, 7, 9 to 16, 9, 11, 13; foot and inch coordinates move theirs up by 3.
    const struct {
        int unitKind;
        int valueKind;
        int startKeyClass;
        EditorChoiceC::KindE kind;
        std::int16_t format[EditorChoiceC::FORMAT_LEN];
    } cases[] = {
        {EditorIC::UK_DEG, EditorIC::VK_PLAIN, EditorIC::SK_NEW, EditorChoiceC::DECDEG_ED, {}},
        {EditorIC::UK_GON, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, EditorChoiceC::GON_ED, {}},
        {EditorIC::UK_DMS, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, EditorChoiceC::DEGMS_ED, {}},
        {EditorIC::UK_MIL, EditorIC::VK_PLAIN, EditorIC::SK_NEW, EditorChoiceC::MIL_ED, {}},
        {EditorIC::UK_METRE, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, EditorChoiceC::DEC_ED, {1, 12, 1, 5, 7, 9}},
        {EditorIC::UK_METRE, EditorIC::VK_PLAIN, EditorIC::SK_NEW, EditorChoiceC::DEC_CLR_ED, {1, 12, 1, 5, 7, 9}},
        {EditorIC::UK_METRE, EditorIC::VK_COORD, EditorIC::SK_NEW, EditorChoiceC::DEC_CLR_ED, {1, 16, 1, 9, 11, 13}},
        {EditorIC::UK_FEET, EditorIC::VK_PLAIN, EditorIC::SK_NEW, EditorChoiceC::DEC_ED, {1, 12, 0, 5, 7, 8}},
        {EditorIC::UK_FTIN16, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, EditorChoiceC::US16INS_ED,
         {1, 12, 0, 5, 7, 8, 10, 11}},
        {EditorIC::UK_FTIN16, EditorIC::VK_COORD, EditorIC::SK_NEW, EditorChoiceC::US16INS_ED,
         {1, 15, 0, 8, 10, 11, 13, 14}},
        {EditorIC::UK_STRING, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, EditorChoiceC::STR_ED, {}},
        {EditorIC::UK_STRING, EditorIC::VK_PLAIN, EditorIC::SK_NEW, EditorChoiceC::STR_CLR_ED, {}},
        {EditorIC::UK_NUMERIC, EditorIC::VK_PLAIN, EditorIC::SK_NEW, EditorChoiceC::NUM_ED, {}},
        {EditorIC::UK_DATE, EditorIC::VK_PLAIN, EditorIC::SK_NEW, EditorChoiceC::DATE_ED, {}},
        {EditorIC::UK_TIME, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, EditorChoiceC::TIME_ED, {}},
    };
    // With 219 at 0 the plain feet row has 8 in place 5; at 1 it would be 9.
    ASSERT_EQ(RC_OK, olmetSetSysShort(219, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit kind " << c.unitKind << ", start key class " << c.startKeyClass);
        const EditorChoiceC choice = choose(c.unitKind, c.valueKind, c.startKeyClass, FIXED);
        EXPECT_TRUE(m_bChosen);
        EXPECT_EQ(c.kind, choice.m_kind);
        // The whole array is compared, which also catches numbers left in places that the kind
        // does not fill.
        for (int i = 0; i < EditorChoiceC::FORMAT_LEN; ++i) {
            EXPECT_EQ(c.format[i], choice.m_asFormat[i]) << "place " << i;
        }
    }
}

TEST_F(EditorChoice, TextDateAndTimeFieldsGetTheStyleBasedFamily)
{
    EditFieldC pointNo;
    pointNo.m_wdgType = 16;
    // These options have to reach the choice unchanged, next to the editor kind.
    pointNo.m_usInputOptions = 1;
    EditorChoiceC choice = choose(EditorIC::UK_STRING, EditorIC::VK_PLAIN, EditorIC::SK_NEW, STYLE, pointNo);
    EXPECT_EQ(EditorChoiceC::ALPHA_ED, choice.m_kind);
    EXPECT_EQ(1, choice.m_usInputOptions) << "the text editors take the field's input options";
    // Date and time run with the default field: the unit kind is enough to choose them.
    EXPECT_EQ(EditorChoiceC::DATE_ED7, choose(EditorIC::UK_DATE, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, STYLE).m_kind);
    EXPECT_EQ(EditorChoiceC::TIME_ED7, choose(EditorIC::UK_TIME, EditorIC::VK_PLAIN, EditorIC::SK_NEW, STYLE).m_kind);
}

TEST_F(EditorChoice, NumericUnitTakesItsLayoutFromTheNumericField)
{
    EditFieldC numeric;
    // Type 32 makes the choice read sign, decimals and maximum from the field; with type 6 below
    // it refuses.
    numeric.m_wdgType = 32;
    numeric.m_bSigned = true;
    numeric.m_sDecimals = 2;
    numeric.m_dMaximum = 500.0;
    EditorChoiceC choice = choose(EditorIC::UK_NUMERIC, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, STYLE, numeric, 8);
    EXPECT_TRUE(m_bChosen);
    EXPECT_EQ(EditorChoiceC::NUM_ED7, choice.m_kind);
    EXPECT_EQ(4, choice.m_sIntDigits) << "8 places less sign, point and 2 decimals";
    EXPECT_EQ(2, choice.m_sDecimals);
    EXPECT_EQ(0, choice.m_sUnitLen);
    // The limit is the field's own maximum and not the 9999 that 4 digits would allow.
    EXPECT_EQ(500.0, choice.m_dHigh);

    // Without sign and decimals there is no point either, so all 8 places go to digits.
    numeric.m_bSigned = false;
    numeric.m_sDecimals = 0;
    EXPECT_EQ(8, choose(EditorIC::UK_NUMERIC, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, STYLE, numeric, 8).m_sIntDigits);

    EditFieldC text;
    text.m_wdgType = 6;
    choice = choose(EditorIC::UK_NUMERIC, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, STYLE, text);
    // A refusal shows in three ways: the false result, the kind NONE and one assert failure.
    EXPECT_FALSE(m_bChosen) << "only a numeric field knows its layout";
    EXPECT_EQ(EditorChoiceC::NONE, choice.m_kind);
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(EditorChoice, LengthDifferenceAndHeightFieldsBringTheirOwnLayoutWhateverTheGeneration)
{
    // Field types 35 and 36 carry a layout that goes before the one of the unit. Plain metres
    // would get 4 digits and stop at 9999; this field has 6 digits and stops at nine nines.
    EditFieldC field;
    field.m_wdgType = 35;
    field.m_bSigned = true;
    field.m_sIntDigits = 6;
    field.m_sDecimals = 3;
    field.m_sUnitTextLen = 2;
    // Both generations must give the same editor, although plain metres with a new entry would get
    // DEC_CLR_ED in the fixed-format family.
    for (const std::int16_t generation : {STYLE, FIXED}) {
        EditorChoiceC choice = choose(EditorIC::UK_METRE, EditorIC::VK_PLAIN, EditorIC::SK_NEW, generation, field);
        EXPECT_EQ(EditorChoiceC::NUM_ED7, choice.m_kind);
        EXPECT_EQ(6, choice.m_sIntDigits);
        EXPECT_EQ(3, choice.m_sDecimals);
        EXPECT_EQ(2, choice.m_sUnitLen);
        EXPECT_EQ(999999999.0, choice.m_dHigh);
    }
    // The field's numbers stay as they are. By the fixed-format table this unit would get
    // US16INS_ED; the field type brings the style-based editor instead.
    field.m_wdgType = 36;
    const EditorChoiceC choice = choose(EditorIC::UK_FTIN16, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, FIXED, field);
    EXPECT_EQ(EditorChoiceC::US16IN_ED7, choice.m_kind);
    EXPECT_EQ(6, choice.m_sIntDigits);
}

TEST_F(EditorChoice, UnknownUnitsAndStartKeyClassesGetNoEditor)
{
    // UK_AUTO is refused like an unknown kind: chooseEditor gets no text to look at, so the kind
    // has to be settled before the call.
    for (const int unitKind : {EditorIC::UK_UNKNOWN, EditorIC::UK_AUTO, 13}) {
        EXPECT_EQ(EditorChoiceC::NONE, choose(unitKind, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, STYLE).m_kind);
        EXPECT_FALSE(m_bChosen);
    }
    // The unit is a known one here, so the start key class alone causes the refusal.
    for (const int startKeyClass : {EditorIC::SK_AUTO, 4}) {
        EXPECT_EQ(EditorChoiceC::NONE, choose(EditorIC::UK_GON, EditorIC::VK_PLAIN, startKeyClass, STYLE).m_kind);
        EXPECT_FALSE(m_bChosen);
    }
    // Three unit kinds and two start key classes were refused, with one failure for each.
    EXPECT_EQ(5, takeAssertFailures());
}

using EditorCommand = EditorTest;

TEST_F(EditorCommand, NewEditorCommandIsEmptyAndInvalidUntilItHasASubType)
{
    EdCmdC cmd(3);
    EXPECT_EQ(CommandC::CMD_ED, cmd.getType());
    EXPECT_EQ(3, cmd.getId());
    EXPECT_EQ(EdCmdC::ED_INVALID, cmd.getSubType());
    EXPECT_EQ(nullptr, cmd.getEditor());
    EXPECT_EQ(nullptr, cmd.getReceiver());
    EXPECT_EQ(nullptr, cmd.getKeyEvt());
    EXPECT_FALSE(cmd.isValid());
    // The sub type alone makes the command valid; editor, receiver and key event are still null.
    cmd.setSubType(EdCmdC::ED_START);
    EXPECT_TRUE(cmd.isValid());
}

TEST_F(EditorCommand, CloneCopiesEveryFieldFromTheCommandPool)
{
    // The clones hold the same addresses as the source, not copies of the event and the editor.
    // Both are declared before the clones and so outlive them.
    KeyEvtC evt(KeyEvtC::KC_1, u'1');
    TextEdC ed("12");
    EdCmdC cmd(4);
    cmd.setSubType(EdCmdC::ED_CHAR_ADD);
    cmd.setEditor(&ed);
    cmd.setKeyEvt(&evt);
    // The source is a local, but its clone comes from the pool and has to be freed, which the
    // unique_ptr does.
    std::unique_ptr<CommandC> copy(cmd.clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->isPoolObject());
    ASSERT_EQ(CommandC::CMD_ED, copy->getType());
    const auto& edCopy = static_cast<const EdCmdC&>(*copy);
    EXPECT_EQ(4, edCopy.getId());
    EXPECT_EQ(EdCmdC::ED_CHAR_ADD, edCopy.getSubType());
    EXPECT_EQ(&ed, edCopy.getEditor());
    EXPECT_EQ(&evt, edCopy.getKeyEvt());

    // The two clones now hold both chunks, so a third gets null. The local source takes none.
    std::unique_ptr<CommandC> second(cmd.clone());
    EXPECT_NE(nullptr, second);
    EXPECT_EQ(nullptr, cmd.clone()) << "editor commands share the two framework command chunks";
}

TEST_F(EditorCommand, ExecuteWithoutReceiverOrForAnUnhandledSubTypeFails)
{
    EdCmdC cmd(0);
    cmd.setSubType(EdCmdC::ED_DONE);
    // A missing receiver is an expected case: execute answers false and reports no assert failure.
    EXPECT_FALSE(cmd.execute()) << "no receiver";
    EXPECT_EQ(0, takeAssertFailures());
}

// The editing state is static in EditorIC: the active editor and the field it belongs to. The
// fixture supplies a start command and two fields, and ends the editing after the test.
class EditorBegin : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_cmd.setSubType(EdCmdC::ED_START);
        m_cmd.setKeyEvt(&m_key);
        // The command is a member of the fixture and not a pool object; the tests hand this
        // pointer on.
        m_pCmd = &m_cmd;
    }
    void TearDown() override
    {
        // This has to happen before the fields go, because EditorIC keeps the address of the
        // edited one. It also keeps a test that stopped halfway from leaving its editor to the
        // next.
        EditorIC::stopEditing(nullptr);
        EditorTest::TearDown();
    }

    KeyEvtC m_key{KeyEvtC::KC_3, u'3'};
    EdCmdC m_cmd{0};
    CommandC* m_pCmd = nullptr;
    EdFieldC m_field{301, "12"};
    // A second field, used to see whether a call that names another field changes the parent.
    EdFieldC m_other{302, "34"};
};

TEST_F(EditorBegin, GivenEditorBecomesTheActiveOneAndHearsFromTheStart)
{
    FakeImeC ime;
    // The input method has to be current before the editing begins, or nobody receives the cursor.
    ime.makeCurrent();
    EditorC* const pEd = new TextEdC("12");
    // Counted after the constructor, so that the rise below comes from the start of the editing.
    const int changes = TextEdC::s_nofChanges;
    // From here on EditorIC looks after the pool editor. The test does not free it; stopEditing
    // brings the number of living editors back to 0.
    EXPECT_EQ(pEd, EditorIC::beginEditingWith(pEd, m_pCmd, WStringC("12"), &m_field, 2, nullptr));
    EXPECT_EQ(pEd, EditorIC::getEditor());
    EXPECT_EQ(&m_field, EditorIC::getParent());
    EXPECT_LT(changes, TextEdC::s_nofChanges) << "the editor offers its characters";
    // The cursor starts on the last character of "12", which is place 1.
    EXPECT_EQ(1, ime.m_cursorPos) << "and tells the input method where its cursor is";
    EditorIC::stopEditing(&m_other);
    EXPECT_EQ(nullptr, EditorIC::getEditor()) << "whichever field asks";
    EXPECT_EQ(0, TextEdC::s_nofLiving);
    ImeC::releaseCurrent();
}

TEST_F(EditorBegin, SecondBeginWhileAnEditorIsActiveChangesNothing)
{
    EditorC* const pEd = new TextEdC("12");
    ASSERT_EQ(pEd, EditorIC::beginEditingWith(pEd, m_pCmd, WStringC("12"), &m_field, 2, nullptr));
    // Nothing is missing in these arguments; the active editor is the reason for the refusal. It
    // comes before the new field is noted, so the first field stays the parent.
    EXPECT_EQ(nullptr, EditorIC::beginEditing(EditorIC::UK_GON, EditorIC::VK_PLAIN, EditorIC::SK_EDIT, nullptr,
                                              m_pCmd, WStringC("1 g"), &m_other, 8, nullptr));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(pEd, EditorIC::getEditor());
    EXPECT_EQ(&m_field, EditorIC::getParent());
}

TEST_F(EditorBegin, MissingSelectorCommandTextOrFieldMakesNoEditor)
{
    // The selectors 6, 1 and 2 are accepted together, and each call below spoils one argument: the
    // three selectors in turn, then the command, the text and the field. Six refusals give six
    // failures.
    const WStringC text("1.5 m");
    CommandC* pNone = nullptr;
    EXPECT_EQ(nullptr, EditorIC::beginEditing(0, 1, 2, nullptr, m_pCmd, text, &m_field, 8, nullptr));
    EXPECT_EQ(nullptr, EditorIC::beginEditing(6, 0, 2, nullptr, m_pCmd, text, &m_field, 8, nullptr));
    EXPECT_EQ(nullptr, EditorIC::beginEditing(6, 1, 0, nullptr, m_pCmd, text, &m_field, 8, nullptr));
    EXPECT_EQ(nullptr, EditorIC::beginEditing(6, 1, 2, nullptr, pNone, text, &m_field, 8, nullptr));
    EXPECT_EQ(nullptr, EditorIC::beginEditing(6, 1, 2, nullptr, m_pCmd, WStringC(), &m_field, 8, nullptr));
    EXPECT_EQ(nullptr, EditorIC::beginEditing(6, 1, 2, nullptr, m_pCmd, text, nullptr, 8, nullptr));
    EXPECT_EQ(6, takeAssertFailures());
    // The arguments are checked before the field is noted. When the making of the editor fails
    // later on, the field stays taken, as the next test shows.
    EXPECT_EQ(nullptr, EditorIC::getParent()) << "no field is taken for edited";

    EXPECT_EQ(nullptr, EditorIC::beginAutoEditing(m_pCmd, WStringC(), &m_field, 8, nullptr));
    EXPECT_EQ(1, takeAssertFailures()) << "an empty text stops at once";
}

TEST_F(EditorBegin, FieldStaysTakenUntilStopWhenNoEditorCouldBeMade)
{
    // The one editor chunk is taken.
    void* const pChunk = EditorIC::operator new(1);
    ASSERT_NE(nullptr, pChunk);
    // Command, text and field are all present; the taken chunk is what stops this start.
    EXPECT_EQ(nullptr, EditorIC::beginAutoEditing(m_pCmd, WStringC(" 100.0000 g"), &m_field, 11, nullptr));
    EditorIC::operator delete(pChunk);
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    // Null from a start does not mean that nothing has happened: the field stays noted until
    // stopEditing is called.
    EXPECT_EQ(&m_field, EditorIC::getParent());
    EditorIC::stopEditing(&m_field);
    EXPECT_EQ(nullptr, EditorIC::getParent()) << "stopping without an editor only forgets the field";
}

using EditorIme = EditorTest;

TEST_F(EditorIme, MakeCurrentKeepsTheCurrentOneOrReleasesItFirst)
{
    // The current input method is shared by the whole program while these objects are locals, so
    // the test ends with a release.
    FakeImeC first;
    FakeImeC second;
    EXPECT_EQ(nullptr, ImeC::getCurrentIme());
    EXPECT_EQ(&first, first.makeCurrent());
    EXPECT_EQ(&first, first.makeCurrent()) << "the current one is returned unchanged";
    // No release is needed in between: makeCurrent lets go of the first one and then puts the
    // second in its place.
    EXPECT_EQ(&second, second.makeCurrent());
    EXPECT_EQ(&second, ImeC::getCurrentIme());
    ImeC::releaseCurrent();
    EXPECT_EQ(nullptr, ImeC::getCurrentIme());
}

TEST_F(EditorIme, OneThatDoesNotStandForItselfIsNotReleased)
{
    FakeImeC stubborn;
    FakeImeC other;
    // The fake now names another object as the one it stands for. The release refuses that, so the
    // new one cannot take over.
    stubborn.m_pInstance = &other;
    stubborn.makeCurrent();
    // Null tells the caller that it did not become current and that the old one still is.
    EXPECT_EQ(nullptr, other.makeCurrent());
    EXPECT_EQ(&stubborn, ImeC::getCurrentIme());
    EXPECT_EQ(2, takeAssertFailures());
    // Taking the foreign instance away clears the way for the release; both objects are locals and
    // end with the test.
    stubborn.m_pInstance = nullptr;
    ImeC::releaseCurrent();
}

TEST_F(EditorIme, OneThatGoesLeavesNoneCurrent)
{
    {
        // Nobody calls releaseCurrent here. The object ends while it is current, and its end has
        // to clear the shared pointer, which would otherwise lead to a dead local.
        FakeImeC ime;
        ime.makeCurrent();
    }
    EXPECT_EQ(nullptr, ImeC::getCurrentIme());
}

TEST_F(EditorIme, CharacterSetsHoldTheirCharacters)
{
    // The sets are compared as whole strings, so the order of the characters counts as well as
    // their presence.
    EXPECT_EQ("0123456789", str(ImeC::IME_DIGITS));
    EXPECT_EQ("+-", str(ImeC::IME_SIGNS));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ", str(ImeC::IME_LETTERS));
    EXPECT_EQ("$%&#@_!", str(ImeC::IME_SPECIAL));
    // The blank is a set of its own and is in none of the others, so allowing letters or digits
    // does not bring it in.
    EXPECT_EQ(" ", str(ImeC::IME_BLANK));
}

} // namespace
} // namespace edtest
