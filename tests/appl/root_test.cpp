// The concrete root as the instrument runs it: the manager at the bottom
// with its main menu, a test program over it that puts events into the MMI
// queue on the worker thread, and the root's answers to what no program
// consumed: the held ENTER key, changed system values and remote events.
// Beside it, what the root and the menus decide without the main loop.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appl/cal/cal_appl.h"
#include "appl/com/com_prog.h"
#include "appl/hip/hip_data.h"
#include "appl/mer/mer_appl.h"
#include "appl/mgr/mgr_appl.h"
#include "appl/mgr/mgr_menu.h"
#include "appl/mgr/mgr_prog.h"
#include "appl/rso/rso_appl.h"
#include "appl/test/dlgtestappl.h"
#include "ioa/sioappl.h"
#include "box_fixture.h"
#include "lib_fld/fs_code.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/remotevt.h"
#include "lib_mmi/serilevt.h"
#include "mmii/yantel.h"

namespace {

using boxtest::BoxProgramC;
using boxtest::queue;
using boxtest::loadUiPackage;
using boxtest::setStatus;
using boxtest::status;

// The read is checked with EXPECT, because an ASSERT needs a function that returns void. A failed
// read is reported with its id and the test goes on, with 0.0 if the call wrote nothing.
double sysDouble(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    EXPECT_EQ(RC_OK, olmetGetSysDouble(i_id, 22, &display, &value)) << i_id;
    return value;
}

std::string sysString(std::uint16_t i_id)
{
    // Zeroed, so that the text ends properly and reads as empty if a failed call leaves the buffer
    // untouched.
    char text[64] = {};
    EXPECT_EQ(RC_OK, olmetGetSysString(i_id, text)) << i_id;
    return text;
}

// The names of the applications on the root and the dialogs of the top one.
struct StackS {
    std::vector<std::string> m_appls;
    std::vector<AdgetC::IdT> m_topDialogs;
};

// Walks the root from index 0, the bottom, to the top, so the manager comes first in the names.
// The tests compare the whole list and thereby check number, type and order at once.
StackS stack()
{
    StackS shown;
    const YantelC* pRoot = YantelC::getInstance();
    for (std::int16_t n = 0; n < pRoot->getNofAppls(); ++n) {
        const ApplicationC* pAppl = pRoot->getAppl(n);
        if (dynamic_cast<const MgrApplC*>(pAppl) != nullptr) {
            shown.m_appls.push_back("MgrApplC");
        } else if (dynamic_cast<const BoxProgramC*>(pAppl) != nullptr) {
            shown.m_appls.push_back("BoxProgramC");
        } else if (dynamic_cast<const RemoteStakeoutApplC*>(pAppl) != nullptr) {
            shown.m_appls.push_back("RemoteStakeoutApplC");
        } else {
            // An application without a branch of its own, such as CalApplC, shows as "?"; it still
            // counts as a place on the stack.
            shown.m_appls.push_back("?");
        }
    }
    const ApplicationC* pTop = pRoot->getActiveAppl();
    // The null test stands in the loop condition, so a root without applications gives an empty
    // list of dialogs.
    for (std::int16_t d = 0; pTop != nullptr && d < pTop->getNofDlgs(); ++d) {
        shown.m_topDialogs.push_back(pTop->getDlg(d)->getId());
    }
    return shown;
}

using Names = std::vector<std::string>;
using Ids = std::vector<AdgetC::IdT>;

class RunningRoot : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The storage is taken down and started anew after the base has set up, so the program of
        // each test starts on a storage that this fixture has just started.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // The hook is a variable outside the fixture and outlives a test. It is cleared before and
        // after, so that no program calls a lambda holding the event pointer of an earlier test.
        boxtest::s_showBox = nullptr;
        loadUiPackage(m_package);
        setStatus(30, 1);
    }
    void TearDown() override
    {
        boxtest::s_showBox = nullptr;
        ProgramTest::TearDown();
        // Last, so that the storage is still up while the base class takes the program down.
        FSStorageC::shutDown();
    }

    // The manager with its menu at the bottom (the program menu when
    // i_bProgMenu), the test program over it, then the main loop.
    void startOverManager(bool i_bProgMenu = false)
    {
        auto* const pMgr = new MgrApplC();
        // The flag has to be set before the start, since the manager chooses its first dialog from
        // it while starting.
        pMgr->setProgMenuShown(i_bProgMenu);
        ASSERT_EQ(0, YantelC::getInstance()->startAppl(pMgr));
        start(new BoxProgramC());
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // recorded all the same.
        ASSERT_EQ((Names{"MgrApplC", "BoxProgramC"}), stack().m_appls);
    }

    // The event reaches the root through the main loop, as the OS's
    // handlers queue it.
    void deliver(EventC* i_pEvt)
    {
        // The key press below makes the test program call this hook, so the event is queued from
        // the worker thread and not from the test's own. The hook must therefore be in place
        // before the key is pressed. Callers pass an event made with new and do not delete it.
        boxtest::s_showBox = [i_pEvt](CommandC*&) {
            queue(i_pEvt);
            return 0;
        };
        press(osDigit(0));
    }
};

