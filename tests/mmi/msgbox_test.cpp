// The modal message box: its answers, the keys it refuses or passes over,
// serial input and a switch-off while it runs, and the dialog it covers,
// which comes back as it was. The loop runs on the test's thread: the input
// is queued before runModal, and every run ends with input that closes the
// box, so that a box that stays open too long shows as a wrong result.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib_mmi/evtque.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/msgbxadg.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/zorvandc.h"
#include "mmi/skdlg_fixture.h"

namespace mmitest {
namespace {

// Keeps what the caller's result held each time an event reached the box.
class ProbeBoxC : public MsgBoxAdgC {
public:
    // The result pointer goes to the base and is kept here as well, because handleEvent reads
    // through it; it must not be null.
    ProbeBoxC(IdT i_dlgId, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_skId1, SoftkeysAdgC::SoftkeyIdT i_skId2,
              int* o_pResult)
        : MsgBoxAdgC(i_dlgId, i_softkeysId, i_skId1, i_skId2, o_pResult), m_pResult(o_pResult)
    {
    }
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        // The value is recorded before the base class handles the event, so what this event writes
        // could show only in the next entry. A box closed by its first key therefore leaves
        // exactly one entry.
        m_seen.push_back(*m_pResult);
        MsgBoxAdgC::handleEvent(i_pEvt, io_rpCmd);
    }

    int* m_pResult;
    std::vector<int> m_seen;
};

class MsgBoxTest : public SoftkeyDlgTest {
protected:
    void SetUp() override
    {
        SoftkeyDlgTest::SetUp();
        // The program's dialog on its second page, first page's focus on
        // the field at index 3.
        ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
        view().getPage(0)->setFocus(3);
        ASSERT_TRUE(view().setCurrentPage(1));
    }

    // The program's dialog is on top again, on the page and focus it had.
    void expectProgramDialogBack()
    {
        // A failing ASSERT returns from this helper only, and the calling test goes on. The two
        // checks come first because the lines after them need the dialog on top and its view in
        // place.
        ASSERT_EQ(&dlg(), m_pAppl->getActiveDlg());
        ASSERT_NE(nullptr, dlg().getDialogWdg());
        EXPECT_EQ(dlg().getDialogWdg(), m_pAppl->getSuccessor());
        EXPECT_EQ(1, view().getCurrentPageNo());
        EXPECT_EQ(3, view().getPage(0)->getFocusIndex());
        EXPECT_TRUE(dlg().m_hz.hasFocus());
    }

