// The traverse program on the root over the box test program, with the
// simulator's UI package: the start dialog and the menu, the choices the
// state machine refuses, ESC from every state, the focus the menu
// recommends, the traverse it shows, and the dialog kept across a
// deactivation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_menu.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "trv_fixture.h"

namespace {

using boxtest::s_result;
using trvtest::JOB;

constexpr std::uint16_t OS_KEY_F1 = 14;

// The traverse is started here through a command, as a running application, and the fixture then
// fetches it back from the framework. Tests set the station flags in m_pGlob directly, drive the
// program by keys or by setApplState(), and check the state number together with the dialog shown.
class TrvApplTest : public trvtest::TrvJobTest {
protected:
    void SetUp() override
    {
        TrvJobTest::SetUp();
        boxtest::setStatus(30, 1);
    }

    // The traverse started over the box program: its start dialog.
    void startTraverse()
    {
        // Replaces the command handed in by one that starts the traverse. The parameter is a
        // reference to the caller's pointer, so the old command is deleted before the new one
        // takes its place. If either object cannot be made, the incoming command is left untouched
        // and the answer is 0, which the assertion on s_result catches.
        show([](CommandC*& io_rpCmd) {
            auto* const pAppl = new TraverseApplC();
            auto* const pCmd = new ApplCmdC(0);
            if (pAppl == nullptr || pCmd == nullptr) {
                return 0;
            }
            pCmd->setAppl(pAppl, ApplCmdC::MD_START);
            pCmd->setReceiver(YantelC::getInstance());
            delete io_rpCmd;
            io_rpCmd = pCmd;
            return 1;
        });
        ASSERT_EQ(1, s_result);
        // The pointer made in the lambda is local to it, so the application is looked up again
        // once it is active. The cast also proves that the active application is the traverse and
        // not the box program beneath it.
        m_pAppl = dynamic_cast<TraverseApplC*>(YantelC::getInstance()->getActiveAppl());
        ASSERT_NE(nullptr, m_pAppl);
        m_pGlob = m_pAppl->getTrvGlobal();
        ASSERT_EQ(TraverseApplC::DLG_INIT, shownId());
    }
    // Continuing in the start dialog: the menu.
    void openMenu()
    {
        startTraverse();
        press(OS_KEY_F1);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        // The sounds of starting and continuing are dropped, so tests begin with nothing heard.
        m_observer.clear();
    }
    // A menu opened afresh, by ESC from the settings.
    void reopenMenu()
    {
        // Tests change the flags behind the back of an open menu. Going to the settings and
        // leaving them by ESC makes a new menu, which takes its focus and texts from the flags as
        // they are now.
        m_pAppl->setApplState(TraverseApplC::STATE_SETTING);
        press(OS_KEY_ESC);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    }
    std::int32_t state() const { return m_pGlob->getApplState(); }

    // The focused leaf on the current page of the active dialog, or ADG_INVALID when nothing has
    // the focus. The active dialog itself must exist.
    static AdgetC::IdT focusedId()
    {
        const DialogAdgC* pDlg = YantelC::getInstance()->getActiveAppl()->getActiveDlg();
        const PageWdgC* pPage = pDlg->getDialogWdg() != nullptr ? pDlg->getDialogWdg()->getCurrentPage() : nullptr;
        const LeafWdgC* pLeaf = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
        return pLeaf != nullptr ? pLeaf->getAdgId() : AdgetC::ADG_INVALID;
    }