TEST_F(RunningRoot, FirstStartLeavesTheCodeListBlockAsOneDeletedEntry)
{
    startOverManager();
    FSItemIteratorC iter;
    iter.setFileType(FSItemC::CODELIST);
    iter.setJobName(FSCodeListC::getCodeListName());
    iter.addTypeFilter(FSItemC::FS_CODELIST_ENTRY);
    iter.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
    iter.start(false);
    EXPECT_EQ(1, iter.total());
    // Started again with the narrower filter. The counts 1 and 0 only together show that the entry
    // exists and is marked deleted; 0 alone would also fit an empty block.
    iter.setDeletedFilter(FSItemIteratorC::HIDE_DELETED);
    iter.start(false);
    EXPECT_EQ(0, iter.total());
}

TEST_F(RunningRoot, HeldEnterAsksAndOnlyTheFirstSoftkeySwitchesOff)
{
    startOverManager();
    // Both refusals must leave the stack as they found it, so the second pass also shows that the
    // question can be asked again after a refusal.
    for (const std::uint16_t refuse : {OS_KEY_F2, OS_KEY_ESC}) {
        deliver(new KeyEvtC(KeyEvtC::KC_ENTER_LONG));
        EXPECT_EQ((Ids{boxtest::PROGRAM_DLG, 6590}), stack().m_topDialogs);
        press(refuse);
        EXPECT_EQ((Names{"MgrApplC", "BoxProgramC"}), stack().m_appls) << refuse;
        EXPECT_EQ((Ids{boxtest::PROGRAM_DLG}), stack().m_topDialogs);
    }
    deliver(new KeyEvtC(KeyEvtC::KC_ENTER_LONG));
    press(OS_KEY_F1);
    // Starts at -1, so that the 0 expected below must have been written by stop().
    int exitCode = -1;
    EXPECT_EQ(0, m_pCore->stop(3000, &exitCode)) << "the loop ended of itself";
    EXPECT_EQ(0, exitCode);
    EXPECT_FALSE(YantelC::getInstance()->hasAppl()) << "every application ended";
}

// Without the main loop.
class RootDecisions : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
        loadUiPackage(m_package);
    }
    void TearDown() override
    {
        // Any assertion raised during a test fails it here. A test that provokes one on purpose
        // has to reset the counter before it ends.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        YantelC::shutDown();
        SimTest::TearDown();
    }
    static YantelC& root() { return *YantelC::getInstance(); }

    // The manager with its menu (the program menu when i_bProgMenu) and a
    // program over it.
    static void startOverManager(bool i_bProgMenu = false)
    {
        auto* const pMgr = new MgrApplC();
        pMgr->setProgMenuShown(i_bProgMenu);
        ASSERT_EQ(0, root().startAppl(pMgr));
        ASSERT_EQ(0, root().startAppl(new BoxProgramC()));
    }
    // As the main loop hands an event to the root: the command that comes
    // back is executed and dropped. The simulated OS never raises changed
    // values or remote events, and the MMI queue takes neither.
    static void handle(EventC&& i_evt)
    {
        // The event is a temporary of the caller, so the root may use it only during this call.
        // The command belongs to this function once it comes back; null means that the root had
        // nothing to execute.
        CommandC* pCmd = nullptr;
        root().handleEvent(&i_evt, pCmd);
        if (pCmd != nullptr) {
            EXPECT_TRUE(pCmd->execute());
            delete pCmd;
        }
    }

    std::vector<std::uint8_t> m_package;
};

