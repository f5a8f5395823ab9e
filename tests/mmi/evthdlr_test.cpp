// The handler chain: events go inwards first and are handled on the way
// out; commands come back with their sender and are claimed by their owner.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/timerevt.h"
#include "mmi/mmi_fixture.h"

namespace mmitest {
namespace {

// Every format string passed in must take its arguments in the order name, pointer, pointer, name.
// Text beyond 199 characters is cut to fit the buffer.
std::string format(const char* i_pcFormat, const void* i_p1, const void* i_p2, const char* i_pcName)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, i_pcFormat, i_pcName, i_p1, i_p2, i_pcName);
    return buf;
}

// Builds what one level writes for a key: its class, its own address and the event's, followed by
// the command as it stands when that level is done. Comparing whole traces therefore checks the
// order of the levels and the command at each of them.
std::string keyLine(const char* i_pcClass, const void* i_pHandler, const void* i_pEvt, const void* i_pCmd)
{
    char cmd[40];
    std::snprintf(cmd, sizeof cmd, "-> cmd (%p)\n", i_pCmd);
    return format("%s (%p) processes EVT_KEY (%p) using %s::handleKeyEvt()", i_pHandler, i_pEvt, i_pcClass) + cmd;
}

// A handler that lists no event kind, at the end of a chain or inside it.
class PlainHandlerC : public EventHandlerC {
public:
    PlainHandlerC() = default;
    explicit PlainHandlerC(EventHandlerC* i_successor) : EventHandlerC(i_successor) {}
};

// Sets up a chain of three levels, the root, an application and the widget of its open dialog.
// Tests hang lambdas on the levels, send a key through press and look at the command that comes
// back.
class ChainTest : public MmiTest {
protected:
    void SetUp() override
    {
        MmiTest::SetUp();
        m_pAppl = new TestApplC(&m_log);
        ASSERT_EQ(0, m_root->startAppl(m_pAppl));
        ASSERT_TRUE(m_pAppl->openDlg(&m_dlg));
        // Starting the application and opening the dialog may trace too, and the tests compare the
        // complete text.
        m_debug.clear();
    }
    void TearDown() override
    {
        // Done here because members are destroyed only after the base TearDown has run.
        m_root.reset();  // with its applications and their pool dialogs
        MmiTest::TearDown();
    }

    // Hands a key to the root as the main loop does and answers what came back.
    CommandC* press(KeyEvtC::CodeT i_code)
    {
        KeyEvtC* const pEvt = new KeyEvtC(i_code);
        EXPECT_NE(nullptr, pEvt);
        // Kept for its address alone, to compare with the trace. The event itself is deleted
        // before press returns.
        m_pLastEvt = pEvt;
        CommandC* pCmd = nullptr;
        m_root->handleEvent(pEvt, pCmd);
        delete pEvt;
        // The command is handed over unexecuted: the test decides whether to execute it and has to
        // delete it.
        return pCmd;
    }

    // Declared before the dialog, which stores its address, so the log is built earlier and
    // destroyed later.
    Log m_log;
    std::unique_ptr<TestRootC> m_root = std::make_unique<TestRootC>();
    TestApplC* m_pAppl = nullptr;
    TestDlgC m_dlg{100, &m_log};
    const void* m_pLastEvt = nullptr;
};

TEST_F(ChainTest, KeyReachesInnermostFirstWithOneTraceLinePerLevel)
{
    std::vector<std::string> order;
    m_dlg.m_onKey = [&](KeyEvtC*, CommandC*&) { order.push_back("dialog"); };
    m_pAppl->m_onKey = [&](KeyEvtC*, CommandC*&) { order.push_back("appl"); };
    m_root->m_onKey = [&](KeyEvtC*, CommandC*&) { order.push_back("root"); };

    EXPECT_EQ(nullptr, press(KeyEvtC::KC_ENTER));

    EXPECT_EQ((std::vector<std::string>{"dialog", "appl", "root"}), order);
    const std::string expected = keyLine("TestDlgWdgC", m_dlg.getWidget(), m_pLastEvt, nullptr) +
                                 keyLine("TestApplC", m_pAppl, m_pLastEvt, nullptr) +
                                 keyLine("TestRootC", m_root.get(), m_pLastEvt, nullptr);
    EXPECT_EQ(expected, m_debug.text());
}

