// The targets dialog of a station, opened over a test program on the
// worker thread with the simulator's UI package: the back and fore sight
// put into an empty table, the rules of adding and removing a target, and
// stepping through the targets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "appl/trv/trv_addtg.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "trv_fixture.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::s_result;
using boxtest::setStatus;
using trvtest::JOB;

// The code of the softkey that confirms the targets dialog. The softkey codes follow each other,
// so with F1 at 14 this one is 17.
constexpr std::uint16_t OS_KEY_F4 = 17;

// The application made here is never started: it only supplies the state object that the dialog
// works on. Each test fills the station through open(), presses keys on the dialog, and then reads
// the outcome straight from m_pGlob, which is the same object the dialog writes to.
class TrvAddTgTest : public trvtest::TrvJobTest {
protected:
    void SetUp() override
    {
        TrvJobTest::SetUp();
        setStatus(30, 1);
        // The dialog takes the working state from its application, which
        // only holds it here.
        m_pAppl = new TraverseApplC();
        // A fatal failure here skips the test body but still runs TearDown(), where deleting a
        // null application does nothing.
        ASSERT_NE(nullptr, m_pAppl);
        m_pGlob = m_pAppl->getTrvGlobal();
        ASSERT_NE(nullptr, m_pGlob);
        std::strcpy(m_pGlob->m_strJobName, JOB);
        // Traverse 0 and target position 0 are the starting point the tests count from. The arrow
        // test, for one, expects the alarm on the first step to the left because the position is
        // already 0.
        m_pGlob->m_sCurrTrvNr = 0;
        m_pGlob->m_sCurrTgNo = 0;
    }
    void TearDown() override
    {
        // The dialog was built with a pointer to m_pAppl, so the application is deleted only after
        // the base fixture has taken down its part.
        TrvJobTest::TearDown();
        delete m_pAppl;
    }

    // The occupy dialog's station object, then the targets dialog over the
    // program.
    void open(const char* i_pBkSgt, const char* i_pForeSgt)
    {
        // A reference, so the settings land in the station the dialog will read. clear() comes
        // first, so that the target table is empty and what it holds after opening was put there
        // by the dialog.
        FSTrvStationInfoC& stn = m_pGlob->m_fsCurrStn;
        stn.clear();
        stn.setStnId("A");
        stn.setBkSgtId(i_pBkSgt);
        stn.setForeSgtId(i_pForeSgt);
        stn.setInstrHeight(1.55);
        // The lambda answers 1 only if the dialog object was made and the program accepted it.
        // That answer arrives in s_result, which is checked before the dialog on the display is.
        show([this](CommandC*&) {
            TrvAddTgDlgC* const pDlg = new TrvAddTgDlgC(m_pAppl);
            return pDlg != nullptr && m_pProgram->openDlg(pDlg) ? 1 : 0;
        });
        ASSERT_EQ(1, s_result);
        ASSERT_EQ(TrvAddTgDlgC::DIALOG_ID, shownId());
        // Drops whatever was heard while opening, so that a later beeps() covers only the keys the
        // test itself presses.
        m_observer.clear();
    }

    // Copies the ids in table order, so that a test can compare contents, count and order in one
    // expectation. Only the first getTgNum() entries are read.
    std::vector<std::string> targets() const
    {
        std::vector<std::string> ids;
        for (int i = 0; i < m_pGlob->m_fsCurrStn.getTgNum(); ++i) {
            ids.emplace_back(m_pGlob->m_fsCurrStn.getTgId()[i]);
        }
        return ids;
    }

    // Goes from the active application down to the leaf that holds the focus, and gives
    // ADG_INVALID when there is no page or no focused leaf. A dialog must be active when this is
    // called.
    static AdgetC::IdT focusedId()
    {
        const DialogAdgC* pDlg = YantelC::getInstance()->getActiveAppl()->getActiveDlg();
        const PageWdgC* pPage = pDlg->getDialogWdg() != nullptr ? pDlg->getDialogWdg()->getCurrentPage() : nullptr;
        const LeafWdgC* pLeaf = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
        return pLeaf != nullptr ? pLeaf->getAdgId() : AdgetC::ADG_INVALID;
    }

    // A new target typed into field 12513 (digits only on the keypad).
    void type(int i_digit)
    {
        // ENTER took the focus on after the last one.
        for (int i = 0; i < 5 && focusedId() != TrvAddTgDlgC::ADG_NEW_TG; ++i) {
            // At most five steps up, so a focus that never reaches the field ends the loop instead
            // of hanging the test.
            press(OS_KEY_UP);
        }
        press(osDigit(i_digit));
        press(OS_KEY_ENTER);
        // The sounds of typing are dropped, so a beeps() after the next softkey speaks for that
        // softkey alone.
        m_observer.clear();
    }

