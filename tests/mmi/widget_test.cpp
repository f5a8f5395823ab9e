// The widget tree: focus orders, focus keys, page changes, shortcuts,
// mementos and the drawing of leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib_mmi/evtque.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/zorvandc.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

// In the page tables below, an entry reads {type, ENTER number, arrow number, shortcut number};
// the shortcut number is -1 when left out.
constexpr WidgetC::TypeT STR = WidgetC::WDG_STRING;
constexpr WidgetC::TypeT BTN = WidgetC::WDG_BUTTON;

// Index of the focused leaf after the moves, as a page reports it.
class FocusOrderTest : public WidgetTest {
protected:
    // The page belongs to the fixture and must be deleted before the base TearDown, which expects
    // an empty widget pool.
    void TearDown() override
    {
        delete m_pPage;
        WidgetTest::TearDown();
    }

    // Call this once per test: a second call would overwrite the only pointer through which
    // TearDown deletes the first page. The page comes back with its first focus already set by the
    // ENTER order.
    PageWdgC& page(std::initializer_list<LeafDef> i_leaves)
    {
        m_pPage = makePage(i_leaves);
        m_pPage->moveFocus(LeafWdgC::FOCUS_ENTER, 0);
        return *m_pPage;
    }
    LeafWdgC* leaf(std::int16_t i_index) const { return m_pPage->getLeaf(i_index); }

    PageWdgC* m_pPage = nullptr;
};

TEST_F(FocusOrderTest, EnterWrapsFromTheHighestNumberToTheLowest)
{
    // By index the ENTER numbers are 0, 2, 1, 4. Number 0 is outside the order and the missing 3
    // is passed over, so the focus runs through the indexes 2, 1, 3 and back to 2.
    PageWdgC& p = page({{STR, 0, 0}, {STR, 2, 2}, {STR, 1, 1}, {STR, 4, 4}});
    EXPECT_EQ(2, p.getFocusIndex()) << "the first focus is the lowest ENTER number";
    EXPECT_EQ(1, pressKey(p, KeyEvtC::KC_ENTER)) << "ENTER answers a NopCmdC";
    EXPECT_EQ(1, p.getFocusIndex());
    pressKey(p, KeyEvtC::KC_ENTER);
    EXPECT_EQ(3, p.getFocusIndex());
    pressKey(p, KeyEvtC::KC_ENTER);
    EXPECT_EQ(2, p.getFocusIndex()) << "ENTER on the leaf numbered 4 wraps to the one numbered 1";
    EXPECT_TRUE(leaf(2)->hasFocus());
    EXPECT_FALSE(leaf(3)->hasFocus());
    EXPECT_EQ(leaf(2), p.getSuccessor()) << "the focused leaf follows the page in the chain";
}

TEST_F(FocusOrderTest, HoldFlagKeepsTheFocusOnEnterOnly)
{
    PageWdgC& p = page({{STR, 1, 1}, {STR, 2, 2}, {STR, 4, 4}});
    // The first ENTER still moves from index 0 to the held leaf 1. Only the second ENTER, pressed
    // on the held leaf, has no effect.
    leaf(1)->setHoldFocus(true);
    pressKey(p, KeyEvtC::KC_ENTER);
    ASSERT_EQ(1, p.getFocusIndex());
    pressKey(p, KeyEvtC::KC_ENTER);
    EXPECT_EQ(1, p.getFocusIndex());
    pressKey(p, KeyEvtC::KC_DOWN);
    EXPECT_EQ(2, p.getFocusIndex()) << "the arrow order ignores the hold flag";
}

TEST_F(FocusOrderTest, EqualNumbersChooseTheEarlierLeafInBothDirections)
{
    // Leaves 1 and 2 share both numbers. ENTER goes up from 1 to 2 and UP goes down from 9 to 5,
    // and both must settle on index 1, the earlier of the two.
    PageWdgC& p = page({{STR, 1, 1}, {STR, 2, 5}, {STR, 2, 5}, {STR, 3, 9}});
    pressKey(p, KeyEvtC::KC_ENTER);
    EXPECT_EQ(1, p.getFocusIndex());
    p.setFocus(3);
    pressKey(p, KeyEvtC::KC_UP);
    EXPECT_EQ(1, p.getFocusIndex());
}