// The dialog's widget makes the command and becomes its sender, then the application claims it as
// receiver on the way out. The root still sees the old dialog active, because opening is left to
// execute, which runs after the event has passed all levels.
TEST_F(ChainTest, DialogCommandComesBackClaimedByApplicationAndOpensDialogWhenExecuted)
{
    TestDlgC* const pNext = new TestDlgC(200, &m_log);
    CommandC* pMade = nullptr;
    m_dlg.m_onKey = [&](KeyEvtC*, CommandC*& io_rpCmd) {
        DlgCmdC* const pCmd = new DlgCmdC(7);
        pCmd->setDlg(pNext, DlgCmdC::MD_OPEN);
        io_rpCmd = pMade = pCmd;
    };
    bool dialogStillActiveAtRoot = false;
    m_root->m_onKey = [&](KeyEvtC*, CommandC*&) { dialogStillActiveAtRoot = m_pAppl->getActiveDlg() == &m_dlg; };
    const void* const pWidget = m_dlg.getWidget();

    CommandC* const pCmd = press(KeyEvtC::KC_F1);

    ASSERT_EQ(pMade, pCmd);
    auto* const pDlgCmd = static_cast<DlgCmdC*>(pCmd);
    EXPECT_EQ(pWidget, pDlgCmd->getSender()) << "the innermost level made it";
    EXPECT_EQ(m_pAppl, pDlgCmd->getReceiver());
    EXPECT_TRUE(dialogStillActiveAtRoot) << "nothing is executed while the event travels";
    const std::string expected =
        keyLine("TestDlgWdgC", pWidget, m_pLastEvt, pCmd) + keyLine("TestApplC", m_pAppl, m_pLastEvt, pCmd) +
        format("\t%s (%p) processes CMD_DLG (%p) using %s::handleDlgCmd()\n", m_pAppl, pCmd, "ApplicationC") +
        keyLine("TestRootC", m_root.get(), m_pLastEvt, pCmd);
    EXPECT_EQ(expected, m_debug.text());

    EXPECT_TRUE(pCmd->execute());
    delete pCmd;

    // Checked after the command is deleted: the new dialog belongs to the application by then, not
    // to the command.
    EXPECT_EQ(pNext, m_pAppl->getActiveDlg());
    EXPECT_EQ(pNext->getWidget(), m_pAppl->getSuccessor());
    EXPECT_FALSE(m_dlg.hasView());
}

// The application makes this command but does not claim it, since ending an application is the
// business of the level above. The root becomes the receiver, the application stays the sender.
TEST_F(ChainTest, ApplicationCommandComesBackClaimedByRoot)
{
    m_pAppl->m_onKey = [&](KeyEvtC*, CommandC*& io_rpCmd) {
        ApplCmdC* const pCmd = new ApplCmdC(1);
        pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        io_rpCmd = pCmd;
    };
    CommandC* const pCmd = press(KeyEvtC::KC_ESC);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(m_root.get(), static_cast<ApplCmdC*>(pCmd)->getReceiver());
    EXPECT_EQ(m_pAppl, pCmd->getSender());
    EXPECT_NE(std::string::npos,
              m_debug.text().find(format("\t%s (%p) processes CMD_APPL (%p) using %s::handleApplCmd()\n", m_root.get(),
                                         pCmd, "ZorvanC")));
    EXPECT_TRUE(pCmd->isValid());
    delete pCmd;
}

// The sender is filled in on the way out by the level whose handler made the command. Application
// and root find it set and must keep it, or the command would name the wrong origin.
TEST_F(ChainTest, SenderSetByInnerLevelIsNeverOverwritten)
{
    m_dlg.m_onKey = [&](KeyEvtC*, CommandC*& io_rpCmd) { io_rpCmd = new NopCmdC(3); };
    // Outer levels see the command and leave it in place.
    m_pAppl->m_onKey = [&](KeyEvtC*, CommandC*& io_rpCmd) { EXPECT_NE(nullptr, io_rpCmd); };
    const void* const pWidget = m_dlg.getWidget();
    CommandC* const pCmd = press(KeyEvtC::KC_1);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(pWidget, pCmd->getSender());
    EXPECT_TRUE(pCmd->execute());
    delete pCmd;
}