    // Starts at a value that is neither an answer nor the -1 of an open box, so the -1 found after
    // construction must have been written by the constructor.
    int m_result = 42;
};

// Each round builds a new box on the same result variable. After F1 it holds 1, and the next
// constructor must bring it back to -1, so an answer of one round cannot pass for that of the
// next.
TEST_F(MsgBoxTest, AnswersAndEscapeGiveTheirResultsAndTheDialogUnderneathComesBack)
{
    struct Case {
        KeyEvtC::CodeT key;
        int result;
    };
    for (const Case& c : {Case{KeyEvtC::KC_F1, 1}, Case{KeyEvtC::KC_F2, 0}, Case{KeyEvtC::KC_ESC, 0}}) {
        ProbeBoxC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
        EXPECT_EQ(-1, m_result) << "the caller's result from construction on";
        queueKeys({c.key});
        EXPECT_EQ(c.result, box.runModal()) << "key " << c.key;
        EXPECT_EQ(c.result, m_result);
        EXPECT_TRUE(box.answeredByKey());
        EXPECT_EQ(std::vector<int>{-1}, box.m_seen) << "written only when the box closes";
        EXPECT_TRUE(box.isClosed());
        EXPECT_EQ(nullptr, box.getWidget()) << "the box's view is gone";
        expectProgramDialogBack();
    }
    EXPECT_EQ(0, alarms());
}

// The closing F1 is what proves the point: its result of 1 can only come out if the three keys
// before it left the box open. The empty queue afterwards shows that all four keys were taken.
TEST_F(MsgBoxTest, EnterAndArrowsLeaveTheBoxOpenWithoutASound)
{
    MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
    queueKeys({KeyEvtC::KC_ENTER, KeyEvtC::KC_DOWN, KeyEvtC::KC_LEFT, KeyEvtC::KC_F1});
    EXPECT_EQ(1, box.runModal()) << "still open for the answer after them";
    EXPECT_EQ(0, drainQueue());
    EXPECT_EQ(0, alarms());
}

// Three refused keys give three alarms, and F2 then closes the box without adding one. Its answer
// 0 is also what ESC gives, so the empty queue is needed to show that the run got as far as F2.
TEST_F(MsgBoxTest, KeysNobodyTakesAreRefusedWithTheAlarm)
{
    MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
    queueKeys({KeyEvtC::KC_PAGE, KeyEvtC::KC_0, KeyEvtC::KC_FNC, KeyEvtC::KC_F2});
    EXPECT_EQ(0, box.runModal());
    EXPECT_EQ(0, drainQueue());
    EXPECT_EQ(3, alarms());
}

// System value 31 holds the light and 208 the level to switch on with. A dark light takes the
// level 2 as it is, while 5 and 0 both end as 1; a light already at 3 goes to 0 whatever the
// level. F1 still answers with 1 afterwards, so the key did not close the box.
TEST_F(MsgBoxTest, IlluminationKeyTogglesTheLightAndKeepsTheBoxOpen)
{
    struct Case {
        std::int16_t light;
        std::int16_t level;
        std::int16_t after;
    };
    for (const Case& c : {Case{0, 2, 2}, Case{0, 5, 1}, Case{0, 0, 1}, Case{3, 2, 0}}) {
        setSysShort(31, c.light);
        setSysShort(208, c.level);
        MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
        queueKeys({KeyEvtC::KC_AUX_25, KeyEvtC::KC_F1});
        EXPECT_EQ(1, box.runModal());
        EXPECT_EQ(c.after, sysShort(31)) << "light " << c.light << ", level " << c.level;
    }
    EXPECT_EQ(0, alarms());
}

// The same two keys meet two boxes that differ only in the id of the second softkey. With id 2 the
// key F4 counts as the second answer and gives 0; with SK_NO it does nothing, and F1 gives 1.
TEST_F(MsgBoxTest, KeyOnAPositionWithoutSoftkeyClosesOnlyABoxThatAnswersIt)
{
    {
        MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, 2, &m_result);
        queueKeys({KeyEvtC::KC_F4, KeyEvtC::KC_F1});
        EXPECT_EQ(0, box.runModal()) << "softkey id 2 is the second answer";
        // An F1 still queued here would reach the second box ahead of F4 and close it before F4
        // was tried.
        EXPECT_EQ(1, drainQueue()) << "F1 was not needed";
    }
    {
        MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
        queueKeys({KeyEvtC::KC_F4, KeyEvtC::KC_F1});
        EXPECT_EQ(1, box.runModal()) << "F4 was consumed";
        EXPECT_EQ(0, takeAssertFailures()) << "a key under an empty position is no program's slip";
    }
    expectProgramDialogBack();
}

TEST_F(MsgBoxTest, SerialTextClosesTheBoxWithItsDebugLine)
{
    MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
    postSerial("GET/M/WI11");
    // Cleared after the text is posted and before the run, so the line searched for below must
    // have been written while the box was open.
    m_debug.clear();
    EXPECT_EQ(0, box.runModal());
    EXPECT_NE(std::string::npos, m_debug.text().find("\n Serial Output Normal ACK [@W127]\n"));
    EXPECT_TRUE(m_os.serialOut().empty()) << "nothing is sent on the line";
    expectProgramDialogBack();
}