TEST_F(RootDecisions, ChangedPrismConstantAndHzAreCopied)
{
    startOverManager();
    // The event names only the id, so the new value must be in place before the root handles it.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(58, 0.0175, 0));
    handle(PoolDataEvtC(1, 58));
    EXPECT_DOUBLE_EQ(0.0175, sysDouble(422));

    ASSERT_EQ(RC_OK, olmetSetSysDouble(21, 1.25, 0));
    setStatus(122, 2);
    // Status 121 starts at 1 and 122 at 2, so the 2 read from 121 afterwards can only come from
    // the copy.
    setStatus(121, 1);
    handle(PoolDataEvtC(1, 21));
    EXPECT_DOUBLE_EQ(1.25, sysDouble(426)) << "Hz becomes the orientation";
    EXPECT_EQ(2, status(121)) << "with its face";
    EXPECT_EQ((Names{"MgrApplC", "BoxProgramC"}), stack().m_appls) << "nothing else happens";
}

TEST_F(RootDecisions, ChangedEdmModeBringsItsSettings)
{
    startOverManager();
    // Mode 7 must bring 0.0 for value 87 and 5 for status 130. Both start with other values, 1.5
    // and 6, so an event without effect would be noticed.
    setStatus(161, 7);
    setStatus(130, 6);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.5, 0));
    handle(PoolDataEvtC(0, 161));
    EXPECT_DOUBLE_EQ(0.0, sysDouble(87));
    EXPECT_EQ(5, status(130));
}

TEST_F(RootDecisions, TopconCodeEndsTheProgramsAndShowsTheMainMenuNotTheProgramMenu)
{
    auto* const pMgr = new MgrApplC();
    pMgr->setProgMenuShown(true);
    ASSERT_EQ(0, root().startAppl(pMgr));
    // The calibration program lies over a manager showing the program menu, so the event has to do
    // two things: end the program and exchange the manager's menu.
    ASSERT_EQ(0, root().startAppl(new CalApplC()));
    handle(PoolDataEvtC(0, 215));
    EXPECT_EQ((Names{"MgrApplC"}), stack().m_appls);
    EXPECT_EQ((Ids{MgrMenuDlgC::DLG_MAIN_MENU}), stack().m_topDialogs);

    // Over a measure-and-record page the code stays with the page.
    FSStorageC::startUp();
    ASSERT_EQ(0, root().startAppl(new MeasRecC()));
    handle(PoolDataEvtC(0, 215));
    EXPECT_EQ(2u, stack().m_appls.size());
    EXPECT_EQ((Ids{300}), stack().m_topDialogs);
    // The page is still on the root here, so the root goes down while the storage is up. TearDown
    // then calls YantelC::shutDown a second time.
    YantelC::shutDown();
    FSStorageC::shutDown();
}

TEST_F(RootDecisions, RemoteEventGoesBackToTheMainMenuAndStartsRemoteStakeOutOnlyInRemoteMode)
{
    // The remote stake-out searches the current job when it starts.
    struct StorageGuard {
        // A guard object, because a failed ASSERT returns from the test at once and the storage
        // must be shut down on that way out too.
        StorageGuard() { FSStorageC::startUp(); }
        ~StorageGuard() { FSStorageC::shutDown(); }
    } storage;
    startOverManager();
    setStatus(250, 0);
    handle(RemoteEvtC(1));
    EXPECT_EQ((Names{"MgrApplC"}), stack().m_appls);
    EXPECT_EQ((Ids{MgrMenuDlgC::DLG_MAIN_MENU}), stack().m_topDialogs);

    setStatus(250, 1);
    // The first event ended the test program, so another is started; the second event must again
    // clear it away before the remote stake-out takes its place.
    ASSERT_EQ(0, root().startAppl(new BoxProgramC()));
    handle(RemoteEvtC(1));
    EXPECT_EQ((Names{"MgrApplC", "RemoteStakeoutApplC"}), stack().m_appls);
}

