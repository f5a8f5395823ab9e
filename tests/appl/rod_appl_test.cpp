// The road program's state machine on the whole road, with the simulator's
// UI package: its frame dialog, every transition of its dialogs by keys and
// by results, the quit question, suspension around other programs, and the
// USER and FNC keys.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_msg.h"
#include "appl/rod/rod_appl.h"
#include "appl/rod/rod_msg.h"
#include "rod_appl_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"

namespace {

using namespace rodtest;
using boxtest::PROGRAM_DLG;

TEST_F(RodApplTest, FirstActivationOpensTheFrameWithTheProgramName)
{
    start();
    EXPECT_EQ(RodApplC::ROD_INIT, road()->getApplState());
    EXPECT_EQ("Road", shownText(2401));
    m_programDialogs = UserDialogAdgC::s_pool.getManager()->getUsed() - 1;
    expectOnlyDialogOf(RodApplC::ROD_INIT);
}

// One row of the transition table: from a state, by keys (none: the
// result i_value sent by the dialog), to a state.
struct TransitionCase {
    int m_from;
    std::vector<std::uint16_t> m_keys;
    std::int32_t m_value;
    int m_to;
};

TEST_F(RodApplTest, EveryTransitionLeavesOnlyTheDialogOfTheNewState)
{
    using R = RodApplC;
    const std::uint16_t ESC = KEY_ESC;
    const std::uint16_t F1 = KEY_F1;
    const std::uint16_t F2 = KEY_F2;
    const auto digit = keyDigit;
    // clang-format off
    const TransitionCase cases[] = {
        // Main menu: entries, softkeys and ESC.
        {R::ROD_MAIN_MENU, {digit(1)}, 0, R::ROD_EDIT_MENU},     {R::ROD_MAIN_MENU, {F1}, 0, R::ROD_EDIT_MENU},
        {R::ROD_MAIN_MENU, {digit(2)}, 0, R::ROD_LAYOUT_MENU},   {R::ROD_MAIN_MENU, {F2}, 0, R::ROD_LAYOUT_MENU},
        {R::ROD_MAIN_MENU, {digit(4)}, 0, R::ROD_VPM},           {R::ROD_MAIN_MENU, {KEY_F4}, 0, R::ROD_VPM},
        {R::ROD_MAIN_MENU, {ESC}, 0, R::ROD_INIT},
        // Edit menu.
        {R::ROD_EDIT_MENU, {digit(1)}, 0, R::ROD_VCP},           {R::ROD_EDIT_MENU, {F1}, 0, R::ROD_VCP},
        {R::ROD_EDIT_MENU, {digit(2)}, 0, R::ROD_CHM},           {R::ROD_EDIT_MENU, {F2}, 0, R::ROD_CHM},
        {R::ROD_EDIT_MENU, {KEY_F3}, 0, R::ROD_LAYOUT_MENU},
        {R::ROD_EDIT_MENU, {KEY_F4}, 0, R::ROD_INIT},
        {R::ROD_EDIT_MENU, {ESC}, 0, R::ROD_MAIN_MENU},
        // Layout menu.
        {R::ROD_LAYOUT_MENU, {digit(1)}, 0, R::ROD_CENTER_SIDE}, {R::ROD_LAYOUT_MENU, {F1}, 0, R::ROD_CENTER_SIDE},
        {R::ROD_LAYOUT_MENU, {digit(2)}, 0, R::ROD_SURVEY_CRS},  {R::ROD_LAYOUT_MENU, {F2}, 0, R::ROD_SURVEY_CRS},
        {R::ROD_LAYOUT_MENU, {ESC}, 0, R::ROD_MAIN_MENU},
        // Result-viewer menu.
        {R::ROD_VPM, {digit(1)}, 0, R::ROD_SRP},                 {R::ROD_VPM, {F1}, 0, R::ROD_SRP},
        {R::ROD_VPM, {digit(2)}, 0, R::ROD_CSP},                 {R::ROD_VPM, {F2}, 0, R::ROD_CSP},
        {R::ROD_VPM, {ESC}, 0, R::ROD_MAIN_MENU},
        // The other dialogs: ESC for the way back, their results otherwise.
        {R::ROD_TRANSMIT, {ESC}, 0, R::ROD_MAIN_MENU},           {R::ROD_TRANSMIT, {}, 4, R::ROD_MAIN_MENU},
        {R::ROD_SURVEY_CRS, {ESC}, 0, R::ROD_LAYOUT_MENU},       {R::ROD_CENTER_SIDE, {ESC}, 0, R::ROD_LAYOUT_MENU},
        {R::ROD_VCP, {}, 1, R::ROD_ECP},                         {R::ROD_VCP, {ESC}, 0, R::ROD_EDIT_MENU},
        {R::ROD_ECP, {ESC}, 0, R::ROD_VCP},                      {R::ROD_ECP, {}, 4, R::ROD_EDIT_MENU},
        {R::ROD_CHM, {}, 1, R::ROD_VHI},                         {R::ROD_CHM, {ESC}, 0, R::ROD_EDIT_MENU},
        {R::ROD_CHM, {}, 3, R::ROD_VHP},
        {R::ROD_VHP, {}, 1, R::ROD_EHP},                         {R::ROD_VHP, {ESC}, 0, R::ROD_CHM},
        {R::ROD_EHP, {ESC}, 0, R::ROD_VHP},                      {R::ROD_EHP, {}, 5, R::ROD_EDIT_MENU},
        {R::ROD_VHI, {}, 1, R::ROD_EHI},                         {R::ROD_VHI, {ESC}, 0, R::ROD_CHM},
        {R::ROD_EHI, {ESC}, 0, R::ROD_VHI},                      {R::ROD_EHI, {}, 5, R::ROD_EDIT_MENU},
        {R::ROD_SRP, {ESC}, 0, R::ROD_VPM},                      {R::ROD_CSP, {ESC}, 0, R::ROD_VPM},
    };
    // clang-format on
    startToMainMenu();
    m_programDialogs = UserDialogAdgC::s_pool.getManager()->getUsed() - 1;
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.m_from << " to " << c.m_to << " value " << c.m_value);
        goTo(c.m_from);
        if (c.m_keys.empty()) {
            sendResult(c.m_value);
        }
        for (const std::uint16_t key : c.m_keys) {
            press(key);
        }
        expectOnlyDialogOf(c.m_to);
    }
}

