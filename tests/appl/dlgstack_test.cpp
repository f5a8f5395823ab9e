// Putting a program's dialogs away: which dialogs go back to their pool,
// which stay alive, and what shows afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/test/dlgtestdlg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/mmi.h"
#include "mmii/userappl.h"
#include "mmii/yantel.h"
#include "support/debug_fixture.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace {

constexpr DialogAdgC::IdT DLG_CURRENT = 100;

class DialogStack : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
        support::PackageBuilder builder;
        for (DialogAdgC::IdT id : {DLG_CURRENT, DialogAdgC::IdT{200}, DialogAdgC::IdT{300}, FncDlgC::DLG_FNC,
                                   FncDlgC::DLG_FNC_CLASS_2}) {
            builder.addDialog(static_cast<std::uint16_t>(id), support::DialogLayout(static_cast<std::uint16_t>(id)).page().bytes());
        }
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    }
    void TearDown() override
    {
        EXPECT_EQ(0u, dialogsInUse()) << "a test leaves a pooled dialog behind";
        YantelC::shutDown();
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    }
    static std::uint16_t dialogsInUse() { return UserDialogAdgC::s_pool.getManager()->getUsed(); }
    DialogAdgC* open(DialogAdgC* i_pDlg)
    {
        EXPECT_TRUE(m_appl.openDlg(i_pDlg));
        return i_pDlg;
    }

    UserApplicationC m_appl;
    std::vector<std::uint8_t> m_package;
};

TEST_F(DialogStack, ClosingAllDeletesThePooledDialogsAndSparesAMemberOne)
{
    DlgTestDlgC member(DLG_CURRENT);
    open(&member);
    open(new DlgTestDlgC(200));
    open(new DlgTestDlgC(300));
    ASSERT_EQ(2u, dialogsInUse());
    closeAllDialogs(m_appl);
    EXPECT_EQ(nullptr, m_appl.getActiveDlg());
    EXPECT_EQ(0u, dialogsInUse());
    EXPECT_TRUE(member.isValid());
}

TEST_F(DialogStack, ClosingTheTopShowsTheOneBelow)
{
    DialogAdgC* const pBelow = open(new DlgTestDlgC(200));
    open(new DlgTestDlgC(300));
    closeAndDeleteTopDialog(m_appl);
    EXPECT_EQ(pBelow, m_appl.getActiveDlg());
    EXPECT_EQ(1u, dialogsInUse());
    closeAndDeleteTopDialog(m_appl);
    closeAndDeleteTopDialog(m_appl); // none left: nothing happens
    EXPECT_EQ(nullptr, m_appl.getActiveDlg());
}

// A program that keeps its current dialog must not keep a pointer to the
// one just deleted; a current dialog further down stays as it is.
TEST_F(DialogStack, ClosingTheTopForgetsItAsTheCurrentDialogOnlyWhereItIsThatOne)
{
    DialogAdgC* pCurrent = open(new DlgTestDlgC(DLG_CURRENT));
    open(new DlgTestDlgC(200));
    closeAndDeleteTopDialog(m_appl, pCurrent);
    EXPECT_EQ(pCurrent, m_appl.getActiveDlg()) << "the current dialog below was not the one closed";
    closeAndDeleteTopDialog(m_appl, pCurrent);
    EXPECT_EQ(nullptr, pCurrent);
    EXPECT_EQ(nullptr, m_appl.getActiveDlg());
    EXPECT_EQ(0u, dialogsInUse());
}

TEST_F(DialogStack, LosingTheScreenDropsTheFncMenuAndKeepsTheCurrentDialogForLater)
{
    for (DialogAdgC::IdT fncId : {FncDlgC::DLG_FNC, FncDlgC::DLG_FNC_CLASS_2}) {
        DialogAdgC* pCurrent = open(new DlgTestDlgC(DLG_CURRENT));
        open(new DlgTestDlgC(fncId));
        putDialogsAway(m_appl, pCurrent, false);
        EXPECT_EQ(nullptr, m_appl.getActiveDlg()) << fncId;
        EXPECT_EQ(1u, dialogsInUse()) << "only the current dialog stays alive, under " << fncId;
        ASSERT_NE(nullptr, pCurrent);
        EXPECT_EQ(DLG_CURRENT, pCurrent->getId());
        delete pCurrent;
    }
}

