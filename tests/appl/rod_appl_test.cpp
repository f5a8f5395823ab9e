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
#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;

// Instrument key codes.
constexpr std::uint16_t KEY_F1 = 14;
constexpr std::uint16_t KEY_F2 = 15;
constexpr std::uint16_t KEY_F3 = 16;
constexpr std::uint16_t KEY_F4 = 17;
constexpr std::uint16_t KEY_ESC = 20;
constexpr std::uint16_t KEY_USER = 56;
constexpr std::uint16_t KEY_FNC = 59;
constexpr std::uint16_t KEY_MENU = 62;

constexpr std::uint16_t keyDigit(int i_digit)
{
    return static_cast<std::uint16_t>(1 + i_digit);
}

// What the road program runs, on the worker thread, when MENU reaches it.
std::function<void(RodApplC&, CommandC*&)> s_probe;

// The road program with a way in for the test: MENU, which no road dialog
// takes, runs s_probe inside the program's own event handling.
class ProbeRodApplC : public RodApplC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY &&
            static_cast<KeyEvtC*>(i_pEvt)->getCode() == KeyEvtC::KC_MENU && s_probe) {
            const auto probe = std::exchange(s_probe, nullptr);
            probe(*this, io_rpCmd);
            if (io_rpCmd == nullptr) {
                io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            }
            return;
        }
        RodApplC::handleEvent(i_pEvt, io_rpCmd);
    }
};

static_assert(fitsApplPool<ProbeRodApplC>());

// The dialog of each state from 2 to 18.
constexpr AdgetC::IdT STATE_DIALOGS[] = {2400,  15010, 15020, 15040, 15060, 15070, 15090, 15120, 15140,
                                         15160, 15170, 15190, 15210, 15230, 15450, 15470, 15490};

AdgetC::IdT dialogOfState(int i_state)
{
    return STATE_DIALOGS[i_state - RodApplC::ROD_INIT];
}

class RodApplTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        s_probe = nullptr;
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName("JOB1");
        ASSERT_TRUE(header.store());
        boxtest::setStatus(220, 1);
        boxtest::setStatus(209, 1);
        boxtest::setStatus(76, 0);
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, "JOB1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(912, "S1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "B1"));
    }
    void TearDown() override
    {
        s_probe = nullptr;
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }

    void start()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new ProbeRodApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(RodApplC::DLG_FRAME, shownId());
    }
    // Through the frame to the main menu.
    void startToMainMenu()
    {
        start();
        press(KEY_F1);
        ASSERT_EQ(15010, shownId());
    }
    static RodApplC* road() { return dynamic_cast<RodApplC*>(YantelC::getInstance()->getActiveAppl()); }
    void probe(std::function<void(RodApplC&, CommandC*&)> i_probe)
    {
        s_probe = std::move(i_probe);
        press(KEY_MENU);
    }
    // The road program in state i_state with a fresh dialog.
    void goTo(int i_state)
    {
        probe([i_state](RodApplC& io_appl, CommandC*&) { io_appl.changeState(i_state); });
        ASSERT_EQ(i_state, road()->getApplState());
    }
    // Result i_value sent by the current road dialog, as the dialogs send
    // theirs.
    void sendResult(std::int32_t i_value)
    {
        probe([i_value](RodApplC& io_appl, CommandC*& io_rpCmd) {
            auto* const pCmd = new UserDlgCmdC(io_appl.getCurrentDlg()->getId(), i_value);
            pCmd->setSender(io_appl.getCurrentDlg());
            io_rpCmd = pCmd;
            io_appl.handleCmd(io_rpCmd);
        });
    }
    // Exactly one road dialog, the one of state i_state, and the invariant.
    void expectOnlyDialogOf(int i_state)
    {
        RodApplC* const pRoad = road();
        ASSERT_NE(nullptr, pRoad);
        EXPECT_EQ(i_state, pRoad->getApplState());
        EXPECT_EQ(std::vector<AdgetC::IdT>{dialogOfState(i_state)}, dialogIds());
        EXPECT_EQ(pRoad->getCurrentDlg(), pRoad->getActiveDlg());
        EXPECT_TRUE(pRoad->isValid());
        EXPECT_EQ(1u, UserDialogAdgC::s_pool.getManager()->getUsed() - m_programDialogs) << "one road dialog";
    }

    std::size_t m_programDialogs = 0;
};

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
        {R::ROD_EDIT_MENU, {KEY_F4, KEY_F3}, 0, R::ROD_LAYOUT_MENU},
        {R::ROD_EDIT_MENU, {KEY_F4, KEY_F4}, 0, R::ROD_INIT},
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

TEST_F(RodApplTest, SoftkeysWithoutEffectLeaveTheMenuOpen)
{
    const struct {
        int m_menu;
        std::vector<std::uint16_t> m_keys;
    } cases[] = {
        {RodApplC::ROD_EDIT_MENU, {KEY_F3}},
        {RodApplC::ROD_EDIT_MENU, {KEY_F4, KEY_F1}},
        {RodApplC::ROD_EDIT_MENU, {KEY_F4, KEY_F2}},
        {RodApplC::ROD_LAYOUT_MENU, {KEY_F3}},
        {RodApplC::ROD_LAYOUT_MENU, {KEY_F4, KEY_F1}},
        {RodApplC::ROD_LAYOUT_MENU, {KEY_F4, KEY_F2}},
        {RodApplC::ROD_LAYOUT_MENU, {KEY_F4, KEY_F3}},
        {RodApplC::ROD_LAYOUT_MENU, {KEY_F4, KEY_F4}},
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