// The layout menu's bar holds its two keys; the free places do nothing.
TEST_F(RodApplTest, FreeSoftkeyPlacesLeaveTheMenuOpen)
{
    const struct {
        int m_menu;
        std::vector<std::uint16_t> m_keys;
    } cases[] = {
        {RodApplC::ROD_LAYOUT_MENU, {KEY_F3}},
        {RodApplC::ROD_LAYOUT_MENU, {KEY_F4}},
        {RodApplC::ROD_LAYOUT_MENU, {KEY_F4, KEY_F3}},
    };
    startToMainMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_keys.size());
        goTo(c.m_menu);
        DialogAdgC* const pMenu = road()->getCurrentDlg();
        for (const std::uint16_t key : c.m_keys) {
            press(key);
        }
        EXPECT_EQ(c.m_menu, road()->getApplState());
        EXPECT_EQ(pMenu, road()->getActiveDlg()) << "the same menu";
        EXPECT_TRUE(beeps().empty());
    }
}

TEST_F(RodApplTest, TransferShowsItsBoxForEightHundredMillisecondsFirst)
{
    for (const std::uint16_t key : {keyDigit(3), KEY_F3}) {
        startToMainMenu();
        press(key);
        EXPECT_EQ(RodMsg15350C::DIALOG_ID, shownId());
        EXPECT_EQ(RodApplC::ROD_MAIN_MENU, road()->getApplState());
        advance(799);
        EXPECT_EQ(RodMsg15350C::DIALOG_ID, shownId());
        advance(1);
        EXPECT_EQ(15060, shownId());
        EXPECT_EQ(RodApplC::ROD_TRANSMIT, road()->getApplState());
        press(KEY_ESC);
        EXPECT_EQ(15010, shownId());
        press(KEY_ESC);
        press(KEY_ESC);
        ASSERT_EQ(PROGRAM_DLG, shownId()) << "ESC on the frame ends the program";
    }
}

