// The editor factory outside the style-based generation: which fixed-format
// editor each shown unit gets, with the layout it is made with.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "lib_mmi/decdeged.h"
#include "lib_mmi/deced.h"
#include "lib_mmi/degmsed.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/goned.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/miled.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/us16insed.h"

namespace edtest {
namespace {

// Asks the factory for an editor by the text a field shows, the key that starts the edit and the
// kind of value, then identifies the result with dynamic_cast and reads its layout or cursor. The
// fixture switches to the fixed generation before each test and back afterwards. begin() ends the
// running edit before it asks for the next editor, so a pointer it returned must not be used past
// the next begin() or stopEditing().
class FixedFactory : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        setEditorGeneration(EditorIC::GENERATION_FIXED);
        m_cmd.setSubType(EdCmdC::ED_START);
        m_pCmd = &m_cmd;
    }

    void TearDown() override
    {
        // The edit ends while the fixed generation is still set and before the base fixture is
        // taken down.
        EditorIC::stopEditing(nullptr);
        setEditorGeneration(EditorIC::GENERATION_STYLE);
        EditorTest::TearDown();
    }

    // Starts editing i_pText as a field with the shown unit would.
    EditorIC* begin(const char* i_pText, KeyEvtC::CodeT i_startKey, int i_valueKind = EditorIC::VK_PLAIN)
    {
        EditorIC::stopEditing(nullptr);
        // The key is kept in a member because the command is given its address, which must stay
        // good after begin() returns.
        m_key = KeyEvtC(i_startKey);
        m_cmd.setKeyEvt(&m_key);
        // This is the field's length, not the layout's: with 11 passed the metre editor reports a
        // format 12 long, and with 16 the feet-inch editor reports 15.
        const int length = i_valueKind == EditorIC::VK_COORD ? 16 : 11;
        return EditorIC::beginEditing(EditorIC::UK_AUTO, i_valueKind, EditorIC::SK_AUTO, nullptr, m_pCmd,
                                      WStringC(i_pText), &m_field, length, nullptr);
    }

    KeyEvtC m_key{KeyEvtC::KC_RIGHT};
    EdCmdC m_cmd{0};
    CommandC* m_pCmd = nullptr;
    EdFieldC m_field{301, ""};
};

TEST_F(FixedFactory, EachAngleUnitGetsItsEditor)
{
    EXPECT_NE(nullptr, dynamic_cast<GonEdC*>(begin(" 100.0000 g", KeyEvtC::KC_RIGHT)));
    EXPECT_NE(nullptr, dynamic_cast<MilEdC*>(begin("1600.00 mil", KeyEvtC::KC_RIGHT)));
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // here the 4 and 5 of the minutes.
    EXPECT_NE(nullptr, dynamic_cast<DegMsEdC*>(begin(" 123\xB0" "45'06\"", KeyEvtC::KC_AUX_13)));
    EXPECT_NE(nullptr, dynamic_cast<DecDegEdC*>(begin(" 123.4567\xB0", KeyEvtC::KC_LEFT)));
    EXPECT_EQ(9, EditorIC::getEditor()->getCursor()) << "made with the starting key";
}

TEST_F(FixedFactory, NewEntryOnAMetreFieldClearsItWhileFeetAreEditedInPlace)
{
    EXPECT_NE(nullptr, dynamic_cast<DecEdC*>(begin("  12.345 m", KeyEvtC::KC_RIGHT)));
    // Rules out the clearing editor, which the cast to DecEdC alone might let through.
    EXPECT_EQ(nullptr, dynamic_cast<DecClrEdC*>(EditorIC::getEditor()));

    auto* const pClear = dynamic_cast<DecClrEdC*>(begin("  12.345 m", KeyEvtC::KC_AUX_13));
    ASSERT_NE(nullptr, pClear);
    // The clear leaves neither point nor decimals, just one 0 in front of the unit.
    EXPECT_EQ("         0 m", str(pClear->getFullString()));

    auto* const pFeet = dynamic_cast<DecEdC*>(begin("   40.51 ft", KeyEvtC::KC_AUX_13));
    ASSERT_NE(nullptr, pFeet);
    EXPECT_EQ(nullptr, dynamic_cast<DecClrEdC*>(pFeet));
    EXPECT_EQ(8, pFeet->getFormat().sec2End) << "two feet decimals while status value 219 is 0";
}

