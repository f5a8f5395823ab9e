// The root's main loop, fed from the MMI's event queue.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/sklvlcmd.h"
#include "mmi/evtctrl_fixture.h"
#include "mmi/mmi_fixture.h"

namespace mmitest {
namespace {

// Answers a switch-off with a dialog command of its own, claimed for
// itself, as an application that opens a closing notice would.
class NoticeApplC : public TestApplC {
public:
    // i_bShowActive: the command names the dialog already on show.
    NoticeApplC(Log* io_pLog, const char* i_pcName, bool i_bShowActive = false)
        : TestApplC(io_pLog, i_pcName), m_bShowActive(i_bShowActive)
    {
    }

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        // A command already in the slot is left alone and the event goes to the base class, so an
        // earlier answer is not overwritten and leaked.
        if (i_pEvt->getType() == EventC::EVT_OLMET && io_rpCmd == nullptr) {
            DlgCmdC* const pCmd = new DlgCmdC(1);
            // The two variants differ in who else holds the dialog: a new one is known to the
            // command alone, the active one is also held by this application.
            DialogAdgC* const pDlg = m_bShowActive ? getActiveDlg() : new TestDlgC(600);
            pCmd->setDlg(pDlg, m_bShowActive ? DlgCmdC::MD_REPLACE : DlgCmdC::MD_OPEN);
            pCmd->setReceiver(this);
            io_rpCmd = pCmd;
            return;
        }
        TestApplC::handleEvent(i_pEvt, io_rpCmd);
    }

private:
    bool m_bShowActive;
};

class MainLoopTest : public MmiTest {
protected:
    void TearDown() override
    {
        // The root goes first: it deletes the applications still on its stack, and their dialogs
        // must be back in the pool before the base fixture finishes.
        m_pRoot.reset();
        MmiTest::TearDown();
    }

    // A failed ASSERT leaves this helper but not the calling test. The tests do not delete an
    // event once it has been put.
    void queue(EventC* i_pEvt) { ASSERT_TRUE(MmiC::getEventQueue()->put(i_pEvt)); }
    void queueKey(KeyEvtC::CodeT i_code) { queue(new KeyEvtC(i_code)); }
    void queueShutdown() { queue(new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN)); }
    // An application with a dialog whose view logs the keys it gets.
    TestApplC* pushAppl(const char* i_pcName, TestApplC* i_pAppl = nullptr)
    {
        // With an application passed in, i_pcName serves just the key entries; the application
        // logs its other entries under the name it was built with.
        TestApplC* const pAppl = i_pAppl != nullptr ? i_pAppl : new TestApplC(&m_log, i_pcName);
        EXPECT_EQ(0, m_pRoot->startAppl(pAppl));
        // The application has been started by now, so the count includes it and the first dialog
        // gets id 101.
        TestDlgC* const pDlg = new TestDlgC(static_cast<AdgetC::IdT>(100 + m_pRoot->getNofAppls()));
        // The lambda keeps the name as a pointer, so it must outlive the dialog; the string
        // literals used here do.
        pDlg->m_onKey = [this, i_pcName](KeyEvtC* i_pKey, CommandC*&) {
            m_log.push_back(std::string(i_pcName) + " key " + std::to_string(i_pKey->getCode()));
        };
        EXPECT_TRUE(pAppl->openDlg(pDlg));
        return pAppl;
    }
    bool logged(const std::string& i_entry) const
    {
        return std::find(m_log.begin(), m_log.end(), i_entry) != m_log.end();
    }

    Log m_log;
    // Declared after m_log so that it is destroyed before it: applications write their delete
    // entry into the log on the way out.
    std::unique_ptr<TestRootC> m_pRoot = std::make_unique<TestRootC>();
};