TEST_F(FocusOrderTest, LeavesOutsideTheOrdersAndSkippedAdgetsNeverGetTheFocus)
{
    TestLeafAdgC skipped(STR, 400);
    skipped.setFocusSkipped(true);
    // Only the numbers 3, 5 and 4 belong to an order here; 0, 128 and 255 do not. The leaf
    // numbered 4 lies between the other two, so a move that failed to skip its adget would stop on
    // it.
    PageWdgC& p = page({{STR, 0, 0}, {STR, 255, 255}, {STR, 128, 128}, {STR, 3, 3}, {STR, 5, 5}, {STR, 4, 4}});
    leaf(5)->setAdget(&skipped);
    EXPECT_EQ(3, p.getFocusIndex());
    // Four presses go round the two remaining leaves twice, so the wrap is covered as well as the
    // single step.
    for (int i = 0; i < 4; ++i) {
        pressKey(p, KeyEvtC::KC_ENTER);
        EXPECT_TRUE(p.getFocusIndex() == 3 || p.getFocusIndex() == 4) << p.getFocusIndex();
    }
    for (int i = 0; i < 4; ++i) {
        pressKey(p, KeyEvtC::KC_UP);
        EXPECT_TRUE(p.getFocusIndex() == 3 || p.getFocusIndex() == 4) << p.getFocusIndex();
    }
    // The page lives until TearDown but the adget is a local, so it is detached before it goes out
    // of scope.
    leaf(5)->setAdget(nullptr);
}

TEST_F(FocusOrderTest, NumberOnehundredtwentysevenIsReachedOnlyForwards)
{
    // The index order differs from the number order: 1, 50, 127 are the indexes 0, 2, 1. Going
    // forwards, 127 is an ordinary last stop, while the backward wrap from 1 passes it over and
    // lands on 50, index 2.
    PageWdgC& p = page({{STR, 1, 1}, {STR, 127, 127}, {STR, 50, 50}});
    p.moveFocus(LeafWdgC::FOCUS_CURSOR, +1);
    p.moveFocus(LeafWdgC::FOCUS_CURSOR, +1);
    EXPECT_EQ(1, p.getFocusIndex()) << "forwards 1 -> 50 -> 127";
    p.setFocus(0);
    p.moveFocus(LeafWdgC::FOCUS_CURSOR, -1);
    EXPECT_EQ(2, p.getFocusIndex()) << "backwards from 1 wraps to the largest number below 127";
}

TEST_F(FocusOrderTest, PageWithoutFocusableLeavesKeepsNoFocus)
{
    // With no leaf in either order the focus index stays -1 and the page has no successor in the
    // chain. Key presses must cope with that state too.
    PageWdgC& p = page({{STR, 0, 0}, {STR, 255, 255}});
    EXPECT_EQ(-1, p.getFocusIndex());
    EXPECT_EQ(nullptr, p.getSuccessor());
    pressKey(p, KeyEvtC::KC_ENTER);
    pressKey(p, KeyEvtC::KC_DOWN);
    EXPECT_EQ(-1, p.getFocusIndex());
}

TEST_F(FocusOrderTest, DownLeavesAColumnOfButtonsInOnePress)
{
    // DOWN on the first button passes the buttons numbered 2 and 3 and stops at the field numbered
    // 4, so the index goes from 0 to 3 at once.
    PageWdgC& p = page({{BTN, 1, 1}, {BTN, 2, 2}, {BTN, 3, 3}, {STR, 4, 4}});
    EXPECT_EQ(1, pressKey(p, KeyEvtC::KC_DOWN));
    EXPECT_EQ(3, p.getFocusIndex());
}

TEST_F(FocusOrderTest, DownAmongButtonsOnlyMovesExactlyOneStep)
{
    // Without a field to leave for, DOWN falls back to a single step, from index 0 to 1, and UP
    // takes it back.
    PageWdgC& p = page({{BTN, 1, 1}, {BTN, 2, 2}, {BTN, 3, 3}});
    pressKey(p, KeyEvtC::KC_DOWN);
    EXPECT_EQ(1, p.getFocusIndex());
    pressKey(p, KeyEvtC::KC_UP);
    EXPECT_EQ(0, p.getFocusIndex());
}

TEST_F(FocusOrderTest, LeftOnAFieldMovesNothingButIsConsumed)
{
    // The result 1 is the type of a command, so the key counts as handled although the focus did
    // not move. A 0 would mean that nobody answered it.
    PageWdgC& p = page({{STR, 1, 1}, {BTN, 2, 2}});
    EXPECT_EQ(1, pressKey(p, KeyEvtC::KC_LEFT));
    EXPECT_EQ(0, p.getFocusIndex());
}