TEST_F(DialogStack, EndingDeletesTheCurrentDialogShownOrNot)
{
    DialogAdgC* pCurrent = open(new DlgTestDlgC(DLG_CURRENT));
    putDialogsAway(m_appl, pCurrent, true);
    EXPECT_EQ(nullptr, pCurrent);
    EXPECT_EQ(nullptr, m_appl.getActiveDlg());
    EXPECT_EQ(0u, dialogsInUse());

    // The current dialog off the stack, another one shown in its place.
    pCurrent = new DlgTestDlgC(DLG_CURRENT);
    open(new DlgTestDlgC(200));
    putDialogsAway(m_appl, pCurrent, true);
    EXPECT_EQ(nullptr, pCurrent);
    EXPECT_EQ(nullptr, m_appl.getActiveDlg());
    EXPECT_EQ(0u, dialogsInUse());
}

// Getting the screen back: the dialog shown is activated with the
// application; one whose view is gone meanwhile is taken off the stack
// again and kept.
TEST_F(DialogStack, GettingTheScreenBackActivatesTheDialogShownOrTakesItOff)
{
    EXPECT_TRUE(activateShownDialog(m_appl)) << "no dialog, nothing to fail";
    DlgTestDlgC shown(DLG_CURRENT);
    open(&shown);
    m_appl.deactivate();
    EXPECT_TRUE(activateShownDialog(m_appl));
    EXPECT_EQ(&shown, m_appl.getActiveDlg());
    EXPECT_NE(nullptr, shown.getWidget());

    DlgTestDlgC noView(200);
    open(&noView);
    m_appl.deactivate();
    noView.destroyView();
    EXPECT_FALSE(activateShownDialog(m_appl));
    EXPECT_EQ(&shown, m_appl.getActiveDlg()) << "the one without a view is off the stack";
    closeAllDialogs(m_appl);
}

// A program that gets the screen back puts its current dialog on top, but
// not a second time where it is there already. Without a current dialog
// there is nothing to be active with.
TEST_F(DialogStack, ReopeningTheCurrentDialogPutsItOnTopOnce)
{
    DlgTestDlgC current(DLG_CURRENT);
    EXPECT_TRUE(reopenCurrentDialog(m_appl, &current));
    EXPECT_EQ(&current, m_appl.getActiveDlg());
    EXPECT_TRUE(reopenCurrentDialog(m_appl, &current)) << "already on top";
    m_appl.closeDlg();
    EXPECT_EQ(nullptr, m_appl.getActiveDlg()) << "it was on the stack once";

    EXPECT_FALSE(reopenCurrentDialog(m_appl, nullptr));
    EXPECT_EQ(1, plat::assertFailures()) << "a program always keeps a current dialog";
    plat::resetAssertFailures();
}

// A program puts its current dialog in place of the one shown: the
// command replaces a pending one and comes back to the program; with no
// dialog to show the command stays empty.
TEST_F(DialogStack, ReplacingTheShownDialogAnswersACommandTheProgramReceives)
{
    DlgTestDlgC current(DLG_CURRENT);
    CommandC* pCmd = new DlgCmdC(0);
    DlgCmdC* const pAnswer = answerReplaceDialog(m_appl, &current, pCmd);
    ASSERT_NE(nullptr, pAnswer);
    EXPECT_EQ(pAnswer, pCmd);
    EXPECT_EQ(&current, pAnswer->getDlg());
    EXPECT_EQ(DlgCmdC::MD_REPLACE, pAnswer->getMode());
    EXPECT_EQ(&m_appl, pAnswer->getReceiver());

    EXPECT_EQ(nullptr, answerReplaceDialog(m_appl, nullptr, pCmd));
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(nullptr, static_cast<DlgCmdC*>(pCmd)->getDlg());
    EXPECT_EQ(1, plat::assertFailures());
    plat::resetAssertFailures();
    delete pCmd;
}

TEST_F(DialogStack, OnlyTheFncMenuOfEitherClassIsTheFncMenu)
{
    DlgTestDlgC fnc(FncDlgC::DLG_FNC);
    DlgTestDlgC fnc2(FncDlgC::DLG_FNC_CLASS_2);
    DlgTestDlgC other(DLG_CURRENT);
    EXPECT_TRUE(isFncMenu(&fnc));
    EXPECT_TRUE(isFncMenu(&fnc2));
    EXPECT_FALSE(isFncMenu(&other));
    EXPECT_FALSE(isFncMenu(nullptr));
}

} // namespace