// A request of the command language closes the box as ESC answers it and
// goes back to the main loop, which serves it; other text stays the box's.
TEST_F(MsgBoxTest, ARequestClosesTheBoxAsEscapeAndIsLeftForTheMainLoop)
{
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "JOB/RCV/COORD/1" passes and "hello" does not. The test function is set on the class,
    // not on one box, so it has to be taken out again at the end.
    MsgBoxAdgC::setRequestTest([](const char* i_pText) { return std::string(i_pText).rfind("JOB/", 0) == 0; });
    for (const char* line : {"JOB/RCV/COORD/1", "hello"}) {
        SCOPED_TRACE(line);
        MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
        postSerial(line);
        m_debug.clear();
        EXPECT_EQ(0, box.runModal());
        // The result 0 alone cannot tell this closing from a NO or an ESC; answeredByKey makes the
        // difference.
        EXPECT_FALSE(box.answeredByKey()) << "not the surveyor's NO";
        EXPECT_TRUE(m_os.serialOut().empty()) << "the box sends no reply";
        EventC* const pLeft = MmiC::getEventQueue()->get();
        if (std::string(line) == "hello") {
            EXPECT_EQ(nullptr, pLeft) << "taken by the box";
            EXPECT_NE(std::string::npos, m_debug.text().find("\n Serial Output Normal ACK [@W127]\n"));
        } else {
            ASSERT_NE(nullptr, pLeft);
            ASSERT_EQ(EventC::EVT_SERIALIO, pLeft->getType());
            EXPECT_STREQ(line, static_cast<SerialIOEvtC*>(pLeft)->getMessage());
        }
        // The event taken from the queue is the test's to delete; for "hello" the pointer is null
        // and the delete does nothing.
        delete pLeft;
        expectProgramDialogBack();
    }
    MsgBoxAdgC::setRequestTest(nullptr);
}

// A box a program put on its own stack gets the line from the main loop,
// which drops the event it holds: a request closes the box as its time-out
// does and a copy goes back to the main loop; other text closes it only.
TEST_F(MsgBoxTest, ARequestToABoxOnAProgramsStackClosesItAndIsLeftForTheMainLoop)
{
    MsgBoxAdgC::setRequestTest([](const char* i_pText) { return std::string(i_pText).rfind("JOB/", 0) == 0; });
    for (const char* line : {"JOB/SET/B/2", "hello"}) {
        SCOPED_TRACE(line);
        MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
        SerialIOEvtC event(line);
        CommandC* pCmd = nullptr;
        m_debug.clear();
        // The box is called directly and no modal loop runs, so its wish to close shows as the
        // command it hands back. The caller deletes that command.
        box.handleEvent(&event, pCmd);
        ASSERT_NE(nullptr, pCmd) << "the box closes";
        EXPECT_EQ(CommandC::CMD_DLG, pCmd->getType());
        delete pCmd;
        EXPECT_EQ(0, m_result);
        EXPECT_FALSE(box.answeredByKey());
        EXPECT_TRUE(m_os.serialOut().empty()) << "the box sends no reply";
        EventC* const pLeft = MmiC::getEventQueue()->get();
        if (std::string(line) == "hello") {
            EXPECT_EQ(nullptr, pLeft) << "taken by the box";
            EXPECT_NE(std::string::npos, m_debug.text().find("\n Serial Output Normal ACK [@W127]\n"));
        } else {
            ASSERT_NE(nullptr, pLeft);
            ASSERT_EQ(EventC::EVT_SERIALIO, pLeft->getType());
            // The original event is a local object here, so the queue must hold another one, which
            // the test can delete without touching the local.
            EXPECT_NE(static_cast<EventC*>(&event), pLeft) << "a copy: the main loop drops its own";
            EXPECT_STREQ(line, static_cast<SerialIOEvtC*>(pLeft)->getMessage());
        }
        delete pLeft;
    }
    MsgBoxAdgC::setRequestTest(nullptr);
}

// A shutdown waiting in the queue ends the run with 0, as ESC would, but must still be there for
// the next reader. Type and subtype are both checked, since the box could otherwise leave some
// other event behind.
TEST_F(MsgBoxTest, SwitchOffClosesTheBoxAndIsLeftForTheMainLoop)
{
    MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
    ASSERT_TRUE(MmiC::getEventQueue()->put(new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN)));
    EXPECT_EQ(0, box.runModal());
    EXPECT_FALSE(box.answeredByKey()) << "not the surveyor's NO";
    EventC* const pLeft = MmiC::getEventQueue()->get();
    ASSERT_NE(nullptr, pLeft);
    EXPECT_EQ(EventC::EVT_OLMET, pLeft->getType());
    EXPECT_EQ(OlmetEvtC::ST_SHUTDOWN, static_cast<OlmetEvtC*>(pLeft)->getSubType());
    delete pLeft;
    expectProgramDialogBack();
}