    // Set by startTraverse() and null before it. The fixture does not delete it.
    TraverseApplC* m_pAppl = nullptr;
    // Lives inside the application, so it too is usable only after startTraverse().
    TrvGlobalC* m_pGlob = nullptr;
};

TEST_F(TrvApplTest, StartDialogNamesTheProgramAndContinuingOpensTheMenuOnItsFirstEntry)
{
    startTraverse();
    EXPECT_EQ("TRAVERSE", shownText(2401));
    EXPECT_EQ(TraverseApplC::STATE_INIT, state());
    press(OS_KEY_F1);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(TraverseApplC::STATE_MENU, state());
    EXPECT_EQ(12426, focusedId());
    EXPECT_EQ("finished", shownText(TrvMenuDlgC::ADG_STN_STATE));
    // With no traverse in the job yet, the current number stays at -1, since 0 is already a valid
    // traverse number.
    EXPECT_EQ(-1, m_pGlob->m_sCurrTrvNr);
}

// The last two rows fix the order of the checks for side shots. Both lack an orientation, but
// without an occupied station the box is 12780 and not 12940, so occupation is tested before
// orientation.
TEST_F(TrvApplTest, ChoicesWhosePreconditionFailsGiveTheAlarmAndTheirBox)
{
    struct {
        int digit;
        bool occupied;
        bool finished;
        AdgetC::IdT box;
    } const cases[] = {
        {3, false, true, 12780},  // measure with no station occupied
        {2, true, false, 12785},  // occupy while the station is being measured
        {5, true, false, 12785},  // close while the station is being measured
        {4, true, false, 12940},  // side shots from a station not oriented
        {4, false, true, 12780},  // side shots with no station occupied
    };
    openMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digit);
        // Held true in every row, so a refusal comes from the station flags and not from a missing
        // traverse. All four flags are written anew each round, which keeps the rows independent
        // of each other.
        m_pGlob->m_bIsTrvDefined = true;
        m_pGlob->m_bIsStnOccupied = c.occupied;
        m_pGlob->m_bIsStnFinished = c.finished;
        m_pGlob->m_bIsStnOriented = false;
        m_observer.clear();
        press(osDigit(c.digit));
        EXPECT_EQ(c.box, shownId());
        EXPECT_EQ(ALARM, beeps());
        // F1 closes the box. The state must still be the menu, since a refused choice may not
        // leave a half-made change of state behind.
        press(OS_KEY_F1);
        EXPECT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(TraverseApplC::STATE_MENU, state());
    }
}

// The counterpart of the refusals: the same digits with flags that satisfy them. Digit 4, for
// example, was refused on an occupied station without orientation and goes through here with it.
TEST_F(TrvApplTest, ChoicesWhosePreconditionsHoldOpenTheirStateWithTheEntryFlag)
{
    struct {
        int digit;
        bool occupied;
        bool finished;
        std::int32_t state;
        // A pointer to the flag of the shared state that must be up after the choice, or null for
        // rows where no flag is checked.
        bool TrvGlobalC::*entry;
    } const cases[] = {
        // The settings and the measuring take their flag down as they load.
        {1, false, true, TraverseApplC::STATE_SETTING, nullptr},
        {2, false, true, TraverseApplC::STATE_OCCUPY, &TrvGlobalC::m_bIsOccupyEntry},
        {3, true, false, TraverseApplC::STATE_TEST, nullptr},
        {4, true, true, TraverseApplC::STATE_SIDESHOT, nullptr},
        {5, false, true, TraverseApplC::STATE_CLOSE, nullptr},
    };
    openMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digit);
        m_pGlob->m_bIsTrvDefined = true;
        m_pGlob->m_bIsStnOccupied = c.occupied;
        m_pGlob->m_bIsStnFinished = c.finished;
        m_pGlob->m_bIsStnOriented = true;
        m_observer.clear();
        press(osDigit(c.digit));
        EXPECT_EQ(c.state, state());
        EXPECT_TRUE(beeps().empty());
        if (c.entry != nullptr) {
            EXPECT_TRUE(m_pGlob->*c.entry);
        }
        // Back to the menu by ESC, because the next digit is a choice of the menu.
        press(OS_KEY_ESC);
        EXPECT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    }
}

// Each row gives the state to start from, the state ESC must lead to, and the dialog that goes
// with it. The row 15, 7, 12900 enters state 15, presses ESC, and expects state 7 showing dialog
// 12900.
TEST_F(TrvApplTest, EscLeadsFromEveryStateToItsParent)
{
    struct {
        std::int32_t from;
        std::int32_t to;
        AdgetC::IdT dialog;
    } const cases[] = {
        {3, 2, 12410},  {5, 2, 12410},  {7, 2, 12410},  {11, 2, 12410}, {12, 2, 12410},
        {13, 2, 12410}, {14, 2, 12410}, {6, 5, 12470},  {15, 7, 12900}, {2, 1, 12400},
    };
    openMenu();
    // The occupy dialog needs a current traverse stored in the job.
    FSTrvInformationC trv;
    // The job name comes from the shared state, so that the record goes into the job the program
    // is working on. Its address and its number are then both set below, as they have to describe
    // the same traverse.
    trv.setJobName(m_pGlob->m_strJobName);
    trv.setTrvNo(0);
    ASSERT_TRUE(trv.store());
    m_pGlob->m_recIdCurrTrv = trv.getRecId();
    m_pGlob->m_sCurrTrvNr = 0;
    m_pGlob->m_bIsTrvDefined = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        m_pAppl->setApplState(c.from);
        // Makes sure the state was really entered. Otherwise a refused number would let ESC act
        // from the state of the row before.
        ASSERT_EQ(c.from, state());
        press(OS_KEY_ESC);
        EXPECT_EQ(c.to, state());
        EXPECT_EQ(c.dialog, shownId());
        // Exactly one dialog may be left: the parent's dialog replaces the one that was left and
        // is not stacked on top of it.
        EXPECT_EQ(1, YantelC::getInstance()->getActiveAppl()->getNofDlgs());
    }
    EXPECT_EQ(0, plat::assertFailures());
}

