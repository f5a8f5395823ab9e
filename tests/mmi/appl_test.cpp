// The fixed-capacity stack and the application's dialog stack.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lib_mmi/appl.h"
#include "lib_mmi/stack.h"
#include "mmi/mmi_fixture.h"
#include "plat/debug.h"

namespace mmitest {
namespace {

// Checks a pointer stack of fixed capacity and the dialog stack of the application. The stack
// tests cover its limits: empty, full, out of range and null. The dialog tests open, close and
// replace dialogs and compare the logged callbacks, since the order in which views are destroyed
// and created is part of the contract. The active dialog's widget is the application's successor,
// and a dialog covered by another loses its view until it is on top again.
class StackTest : public support::QuietTest {
protected:
    // One object more than the stack can hold, so that the fourth is there for the overflow tests.
    int m_objects[4] = {};
    PtrStackC<int, 3> m_stack;
};

TEST_F(StackTest, EmptyStackAnswersNone)
{
    EXPECT_EQ(nullptr, m_stack.pop());
    EXPECT_EQ(nullptr, m_stack.top());
    EXPECT_EQ(0, m_stack.size());
    EXPECT_TRUE(m_stack.isEmpty());
    EXPECT_FALSE(m_stack.isFull());
    EXPECT_EQ(3, m_stack.getMaxSize());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(StackTest, LastPushedIsFirstPopped)
{
    for (int& object : m_objects) {
        // The fourth object is skipped because the stack is full by then, which leaves
        // m_objects[2] on top.
        if (!m_stack.isFull()) {
            EXPECT_TRUE(m_stack.push(&object));
        }
    }
    EXPECT_TRUE(m_stack.isFull());
    EXPECT_EQ(&m_objects[2], m_stack.pop());
    EXPECT_EQ(&m_objects[1], m_stack.top());
    EXPECT_EQ(2, m_stack.size());
    EXPECT_TRUE(m_stack.isValid());
}

TEST_F(StackTest, EntriesAreReadFromTheBottomAndNoneOutside)
{
    EXPECT_EQ(nullptr, m_stack.at(0));
    m_stack.push(&m_objects[0]);
    m_stack.push(&m_objects[1]);
    EXPECT_EQ(&m_objects[0], m_stack.at(0));
    EXPECT_EQ(&m_objects[1], m_stack.at(1));
    EXPECT_EQ(nullptr, m_stack.at(2));
    EXPECT_EQ(nullptr, m_stack.at(-1));
    m_stack.pop();
    // Index 1 was valid before the pop; the range follows the current size, not the capacity.
    EXPECT_EQ(nullptr, m_stack.at(1));
}

TEST_F(StackTest, FullStackStoresNothingMore)
{
    for (int i = 0; i < 3; ++i) {
        m_stack.push(&m_objects[i]);
    }
    // The refused push returns false and raises one assertion; the entries and the size stay as
    // they were.
    EXPECT_FALSE(m_stack.push(&m_objects[3]));
    EXPECT_EQ(1, plat::assertFailures());
    EXPECT_EQ(&m_objects[2], m_stack.top());
    EXPECT_EQ(3, m_stack.size());
    EXPECT_TRUE(m_stack.isValid());
}

TEST_F(StackTest, NoneIsNeverStored)
{
    // pop and top answer null for an empty stack, so a stored null could not be told from having
    // no entry.
    EXPECT_FALSE(m_stack.push(nullptr));
    EXPECT_EQ(1, plat::assertFailures());
    EXPECT_TRUE(m_stack.isEmpty());
    EXPECT_TRUE(m_stack.isValid());
}

class DialogStackTest : public MmiTest {
protected:
    void TearDown() override
    {
        // The application goes first, while the dialogs it may still link to and the log they
        // write to exist. After a test that has already reset the pointer this does nothing.
        m_pAppl.reset();
        MmiTest::TearDown();
    }
    ApplicationC& appl() { return *m_pAppl; }

    // Declared before the dialogs, which keep its address, so it is built before them and
    // destroyed after them.
    Log m_log;
    TestDlgC m_first{100, &m_log};
    TestDlgC m_second{200, &m_log};
    std::unique_ptr<ApplicationC> m_pAppl = std::make_unique<ApplicationC>();
};

TEST_F(DialogStackTest, OpeningCoversTheActiveDialogAndLinksTheNewView)
{
    ASSERT_TRUE(appl().openDlg(&m_first));
    m_log.clear();
    ASSERT_TRUE(appl().openDlg(&m_second));
    // The old view is destroyed before the new one is created, so the two never exist at the same
    // time. The clear above leaves just the calls of the second opening.
    EXPECT_EQ((Log{"100 onDeactivate", "100 destroyView", "200 createView", "200 onActivate"}), m_log);
    EXPECT_EQ(&m_second, appl().getActiveDlg());
    EXPECT_EQ(m_second.getWidget(), appl().getSuccessor());
    EXPECT_FALSE(m_first.hasView()) << "only the top dialog has a view";
}

TEST_F(DialogStackTest, FourteenthDialogIsRefusedAndStackStaysAsItWas)
{
    std::vector<std::unique_ptr<TestDlgC>> dialogs;
    for (int i = 0; i < ApplicationC::MAX_DIALOGS; ++i) {
        // These dialogs get no log, so m_log could only receive calls made on m_first, the dialog
        // that is refused below.
        dialogs.push_back(std::make_unique<TestDlgC>(static_cast<AdgetC::IdT>(300 + i)));
        ASSERT_TRUE(appl().openDlg(dialogs.back().get())) << i;
    }
    TestDlgC* const pTop = dialogs.back().get();
    // Taken before the refused call: an unchanged pointer afterwards shows that the top view was
    // not torn down and built anew.
    const EventHandlerC* const pView = appl().getSuccessor();

    EXPECT_FALSE(appl().openDlg(&m_first));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(ApplicationC::MAX_DIALOGS, appl().getNofDlgs());
    EXPECT_EQ(pTop, appl().getActiveDlg());
    EXPECT_EQ(pView, appl().getSuccessor());
    EXPECT_EQ(pView, pTop->getWidget()) << "the top dialog kept its view";
    EXPECT_TRUE(m_log.empty()) << "the refused dialog was not touched";

    // The test owns these dialogs: unlink them before they go.
    while (appl().closeDlg() != nullptr) {
    }
}

TEST_F(DialogStackTest, DialogWhoseViewCannotBeBuiltIsNotOpened)
{
    ASSERT_TRUE(appl().openDlg(&m_first));
    // Makes the view creation of the second dialog fail after the first has already given up its
    // own view.
    m_second.m_bFailView = true;
    m_log.clear();
    EXPECT_FALSE(appl().openDlg(&m_second));
    EXPECT_EQ(&m_first, appl().getActiveDlg());
    EXPECT_EQ(1, appl().getNofDlgs());
    EXPECT_TRUE(m_first.hasView());
    EXPECT_EQ(m_first.getWidget(), appl().getSuccessor());
    // The failure is noticed only after the first dialog was covered, so the first gets a new view
    // and is activated again. The second sees neither an activation nor a destroyView.
    EXPECT_EQ((Log{"100 onDeactivate", "100 destroyView", "200 createView", "100 createView", "100 onActivate"}),
              m_log);
}

TEST_F(DialogStackTest, ClosingShowsTheDialogBelowAgain)
{
    ASSERT_TRUE(appl().openDlg(&m_first));
    ASSERT_TRUE(appl().openDlg(&m_second));
    m_log.clear();
    // The closed dialog is handed back to the caller, already without its view.
    EXPECT_EQ(&m_second, appl().closeDlg());
    EXPECT_EQ((Log{"200 onDeactivate", "200 destroyView", "100 createView", "100 onActivate"}), m_log);
    EXPECT_FALSE(m_second.hasView());
    EXPECT_TRUE(m_first.hasView());
    EXPECT_EQ(m_first.getWidget(), appl().getSuccessor());

    EXPECT_EQ(&m_first, appl().closeDlg());
    EXPECT_EQ(nullptr, appl().getSuccessor());
    // Null from an empty stack is also what ends the loop that unlinks the dialogs in the overflow
    // test.
    EXPECT_EQ(nullptr, appl().closeDlg());
}

TEST_F(DialogStackTest, ReplaceByItselfClosesAndReopensTheSameDialog)
{
    ASSERT_TRUE(appl().openDlg(&m_first));
    ASSERT_TRUE(appl().openDlg(&m_second));
    m_log.clear();
    // Replacing is a close followed by an open. The dialog has left the stack before it is opened
    // again, so the refusal of a dialog that is already stacked does not apply, and the count is 2
    // again.
    EXPECT_EQ(&m_second, appl().replaceDlg(&m_second));
    EXPECT_EQ(&m_second, appl().getActiveDlg());
    EXPECT_EQ(2, appl().getNofDlgs());
    EXPECT_EQ(m_second.getWidget(), appl().getSuccessor());
    // The dialog below is shown in between and covered again.
    EXPECT_EQ((Log{"200 onDeactivate", "200 destroyView", "100 createView", "100 onActivate", "100 onDeactivate",
                   "100 destroyView", "200 createView", "200 onActivate"}),
              m_log);
}

TEST_F(DialogStackTest, DialogAlreadyOnTheStackIsNotOpenedTwice)
{
    ASSERT_TRUE(appl().openDlg(&m_first));
    ASSERT_TRUE(appl().openDlg(&m_second));
    // The first dialog is covered at this point, so the check has to look below the top entry as
    // well.
    EXPECT_FALSE(appl().openDlg(&m_first));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(2, appl().getNofDlgs());
    EXPECT_EQ(&m_second, appl().getActiveDlg());
}

TEST_F(DialogStackTest, ActivationRelinksTheActiveView)
{
    EXPECT_TRUE(appl().activate()) << "nothing to show is no failure";
    ASSERT_TRUE(appl().openDlg(&m_first));
    // Deactivating the application only unlinks the view, unlike covering a dialog with another,
    // which destroys it. activate can therefore link the same dialog again.
    EXPECT_TRUE(appl().deactivate());
    EXPECT_EQ(nullptr, appl().getSuccessor());
    EXPECT_TRUE(m_first.hasView()) << "a covered application keeps its view";
    EXPECT_TRUE(appl().activate());
    EXPECT_EQ(m_first.getWidget(), appl().getSuccessor());
}

TEST_F(DialogStackTest, DeletingApplicationDropsTheViewBeforeItsDialogs)
{
    ASSERT_TRUE(appl().openDlg(&m_first));
    // Created with new and handed over: the application deletes it in its destructor, so the test
    // must not.
    TestDlgC* const pPooled = new TestDlgC(300, &m_log);
    ASSERT_TRUE(appl().openDlg(pPooled));
    m_log.clear();
    m_pAppl.reset();
    // No entry of dialog 100 appears because it lost its view when 300 covered it, and it is not
    // shown again while the application goes down.
    EXPECT_EQ((Log{"300 onDeactivate", "300 destroyView", "300 delete"}), m_log)
        << "the pool dialog is deleted, the member dialog only unlinked";
    EXPECT_FALSE(m_first.hasView());
}

TEST_F(DialogStackTest, ApplicationIsValidWhileItsActiveDialogIs)
{
    EXPECT_TRUE(appl().isValid());
    ASSERT_TRUE(appl().openDlg(&m_first));
    EXPECT_TRUE(appl().isValid());
}

} // namespace
} // namespace mmitest
