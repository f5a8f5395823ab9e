// The softkeys adget: function keys answered with the command of the softkey
// under them on the bar's current level, the predefined softkeys, the table
// limits, and the relabelling through the bar on show.
#include <gtest/gtest.h>

#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/sklvlcmd.h"
#include "lib_mmi/skwdg.h"
#include "mmi/skdlg_fixture.h"

namespace mmitest {
namespace {

// Starts each test on page 1, since page 0 has no bar. Dialog, view and adget are new each time,
// so the bar is on level 0 and the last softkey id is -1 until a key is pressed.
class SoftkeysAdgTest : public SoftkeyDlgTest {
protected:
    void SetUp() override
    {
        SoftkeyDlgTest::SetUp();
        ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
        ASSERT_TRUE(view().setCurrentPage(1));
        ASSERT_NE(nullptr, dlg().bar());
    }
};

// The key runs from the root down to the adget, which finds 30001 under F1 on level 0 and answers
// with the level command. On the way back the bar changes its level and puts a no-op in that
// command's place, so the caller still gets an answer.
TEST_F(SoftkeysAdgTest, NextLevelSoftkeyAdvancesTheBarAndIsConsumedThere)
{
    const CmdPtr pCmd = press(KeyEvtC::KC_F1);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType()) << "the bar consumed the level command";
    EXPECT_EQ(1, dlg().bar()->getLevel());
    EXPECT_EQ(30001, dlg().m_softkeys.getLastSoftkeyId());