TEST_F(FocusOrderTest, LeftAndRightStepOverFieldsBetweenButtons)
{
    // Both button types count as stops and the field at index 1 does not. RIGHT goes from 0 to 2
    // and wraps to 0; LEFT wraps the other way, back to 2.
    PageWdgC& p = page({{BTN, 1, 1}, {STR, 2, 2}, {WidgetC::WDG_AUTONUM_BUTTON, 3, 3}});
    pressKey(p, KeyEvtC::KC_RIGHT);
    EXPECT_EQ(2, p.getFocusIndex());
    pressKey(p, KeyEvtC::KC_RIGHT);
    EXPECT_EQ(0, p.getFocusIndex());
    pressKey(p, KeyEvtC::KC_LEFT);
    EXPECT_EQ(2, p.getFocusIndex());
}

TEST_F(FocusOrderTest, KeysAnsweredByTheFieldDoNotMoveTheFocus)
{
    TestLeafAdgC editing(STR, 400);
    editing.m_bAnswerEvents = true;
    PageWdgC& p = page({{STR, 1, 1}, {STR, 2, 2}});
    leaf(0)->setAdget(&editing);
    leaf(0)->setFocus(true);
    for (const KeyEvtC::CodeT code : {KeyEvtC::KC_DOWN, KeyEvtC::KC_RIGHT}) {
        KeyEvtC key(code);
        // The event goes to the page directly because pressKey deletes the command and returns
        // only its type, while the id and the sender are needed here.
        CommandC* pCmd = nullptr;
        p.handleEvent(&key, pCmd);
        ASSERT_NE(nullptr, pCmd);
        EXPECT_EQ(TestLeafAdgC::ANSWER_ID, pCmd->getId()) << "the field's answer travels on";
        EXPECT_EQ(&editing, pCmd->getSender());
        delete pCmd;
        EXPECT_EQ(0, p.getFocusIndex());
        EXPECT_EQ(code, p.getLastKey()) << "the page still notes the key";
    }
    leaf(0)->setFocus(false);
    // The editing adget is a local and the page outlives it, so the leaf must let go of it first.
    leaf(0)->setAdget(nullptr);
}

TEST_F(FocusOrderTest, FocusOrderOfAnUnknownKindIsABrokenPrecondition)
{
    page({{STR, 1, 1}});
    // An unknown kind gives -1 and records one assert failure. The next line collects that failure
    // and proves that there was exactly one.
    EXPECT_EQ(-1, leaf(0)->getFocusOrder(7));
    EXPECT_EQ(1, takeAssertFailures());
}

// A dialog of pages built in code, bound to a program dialog.
class DialogTreeTest : public WidgetTest {
protected:
    // Widget and adget are bound in both directions: the dialog reaches its adget through
    // setAdget, and the adget reaches the tree through setWidget.
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_pDlg = new DialogWdgC();
        m_pDlg->setAdget(&m_dlgAdg);
        m_dlgAdg.setWidget(m_pDlg);
    }
    void TearDown() override
    {
        // Nothing in the fixture deletes m_pDlg, so destroying the dialog adget has to release the
        // whole tree. It must happen before the base TearDown counts the pool.
        m_optDlgAdg.reset();
        WidgetTest::TearDown();
    }
    PageWdgC* addPage(std::initializer_list<LeafDef> i_leaves)
    {
        PageWdgC* const pPage = makePage(i_leaves);
        // Each page gets its first focus before it joins the dialog, so tests start from the
        // lowest ENTER number on every page.
        pPage->moveFocus(LeafWdgC::FOCUS_ENTER, 0);
        EXPECT_TRUE(m_pDlg->addPage(pPage));
        return pPage;
    }
    static DisplayContextC& dc() { return *MmiC::getDisplayContext(); }

    // Optional, so that TearDown can destroy the adget ahead of the fixture's other members.
    // m_dlgAdg refers into it: keep it declared after this member, and do not use it once TearDown
    // has reset the optional.
    std::optional<TestPkgDlgC> m_optDlgAdg{std::in_place, 300};
    TestPkgDlgC& m_dlgAdg = *m_optDlgAdg;
    DialogWdgC* m_pDlg = nullptr;
};

TEST_F(DialogTreeTest, PageKeyOnTheLastPageShowsTheFirst)
{
    addPage({{STR, 1, 1}});
    PageWdgC* const pSecond = addPage({{STR, 1, 1}});
    addPage({{STR, 1, 1}});
    // Starting on page 2 of 0..2, the page key wraps to 0. The two prevPage calls then wrap back
    // to 2 and step to 1, the second page.
    m_pDlg->setCurrentPage(2);
    EXPECT_EQ(1, pressKey(*m_pDlg, KeyEvtC::KC_PAGE));
    EXPECT_EQ(0, m_pDlg->getCurrentPageNo());
    m_pDlg->prevPage();
    EXPECT_EQ(2, m_pDlg->getCurrentPageNo()) << "back from the first page shows the last";
    m_pDlg->prevPage();
    EXPECT_EQ(pSecond, m_pDlg->getCurrentPage());
    EXPECT_EQ(pSecond, m_dlgAdg.getSuccessor()) << "the dialog adget leads to the current page";
}

