// The root's application stack.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib_mmi/applcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/zorvan.h"
#include "mmi/mmi_fixture.h"

namespace mmitest {
namespace {

class RootTest : public MmiTest {
protected:
    void TearDown() override
    {
        // Releases the remaining applications while the base fixture is still set up; after a test
        // that has already reset the root this does nothing.
        m_pRoot.reset();
        MmiTest::TearDown();
    }
    ZorvanC& root() { return *m_pRoot; }
    TestApplC* make(const char* i_pcName) { return new TestApplC(&m_log, i_pcName); }
    bool deleted(const std::string& i_name) const
    {
        // Exactly one entry is required, so a second deletion fails the check just as a missing
        // one does.
        return std::count(m_log.begin(), m_log.end(), i_name + " delete") == 1;
    }

    Log m_log;
    std::unique_ptr<ZorvanC> m_pRoot = std::make_unique<ZorvanC>();
};

TEST_F(RootTest, StartedApplicationBecomesActiveSuccessor)
{
    EXPECT_FALSE(root().hasAppl());
    TestApplC* const pAppl = make("a");
    EXPECT_EQ(0, root().startAppl(pAppl));
    EXPECT_TRUE(root().hasAppl());
    EXPECT_EQ(pAppl, root().getActiveAppl());
    EXPECT_EQ(pAppl, root().getSuccessor());
}

TEST_F(RootTest, SeventhApplicationIsRefusedAndStackUnchanged)
{
    // Fills the stack to MAX_APPLS, so that the next start is the first one without a place.
    for (int i = 0; i < ZorvanC::MAX_APPLS; ++i) {
        ASSERT_EQ(0, root().startAppl(make("x")));
    }
    ApplicationC* const pTop = root().getActiveAppl();
    // -1 means that there was no place or no application to take; a failed activation gives -2.
    // Either way a passed application is deleted by the root, so the caller must not touch it
    // again.
    EXPECT_EQ(-1, root().startAppl(make("seventh")));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(ZorvanC::MAX_APPLS, root().getNofAppls());
    EXPECT_EQ(pTop, root().getActiveAppl());
    EXPECT_EQ(pTop, root().getSuccessor());
    EXPECT_TRUE(deleted("seventh")) << "the root owned it and could not keep it";
}

TEST_F(RootTest, ApplicationThatCannotBeActivatedLeavesThePreviousOneActive)
{
    TestApplC* const pFirst = make("first");
    ASSERT_EQ(0, root().startAppl(pFirst));
    // The dialog lives on the test's stack, so it has to be closed at the end, before it goes out
    // of scope while the application still refers to it.
    TestDlgC dlg(100);
    ASSERT_TRUE(pFirst->openDlg(&dlg));

    TestApplC* const pBroken = make("broken");
    pBroken->m_bFailActivate = true;
    EXPECT_EQ(-2, root().startAppl(pBroken));
    EXPECT_TRUE(deleted("broken"));
    EXPECT_EQ(pFirst, root().getActiveAppl());
    EXPECT_EQ(pFirst, root().getSuccessor());
    EXPECT_EQ(dlg.getWidget(), pFirst->getSuccessor()) << "events reach its dialog again";

    TestApplC* const pBroken2 = make("broken2");
    pBroken2->m_bFailActivate = true;
    // A switch normally deletes the old top. When the new application fails, the old one must
    // survive and get its dialog back as successor.
    EXPECT_EQ(-2, root().switchToAppl(pBroken2));
    EXPECT_TRUE(deleted("broken2"));
    EXPECT_FALSE(deleted("first"));
    EXPECT_EQ(pFirst, root().getActiveAppl());
    EXPECT_EQ(dlg.getWidget(), pFirst->getSuccessor());
    pFirst->closeDlg();
}

TEST_F(RootTest, SwitchReplacesTheTopApplication)
{
    ASSERT_EQ(0, root().startAppl(make("bottom")));
    ASSERT_EQ(0, root().startAppl(make("old")));
    TestApplC* const pNew = make("new");
    // The count stays 2: the new application takes the place of the old one instead of going on
    // top of it.
    EXPECT_EQ(0, root().switchToAppl(pNew));
    EXPECT_TRUE(deleted("old"));
    EXPECT_EQ(2, root().getNofAppls());
    EXPECT_EQ(pNew, root().getSuccessor());

    EXPECT_EQ(-1, root().switchToAppl(nullptr));
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(RootTest, BottomApplicationIsNeverTerminated)
{
    TestApplC* const pBottom = make("bottom");
    ASSERT_EQ(0, root().startAppl(pBottom));
    EXPECT_EQ(-1, root().terminateAppl());
    EXPECT_EQ(pBottom, root().getActiveAppl());

    ASSERT_EQ(0, root().startAppl(make("top")));
    // Leaves just the entries of the termination, which show the order: the top is deleted first,
    // then the one below is activated again.
    m_log.clear();
    EXPECT_EQ(0, root().terminateAppl());
    EXPECT_EQ((Log{"top delete", "bottom activate"}), m_log);
    EXPECT_EQ(pBottom, root().getSuccessor());
    // With the bottom application alone, reset() succeeds and removes nothing.
    EXPECT_EQ(0, root().reset());
    EXPECT_EQ(1, root().getNofAppls());
}

TEST_F(RootTest, RootDeletesItsApplicationsWhenItGoes)
{
    ASSERT_EQ(0, root().startAppl(make("a")));
    ASSERT_EQ(0, root().startAppl(make("b")));
    m_pRoot.reset();
    EXPECT_TRUE(deleted("a"));
    EXPECT_TRUE(deleted("b"));
}

TEST_F(RootTest, RootClaimsApplicationCommandsOnly)
{
    // The command is a local object, so the root may register itself as receiver but must not
    // delete it.
    ApplCmdC appl(1);
    appl.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    CommandC* pCmd = &appl;
    root().handleCmd(pCmd);
    EXPECT_EQ(&appl, pCmd) << "claimed, not consumed";
    EXPECT_EQ(m_pRoot.get(), appl.getReceiver());

    NopCmdC nop(0);
    pCmd = &nop;
    // Cleared so that the empty text below proves that passing on a foreign command reports
    // nothing.
    m_debug.clear();
    root().handleCmd(pCmd);
    EXPECT_EQ(&nop, pCmd);
    EXPECT_EQ("", m_debug.text());
}

} // namespace
} // namespace mmitest