TEST_F(MainLoopTest, EventsReachTheTopDialogInOrderUntilTheSwitchOff)
{
    pushAppl("a");
    queueKey(KeyEvtC::KC_1);
    queueKey(KeyEvtC::KC_2);
    queueShutdown();
    EXPECT_EQ(0, m_pRoot->run());
    // The entries show key codes, not key names: KC_1 appears as 2 and KC_2 as 3.
    EXPECT_EQ((Log{"a activate", "a key 2", "a key 3", "a delete"}), m_log);
    EXPECT_FALSE(m_pRoot->hasAppl());
    EXPECT_EQ(nullptr, m_pRoot->getSuccessor());
}

TEST_F(MainLoopTest, SwitchOffEndsEveryApplicationTopFirstAndLeavesLaterEventsUnhandled)
{
    pushAppl("a");
    pushAppl("b");
    pushAppl("c");
    // Drops the activations from the setup, so the comparison below also proves that no lower
    // application is activated again between the deletions.
    m_log.clear();
    queueShutdown();
    // Queued behind the switch-off: the key must not appear in the log, yet run() has to remove it
    // from the queue.
    queueKey(KeyEvtC::KC_1);
    EXPECT_EQ(0, m_pRoot->run());
    EXPECT_EQ((Log{"c delete", "b delete", "a delete"}), m_log);
    EXPECT_TRUE(MmiC::getEventQueue()->isEmpty()) << "nothing of this run reaches the next one";
}

TEST_F(MainLoopTest, CommandIsExecutedAfterTheEventIsGone)
{
    pushAppl("a");
    // A start value that no correct run produces, so the check also fails if the probe is not
    // activated at all.
    std::uint16_t usEventsAtExecution = 0xFFFF;
    class ProbeApplC : public TestApplC {
    public:
        ProbeApplC(Log* io_pLog, std::uint16_t* o_pusEvents) : TestApplC(io_pLog, "probe"), m_pusEvents(o_pusEvents) {}
        // Starting the application activates it, which makes this the moment at which the command
        // is being executed.
        bool activate() override
        {
            *m_pusEvents = usedChunks(EventC::s_pool);
            return TestApplC::activate();
        }

    private:
        std::uint16_t* m_pusEvents;
    };
    ProbeApplC* const pProbe = new ProbeApplC(&m_log, &usEventsAtExecution);
    m_pRoot->m_onKey = [pProbe](KeyEvtC*, CommandC*& io_rpCmd) {
        ApplCmdC* const pCmd = new ApplCmdC(1);
        pCmd->setAppl(pProbe, ApplCmdC::MD_START);
        io_rpCmd = pCmd;
    };
    queueKey(KeyEvtC::KC_F1);
    queueShutdown();
    EXPECT_EQ(0, m_pRoot->run());
    // Two events were queued. If the key event were still alive during execution, the pool would
    // show 2 instead of 1.
    EXPECT_EQ(1u, usEventsAtExecution) << "only the queued switch-off is left when the command runs";
    EXPECT_TRUE(logged("probe delete"));
}

TEST_F(MainLoopTest, CommandThatCannotBeCarriedOutIsReportedAndDeleted)
{
    pushAppl("a");
    m_pRoot->m_onKey = [](KeyEvtC*, CommandC*& io_rpCmd) { io_rpCmd = new SKLvlCmdC(1); };
    queueKey(KeyEvtC::KC_F1);
    queueShutdown();
    // The failed command costs one assertion and does not stop the loop, which goes on to the
    // switch-off and returns 0.
    EXPECT_EQ(0, m_pRoot->run());
    EXPECT_EQ(1, takeAssertFailures()) << m_debug.text();
    EXPECT_NE(std::string::npos, m_debug.text().find("true == b"));
}

TEST_F(MainLoopTest, SwitchOffDropsADialogCommandOfAnEndedApplication)
{
    // A new dialog to open goes back to its pool; the dialog on show goes
    // once, with its application. Executing either command would use the
    // deleted application; the fixture checks the dialog pool.
    for (const bool bShowActive : {false, true}) {
        // Both rounds use the same root. Without the clearing, the second round would find the
        // delete entry of the first.
        m_log.clear();
        pushAppl("a", new NoticeApplC(&m_log, "a", bShowActive));
        queueShutdown();
        EXPECT_EQ(0, m_pRoot->run());
        EXPECT_TRUE(logged("a delete")) << bShowActive;
        // Counts 0 in both variants: a new dialog that was left behind would show as 1.
        EXPECT_EQ(0u, usedChunks(TestDlgC::s_pool)) << bShowActive;
    }
}