TEST_F(DialogTreeTest, PageKeyOnAOnePageDialogKeepsThePageAndRepaints)
{
    addPage({{STR, 1, 1}});
    // The display is marked valid first, so the invalid state checked below can only come from the
    // key press.
    dc().validate();
    EXPECT_EQ(0, pressKey(*m_pDlg, KeyEvtC::KC_PAGE)) << "no page change, no command";
    EXPECT_EQ(0, m_pDlg->getCurrentPageNo());
    EXPECT_TRUE(dc().isInvalid());
}

TEST_F(DialogTreeTest, SettingAPageOutOfRangeFailsAndLeavesTheFocusUnlit)
{
    PageWdgC* const pFirst = addPage({{STR, 1, 1}});
    addPage({{STR, 1, 1}});
    // A refused page number leaves the page and its focus index as they were, but the focused leaf
    // no longer reports the focus. A later valid call, even for the same page, lights it again.
    EXPECT_FALSE(m_pDlg->setCurrentPage(5));
    EXPECT_EQ(0, m_pDlg->getCurrentPageNo());
    EXPECT_EQ(0, pFirst->getFocusIndex());
    EXPECT_FALSE(pFirst->getFocusLeaf()->hasFocus());
    EXPECT_TRUE(m_pDlg->setCurrentPage(0));
    EXPECT_TRUE(pFirst->getFocusLeaf()->hasFocus());
}

TEST_F(DialogTreeTest, FifthPageAndThirtyFirstLeafAreRefused)
{
    for (int i = 0; i < MmiConstC::MAXNR_PAGE_PER_DLG; ++i) {
        addPage({});
    }
    PageWdgC* const pFifth = new PageWdgC();
    // A refused page or leaf stays with the caller, which is why this test deletes pFifth and
    // pLeaf itself. Until then the refused page serves to try out the leaf limit.
    EXPECT_FALSE(m_pDlg->addPage(pFifth));
    EXPECT_FALSE(m_pDlg->addPage(nullptr));
    for (int i = 0; i < MmiConstC::MAXNR_LEAF_PER_PAGE; ++i) {
        ASSERT_TRUE(pFifth->addLeaf(new TestLeafWdgC(STR, 1, 1)));
    }
    TestLeafWdgC* const pLeaf = new TestLeafWdgC(STR, 1, 1);
    EXPECT_FALSE(pFifth->addLeaf(pLeaf));
    delete pLeaf;
    delete pFifth;
    // What remains is the dialog and its empty pages. The count also shows that deleting the
    // refused page gave back the chunks of all its leaves.
    EXPECT_EQ(1 + MmiConstC::MAXNR_PAGE_PER_DLG, usedChunks(WidgetC::s_pool));
}

TEST_F(DialogTreeTest, FocusLeafShowsItsPage)
{
    addPage({{STR, 1, 1}});
    PageWdgC* const pSecond = addPage({{STR, 1, 1}, {STR, 2, 2}});
    LeafWdgC* const pLeaf = pSecond->getLeaf(1);
    // Asking for a leaf on a hidden page changes the page and the focus in one call. A leaf that
    // is in none of the dialog's pages is refused.
    EXPECT_TRUE(m_pDlg->focusLeaf(pLeaf));
    EXPECT_EQ(1, m_pDlg->getCurrentPageNo());
    EXPECT_EQ(1, pSecond->getFocusIndex());
    TestLeafWdgC stranger(STR, 1, 1);
    EXPECT_FALSE(m_pDlg->focusLeaf(&stranger));
}

TEST_F(DialogTreeTest, ResetShowsTheFirstPageWithItsFirstField)
{
    addPage({{STR, 2, 2}, {STR, 1, 1}});
    addPage({{STR, 1, 1}});
    // Page 0 is moved off its first field, which is index 1 with ENTER number 1. Otherwise the
    // last check would hold even if reset left the focus alone.
    m_pDlg->getPage(0)->setFocus(0);
    m_pDlg->setCurrentPage(1);
    m_pDlg->reset();
    EXPECT_EQ(0, m_pDlg->getCurrentPageNo());
    EXPECT_EQ(1, m_pDlg->getPage(0)->getFocusIndex());
}