// ENTER leaves the box open and ESC closes it. If either were passed on, the application's hook
// would count it; if the close command were executed by the application, the number of dialogs
// would no longer be 1.
TEST_F(MsgBoxTest, CommandsAnsweredInsideTheBoxAreDroppedNotExecuted)
{
    MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
    int keysSeen = 0;
    m_pAppl->m_onKey = [&keysSeen](KeyEvtC*, CommandC*&) { ++keysSeen; };
    queueKeys({KeyEvtC::KC_ENTER, KeyEvtC::KC_ESC});
    EXPECT_EQ(0, box.runModal());
    EXPECT_EQ(0, keysSeen) << "the application does not see the box's keys";
    EXPECT_EQ(1, m_pAppl->getNofDlgs()) << "the close request went nowhere but the box";
    expectProgramDialogBack();
}

// Setting the interval does not start the timer, and the end of the run stops it but leaves the
// 800 in place.
TEST_F(MsgBoxTest, TimeOutRunsOnlyWhileTheBoxIsShown)
{
    MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
    box.setTimeout(800);
    EXPECT_FALSE(box.getTimer().isRunning());
    queueKeys({KeyEvtC::KC_ESC});
    EXPECT_EQ(0, box.runModal());
    EXPECT_FALSE(box.getTimer().isRunning()) << "stopped when the box was covered again";
    EXPECT_EQ(800, box.getTimer().getInterval());
}

// With the program's dialog closed and no root set, the box has no application to open it. It must
// still answer the key and remove the view it made for itself.
TEST_F(MsgBoxTest, WithoutApplicationTheBoxShowsAndDropsItsOwnView)
{
    m_pAppl->closeDlg();
    ZorvanC::setRoot(nullptr);
    MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
    queueKeys({KeyEvtC::KC_F1});
    EXPECT_EQ(1, box.runModal());
    EXPECT_EQ(nullptr, box.getWidget());
    EXPECT_TRUE(MmiC::getDisplayContext()->isInvalid()) << "the next redraw paints the screen whole";
}

TEST_F(MsgBoxTest, BoxTheApplicationRefusesClosesNoOtherDialog)
{
    std::vector<std::unique_ptr<TestDlgC>> filler;
    // SetUp left one dialog open, so twelve fillers with the ids 600 to 611 bring the stack to 13,
    // and the box would be the fourteenth.
    while (m_pAppl->getNofDlgs() < 13) {
        filler.push_back(std::make_unique<TestDlgC>(static_cast<AdgetC::IdT>(600 + filler.size())));
        ASSERT_TRUE(m_pAppl->openDlg(filler.back().get()));
    }
    TestDlgC* const pTop = filler.back().get();
    MsgBoxAdgC box(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, &m_result);
    queueKeys({KeyEvtC::KC_F1});
    // The refusal costs the box its place on the stack but not its answer: F1 still gives 1, with
    // one assertion reported.
    EXPECT_EQ(1, box.runModal());
    EXPECT_EQ(1, takeAssertFailures()) << "the full dialog stack is reported";
    EXPECT_EQ(13, m_pAppl->getNofDlgs());
    EXPECT_EQ(pTop, m_pAppl->getActiveDlg());
    EXPECT_TRUE(pTop->hasView()) << "the top dialog keeps its view";
    EXPECT_EQ(nullptr, box.getWidget());
    while (m_pAppl->getNofDlgs() > 1) {
        m_pAppl->closeDlg();
    }
}

// No input is queued, so a loop that started would find nothing to end it. The -1 is the value
// from construction and means that no answer was given.
TEST_F(MsgBoxTest, BoxWithoutLayoutReturnsAtOnce)
{
    MsgBoxAdgC box(450, 451, SK_YES, SK_NO, &m_result);
    EXPECT_EQ(-1, box.runModal());
    expectProgramDialogBack();
}

TEST_F(MsgBoxTest, PoolHoldsOneBoxAtATime)
{
    MsgBoxAdgC* const pFirst = new MsgBoxAdgC(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, nullptr);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_TRUE(pFirst->isPoolObject());
    // The first box occupies the only chunk, so this expression yields null and there is nothing
    // to delete. The first box must stay usable after the failed attempt, which the run below
    // checks.
    EXPECT_EQ(nullptr, new MsgBoxAdgC(460, 461, SK_YES, SK_NO, nullptr));
    queueKeys({KeyEvtC::KC_F2});
    EXPECT_EQ(0, pFirst->runModal());
    delete pFirst;

    MsgBoxAdgC member(BOX_ID, BOX_SOFTKEYS_ID, SK_YES, SK_NO, nullptr);
    EXPECT_FALSE(member.isPoolObject());
}

} // namespace
} // namespace mmitest