    // The same key now finds 30003, because it is mapped on the level the bar has at the press;
    // the first-level command then leads from 1 back to 0.
    pressAndExecute(KeyEvtC::KC_F1);
    EXPECT_EQ(0, dlg().bar()->getLevel()) << "F1 on level 1 is the first-level softkey";
    EXPECT_EQ(30003, dlg().m_softkeys.getLastSoftkeyId());
}

// press() hands its answer to a CmdPtr that deletes it, while m_progCmd is a member of the dialog.
// The answer therefore has to be a copy on the heap, recognised by id 77 and marked with the adget
// as sender.
TEST_F(SoftkeysAdgTest, ProgramSoftkeySendsACloneOfItsCommand)
{
    const CmdPtr pCmd = press(KeyEvtC::KC_F2);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_NE(&dlg().m_progCmd, pCmd.get());
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    EXPECT_EQ(ProgDlgC::PROG_CMD_ID, pCmd->getId());
    EXPECT_EQ(&dlg().m_softkeys, pCmd->getSender());
    EXPECT_EQ(ProgDlgC::SK_PROG, dlg().m_softkeys.getLastSoftkeyId());
}

// A user may press the key under an empty position (a box's "YES|NO||",
// a result's "BACK|NEW|EXIT|"); only a labelled softkey that its program
// gave no command is a slip worth the report (701 in the memento test).
TEST_F(SoftkeysAdgTest, KeyUnderAnEmptyPositionGivesANopQuietlyAndIsStillTheLastSoftkey)
{
    // Level 0 has three softkeys, so F4, at index 3, lies behind the last one and the bar gives id
    // 2.
    const CmdPtr pCmd = press(KeyEvtC::KC_F4);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    EXPECT_EQ(CommandC::ID_UNKNOWN, pCmd->getId());
    EXPECT_EQ(2, dlg().m_softkeys.getLastSoftkeyId()) << "a position without softkey";
    EXPECT_EQ(0, takeAssertFailures()) << "nothing reported";
    EXPECT_EQ(0, alarms());

    // A program that gives the empty positions a command gets it.
    NopCmdC emptyCmd(77);
    // Id 2 is looked up in the table like other ids, so once it has an entry the same key answers
    // with command 77.
    ASSERT_TRUE(dlg().m_softkeys.addSoftkey(SoftkeysWdgC::SK_ID_NONE, &emptyCmd));
    const CmdPtr pAnswer = press(KeyEvtC::KC_F4);
    ASSERT_NE(nullptr, pAnswer);
    EXPECT_EQ(77, pAnswer->getId());
    EXPECT_EQ(0, takeAssertFailures());
}

TEST_F(SoftkeysAdgTest, EmptyActionSoftkeyBeepsAndAnswersANop)
{
    // F3 on level 0 has softkey id 0, the empty action: unlike id 2 it sounds an alarm, though its
    // answer is a no-op as well.
    const CmdPtr pCmd = press(KeyEvtC::KC_F3);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    EXPECT_EQ(0, dlg().m_softkeys.getLastSoftkeyId());
    EXPECT_EQ(1, alarms());
}

TEST_F(SoftkeysAdgTest, FunctionKeysOnAPageWithoutBarReachNoSoftkey)
{
    ASSERT_TRUE(view().setCurrentPage(0));
    EXPECT_EQ(nullptr, press(KeyEvtC::KC_F2));
    EXPECT_EQ(-1, dlg().m_softkeys.getLastSoftkeyId());
}

TEST_F(SoftkeysAdgTest, OtherKeysGetNoAnswerFromTheSoftkeys)
{
    KeyEvtC key(KeyEvtC::KC_ENTER);
    CommandC* pCmd = nullptr;
    dlg().m_softkeys.handleEvent(&key, pCmd);
    EXPECT_EQ(nullptr, pCmd);
    EXPECT_EQ(-1, dlg().m_softkeys.getLastSoftkeyId());
}

TEST_F(SoftkeysAdgTest, LabelsAreSetAndReadThroughTheBarOnShow)
{
    EXPECT_TRUE(dlg().m_softkeys.setSoftkeyText(ProgDlgC::SK_PROG, WStringC("RUN")));
    WStringC text;
    EXPECT_TRUE(dlg().m_softkeys.getSoftkeyText(ProgDlgC::SK_PROG, &text));
    EXPECT_TRUE(text == WStringC("RUN"));
    EXPECT_FALSE(dlg().m_softkeys.setSoftkeyText(999, WStringC("X")));

    // Labels are reached through the bar, and closing the dialog takes the view and its bar away,
    // so even an id that worked before now fails.
    m_pAppl->closeDlg();
    EXPECT_FALSE(dlg().m_softkeys.setSoftkeyText(ProgDlgC::SK_PROG, WStringC("RUN"))) << "no bar without view";
    EXPECT_FALSE(dlg().m_softkeys.getSoftkeyText(ProgDlgC::SK_PROG, &text));
}

TEST_F(SoftkeysAdgTest, LevelIsKeptInTheMementoAndRestored)
{
    // Page 0 is not on show here; its focus shows that the memento covers more than the current
    // page.
    view().getPage(0)->setFocus(3);
    pressAndExecute(KeyEvtC::KC_F1);
    ASSERT_EQ(1, dlg().bar()->getLevel());

    EXPECT_EQ(&dlg(), m_pAppl->closeDlg());
    EXPECT_EQ("012C*1213001", memento()) << "page 1, focus 3 and 0, softkey levels 0 and 1";

    // Opening makes a new view that takes page and level from the memento. view() and bar() look
    // the widgets up at each call, so nothing from before closeDlg() is used here.
    ASSERT_TRUE(m_pAppl->openDlg(&dlg()));
    EXPECT_EQ(1, view().getCurrentPageNo());
    EXPECT_EQ(1, dlg().bar()->getLevel()) << "restored on level 1";
    // F2 is 700 on level 0 and 701 on level 1, so the id tells which level the key was mapped on.
    // Softkey 701 has no table entry, which costs one report.
    pressAndExecute(KeyEvtC::KC_F2);
    EXPECT_EQ(701, dlg().m_softkeys.getLastSoftkeyId()) << "the keys act on the restored level";
    EXPECT_EQ(1, takeAssertFailures()) << "701 has no command";
}

TEST_F(SoftkeysAdgTest, EditSoftkeysStartEditingTheFocusedField)
{
    pressAndExecute(KeyEvtC::KC_F1);
    ASSERT_EQ(1, dlg().bar()->getLevel());
    view().getCurrentPage()->setFocus(2);
    for (const KeyEvtC::CodeT key : {KeyEvtC::KC_F3, KeyEvtC::KC_F4}) {
        CmdPtr pCmd = press(key);
        ASSERT_NE(nullptr, pCmd);
        ASSERT_EQ(CommandC::CMD_ED, pCmd->getType());
        EXPECT_EQ(&dlg().m_height, static_cast<EdCmdC*>(pCmd.get())->getReceiver()) << "addressed to the field";
        // The press only produces the command; the field's startEditing() runs when it is
        // executed, and there the probe records the key.
        EXPECT_TRUE(pCmd->execute());
    }
    EXPECT_EQ((std::vector<KeyEvtC::CodeT>{KeyEvtC::KC_RIGHT, KeyEvtC::KC_AUX_13}), dlg().m_height.m_startKeys)
        << "an edit of the shown value, then a new entry";
    olmetSetEventMask(OLMET_MASK_ALL);
}

TEST_F(SoftkeysAdgTest, EditSoftkeyWithoutAnEditingFieldInFocusIsConsumed)
{
    pressAndExecute(KeyEvtC::KC_F1);
    view().getCurrentPage()->setFocus(0);
    CmdPtr pCmd = press(KeyEvtC::KC_F3);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType()) << "the angle field does not edit";
    // Index -1 takes the focus off the page, so the command would have no receiver and a no-op is
    // answered instead.
    view().getCurrentPage()->setFocus(-1);
    pCmd = press(KeyEvtC::KC_F4);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType()) << "no field has the focus";
    EXPECT_TRUE(dlg().m_height.m_startKeys.empty());
}

// The table of a softkeys adget that no view uses.
class SoftkeyTableTest : public MmiTest {};