TEST_F(RootDecisions, SerialRequestNoProgramTookStartsTheApplicationOfItsAction)
{
    struct ActionGuard {
        // The hook is static, so it is reset even when an ASSERT ends the test early; otherwise
        // later tests would start programs through it.
        ~ActionGuard() { SerialIOApplicationC::s_pfnApplAction = nullptr; }
    } guard;
    // Whatever the action, the hook supplies a BoxProgramC. CalApplC appears as "?" in the stack,
    // so the name tells the started application from the one it replaced.
    SerialIOApplicationC::s_pfnApplAction = [](std::int16_t) -> ApplicationC* { return new BoxProgramC(); };
    auto* const pMgr = new MgrApplC();
    pMgr->setProgMenuShown(true);
    ASSERT_EQ(0, root().startAppl(pMgr));
    ASSERT_EQ(0, root().startAppl(new CalApplC()));

    handle(SerialIOEvtC("HELLO"));
    EXPECT_EQ((Names{"MgrApplC", "?"}), stack().m_appls) << "a refused request leaves the programs alone";

    handle(SerialIOEvtC("FORM/CONF/LIST"));
    EXPECT_EQ((Names{"MgrApplC", "BoxProgramC"}), stack().m_appls) << "the program ends, the transfer starts";
    // The timer is static as well and is stopped so that it does not run on into the next test.
    SerialIOApplicationC::s_timer.stop();
}

TEST_F(RootDecisions, RemoteEndInSerialModeGoesBackToTheMainMenuAndLeavesRemoteMode)
{
    // The end of remote mode writes the job's remote words to the flash.
    struct StorageGuard {
        StorageGuard() { FSStorageC::startUp(); }
        ~StorageGuard() { FSStorageC::shutDown(); }
    } storage;
    startOverManager(true);
    // In mode 2 both sub-types end the program and lead back to the manager, but only 11 sets
    // status 250 to 0. Sub-type 12 is sent first, while the 2 is still there to be kept.
    setStatus(250, 2);
    handle(RemoteEvtC(12));
    EXPECT_EQ((Names{"MgrApplC"}), stack().m_appls);
    EXPECT_EQ(2, status(250)) << "sub-type 12 changes nothing";

    ASSERT_EQ(0, root().startAppl(new BoxProgramC()));
    handle(RemoteEvtC(11));
    EXPECT_EQ((Names{"MgrApplC"}), stack().m_appls);
    EXPECT_EQ((Ids{MgrMenuDlgC::DLG_MAIN_MENU}), stack().m_topDialogs);
    EXPECT_EQ(0, status(250));
}

TEST_F(RootDecisions, AngleDisplayFollowsTheAngleUnit)
{
    // Each row gives unit, status 50 and status 55 before and after the check. The same pair is
    // judged by its unit: (2, 5) is replaced by (4, 1) under unit 1 but kept under unit 3, while
    // (4, 1), valid for the decimal units, becomes (3, 5) under unit 3. The unit itself never
    // changes.
    const struct {
        std::int16_t unit, s50, s55;
        std::int16_t unitAfter, s50After, s55After;
    } cases[] = {
        // The decimal units keep their three pairs and fall back to (4, 1).
        {0, 4, 5, 0, 4, 5}, {2, 3, 1, 2, 3, 1}, {1, 2, 5, 1, 4, 1}, {0, 0, 0, 0, 4, 1},
        // The sexagesimal unit keeps its own and falls back to (3, 5).
        {3, 4, 1, 3, 3, 5}, {3, 2, 5, 3, 2, 5}, {3, 2, 1, 3, 2, 1},
    };
    for (const auto& c : cases) {
        setStatus(40, c.unit);
        setStatus(50, c.s50);
        setStatus(55, c.s55);
        YantelC::checkAngleDisplay();
        EXPECT_EQ(c.unitAfter, status(40)) << c.unit << " " << c.s50 << " " << c.s55;
        EXPECT_EQ(c.s50After, status(50)) << c.unit << " " << c.s50 << " " << c.s55;
        EXPECT_EQ(c.s55After, status(55)) << c.unit << " " << c.s50 << " " << c.s55;
    }
}

TEST_F(RootDecisions, SecondStartWritesNoDefaults)
{
    // Status 220 at 1 marks the defaults as already written. Status 130 and string 76 are the
    // witnesses: set before the call, they must read the same after it.
    setStatus(220, 1);
    setStatus(130, 3);
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "X"));
    YantelC::initDefaults();
    EXPECT_EQ(3, status(130));
    EXPECT_EQ("X", sysString(76));
}