// The event still travels the whole chain, but a level traces and handles only the kinds it lists.
TEST_F(ChainTest, UnlistedEventKindPassesEveryLevelAndComesBackWithoutCommand)
{
    TimerEvtC* const pEvt = new TimerEvtC(5);
    CommandC* pCmd = nullptr;
    m_root->handleEvent(pEvt, pCmd);
    delete pEvt;
    EXPECT_EQ(nullptr, pCmd);
    EXPECT_EQ("", m_debug.text()) << "no level lists timer events";
}

TEST_F(ChainTest, ClosingLastDialogStopsEventsAtApplication)
{
    bool reached = false;
    m_dlg.m_onKey = [&](KeyEvtC*, CommandC*&) { reached = true; };
    // Closing gives the dialog back to the caller and unlinks its widget, which makes the
    // application the end of the chain.
    ASSERT_EQ(&m_dlg, m_pAppl->closeDlg());
    EXPECT_EQ(nullptr, m_pAppl->getSuccessor());
    EXPECT_EQ(nullptr, press(KeyEvtC::KC_ENTER));
    EXPECT_FALSE(reached);
}

TEST_F(MmiTest, HandlerAtEndOfChainAnswersNoCommandForUnlistedKind)
{
    PlainHandlerC last;
    // Starts from a command that is not null, so the test shows that the end of the chain clears
    // the caller's pointer and does not merely leave it. It lives on the stack, as nobody may
    // delete it here.
    NopCmdC stale(0);
    CommandC* pCmd = &stale;
    KeyEvtC evt(KeyEvtC::KC_ENTER);
    last.handleEvent(&evt, pCmd);
    EXPECT_EQ(nullptr, pCmd);

    pCmd = &stale;
    last.draw(nullptr, pCmd);
    EXPECT_EQ(nullptr, pCmd);
}

TEST_F(MmiTest, DrawPassTravelsTheChainAndOffersTheCommandOnTheWayOut)
{
    // An application over a plain handler: the command the inner level
    // leaves is claimed by the application on the way back.
    class DrawingHandlerC : public EventHandlerC {
    public:
        void draw(DisplayContextC*, CommandC*& io_rpCmd) override { io_rpCmd = m_pAnswer; }
        CommandC* m_pAnswer = nullptr;
    } inner;
    ApplicationC appl;
    appl.setSuccessor(&inner);
    DlgCmdC cmd(1);
    inner.m_pAnswer = &cmd;
    CommandC* pCmd = nullptr;
    appl.draw(nullptr, pCmd);
    EXPECT_EQ(&cmd, pCmd);
    // Drawing follows the same path as events: inner level first, then the application claims the
    // command it finds.
    EXPECT_EQ(&appl, cmd.getReceiver());
    // Unlinks the handler on the stack before the locals are destroyed.
    appl.setSuccessor(nullptr);
}

TEST_F(MmiTest, ConstructorsSetSuccessor)
{
    PlainHandlerC inner;
    PlainHandlerC outer(&inner);
    EXPECT_EQ(&inner, outer.getSuccessor());
    EXPECT_EQ(nullptr, inner.getSuccessor());
    outer.setSuccessor(nullptr);
    EXPECT_EQ(nullptr, outer.getSuccessor());
}

TEST_F(MmiTest, TraceTextIsCutAt160Characters)
{
    // A class name long enough to overflow the trace buffer.
    static const std::string s_name(300, 'N');
    class LongNameC : public EventHandlerC {
    public:
        void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
        {
            // s_name has to be static, because a member of a local class cannot use an automatic
            // variable of the function around it.
            dispatchEvt(s_name.c_str(), "handleKeyEvt", &LongNameC::handleKeyEvt, i_pEvt, io_rpCmd);
        }
        void handleKeyEvt(KeyEvtC*, CommandC*&) {}
    } handler;
    KeyEvtC evt(KeyEvtC::KC_ENTER);
    CommandC* pCmd = nullptr;
    handler.handleEvent(&evt, pCmd);
    const std::string& text = m_debug.text();
    const std::size_t lineEnd = text.find("-> cmd");
    ASSERT_NE(std::string::npos, lineEnd);
    // A trace text of 160 characters counts its terminating null, so 159 remain visible. The
    // command part is written separately and follows straight after the cut, at index 159.
    EXPECT_EQ(159u, lineEnd);
}

} // namespace
} // namespace mmitest
