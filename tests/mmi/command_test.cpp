// The framework commands, their pool and what they do when executed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/sklvlcmd.h"
#include "mmi/mmi_fixture.h"

namespace mmitest {
namespace {

using CommandTest = MmiTest;

// The pool has room for two commands of whatever class. When it is full, new answers nullptr and
// no constructor runs, which needs an allocation function that reports failure without throwing.
TEST_F(CommandTest, ThirdFrameworkCommandCannotBeMade)
{
    std::unique_ptr<CommandC> a(new NopCmdC(1));
    std::unique_ptr<CommandC> b(new DlgCmdC(2));
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(nullptr, new ApplCmdC(3));
    EXPECT_EQ(nullptr, new SKLvlCmdC(1));
    EXPECT_EQ(nullptr, a->clone()) << "a clone comes from the same pool";
    // Deleting one command gives its place back, so the clone refused above now succeeds.
    b.reset();
    std::unique_ptr<CommandC> c(a->clone());
    EXPECT_NE(nullptr, c);
}

TEST_F(CommandTest, ConstructorsLeaveSenderAndReceiverUnset)
{
    // Commands on the stack take no place in the pool, so more than two can exist at once here.
    const NopCmdC nop(5);
    EXPECT_EQ(CommandC::CMD_NOP, nop.getType());
    EXPECT_EQ(5, nop.getId());
    EXPECT_EQ(nullptr, nop.getSender());

    const ApplCmdC appl(6);
    EXPECT_EQ(CommandC::CMD_APPL, appl.getType());
    EXPECT_EQ(nullptr, appl.getReceiver());
    EXPECT_EQ(ApplCmdC::MD_INVALID, appl.getMode());
    EXPECT_FALSE(appl.isValid());

    const DlgCmdC dlg(7);
    EXPECT_EQ(CommandC::CMD_DLG, dlg.getType());
    EXPECT_EQ(DlgCmdC::MD_INVALID, dlg.getMode());
    EXPECT_FALSE(dlg.isValid());

    // A single argument is the level, not an id, so the id stays unknown.
    const SKLvlCmdC level(2);
    EXPECT_EQ(CommandC::ID_UNKNOWN, level.getId());
    EXPECT_EQ(2u, level.getMode());
    EXPECT_TRUE(level.isValid());
    EXPECT_FALSE(SKLvlCmdC(9, 0).isValid());
}

TEST_F(CommandTest, NopCommandDoesNothingAndSucceeds)
{
    std::unique_ptr<CommandC> nop(new NopCmdC(0));
    EXPECT_TRUE(nop->execute());
}

TEST_F(CommandTest, SoftkeyLevelCommandReachingTheEndIsNotCarriedOut)
{
    SKLvlCmdC level(30002, 2);
    EXPECT_FALSE(level.execute());
    level.setMode(3);
    EXPECT_EQ(3u, level.getMode());
}

TEST_F(CommandTest, CloneCopiesSenderTypeIdAndTarget)
{
    ApplicationC appl;
    TestDlgC dlg(100);
    DlgCmdC original(11);
    original.setDlg(&dlg, DlgCmdC::MD_OPEN);
    original.setReceiver(&appl);
    original.setSender(&appl);

    // The original lives on the stack while its clone comes from the pool, so the unique_ptr must
    // delete only the clone. The dialog itself is not copied: both commands point at the same one.
    std::unique_ptr<CommandC> copy(original.clone());
    ASSERT_NE(nullptr, copy);
    auto* const pCopy = static_cast<DlgCmdC*>(copy.get());
    EXPECT_EQ(CommandC::CMD_DLG, pCopy->getType());
    EXPECT_EQ(11, pCopy->getId());
    EXPECT_EQ(&appl, pCopy->getSender());
    EXPECT_EQ(&appl, pCopy->getReceiver());
    EXPECT_EQ(DlgCmdC::MD_OPEN, pCopy->getMode());
    EXPECT_EQ(&dlg, pCopy->getDlg());
    EXPECT_TRUE(pCopy->isPoolObject());
    EXPECT_FALSE(original.isPoolObject());

    ZorvanC root;
    ApplCmdC appl2(12);
    appl2.setAppl(nullptr, ApplCmdC::MD_RESET);
    appl2.setReceiver(&root);
    std::unique_ptr<CommandC> copy2(appl2.clone());
    ASSERT_NE(nullptr, copy2);
    EXPECT_EQ(&root, static_cast<ApplCmdC*>(copy2.get())->getReceiver());
    EXPECT_EQ(ApplCmdC::MD_RESET, static_cast<ApplCmdC*>(copy2.get())->getMode());
}

TEST_F(CommandTest, ApplicationCommandIsValidOnlyOnceClaimed)
{
    ZorvanC root;
    ApplCmdC terminate(1);
    terminate.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    // The mode alone is not enough: terminate becomes valid with its receiver, while a start also
    // needs an application.
    EXPECT_FALSE(terminate.isValid());
    terminate.setReceiver(&root);
    EXPECT_TRUE(terminate.isValid());

    ApplCmdC start(2);
    start.setAppl(nullptr, ApplCmdC::MD_START);
    EXPECT_EQ(1, takeAssertFailures()) << "a start needs an application";
    start.setReceiver(&root);
    EXPECT_FALSE(start.isValid());
    EXPECT_FALSE(start.execute());
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(CommandTest, ApplicationCommandWithoutReceiverIsNotCarriedOut)
{
    // The refused start never reaches a root, so the application may live on the stack.
    TestApplC appl;
    ApplCmdC start(1);
    start.setAppl(&appl, ApplCmdC::MD_START);
    EXPECT_FALSE(start.execute());
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(CommandTest, ApplicationCommandsChangeTheRootsStack)
{
    // Declared before the root, the log outlives it and can still take entries while the root is
    // destroyed.
    Log log;
    ZorvanC root;
    TestApplC* const pBottom = new TestApplC(&log, "bottom");
    ASSERT_EQ(0, root.startAppl(pBottom));

    // Each call uses a fresh command on the stack, addressed to the same root, so nothing carries
    // over from one call to the next but the root's own stack.
    auto run = [&](ApplicationC* i_appl, ApplCmdC::ModeT i_mode) {
        ApplCmdC cmd(1);
        cmd.setAppl(i_appl, i_mode);
        cmd.setReceiver(&root);
        return cmd.execute();
    };
    TestApplC* const pFirst = new TestApplC(&log, "first");
    EXPECT_TRUE(run(pFirst, ApplCmdC::MD_START));
    EXPECT_EQ(pFirst, root.getActiveAppl());

    TestApplC* const pSecond = new TestApplC(&log, "second");
    // Switching replaces the top: first is deleted, second takes its place and the depth stays at
    // two.
    EXPECT_TRUE(run(pSecond, ApplCmdC::MD_SWITCH));
    EXPECT_EQ(pSecond, root.getActiveAppl());
    EXPECT_EQ(2, root.getNofAppls());
    EXPECT_EQ("first delete", log.back());

    // third goes on top and terminate removes it again, which leaves second active.
    EXPECT_TRUE(run(new TestApplC(&log, "third"), ApplCmdC::MD_START));
    EXPECT_TRUE(run(nullptr, ApplCmdC::MD_TERMINATE));
    EXPECT_EQ(pSecond, root.getActiveAppl());
    EXPECT_EQ(pSecond, root.getSuccessor());

    // From bottom, second and fourth the reset leaves bottom alone, so the count falls from three
    // to one.
    EXPECT_TRUE(run(new TestApplC(&log, "fourth"), ApplCmdC::MD_START));
    EXPECT_TRUE(run(nullptr, ApplCmdC::MD_RESET));
    EXPECT_EQ(pBottom, root.getActiveAppl());
    EXPECT_EQ(1, root.getNofAppls());

    // The bottom application is never ended this way; the command still
    // reached the root.
    EXPECT_TRUE(run(nullptr, ApplCmdC::MD_TERMINATE));
    EXPECT_EQ(pBottom, root.getActiveAppl());
}

// Runs dialog commands against one application. The order of the members matters: the log and the
// base dialog are declared before the application and so outlive it, and TearDown removes the
// application before the base fixture finishes. m_base is a member and must never be deleted by a
// command, unlike the dialogs the tests make with new.
class DlgCmdTest : public MmiTest {
protected:
    bool run(DialogAdgC* i_pDlg, DlgCmdC::ModeT i_mode)
    {
        DlgCmdC cmd(1);
        cmd.setDlg(i_pDlg, i_mode);
        cmd.setReceiver(&appl());
        return cmd.execute();
    }
    void TearDown() override
    {
        m_pAppl.reset();  // with the pool dialogs left on its stack
        MmiTest::TearDown();
    }
    ApplicationC& appl() { return *m_pAppl; }

    Log m_log;
    TestDlgC m_base{100, &m_log};
    std::unique_ptr<ApplicationC> m_pAppl = std::make_unique<ApplicationC>();
};

TEST_F(DlgCmdTest, OpenAndCloseOwnPoolDialogsOnly)
{
    // m_base is opened first and lies under the pool dialog, so one close uncovers it and a second
    // empties the stack.
    ASSERT_TRUE(run(&m_base, DlgCmdC::MD_OPEN));
    TestDlgC* const pPooled = new TestDlgC(200, &m_log);
    ASSERT_TRUE(run(pPooled, DlgCmdC::MD_OPEN));
    EXPECT_EQ(pPooled, appl().getActiveDlg());

    m_log.clear();
    EXPECT_TRUE(run(nullptr, DlgCmdC::MD_CLOSE));
    EXPECT_EQ(&m_base, appl().getActiveDlg());
    EXPECT_EQ("200 delete", m_log.back()) << "the closed pool dialog is deleted";

    m_log.clear();
    EXPECT_TRUE(run(nullptr, DlgCmdC::MD_CLOSE));
    EXPECT_EQ(nullptr, appl().getActiveDlg());
    // The whole log is compared, so a stray delete entry would fail the test too.
    EXPECT_EQ((Log{"100 onDeactivate", "100 destroyView"}), m_log) << "a member dialog is only unlinked";
}

TEST_F(DlgCmdTest, CloseOnApplicationWithoutDialogsSucceedsAndDeletesNothing)
{
    EXPECT_TRUE(run(nullptr, DlgCmdC::MD_CLOSE));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(DlgCmdTest, ReplaceDeletesTheClosedPoolDialog)
{
    ASSERT_TRUE(run(&m_base, DlgCmdC::MD_OPEN));
    TestDlgC* const pFirst = new TestDlgC(200, &m_log);
    ASSERT_TRUE(run(pFirst, DlgCmdC::MD_OPEN));
    TestDlgC* const pSecond = new TestDlgC(300, &m_log);
    EXPECT_TRUE(run(pSecond, DlgCmdC::MD_REPLACE));
    EXPECT_EQ(pSecond, appl().getActiveDlg());
    EXPECT_EQ(2, appl().getNofDlgs());
    // Exactly one entry: the closed dialog is neither leaked nor deleted twice.
    EXPECT_EQ(1, std::count(m_log.begin(), m_log.end(), "200 delete"));
}

TEST_F(DlgCmdTest, ReplaceByItselfReopensWithoutDeleting)
{
    TestDlgC* const pDlg = new TestDlgC(200, &m_log);
    ASSERT_TRUE(run(pDlg, DlgCmdC::MD_OPEN));
    m_log.clear();
    // The closed and the opened dialog are the same object here, so deleting the closed one as in
    // an ordinary replace would leave the active pointer dangling.
    EXPECT_TRUE(run(pDlg, DlgCmdC::MD_REPLACE));
    EXPECT_EQ(pDlg, appl().getActiveDlg());
    EXPECT_TRUE(pDlg->hasView());
    EXPECT_EQ((Log{"200 onDeactivate", "200 destroyView", "200 createView", "200 onActivate"}), m_log);
}

TEST_F(DlgCmdTest, DialogThatCannotBeShownIsReportedAndStaysWithItsMaker)
{
    ASSERT_TRUE(run(&m_base, DlgCmdC::MD_OPEN));
    TestDlgC* const pBroken = new TestDlgC(200, &m_log);
    pBroken->m_bFailView = true;

    EXPECT_FALSE(run(pBroken, DlgCmdC::MD_OPEN));
    EXPECT_EQ(&m_base, appl().getActiveDlg());
    EXPECT_TRUE(m_base.hasView());

    // A replace that cannot show its dialog is no success either.
    EXPECT_FALSE(run(pBroken, DlgCmdC::MD_REPLACE));
    // The replace has already closed m_base when showing the new dialog fails, so no dialog is
    // active afterwards.
    EXPECT_EQ(nullptr, appl().getActiveDlg());
    EXPECT_EQ(0, std::count(m_log.begin(), m_log.end(), "200 delete"));
    // The command never took ownership, so the maker deletes the dialog.
    delete pBroken;
}

TEST_F(DlgCmdTest, DialogCommandWithoutReceiverIsNotCarriedOut)
{
    DlgCmdC cmd(1);
    cmd.setDlg(&m_base, DlgCmdC::MD_OPEN);
    EXPECT_FALSE(cmd.execute());
    EXPECT_EQ(nullptr, appl().getActiveDlg());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(DlgCmdTest, OpenWithoutDialogIsRefused)
{
    DlgCmdC cmd(1);
    cmd.setDlg(nullptr, DlgCmdC::MD_OPEN);
    cmd.setReceiver(&appl());
    EXPECT_FALSE(cmd.isValid());
    EXPECT_FALSE(cmd.execute());
    // The two failures are those raised by setDlg, isValid and execute together.
    EXPECT_EQ(2, takeAssertFailures());
}

} // namespace
} // namespace mmitest