TEST_F(RootDecisions, MainMenuStartsOnAValidEntryAndAFixedAngleUnit)
{
    ASSERT_EQ(0, root().startAppl(new DlgTestApplC(100)));
    const struct {
        double item;
        std::int16_t unit;
        std::int16_t entry;
        std::int16_t unitAfter;
    } cases[] = {{0.0, 0, 1, 2}, {7.0, 3, 1, 2}, {4.0, 1, 4, 1}, {6.0, 2, 6, 2}};
    // The menu takes its entry from temporary value 1011 and checks the unit while it is
    // constructed, so both are set first. Entries 0 and 7 lie outside 1 to 6 and become 1; units 0
    // and 3 become 2, while 1 and 2 stay. A menu built directly like this converts the unit every
    // time; the once-per-run rule shows only through the manager.
    for (const auto& c : cases) {
        ASSERT_EQ(RC_OK, olmetSetTempValue(1011, nullptr, c.item, 3, 255, 0));
        setStatus(40, c.unit);
        MgrMenuDlgC menu;
        EXPECT_EQ(c.entry, menu.getEntry()) << c.item;
        EXPECT_EQ(c.unitAfter, status(40)) << c.unit;
    }
}

TEST_F(RootDecisions, ArrowsStayInTheGrid)
{
    ASSERT_EQ(0, root().startAppl(new DlgTestApplC(100)));
    // The entries stand in two rows of three, so up and down move by 3: 5 goes to 2 and 2 to 5.
    // Left and right move by 1 and cross the row end, from 3 to 4 and back. A move that would
    // leave 1 to 6 keeps the entry.
    const struct {
        std::int16_t from;
        KeyEvtC::CodeT key;
        std::int16_t to;
    } cases[] = {
        {3, KeyEvtC::KC_RIGHT, 4}, {4, KeyEvtC::KC_LEFT, 3}, {2, KeyEvtC::KC_UP, 2}, {5, KeyEvtC::KC_UP, 2},
        {2, KeyEvtC::KC_DOWN, 5},  {6, KeyEvtC::KC_DOWN, 6}, {6, KeyEvtC::KC_RIGHT, 6}, {1, KeyEvtC::KC_LEFT, 1},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(RC_OK, olmetSetTempValue(1011, nullptr, c.from, 3, 255, 0));
        MgrMenuDlgC menu;
        KeyEvtC key(c.key);
        CommandC* pCmd = nullptr;
        menu.handleEvent(&key, pCmd);
        EXPECT_EQ(c.to, menu.getEntry()) << c.from << " key " << c.key;
        ASSERT_NE(nullptr, pCmd) << "an arrow is always consumed";
        EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
        // The menu hands the command over to its caller, so each pass has to free it; the command
        // pool is small, and the next key needs one again.
        delete pCmd;
    }
}

TEST_F(RootDecisions, ProgramIsDeletedWhenNoCommandCanStartIt)
{
    // Both framework commands are taken.
    std::unique_ptr<CommandC> held1(new NopCmdC(CommandC::ID_UNKNOWN));
    std::unique_ptr<CommandC> held2(new NopCmdC(CommandC::ID_UNKNOWN));
    // Shows that the second command was really obtained, so that none is left when the call below
    // asks for one. Both must stay alive until then.
    ASSERT_NE(nullptr, held2);
    CommandC* pCmd = nullptr;
    // Without a command nothing could take over the new program, so answerApplCmd deletes it
    // itself, returns false and leaves pCmd null.
    EXPECT_FALSE(answerApplCmd(new CalApplC(), ApplCmdC::MD_START, pCmd));
    EXPECT_EQ(nullptr, pCmd);
    EXPECT_EQ(0u, UserApplicationC::s_pool.getManager()->getUsed()) << "the chunk came back";
    EXPECT_EQ(1, plat::assertFailures()) << "reported";
    // The one expected assertion is taken back, or TearDown would fail the test for it.
    plat::resetAssertFailures();
}

TEST_F(RootDecisions, ReturnToMainMenuLeavesAShownDialogAlone)
{
    // No manager is on this root, so there is no menu to return to: the single application must
    // keep its dialog 100.
    ASSERT_EQ(0, root().startAppl(new DlgTestApplC(100)));
    root().returnToMainMenu();
    ASSERT_EQ(1, root().getNofAppls());
    EXPECT_EQ(1, root().getActiveAppl()->getNofDlgs());
    EXPECT_EQ(100, root().getActiveAppl()->getActiveDlg()->getId());
}