// Shortcut numbers: a digit selects the numbered text or button of its
// number; 0 and a digit select 10..18.
class ShortcutTest : public DialogTreeTest {
protected:
    // What the main loop would do with the keys the dialog queued.
    void deliverQueuedKeys()
    {
        // Runs until the queue is empty, so keys queued while an earlier one is handled are
        // delivered too. Each event and each command is deleted here once it is done with.
        while (EventC* const pEvt = MmiC::getEventQueue()->get()) {
            CommandC* pCmd = nullptr;
            m_pDlg->handleEvent(pEvt, pCmd);
            delete pEvt;
            if (pCmd != nullptr) {
                // Sender and id are copied out because the command is gone by the time the test
                // looks at them.
                m_lastCmdSender = pCmd->getSender();
                m_lastCmdId = pCmd->getId();
                pCmd->execute();
                delete pCmd;
            }
        }
    }

    EventHandlerC* m_lastCmdSender = nullptr;
    CommandC::IdT m_lastCmdId = 0;
};

TEST_F(ShortcutTest, ZeroThenThreeSelectsShortcutTwelveOnAnotherPage)
{
    // The command is declared before the adget that points to it, so it also outlives it.
    NopCmdC chosen(42);
    TestLeafAdgC numbered(WidgetC::WDG_AUTONUM_TEXT, 312, "12 Stake out", &chosen);
    addPage({{STR, 1, 1}});
    PageWdgC* const pSecond =
        addPage({{STR, 1, 1}, {WidgetC::WDG_AUTONUM_TEXT, 0, 0, 12}, {STR, 2, 2}});
    pSecond->getLeaf(1)->setAdget(&numbered);

    EXPECT_EQ(0, pressKey(*m_pDlg, KeyEvtC::KC_0)) << "the prefix alone answers nothing";
    EXPECT_EQ(1, pressKey(*m_pDlg, KeyEvtC::KC_3));
    EXPECT_EQ(1, m_pDlg->getCurrentPageNo());
    // Only peeks, so the key is still in the queue when deliverQueuedKeys runs.
    EventC* const pQueued = MmiC::getEventQueue()->peek();
    ASSERT_NE(nullptr, pQueued);
    ASSERT_EQ(EventC::EVT_KEY, pQueued->getType());
    EXPECT_EQ(49u, static_cast<KeyEvtC*>(pQueued)->getCode());

    // The page change came with the digit itself; the choice is made only when the queued key
    // reaches the new current page. There the focus goes from index 0 past the numbered text to
    // index 2.
    deliverQueuedKeys();
    EXPECT_EQ(&numbered, m_lastCmdSender) << "the page answers a copy of the numbered text's command";
    EXPECT_EQ(42, m_lastCmdId);
    EXPECT_EQ(2, pSecond->getFocusIndex()) << "and moves the focus on";
    pSecond->getLeaf(1)->setAdget(nullptr);
}

TEST_F(ShortcutTest, ADigitFocusesTheNumberedButtonAndConfirmsIt)
{
    addPage({{STR, 1, 1}, {WidgetC::WDG_AUTONUM_BUTTON, 2, 2, 3}, {STR, 3, 3}});
    // The button is on the page already shown, so the digit is settled within this one call and no
    // key is queued.
    EXPECT_EQ(1, pressKey(*m_pDlg, KeyEvtC::KC_3));
    EXPECT_EQ(1, m_pDlg->getCurrentPage()->getFocusIndex()) << "found on the current page at once";
    EXPECT_TRUE(MmiC::getEventQueue()->isEmpty()) << "the page handled it; nothing to forward";
}

TEST_F(ShortcutTest, ZeroThenZeroClearsThePrefixAndSelectsNothing)
{
    addPage({{STR, 1, 1}, {WidgetC::WDG_AUTONUM_TEXT, 0, 0, 1}, {STR, 2, 2}});
    pressKey(*m_pDlg, KeyEvtC::KC_0);
    // The second 0 uses up the prefix. Had it stayed, the following 1 would mean shortcut 10,
    // which this page does not have, instead of shortcut 1.
    EXPECT_EQ(0, pressKey(*m_pDlg, KeyEvtC::KC_0));
    EXPECT_TRUE(MmiC::getEventQueue()->isEmpty());
    EXPECT_EQ(1, pressKey(*m_pDlg, KeyEvtC::KC_1)) << "the next digit is a plain shortcut again";
    EXPECT_EQ(2, m_pDlg->getCurrentPage()->getFocusIndex());
}

TEST_F(ShortcutTest, ANumberNoPageCarriesChangesNothing)
{
    addPage({{STR, 1, 1}, {STR, 2, 2}});
    // Both leaves have the default shortcut number -1, so 7 matches nothing. The result 0 shows
    // that the key was not consumed either.
    EXPECT_EQ(0, pressKey(*m_pDlg, KeyEvtC::KC_7));
    EXPECT_EQ(0, m_pDlg->getCurrentPage()->getFocusIndex());
}

