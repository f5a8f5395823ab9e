// A key the editor does not take at the cursor, under the keypad input
// method's multi-tap: it must leave no choice and no time window behind, or
// the next key or the window's expiry makes a stale character final and
// moves the cursor. First the input method alone, then fields of a real
// dialog run by the root's main loop, where the fault was seen (the
// fixed-format gon editor takes only 0 to 3 on the hundreds and keeps the
// keypad in multi-tap), and the alphanumeric editor, whose letters must
// still be chosen by repeated presses.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "editor_fixture.h"
#include "ime_fixture.h"
#include "loop_fixture.h"
#include "lib_mmi/alphaed.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/goned.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace edtest {
namespace {

// ---- the input method alone -------------------------------------------------

// An editor command as ImeTest::describe shows it.
std::string ed(int i_subType, KeyEvtC::CodeT i_code, char i_c)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d %u '%c'", i_subType, static_cast<unsigned>(i_code), i_c);
    return text;
}

using ImeRefuse = ImeTest;

TEST_F(ImeRefuse, MultiTapKeyWithNothingTheEditorTakesOpensNoWindow)
{
    struct Case {
        bool letters;
        const char* allowed;
        KeyEvtC::CodeT code;
        char16_t c;
    };
    const Case cases[] = {
        {false, "0123", KeyEvtC::KC_5, u'5'},
        {false, "", KeyEvtC::KC_0, u'0'},
        {false, "0123", KeyEvtC::KC_SIGN, u'-'},
        {false, "0123", KeyEvtC::KC_POINT, u'.'},
        {true, "XY", KeyEvtC::KC_7, u'7'},
        {true, "ABC", KeyEvtC::KC_SIGN, u'-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.letters ? "letters" : "digits") << " '" << c.allowed << "', key "
                                        << c.code);
        if (c.letters) {
            multiTap(c.allowed);
        } else {
            multiTapDigits(c.allowed);
        }
        m_pIme->setCursorChar('Q');
        EXPECT_EQ("nop", describe(key(c.code, c.c).get())) << "the key goes nowhere";
        EXPECT_FALSE(m_pIme->isChoiceOpen());
        EXPECT_FALSE(m_pIme->getView().isChoiceInProgress());
        EXPECT_EQ('Q', m_pIme->getPendingChar()) << "what stands under the cursor stays pending";
        EXPECT_EQ(0, m_pIme->getChoiceCtrl().getCharIdx());
    }
    m_clock.advance(10 * TimeWindowC::TIME_WND_WIDTH);
    EXPECT_TRUE(dueTimers().empty()) << "no window runs out later";
}

TEST_F(ImeRefuse, KeyAfterARefusedOneActsAsIfItHadNeverBeenPressed)
{
    TextEdC edit("0000");
    edit.setCursor(0);
    multiTapDigits("0123");
    m_pIme->setCursorChar('0');
    EXPECT_EQ("nop", type(edit, KeyEvtC::KC_5, u'5'));
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_2, '2'), type(edit, KeyEvtC::KC_2, u'2'))
        << "a new choice, not the commit of a stale one";
    EXPECT_EQ("2000", TextEdC::text());
    EXPECT_EQ(0, edit.getCursor());
    EXPECT_TRUE(MmiC::getEventQueue()->isEmpty()) << "no key sent round again";
    m_clock.advance(TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_COMMIT, KeyEvtC::KC_CHAR, '2'), expire(edit));
    EXPECT_EQ(1, edit.getCursor());
}