TEST_F(RodApplTest, UnconsumedEscAndTerminateFromADialogAskBeforeLeaving)
{
    startToMainMenu();
    // A terminate command from a menu: "no" keeps the menu, "yes" gives a
    // new frame dialog.
    const auto terminateFromMenu = [](RodApplC& io_appl, CommandC*& io_rpCmd) {
        auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        pCmd->setSender(io_appl.getActiveDlg());
        io_rpCmd = pCmd;
        io_appl.handleCmd(io_rpCmd);
    };
    DialogAdgC* const pMenu = road()->getCurrentDlg();
    probe(terminateFromMenu);
    EXPECT_EQ(RodMsg15330C::DIALOG_ID, shownId());
    press(KEY_F2);
    EXPECT_EQ(pMenu, road()->getActiveDlg());
    probe(terminateFromMenu);
    press(KEY_F1);
    EXPECT_EQ(RodApplC::DLG_FRAME, shownId());
    EXPECT_EQ(RodApplC::ROD_INIT, road()->getApplState());

    // ESC that the dialogs leave to the application, here without a view
    // linked in: "no" changes nothing, "yes" elsewhere than on the frame
    // gives a new frame, "yes" on the frame ends the program.
    const auto escToApplication = [](RodApplC& io_appl, CommandC*& io_rpCmd) {
        io_appl.ApplicationC::deactivate();
        KeyEvtC esc(KeyEvtC::KC_ESC);
        io_appl.handleEvent(&esc, io_rpCmd);
        io_appl.ApplicationC::activate();
    };
    press(KEY_F1);
    ASSERT_EQ(15010, shownId());
    probe(escToApplication);
    EXPECT_EQ(RodMsg15330C::DIALOG_ID, shownId());
    press(KEY_F2);
    EXPECT_EQ(15010, shownId());
    EXPECT_EQ(RodApplC::ROD_MAIN_MENU, road()->getApplState());
    probe(escToApplication);
    press(KEY_F1);
    EXPECT_EQ(RodApplC::DLG_FRAME, shownId());
    probe(escToApplication);
    press(KEY_F1);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(RodApplTest, FrameSurvivesASetUpProgramAndOtherDialogsAreRebuilt)
{
    start();
    DialogAdgC* const pFrame = road()->getCurrentDlg();
    // The station set-up, on the frame's second softkey level.
    press(KEY_F4);
    press(KEY_F1);
    ASSERT_NE(nullptr, YantelC::getInstance()->getActiveAppl());
    ASSERT_EQ(nullptr, road()) << "the set-up program runs on top";
    auto* const pRoad = dynamic_cast<RodApplC*>(
        YantelC::getInstance()->getAppl(YantelC::getInstance()->getNofAppls() - 2));
    ASSERT_NE(nullptr, pRoad);
    EXPECT_EQ(RodApplC::ROD_SUSPENDED, pRoad->getApplState());
    EXPECT_EQ(pFrame, pRoad->getCurrentDlg());
    press(KEY_ESC);
    ASSERT_EQ(pRoad, road());
    EXPECT_EQ(pFrame, road()->getActiveDlg()) << "the same frame object";
    EXPECT_EQ(RodApplC::ROD_INIT, road()->getApplState());

    // Element entry loses the screen: its state is kept and a new dialog
    // is built on return.
    goTo(RodApplC::ROD_EHP);
    probe([](RodApplC& io_appl, CommandC*&) {
        io_appl.deactivate();
        EXPECT_EQ(RodApplC::ROD_END, io_appl.getApplState());
        EXPECT_EQ(RodApplC::ROD_EHP, io_appl.getSavedApplState());
        EXPECT_EQ(nullptr, io_appl.getCurrentDlg());
        io_appl.activate();
    });
    EXPECT_EQ(15190, shownId());
    EXPECT_EQ(RodApplC::ROD_EHP, road()->getApplState());
}

TEST_F(RodApplTest, DestroyingTheSuspendedProgramDeletesTheRetainedFrame)
{
    const std::size_t before = UserDialogAdgC::s_pool.getManager()->getUsed();
    {
        std::unique_ptr<RodApplC> pRoad(new RodApplC());
        ASSERT_TRUE(pRoad->changeState(RodApplC::ROD_START));
        ASSERT_TRUE(pRoad->changeState(RodApplC::ROD_INIT));
        pRoad->changeState(RodApplC::ROD_SUSPENDED);
        EXPECT_NE(nullptr, pRoad->getCurrentDlg());
        EXPECT_EQ(nullptr, pRoad->getActiveDlg());
        EXPECT_EQ(before + 1, UserDialogAdgC::s_pool.getManager()->getUsed());
    }
    EXPECT_EQ(before, UserDialogAdgC::s_pool.getManager()->getUsed());
}

TEST_F(RodApplTest, UserKeyRunsTheFunctionOfShort204)
{
    startToMainMenu();
    // EDM mode switch: the road data object reads station and target anew.
    boxtest::setStatus(204, 0);
    const std::int16_t edmBefore = boxtest::status(161);
    ASSERT_EQ(RC_OK, SPL_SetSysString(912, "S7"));
    press(KEY_USER);
    advance(1000);
    EXPECT_NE(edmBefore, boxtest::status(161));
    WStringC station = road()->getRoadData().m_stationId;
    EXPECT_EQ(WStringC("S7"), station);
    EXPECT_EQ(15010, shownId());

    // A number without function: only the alarm.
    boxtest::setStatus(204, 5);
    // The beeper on.
    boxtest::setStatus(30, 1);
    m_observer.clear();
    press(KEY_USER);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(15010, shownId());
}

TEST_F(RodApplTest, FncMenuIsClosedByATransitionAndNeverTakenForALaterDialog)
{
    startToMainMenu();
    press(KEY_FNC);
    EXPECT_EQ((std::vector<AdgetC::IdT>{15010, FncDlgC::DLG_FNC}), dialogIds());
    // A transition while the FNC menu is on top closes and deletes it.
    const std::size_t used = UserDialogAdgC::s_pool.getManager()->getUsed();
    probe([](RodApplC& io_appl, CommandC*&) { io_appl.changeState(RodApplC::ROD_INIT); });
    EXPECT_EQ(std::vector<AdgetC::IdT>{RodApplC::DLG_FRAME}, dialogIds());
    EXPECT_EQ(used - 1, UserDialogAdgC::s_pool.getManager()->getUsed());

    // The FNC menu closed by its own ESC; the next dialogs may take its
    // memory and must still be left as road dialogs.
    press(KEY_F1);
    press(KEY_FNC);
    press(KEY_ESC);
    if (shownId() == 6570) {
        // The FNC menu asks whether to keep changed units first.
        press(KEY_F1);
    }
    EXPECT_EQ(std::vector<AdgetC::IdT>{15010}, dialogIds());
    for (const std::uint16_t key : {KEY_F1, KEY_ESC, KEY_F2, KEY_ESC}) {
        press(key);
        EXPECT_EQ(1, road()->getNofDlgs());
        EXPECT_TRUE(road()->isValid());
    }
    EXPECT_EQ(15010, shownId());
}

} // namespace