TEST_F(RootDecisions, ReturnToMainMenuReplacesTheProgramMenu)
{
    auto* const pMgr = new MgrApplC();
    pMgr->setProgMenuShown(true);
    ASSERT_EQ(0, root().startAppl(pMgr));
    ASSERT_EQ(ProgDlgC::DLG_PROGRAMS, pMgr->getActiveDlg()->getId());
    ASSERT_EQ(0, root().startAppl(new CalApplC()));
    root().returnToMainMenu();
    // The manager is the one application left, so pMgr is still valid for the checks below.
    ASSERT_EQ(1, root().getNofAppls());
    EXPECT_EQ(MgrMenuDlgC::DLG_MAIN_MENU, pMgr->getActiveDlg()->getId());
    EXPECT_FALSE(pMgr->isProgMenuShown()) << "the next program that ends returns to the main menu";
}

// The first main menu of the run brings gon or mil to DMS; after that the
// unit is the surveyor's, and a return to the menu keeps it, so that the
// program started next shows the unit the page before it showed.
TEST_F(RootDecisions, OnlyTheFirstMainMenuOfTheRunSetsTheAngleUnit)
{
    setStatus(40, 0);
    auto* const pMgr = new MgrApplC();
    ASSERT_EQ(0, root().startAppl(pMgr));
    ASSERT_EQ(MgrMenuDlgC::DLG_MAIN_MENU, pMgr->getActiveDlg()->getId());
    EXPECT_EQ(2, status(40)) << "gon at the start becomes DMS";
    // Units 3 and 0 are among those that a first menu would turn into 2, so keeping them proves
    // that the conversion is not repeated.
    for (const std::int16_t unit : {3, 0, 1}) {
        setStatus(40, unit);
        ASSERT_EQ(0, root().startAppl(new CalApplC()));
        root().returnToMainMenu();
        ASSERT_EQ(MgrMenuDlgC::DLG_MAIN_MENU, pMgr->getActiveDlg()->getId());
        EXPECT_EQ(unit, status(40)) << "kept on the return to the menu";
    }
}

struct PoleCase {
    double rod, spacing, tolerance;
    const char* text;
};

TEST_F(RootDecisions, PoleAndEdmDataArePackedAsTheHiddenPointReadsThem)
{
    // The text is three fields of five digits in millimetres: rod 2.5 gives 02500, spacing 0.8
    // gives 00800 and tolerance 0.005 gives 00005. HUGE_VAL stands for a value not set and is
    // packed as 3.0, 1.0 and 0.01.
    const PoleCase poles[] = {
        {2.5, 0.8, 0.005, "025000080000005"},
        // The nearest millimetre: a tolerance of 0.0009 keeps one.
        {1.2349, 1.0, 0.01, "012350100000010"},
        {HUGE_VAL, HUGE_VAL, HUGE_VAL, "030000100000010"},
        {3.0, 1.0, 0.0009, "030000100000001"},
    };
    for (const PoleCase& c : poles) {
        HiddenPoleDataC pole;
        pole.setRodLength(c.rod);
        pole.setPrismSpacing(c.spacing);
        pole.setSpacingTolerance(c.tolerance);
        // ASSERT, since after a failed save string 76 could still hold the text of the case
        // before.
        ASSERT_TRUE(pole.saveToParam76());
        EXPECT_EQ(c.text, sysString(76));
    }
    // Two digits of mode, two of prism type and six places for the constant in tenths of a
    // millimetre, the sign included: 0.0175 gives 000175 and -0.0344 gives -00344.
    const struct {
        std::int16_t mode, type;
        double constant;
        const char* text;
    } edms[] = {{1, 0, -0.0344, "0100-00344"}, {0, 6, 0.0, "0006000000"}, {7, 3, 0.0175, "0703000175"}};
    for (const auto& c : edms) {
        HipEdmDataC edm;
        edm.setEdmMode(c.mode);
        edm.setPrismType(c.type);
        edm.setPrismConstant(c.constant);
        ASSERT_TRUE(edm.saveToParam77());
        EXPECT_EQ(c.text, sysString(77));
    }
}

} // namespace