TEST_F(ImeRefuse, KeyThatEndsAChoiceIsJudgedAgainWhenItComesBack)
{
    multiTapDigits("0123");
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_1, '1'), describe(key(KeyEvtC::KC_1, u'1').get()));
    // The 5 makes the 1 final whatever the next place takes.
    EXPECT_EQ(ed(EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_5, '1'), describe(key(KeyEvtC::KC_5, u'5').get()));
    EXPECT_FALSE(m_pIme->isChoiceOpen());
    std::unique_ptr<EventC> pAgain(MmiC::getEventQueue()->get());
    ASSERT_NE(nullptr, pAgain);
    // Where it comes back the editor still takes only 0 to 3.
    CommandC* pCmd = nullptr;
    m_pIme->handleEvent(pAgain.get(), pCmd);
    EXPECT_EQ("nop", describe(pCmd));
    delete pCmd;
    EXPECT_FALSE(m_pIme->isChoiceOpen());
    EXPECT_EQ('1', m_pIme->getPendingChar());
}

// ---- fields of a dialog on the main loop -------------------------------------

constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t ANGLE_UNIT_GON = 0;

class RefuseFlow : public DialogLoopTest {
protected:
    static constexpr AdgetC::IdT ANGLE_ID = 301;
    static constexpr AdgetC::IdT PTNO_ID = 302;

    void SetUp() override
    {
        DialogLoopTest::SetUp();
        AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC);
        ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, ANGLE_UNIT_GON));
    }

    void TearDown() override
    {
        stopLoop();
        AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC);
        DialogLoopTest::TearDown();
    }

    support::Bytes layout() const override
    {
        support::DialogLayout lay(DLG_ID);
        lay.page()
            .leaf(WidgetC::WDG_ANGLE, ANGLE_ID, 0, 16, 1, 1)
            .leaf(WidgetC::WDG_POINTNO, PTNO_ID, 0, 32, 2, 2);
        return lay.bytes();
    }

    void deleteFields() override
    {
        m_pPtNo.reset();
        m_pAngle.reset();
    }

    // Opens the dialog with the angle or the point-number field focused and
    // runs the loop.
    void open(AdgetC::IdT i_focus)
    {
        m_pAngle = std::make_unique<AngleAdgC>(ANGLE_ID, &m_angle, nullptr);
        m_pPtNo = std::make_unique<PointNoAdgC>(PTNO_ID, &m_ptNo, nullptr);
        openDialog(new ApplicationC());
        if (i_focus == PTNO_ID) {
            ASSERT_TRUE(m_pDlg->setFocus(m_pPtNo.get()));
        }
        runLoop();
    }

    static NumKeyImeC& ime() { return *NumKeyImeC::getSingleInstance(); }
    // Short beeps, as the window's expiry sounds when it commits; every key
    // press sounds a longer one.
    std::size_t commitBeeps() const
    {
        std::size_t n = 0;
        for (const simtest::Notification& beep : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
            n += beep.ms == COMMIT_BEEP_MS ? 1 : 0;
        }
        return n;
    }
    static constexpr std::uint32_t COMMIT_BEEP_MS = 50;

    // The fixed-format gon editor on a new entry, the cursor on the hundreds.
    void startGonEntry()
    {
        setEditorGeneration(EditorIC::GENERATION_FIXED);
        open(ANGLE_ID);
        key(osDigit(1));
        ASSERT_NE(nullptr, dynamic_cast<GonEdC*>(EditorIC::getEditor()));
        ASSERT_TRUE(ime().getAlphaMode()) << "the fixed-format editors leave the keypad in multi-tap";
        ASSERT_EQ(" 000.0000 g", edited());
        ASSERT_EQ(1, cursor());
        ASSERT_STREQ("0123", ime().getAllowed().getChars());
    }

    double m_angle = 1.0;
    WStringC m_ptNo;
    std::unique_ptr<AngleAdgC> m_pAngle;
    std::unique_ptr<PointNoAdgC> m_pPtNo;
};