TEST_F(FixedFactory, DistanceFormatsFollowTheUnitTheValueKindAndTheFeetDecimals)
{
    const struct {
        const char* text;
        int valueKind;
        std::int16_t feet3Decimals;
        // Section ends are inclusive: 1 to 5 and 7 to 9 leave place 6 for the point and give three
        // decimals, while an end of 8 gives two.
        DecFormatS format;
    } cases[] = {
        {"  12.345 m", EditorIC::VK_PLAIN, 0, {true, 12, 1, 5, 7, 9}},
        {"    1234.567 m", EditorIC::VK_COORD, 0, {true, 16, 1, 9, 11, 13}},
        {"   40.51 ft", EditorIC::VK_PLAIN, 0, {true, 12, 0, 5, 7, 8}},
        {"  40.512 ft", EditorIC::VK_PLAIN, 1, {true, 12, 0, 5, 7, 9}},
        {"     1234.56 ft", EditorIC::VK_COORD, 0, {true, 16, 0, 9, 11, 12}},
        {"    1234.567 ft", EditorIC::VK_COORD, 1, {true, 16, 0, 9, 11, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set for each row, so that no row depends on the decimals the one before it used.
        ASSERT_EQ(RC_OK, olmetSetSysShort(219, c.feet3Decimals));
        auto* const pEd = dynamic_cast<DecEdC*>(begin(c.text, KeyEvtC::KC_RIGHT, c.valueKind));
        ASSERT_NE(nullptr, pEd);
        const DecFormatS& f = pEd->getFormat();
        EXPECT_EQ(c.format.bSigned, f.bSigned);
        EXPECT_EQ(c.format.len, f.len);
        EXPECT_EQ(c.format.sec1Begin, f.sec1Begin);
        EXPECT_EQ(c.format.sec1End, f.sec1End);
        EXPECT_EQ(c.format.sec2Begin, f.sec2Begin);
        EXPECT_EQ(c.format.sec2End, f.sec2End);
        EXPECT_TRUE(pEd->isValid());
    }
}

TEST_F(FixedFactory, FeetInchesGetTheirThreeSections)
{
    auto* const pEd = dynamic_cast<US16InsEdC*>(begin(" 5\xB7" "06\xB7" "08", KeyEvtC::KC_RIGHT));
    ASSERT_NE(nullptr, pEd);
    EXPECT_EQ(12, pEd->getFormat().len);
    // Places count from 0, so the sixteenths end on the last of the 12 places.
    EXPECT_EQ(11, pEd->getFormat().sec3End);

    auto* const pCoord = dynamic_cast<US16InsEdC*>(begin("  1234\xB7" "06\xB7" "08", KeyEvtC::KC_RIGHT,
                                                          EditorIC::VK_COORD));
    ASSERT_NE(nullptr, pCoord);
    EXPECT_EQ(15, pCoord->getFormat().len);
    EXPECT_EQ(14, pCoord->getFormat().sec3End);
}

TEST_F(FixedFactory, EveryFixedFormatEditorFitsTheOneEditorChunk)
{
    for (const char* text : {" 100.0000 g", "1600.00 mil", " 123\xB0" "45'06\"", " 123.4567\xB0", "  12.345 m",
                             " 5\xB7" "06\xB7" "08"}) {
        SCOPED_TRACE(text);
        EditorIC* const pEd = begin(text, KeyEvtC::KC_AUX_13);
        ASSERT_NE(nullptr, pEd);
        // Each pass can get the chunk again because begin() has ended the previous edit.
        EXPECT_TRUE(pEd->isPoolObject());
    }
}

TEST_F(FixedFactory, TheStyleBasedGenerationMakesNoneOfThem)
{
    setEditorGeneration(EditorIC::GENERATION_STYLE);
    EditorIC* const pEd = begin(" 100.0000 g", KeyEvtC::KC_RIGHT);
    EXPECT_EQ(nullptr, dynamic_cast<GonEdC*>(pEd));
    // A null editor passes the cast check above as well; the assertions reported on the way are
    // then collected here.
    if (pEd == nullptr) {
        takeAssertFailures();
    }
    // The style-based editor it makes instead brings the keypad input method.
    EditorIC::stopEditing(nullptr);
    // Ending the edit leaves the input method current, so it is released separately, after the
    // edit.
    ImeC::releaseCurrent();
}

} // namespace
} // namespace edtest