TEST_F(MainLoopTest, TerminateKeepsTheBottomApplication)
{
    pushAppl("a");
    // The hook asks for the end of the top application on a key that reaches the root. With one
    // application on the stack the request is refused, so the next key still finds the dialog.
    m_pRoot->m_onKey = [](KeyEvtC*, CommandC*& io_rpCmd) {
        ApplCmdC* const pCmd = new ApplCmdC(1);
        pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        io_rpCmd = pCmd;
    };
    queueKey(KeyEvtC::KC_ESC);
    queueKey(KeyEvtC::KC_1);
    queueShutdown();
    EXPECT_EQ(0, m_pRoot->run());
    EXPECT_TRUE(logged("a key 2")) << "still active after the terminate";
}

TEST_F(MainLoopTest, ResetWithOneApplicationAsksForARedraw)
{
    pushAppl("a");
    // Switched off beforehand, so that the flag can come from reset() alone.
    m_pRoot->setRedraw(false);
    m_pRoot->setFocusReset(true);
    EXPECT_EQ(0, m_pRoot->reset());
    EXPECT_TRUE(m_pRoot->isRedrawOn());
    EXPECT_EQ(1, m_pRoot->getNofAppls());
}

TEST_F(MainLoopTest, RootAnswersAnInvalidKeyWithANoOp)
{
    KeyEvtC invalid(KeyEvtC::KC_INVALID);
    // Constructing the event asserts by itself; the check after handleEvent() concerns the root.
    EXPECT_GE(takeAssertFailures(), 1) << "no event source makes it";
    // A plain root, without the key hook of TestRootC, so that its own answer is seen.
    ZorvanC plainRoot;
    CommandC* pCmd = nullptr;
    plainRoot.handleEvent(&invalid, pCmd);
    EXPECT_GE(takeAssertFailures(), 1);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    // The root hands over a new command, and the caller of handleEvent() has to delete it.
    delete pCmd;
}

using RedrawTest = OsTest;

TEST_F(RedrawTest, ImageIsSentBeforeEachEventOnlyWhileRedrawingIsOn)
{
    TestRootC root;
    ASSERT_EQ(0, root.startAppl(new TestApplC()));
    TestDlgC* const pDlg = new TestDlgC(100);
    ASSERT_TRUE(root.getActiveAppl()->openDlg(pDlg));

    root.setRedraw(false);
    ASSERT_TRUE(MmiC::getEventQueue()->put(new KeyEvtC(KeyEvtC::KC_1)));
    ASSERT_TRUE(MmiC::getEventQueue()->put(new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN)));
    EXPECT_EQ(0, root.run());
    EXPECT_EQ(0, m_os.frames());

    // The switch-off has emptied the stack, so the same root needs a new application and dialog
    // for the second run.
    ASSERT_EQ(0, root.startAppl(new TestApplC()));
    ASSERT_TRUE(root.getActiveAppl()->openDlg(new TestDlgC(100)));
    root.setRedraw(true);
    ASSERT_TRUE(MmiC::getEventQueue()->put(new KeyEvtC(KeyEvtC::KC_1)));
    ASSERT_TRUE(MmiC::getEventQueue()->put(new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN)));
    EXPECT_EQ(0, root.run());
    // The switch-off counts too: a frame goes out ahead of it although the dialog is about to
    // disappear.
    EXPECT_EQ(2, m_os.frames()) << "one before each event";

    // Without a dialog on show there is nothing to draw.
    m_os.clear();
    ASSERT_EQ(0, root.startAppl(new TestApplC()));
    root.redraw();
    EXPECT_EQ(0, m_os.frames());
}

} // namespace
} // namespace mmitest