    // The entry a one-entry list shows.
    static std::string listText(AdgetC::IdT i_id)
    {
        // An id that belongs to another kind of field fails the cast and ends as "?", just as a
        // missing entry does. The text is copied into the returned string before the buffer goes
        // out of scope.
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        const WStringC* pText = pList != nullptr ? pList->getEntryString(0) : nullptr;
        char acText[FSItemC::TEXT_SIZE] = {};
        return pText != nullptr && pText->getString(acText, sizeof acText) ? acText : "?";
    }

    // Owned by the fixture: made in SetUp(), deleted in TearDown().
    TraverseApplC* m_pAppl = nullptr;
    // Borrowed from m_pAppl and valid only as long as that application lives.
    TrvGlobalC* m_pGlob = nullptr;
};

// Two different sights already fill the table, so the third id, 7, is refused with a box and the
// alarm. Answering the box with F1 must lead back to the dialog with the table as it was.
TEST_F(TrvAddTgTest, AnEmptyTableTakesTheBackAndForeSightAndCannotGrow)
{
    open("B", "P1");
    EXPECT_EQ((std::vector<std::string>{"B", "P1"}), targets());
    EXPECT_EQ(TrvAddTgDlgC::ADG_NEW_TG, focusedId());
    EXPECT_EQ("B", listText(TrvAddTgDlgC::ADG_CURR_TG));

    type(7);
    press(OS_KEY_F2);
    EXPECT_EQ(TrvExceedMaxTgNumDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ(TrvAddTgDlgC::DIALOG_ID, shownId());
    EXPECT_EQ((std::vector<std::string>{"B", "P1"}), targets());

    // Confirming with an empty new target: the alarm, nothing added, the
    // targets set.
    m_observer.clear();
    press(OS_KEY_F4);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_TRUE(m_pGlob->m_bIsTgSet);
    EXPECT_EQ((std::vector<std::string>{"B", "P1"}), targets());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// With the same point as back and fore sight the table has room for one more: 7 goes between the
// two, giving B, 7, B, and becomes the target shown. The next one, 8, is refused.
TEST_F(TrvAddTgTest, EqualSightsTakeOneExtraTargetAndKeepTheirOwn)
{
    open("B", "B");
    EXPECT_EQ((std::vector<std::string>{"B", "B"}), targets());
    type(7);
    press(OS_KEY_F2);
    EXPECT_TRUE(beeps().empty());
    EXPECT_EQ((std::vector<std::string>{"B", "7", "B"}), targets());
    EXPECT_EQ("7", listText(TrvAddTgDlgC::ADG_CURR_TG));

    type(8);
    press(OS_KEY_F2);
    EXPECT_EQ(TrvExceedMaxTgNumDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);

    // Removing the extra target; the shown position stays.
    press(OS_KEY_F3);
    // With 7 gone from position 1, the fore sight moves up into that position, so the list now
    // shows B there.
    EXPECT_EQ((std::vector<std::string>{"B", "B"}), targets());
    EXPECT_EQ(TrvAddTgDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("B", listText(TrvAddTgDlgC::ADG_CURR_TG));
    // The sight itself cannot go.
    m_observer.clear();
    // Position 1 now holds the fore sight, and removing it brings up a box. At position 0, as the
    // arrow test shows, the refusal is the alarm without a box.
    press(OS_KEY_F3);
    EXPECT_EQ(TrvErrorManualEntryDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ((std::vector<std::string>{"B", "B"}), targets());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvAddTgTest, ArrowsStepThroughTheTargetsAndStopAtTheEnds)
{
    open("B", "P1");
    // The dialog opens with the focus on the new target field. One step up reaches the list of
    // targets, and only there do the left and right keys step through them.
    press(OS_KEY_UP);
    ASSERT_EQ(TrvAddTgDlgC::ADG_CURR_TG, focusedId());
    press(OS_KEY_LEFT);
    EXPECT_EQ(ALARM, beeps()) << "before the first target";
    EXPECT_EQ(0, m_pGlob->m_sCurrTgNo);
    m_observer.clear();
    press(OS_KEY_RIGHT);
    EXPECT_TRUE(beeps().empty());
    EXPECT_EQ(1, m_pGlob->m_sCurrTgNo);
    EXPECT_EQ("P1", listText(TrvAddTgDlgC::ADG_CURR_TG));
    press(OS_KEY_RIGHT);
    EXPECT_EQ(ALARM, beeps()) << "after the last target";
    EXPECT_EQ(1, m_pGlob->m_sCurrTgNo);

    // Removing position 0 is refused with the alarm only.
    press(OS_KEY_LEFT);
    // The position went 0, 1 and back to 0. The alarm from running past the last target is dropped
    // here, so the one expected next belongs to F3.
    m_observer.clear();
    press(OS_KEY_F3);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(TrvAddTgDlgC::DIALOG_ID, shownId());
    EXPECT_EQ((std::vector<std::string>{"B", "P1"}), targets());
}

TEST_F(TrvAddTgTest, StationSoftkeyWritesTheFieldsWithoutAStationNumber)
{
    m_pGlob->m_dstInstrHeight = 1.62;
    open("B", "P1");
    press(OS_KEY_F1);
    EXPECT_EQ(-1, m_pGlob->m_fsCurrStn.getStnNo());
    EXPECT_EQ(0, m_pGlob->m_fsCurrStn.getTrvNo());
    EXPECT_STREQ("A", m_pGlob->m_fsCurrStn.getStnId());
    EXPECT_STREQ("B", m_pGlob->m_fsCurrStn.getBkSgtId());
    // open() gives the station no job name, so this one can only have come from the dialog.
    EXPECT_STREQ(JOB, m_pGlob->m_fsCurrStn.getJobName());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvAddTgTest, AnAcceptedInstrumentHeightGoesToTheInstrument)
{
    open("B", "P1");
    press(OS_KEY_DOWN);
    ASSERT_EQ(TrvAddTgDlgC::ADG_INSTR_HEIGHT, focusedId());
    press(osDigit(2));
    press(OS_KEY_ENTER);
    // The typed 2 must arrive in two places: in the shared state, and in the system value read
    // back below.
    EXPECT_EQ(2.0, m_pGlob->m_dstInstrHeight);
    double display = 0.0;
    double value = 0.0;
    ASSERT_EQ(RC_OK, olmetGetSysDouble(88, 22, &display, &value));
    EXPECT_EQ(2.0, value);
    EXPECT_STREQ(JOB, m_pGlob->m_fsCurrStn.getJobName()) << "the job data read again";
}

TEST_F(TrvAddTgTest, BrowsingTakesOverTheStoredStationsOfTheTraverse)
{
    const auto store = [](std::int16_t i_trv, std::int16_t i_stn, const char* i_pId, const char* i_pFs, double i_hi) {
        FSTrvStationInfoC stn;
        stn.clear();
        stn.setJobName(JOB);
        stn.setTrvNo(i_trv);
        stn.setStnNo(i_stn);
        stn.setStnId(i_pId);
        stn.setBkSgtId("B");
        stn.setForeSgtId(i_pFs);
        stn.setInstrHeight(i_hi);
        // Back sight first, then fore sight, the same order in which the dialog fills an empty
        // table. The expected lists below rely on it.
        stn.addTgId("B");
        stn.addTgId(i_pFs);
        EXPECT_TRUE(stn.store());
        return stn.getRecId();
    };
    // The order of storing matters: the station of traverse 1 lies between the two of traverse 0,
    // so stepping from S2 to S0 and back has to pass over T1 both times.
    const FSAddressC first = store(0, 0, "S0", "P1", 1.5);
    store(1, 0, "T1", "Q", 1.6);
    const FSAddressC last = store(0, 1, "S2", "P2", 1.7);
    open("B", "P1");
    press(OS_KEY_PAGE);
    ASSERT_EQ(TrvAddTgDlgC::ADG_SEL_STN, focusedId());

    // From the newest back: the other traverse's station is passed over.
    press(OS_KEY_LEFT);
    EXPECT_EQ("S0", listText(TrvAddTgDlgC::ADG_SEL_STN));
    // The record address must follow along with the displayed id, so that the shared state points
    // at the very record whose height and targets were taken over.
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == first);
    EXPECT_EQ(0, m_pGlob->m_fsCurrStn.getStnNo());
    EXPECT_EQ(1.5, m_pGlob->m_dstInstrHeight);
    EXPECT_EQ((std::vector<std::string>{"B", "P1"}), targets());
    press(OS_KEY_RIGHT);
    EXPECT_EQ("S2", listText(TrvAddTgDlgC::ADG_SEL_STN));
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == last);
    EXPECT_EQ((std::vector<std::string>{"B", "P2"}), targets());
    EXPECT_STREQ("S2", m_pGlob->m_fsCurrStn.getStnId());
    EXPECT_TRUE(beeps().empty());

    // A traverse without stored stations: a whole round finds nothing.
    m_pGlob->m_sCurrTrvNr = 5;
    press(OS_KEY_RIGHT);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ("", listText(TrvAddTgDlgC::ADG_SEL_STN));
    EXPECT_TRUE(targets().empty());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