// The focus moves on with the work: no station occupied gives 12427, a station still being
// measured 12428, and a finished one 12429. The entry ids count up from 12426, the first one.
TEST_F(TrvApplTest, NewMenuFocusesTheNextStepAndShowsTheStationState)
{
    struct {
        bool occupied;
        bool finished;
        AdgetC::IdT focus;
        const char* stateText;
    } const cases[] = {
        {false, true, 12427, "finished"},
        {true, false, 12428, "not finished"},
        {true, true, 12429, "finished"},
    };
    openMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        m_pGlob->m_bIsTrvDefined = true;
        m_pGlob->m_bIsStnOccupied = c.occupied;
        m_pGlob->m_bIsStnFinished = c.finished;
        // The flags have to be set before this call, as the focus is chosen when the menu is made.
        reopenMenu();
        EXPECT_EQ(c.focus, focusedId());
        EXPECT_EQ(c.stateText, shownText(TrvMenuDlgC::ADG_STN_STATE));
    }
}

TEST_F(TrvApplTest, MenuShowsTheNewestUndeletedTraverseWhileNoneIsDefined)
{
    // The records go into the job that the start dialog made current.
    openMenu();
    // A copy of the name, so the records below are filled from a value of the test's own.
    const std::string job = m_pGlob->m_strJobName;
    FSTrvInformationC trv;
    trv.clear();
    trv.setJobName(job.c_str());
    trv.setTrvNo(0);
    trv.setTrvId("T0");
    FSPointDataC first;
    first.setPtId("A");
    trv.setFstStnPt(first);
    trv.setTol2X(1e-5);
    trv.setTolVCycles(2e-5);
    trv.setTolRound(3e-5);
    trv.setTol2C(4e-5);
    trv.setTolCycles(5e-5);
    ASSERT_TRUE(trv.store());
    // Copied after all fields were set, so both records carry the same tolerances and differ only
    // in number and id.
    FSTrvInformationC newer = trv;
    newer.setTrvNo(1);
    newer.setTrvId("T1");
    ASSERT_TRUE(newer.store());
    // The newer record is marked as deleted, so a menu that simply took the last record would show
    // T1 instead of T0.
    ASSERT_TRUE(newer.logDelete());

    reopenMenu();
    EXPECT_EQ("T0", shownText(TrvMenuDlgC::ADG_TRV_ID));
    EXPECT_EQ("A", shownText(TrvMenuDlgC::ADG_FST_STN_ID));
    // The number of the traverse shown is taken over, yet the traverse does not count as defined
    // by that, and the focus therefore stays on the first entry.
    EXPECT_EQ(0, m_pGlob->m_sCurrTrvNr);
    EXPECT_FALSE(m_pGlob->m_bIsTrvDefined);
    EXPECT_EQ(12426, focusedId());
    // The tolerances are shown as they are stored.
    const AdgetC::IdT tolerances[] = {TrvMenuDlgC::ADG_TOL_2X, TrvMenuDlgC::ADG_TOL_V_CYCLES,
                                      TrvMenuDlgC::ADG_TOL_ROUND, TrvMenuDlgC::ADG_TOL_2C,
                                      TrvMenuDlgC::ADG_TOL_CYCLES};
    // Paired by index with the ids above, and all different, so two tolerances swapped between
    // record and field would be noticed. Index 1, for example, expects the 2e-5 that
    // setTolVCycles() stored.
    const double values[] = {1e-5, 2e-5, 3e-5, 4e-5, 5e-5};
    for (int i = 0; i < 5; ++i) {
        // Compares the angle held by the field and not its text, which keeps display unit and
        // rounding out of the comparison.
        auto* pAdg = dynamic_cast<AngleBaseAdgC*>(MmiC::s_registry.lookUpAdg(tolerances[i]));
        ASSERT_NE(nullptr, pAdg);
        EXPECT_DOUBLE_EQ(values[i], *pAdg->getAngle());
    }
}