TEST_F(RefuseFlow, DigitRefusedOnTheGonHundredsLeavesTheNextDigitThere)
{
    startGonEntry();
    keys({osDigit(5)});
    EXPECT_EQ(" 000.0000 g", edited());
    EXPECT_EQ(1, cursor());
    EXPECT_FALSE(ime().isChoiceOpen()) << "no window for a refused digit";

    keys({osDigit(2)});
    EXPECT_EQ(" 200.0000 g", edited()) << "the 2 lands on the hundreds";
    EXPECT_EQ(1, cursor()) << "a choice does not move the cursor";
    advance(TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ(2, cursor());
    keys({osDigit(5)});
    advance(TimeWindowC::TIME_WND_WIDTH);
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_NEAR(250.0 * UNITCONV_PI / 200.0, m_angle, 1e-12);
}

TEST_F(RefuseFlow, RefusedDigitLetsNoWindowRunOutAndMoveTheCursor)
{
    startGonEntry();
    keys({osDigit(7)});
    advance(2 * TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ(" 000.0000 g", edited());
    EXPECT_EQ(1, cursor());
    EXPECT_EQ(0u, commitBeeps());

    // Refused again right after a final choice: the cursor stays where the
    // commit put it.
    keys({osDigit(3)});
    advance(TimeWindowC::TIME_WND_WIDTH);
    keys({osDigit(9)});
    advance(TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ(" 390.0000 g", edited());
    EXPECT_EQ(3, cursor());
    enter();
    EXPECT_NEAR(390.0 * UNITCONV_PI / 200.0, m_angle, 1e-12) << "nothing stale written on accept";
}

TEST_F(RefuseFlow, DigitThatEndsAChoiceIsTakenAtThePlaceItMovedTo)
{
    startGonEntry();
    // 5 may not stand on the hundreds, but it makes the 1 final first and
    // then lands on the tens.
    keys({osDigit(1), osDigit(5)});
    EXPECT_EQ(" 150.0000 g", edited());
    EXPECT_EQ(2, cursor());
    EXPECT_TRUE(ime().isChoiceOpen());
    advance(TimeWindowC::TIME_WND_WIDTH);
    enter();
    EXPECT_NEAR(150.0 * UNITCONV_PI / 200.0, m_angle, 1e-12);
}

TEST_F(RefuseFlow, StyleGonEditorRefusesADigitWithTheAlarmAndLeavesNoTrace)
{
    open(ANGLE_ID);
    keys({osDigit(4), osDigit(5)});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_FALSE(ime().getAlphaMode()) << "the style-based editors enter directly";
    const std::string before = edited();
    const int cursorBefore = cursor();
    m_observer.clear();
    keys({osDigit(6)});
    EXPECT_EQ(1u, alarms());
    EXPECT_EQ(before, edited()) << "456 would pass 399";
    EXPECT_EQ(cursorBefore, cursor());
    EXPECT_FALSE(ime().isChoiceOpen());
    keys({OS_KEY_POINT, osDigit(7)});
    enter();
    EXPECT_NEAR(45.7 * UNITCONV_PI / 200.0, m_angle, 1e-12);
}

TEST_F(RefuseFlow, AlphanumericLettersStillCycleAndCommit)
{
    AlphaEdC::setLastCharMode(AlphaEdC::MODE_ALPHA);
    open(PTNO_ID);
    keys({osDigit(7)});
    ASSERT_NE(nullptr, dynamic_cast<AlphaEdC*>(EditorIC::getEditor()));
    ASSERT_TRUE(ime().getAlphaMode());
    keys({osDigit(7), osDigit(7)});
    EXPECT_EQ("C", str(EditorIC::getEditor()->getString())) << "one key steps A, B, C";
    keys({osDigit(7)});
    EXPECT_EQ("7", str(EditorIC::getEditor()->getString())) << "then the key's own digit";
    keys({osDigit(7)});
    EXPECT_EQ(0u, commitBeeps());
    advance(TimeWindowC::TIME_WND_WIDTH);
    EXPECT_FALSE(ime().isChoiceOpen());
    EXPECT_EQ(1u, commitBeeps()) << "the expiry commits with a beep";

    keys({osDigit(8), osDigit(9)});
    EXPECT_TRUE(ime().isChoiceOpen()) << "the 9 made the D final and opened its own window";
    advance(TimeWindowC::TIME_WND_WIDTH);
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ("ADG", str(m_ptNo));
}

} // namespace
} // namespace edtest