TEST_F(ShortcutTest, AFullEventQueueKeepsThePageSwitchAndLosesOnlyTheKey)
{
    addPage({{STR, 1, 1}});
    addPage({{WidgetC::WDG_AUTONUM_TEXT, 0, 0, 4}});
    EventQueueC* const pQueue = MmiC::getEventQueue();
    // With three events queued and the pressed key, the event pool is empty:
    // the key to forward cannot even be made.
    for (int i = 0; i < EventC::NOF_POOL_CHUNKS - 1; ++i) {
        pQueue->put(new KeyEvtC(KeyEvtC::KC_ESC));
    }
    // pressKey itself takes the last free event. The page change must not depend on the forwarded
    // key, so the command still comes back and page 1 is shown.
    EXPECT_EQ(1, pressKey(*m_pDlg, KeyEvtC::KC_4));
    EXPECT_EQ(1, m_pDlg->getCurrentPageNo());
    // The fillers were never handled, so the test takes them out and returns them to the event
    // pool.
    while (EventC* const pEvt = pQueue->get()) {
        delete pEvt;
    }
}

// The memento's text form.
TEST(MementoTextTest, TwoPagesOnPageOneWriteEightCharacters)
{
    // After "*1" come the page count 2 and the current page 1, then a pair of focus and skLevel
    // for each page: "30" for page 0 and "01" for page 1. The entries beyond the page count are
    // not written.
    const DialogWdgMementoC memento({true, 2, 1, {3, 0, -1, -1}, {0, 1, 0, 0}});
    char buf[DialogWdgMementoC::MAX_TEXT_LEN] = {};
    std::size_t len = 0;
    EXPECT_TRUE(memento.toString(buf, sizeof buf, len));
    EXPECT_EQ("*1213001", std::string(buf, len));
}

TEST(MementoTextTest, PageWithoutFocusIsWrittenAsSlash)
{
    // A focus of -1 becomes '/', the character just before '0' in ASCII, so every focus still
    // takes one character.
    const DialogWdgMementoC memento({true, 1, 0, {-1, 0, 0, 0}, {0, 0, 0, 0}});
    char buf[DialogWdgMementoC::MAX_TEXT_LEN] = {};
    std::size_t len = 0;
    EXPECT_TRUE(memento.toString(buf, sizeof buf, len));
    EXPECT_EQ("*110/0", std::string(buf, len));
}