TEST_F(SoftkeyTableTest, TableHoldsTwentySixProgramSoftkeysAndRefusesMore)
{
    SoftkeysAdgC adg(AdgetC::ADG_UNUSED);
    NopCmdC cmd(5);
    EXPECT_EQ(6, adg.getNoOfSoftkeys()) << "the predefined softkeys";
    EXPECT_EQ(32, SoftkeysAdgC::getMaxNoOfSoftkeys());
    // 6 predefined and 25 added softkeys take 31 of the 32 entries; with one still free the table
    // counts as valid.
    for (int i = 0; i < 25; ++i) {
        EXPECT_TRUE(adg.addSoftkey(static_cast<std::int16_t>(100 + i), &cmd));
    }
    EXPECT_TRUE(adg.isValid());
    EXPECT_EQ(0, takeAssertFailures());

    EXPECT_TRUE(adg.addSoftkey(125, &cmd)) << "the 26th is stored";
    EXPECT_EQ(32, adg.getNoOfSoftkeys());
    EXPECT_FALSE(adg.isValid()) << "but fills the table";
    EXPECT_EQ(1, takeAssertFailures());

    EXPECT_FALSE(adg.addSoftkey(126, &cmd)) << "a 27th is refused";
    EXPECT_EQ(32, adg.getNoOfSoftkeys());
    takeAssertFailures();
    // The table keeps the pointer, not a copy, so a command has to live as long as the adget may
    // look it up.
    EXPECT_EQ(&cmd, adg.findSoftkey(125));
    EXPECT_EQ(nullptr, adg.findSoftkey(126));
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(SoftkeyTableTest, FirstEntryOfAnIdWins)
{
    SoftkeysAdgC adg(AdgetC::ADG_UNUSED);
    NopCmdC first(1);
    NopCmdC second(2);
    adg.addSoftkey(500, &first);
    // The second entry is stored as well, 6 + 2 = 8, but the lookup answers with the first match.
    adg.addSoftkey(500, &second);
    EXPECT_EQ(&first, adg.findSoftkey(500));
    EXPECT_EQ(8, adg.getNoOfSoftkeys());

    NopCmdC levelAsAnswer(3);
    // The predefined softkeys are in the table before a program can add its own, so the same rule
    // protects them.
    adg.addSoftkey(SoftkeysAdgC::SK_ID_LEVEL_NEXT, &levelAsAnswer);
    ASSERT_NE(nullptr, adg.findSoftkey(SoftkeysAdgC::SK_ID_LEVEL_NEXT));
    EXPECT_EQ(CommandC::CMD_SKLEVEL, adg.findSoftkey(SoftkeysAdgC::SK_ID_LEVEL_NEXT)->getType())
        << "a predefined softkey cannot be redefined";
}

TEST_F(SoftkeyTableTest, FunctionKeyWithoutBarIsConsumedAndKeepsTheLastSoftkey)
{
    SoftkeysAdgC adg(AdgetC::ADG_UNUSED);
    KeyEvtC key(KeyEvtC::KC_F1);
    CommandC* pCmd = nullptr;
    // Without a view there is no level to map F1 on. The adget still answers with a no-op of its
    // own, but no softkey id is recorded.
    adg.handleEvent(&key, pCmd);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    EXPECT_EQ(&adg, pCmd->getSender());
    EXPECT_EQ(-1, adg.getLastSoftkeyId());
    delete pCmd;
}

TEST_F(SoftkeyTableTest, EditSoftkeysStartEditingWithTheirKeys)
{
    SoftkeysAdgC adg(AdgetC::ADG_UNUSED);
    const auto* const pEdit = static_cast<const EdCmdC*>(adg.findSoftkey(SoftkeysAdgC::SK_ID_EDIT));
    const auto* const pNew = static_cast<const EdCmdC*>(adg.findSoftkey(SoftkeysAdgC::SK_ID_NEW));
    ASSERT_TRUE(pEdit != nullptr && pNew != nullptr);
    for (const EdCmdC* const pCmd : {pEdit, pNew}) {
        EXPECT_EQ(CommandC::CMD_ED, pCmd->getType());
        EXPECT_EQ(EdCmdC::ED_START, pCmd->getSubType());
        EXPECT_EQ(&adg, pCmd->getSender());
        ASSERT_NE(nullptr, pCmd->getKeyEvt());
        EXPECT_EQ(0, pCmd->getKeyEvt()->getChar());
    }
    EXPECT_EQ(KeyEvtC::KC_RIGHT, pEdit->getKeyEvt()->getCode());
    EXPECT_EQ(KeyEvtC::KC_AUX_13, pNew->getKeyEvt()->getCode());
    // Modes 1, 2 and 3 mean next, previous and first level, the numbers by which the bar's
    // handleCmd() chooses its step.
    for (const auto& [id, mode] : {std::pair{SoftkeysAdgC::SK_ID_LEVEL_NEXT, 1u},
                                   std::pair{SoftkeysAdgC::SK_ID_LEVEL_PREV, 2u},
                                   std::pair{SoftkeysAdgC::SK_ID_LEVEL_FIRST, 3u}}) {
        const CommandC* const pCmd = adg.findSoftkey(id);
        ASSERT_NE(nullptr, pCmd);
        ASSERT_EQ(CommandC::CMD_SKLEVEL, pCmd->getType());
        EXPECT_EQ(mode, static_cast<const SKLvlCmdC*>(pCmd)->getMode());
    }
}

} // namespace
} // namespace mmitest