TEST_F(TrvApplTest, ReactivationKeepsTheDialogOfTheState)
{
    openMenu();
    // The address is kept so that the dialog after reactivation can be shown to be the same
    // object, not a new menu that merely looks alike.
    const DialogAdgC* const pMenu = m_pAppl->getActiveDlg();
    m_pAppl->deactivate();
    EXPECT_EQ(nullptr, m_pAppl->getActiveDlg());
    m_pAppl->activate();
    EXPECT_EQ(pMenu, m_pAppl->getActiveDlg());
    EXPECT_EQ(TraverseApplC::STATE_MENU, state());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(TrvApplTest, NumbersThatAreNoStateAreRefused)
{
    openMenu();
    // Gaps between the state numbers and one beyond them. Each must raise exactly one assertion
    // and leave state and dialog alone.
    for (const std::int32_t number : {4, 8, 9, 17}) {
        SCOPED_TRACE(number);
        // The count is set back in every round, otherwise the second number would already find 2.
        plat::resetAssertFailures();
        m_pAppl->setApplState(number);
        EXPECT_EQ(1, plat::assertFailures());
        EXPECT_EQ(TraverseApplC::STATE_MENU, state());
        EXPECT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    }
    // These failures were provoked on purpose and should not stay counted after the test.
    plat::resetAssertFailures();
}

TEST_F(TrvApplTest, MeasurementIsTakenOnlyWhileMeasuring)
{
    openMenu();
    m_pGlob->m_bIsTrvDefined = true;
    for (const std::int32_t s : {TraverseApplC::STATE_MENU, TraverseApplC::STATE_TEST,
                                 TraverseApplC::STATE_SIDESHOT}) {
        SCOPED_TRACE(s);
        m_pAppl->setApplState(s);
        // Begun after the change of state and renewed each round, so the text searched holds only
        // what this measurement wrote.
        plat::DebugCapture capture;
        measure(1.0, 1.5, 10.0, 0);
        const std::string& text = capture.text();
        const std::size_t line = text.find("TraverseApplC::handleMeasurementEvt()");
        ASSERT_NE(std::string::npos, line);
        // The handler's trace line ends with the command it produced. The 13 characters compared
        // are "-> cmd (" (8) and "(nil)" (5), the way a null pointer is printed, so any other text
        // means that the measurement was turned into a command.
        const bool bTaken = text.compare(text.find("-> cmd (", line), 13, "-> cmd ((nil)") != 0;
        EXPECT_EQ(s != TraverseApplC::STATE_MENU, bTaken);
    }
}

TEST_F(TrvApplTest, TheTargetsDialogReturnsToTheOccupyDialogWithTheNormalBeep)
{
    openMenu();
    m_pGlob->m_bIsTrvDefined = true;
    FSTrvStationInfoC& stn = m_pGlob->m_fsCurrStn;
    stn.clear();
    stn.setStnId("A");
    stn.setBkSgtId("B");
    stn.setForeSgtId("P1");
    // The targets dialog's station and target-set softkeys both hand back.
    for (const std::uint16_t softkey : {OS_KEY_F1, static_cast<std::uint16_t>(17)}) {
        SCOPED_TRACE(softkey);
        // The occupy state is entered first, so that the targets dialog is reached from the one it
        // has to hand back to.
        m_pAppl->setApplState(TraverseApplC::STATE_OCCUPY);
        m_pAppl->setApplState(TraverseApplC::STATE_ADD_TG);
        ASSERT_EQ(12500, shownId());
        m_observer.clear();
        press(softkey);
        EXPECT_EQ(TraverseApplC::STATE_OCCUPY, state());
        EXPECT_EQ(12470, shownId());
        // The normal beep sounds as the key click does: the click and one
        // more, after what the targets dialog itself sounded.
        const auto heard = m_observer.ofType(CObserver::NOTIFY_BEEP);
        // At least two beeps, since the confirming softkey with an empty new target sounds the
        // dialog's own alarm as well. Only for F1 is the number exact: the key click and the
        // normal beep.
        ASSERT_GE(heard.size(), 2u);
        EXPECT_EQ(3500u, heard.back().value);
        EXPECT_EQ(100u, heard.back().ms);
        if (softkey == OS_KEY_F1) {
            EXPECT_EQ(2u, heard.size());
        }
    }
}

} // namespace