TEST(MementoTextTest, UnwritableStatesFail)
{
    char buf[DialogWdgMementoC::MAX_TEXT_LEN] = {};
    std::size_t len = 0;
    // Page 0 is written as "10" before the focus 80 of page 1 is refused. '0' + 80 would be 128,
    // beyond the ASCII range. The length covers what was written up to there.
    const DialogWdgMementoC farFocus({true, 2, 0, {1, 80, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FALSE(farFocus.toString(buf, sizeof buf, len));
    EXPECT_EQ("*12010", std::string(buf, len)) << "written up to the page that failed";
    // Five pages would need 4 + 5 * 2 = 14 characters and the state has room for only four. The
    // call fails with the length at MAX_TEXT_LEN.
    const DialogWdgMementoC fivePages({true, 5, 0, {0, 0, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FALSE(fivePages.toString(buf, sizeof buf, len));
    EXPECT_EQ(DialogWdgMementoC::MAX_TEXT_LEN, len);
    const DialogWdgMementoC twoPages({true, 2, 0, {0, 0, 0, 0}, {0, 0, 0, 0}});
    // Two pages need 4 + 2 * 2 = 8 characters. With room for 6 the text is cut there, and the
    // length never exceeds the size passed in.
    EXPECT_FALSE(twoPages.toString(buf, 6, len)) << "a buffer too small for the text";
    EXPECT_EQ(6u, len);
}

TEST(MementoTextTest, ReadingNeedsThePrefixAndEveryPage)
{
    DialogWdgMementoC memento;
    EXPECT_FALSE(memento.isValid());
    EXPECT_EQ(-1, memento.getState().nrPages);
    EXPECT_FALSE(memento.fromString("*1"));
    // The text announces two pages but ends after the first focus character. A failed read must
    // leave a fresh memento invalid.
    EXPECT_FALSE(memento.fromString("*1214")) << "the pages' characters are missing";
    EXPECT_FALSE(memento.isValid());
    EXPECT_FALSE(memento.fromString("#12130"));
    EXPECT_FALSE(memento.fromString(nullptr));
    EXPECT_TRUE(memento.fromString("*1213001"));
    EXPECT_TRUE(memento.isValid());
    EXPECT_EQ(2, memento.getState().nrPages);
    EXPECT_EQ(1, memento.getState().currentPage);
    EXPECT_EQ(3, memento.getState().focus[0]);
    EXPECT_EQ(1, memento.getState().skLevel[1]);
    // Reading into a memento that is already valid replaces its state, and '/' turns back into -1.
    EXPECT_TRUE(memento.fromString("*110/0"));
    EXPECT_EQ(-1, memento.getState().focus[0]);
}

class MementoTest : public DialogTreeTest {};

TEST_F(MementoTest, RestoreBringsBackPageAndFocusOfEveryPage)
{
    addPage({{STR, 1, 1}, {STR, 2, 2}, {STR, 3, 3}});
    addPage({{STR, 1, 1}, {STR, 2, 2}});
    m_pDlg->getPage(0)->setFocus(2);
    m_pDlg->getPage(1)->setFocus(1);
    m_pDlg->setCurrentPage(1);
    DialogWdgMementoC* const pMemento = m_pDlg->createMemento();
    ASSERT_NE(nullptr, pMemento);
    EXPECT_TRUE(pMemento->isPoolObject());

    // Page and focus are moved away from the saved state on both pages, so each value checked
    // below can only come from restore.
    m_pDlg->reset();
    m_pDlg->getPage(1)->setFocus(0);
    m_pDlg->restore(pMemento);
    EXPECT_EQ(1, m_pDlg->getCurrentPageNo());
    EXPECT_EQ(2, m_pDlg->getPage(0)->getFocusIndex());
    EXPECT_EQ(1, m_pDlg->getPage(1)->getFocusIndex());
    EXPECT_TRUE(m_pDlg->getPage(1)->getLeaf(1)->hasFocus());
    // createMemento hands the object to the caller; one left over would fail the pool check in
    // TearDown.
    delete pMemento;
}

TEST_F(MementoTest, MementoThatDoesNotFitChangesNothing)
{
    // The second leaf has ENTER number 2 but arrow number 0, so it can take the focus by ENTER and
    // still be outside the arrow order, as the third case needs.
    addPage({{STR, 1, 1}, {STR, 2, 0}});
    addPage({{STR, 1, 1}});
    const struct {
        const char* what;
        DialogWdgMementoC::StateS state;
        int asserts;
    } cases[] = {
        {"other page count", {true, 3, 1, {0, 0, 0, 0}, {0, 0, 0, 0}}, 1},
        {"focus beyond the leaves", {true, 2, 1, {5, 0, 0, 0}, {0, 0, 0, 0}}, 0},
        {"focus on a leaf outside the arrow order", {true, 2, 1, {1, 0, 0, 0}, {0, 0, 0, 0}}, 0},
        {"not valid", {false, 2, 1, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0},
    };
    // Every state names page 1 while page 0 is shown, so restoring even a part of it would be
    // noticed. All checks must therefore come before the first change. Only the wrong page count
    // also records an assert failure.
    for (const auto& c : cases) {
        const DialogWdgMementoC memento(c.state);
        m_pDlg->restore(&memento);
        EXPECT_EQ(0, m_pDlg->getCurrentPageNo()) << c.what;
        EXPECT_EQ(0, m_pDlg->getPage(0)->getFocusIndex()) << c.what;
        EXPECT_EQ(c.asserts, takeAssertFailures()) << c.what;
    }
    m_pDlg->restore(nullptr);
    EXPECT_EQ(0, m_pDlg->getCurrentPageNo());
}

TEST_F(MementoTest, FullMementoPoolGivesNone)
{
    addPage({{STR, 1, 1}});
    DialogWdgMementoC* mementos[DialogWdgMementoC::NOF_POOL_CHUNKS] = {};
    for (DialogWdgMementoC*& pMemento : mementos) {
        pMemento = m_pDlg->createMemento();
        ASSERT_NE(nullptr, pMemento);
    }
    // With every chunk taken, creation answers null instead of failing hard, so callers have to
    // check the result.
    EXPECT_EQ(nullptr, m_pDlg->createMemento());
    for (DialogWdgMementoC* pMemento : mementos) {
        delete pMemento;
    }
}

// Drawing: checked on the display context's image.
class LeafDrawTest : public DialogTreeTest {
protected:
    // The fields lie at rows 0 and 40, so the 16-row bands that darkPixels counts do not overlap.
    // setCurrentPage comes last and lights the focus of the first field.
    void SetUp() override
    {
        DialogTreeTest::SetUp();
        PageWdgC* const pPage = addPage({{STR, 1, 1}, {STR, 2, 2}});
        pPage->getLeaf(0)->setPosition(0, 0);
        pPage->getLeaf(1)->setPosition(0, 40);
        pPage->getLeaf(0)->setAdget(&m_focused);
        pPage->getLeaf(1)->setAdget(&m_other);
        m_pDlg->setCurrentPage(0);
    }
    void TearDown() override
    {
        // The adgets are members of this fixture, so the leaves let go of them while the tree
        // still exists; the base TearDown destroys it.
        m_pDlg->getPage(0)->getLeaf(0)->setAdget(nullptr);
        m_pDlg->getPage(0)->getLeaf(1)->setAdget(nullptr);
        DialogTreeTest::TearDown();
    }
    void drawPass()
    {
        CommandC* pCmd = nullptr;
        m_pDlg->draw(&dc(), pCmd);
        // Drawing must not produce a command; one returned here would have no one to execute or
        // delete it.
        EXPECT_EQ(nullptr, pCmd);
    }
    // Dark pixels in the band of rows [i_top, i_top + 16).
    int darkPixels(int i_top) const
    {
        const std::uint8_t* const pFrame = static_cast<ZorvanDC&>(dc()).getFrame();
        int count = 0;
        for (int y = i_top; y < i_top + 16; ++y) {
            for (int x = 0; x < ZorvanDC::WIDTH_PXL; ++x) {
                // A frame byte holds eight rows of one column, with the top row in the lowest bit.
                // For x = 5 and y = 42 that is byte 5 + WIDTH_PXL * 5, bit 2.
                count += (pFrame[x + ZorvanDC::WIDTH_PXL * (y / 8)] >> (y % 8)) & 1;
            }
        }
        return count;
    }

    // The text is blank on purpose: it has no dark pixels of its own, so whatever is counted in
    // its band comes from the inversion.
    TestLeafAdgC m_focused{STR, 401, "    "};
    TestLeafAdgC m_other{STR, 402, "1.234"};
};

TEST_F(LeafDrawTest, FocusedFieldIsDrawnInvertedAtEveryPass)
{
    drawPass();
    const int inverted = darkPixels(0);
    EXPECT_GT(inverted, 0) << "blanks drawn inverted are dark";
    // Wiping the image without invalidating it makes the second pass an ordinary one; the same
    // count then shows that the focused field was drawn again in full.
    dc().clear();
    drawPass();
    EXPECT_EQ(inverted, darkPixels(0)) << "drawn again although its text did not change";
}

TEST_F(LeafDrawTest, UnchangedFieldWithoutFocusIsNotDrawnAgain)
{
    drawPass();
    const int drawn = darkPixels(40);
    ASSERT_GT(drawn, 0);
    // Unlike invalidate(), clear() does not ask for a repaint. An empty band after the next pass
    // therefore means that the field was skipped.
    dc().clear();
    drawPass();
    EXPECT_EQ(0, darkPixels(40));
    m_other.setDisplayString(WStringC("1.235"));
    drawPass();
    EXPECT_GT(darkPixels(40), 0) << "a changed text is drawn";
    dc().clear();
    // The text is the same as in the last pass, so only the reset can cause this drawing.
    m_pDlg->getPage(0)->getLeaf(1)->resetString();
    drawPass();
    EXPECT_GT(darkPixels(40), 0) << "drawn again after resetString";
}

TEST_F(LeafDrawTest, InvalidatedDisplayIsClearedAndRepaintedWhole)
{
    drawPass();
    const int drawn = darkPixels(40);
    dc().invalidate();
    // This pass clears the image, draws even the unchanged field again and ends the invalid state.
    // An equal pixel count shows that nothing is missing or left over.
    drawPass();
    EXPECT_FALSE(dc().isInvalid());
    EXPECT_EQ(drawn, darkPixels(40));
}

TEST_F(LeafDrawTest, InactiveFieldIsNotDrawnEvenWhenItsTextChanged)
{
    drawPass();
    // Making the field inactive also invalidates the display, which is how its old text disappears
    // from the image in the next pass.
    m_other.setInactive(&m_dlgAdg, true);
    drawPass();
    EXPECT_EQ(0, darkPixels(40)) << "the invalidated display was cleared and the field left out";
    // A changed text normally triggers drawing; for an inactive field it must not.
    m_other.setDisplayString(WStringC("9.999"));
    drawPass();
    EXPECT_EQ(0, darkPixels(40));
}

TEST_F(LeafDrawTest, FieldWithoutAdgetDrawsNothing)
{
    // Without an adget the leaf has no text, so getString gives null and the drawing pass must
    // accept that.
    m_pDlg->getPage(0)->getLeaf(1)->setAdget(nullptr);
    EXPECT_EQ(nullptr, m_pDlg->getPage(0)->getLeaf(1)->getString());
    drawPass();
    EXPECT_EQ(0, darkPixels(40));
}

} // namespace
} // namespace mmitest
