// The selection list adget: its entries, the current and the committed
// entry, and the keys that step, commit and cancel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/widget.h"
#include "mmi/evtctrl_fixture.h"
#include "mmi/cell_dc.h"
#include "support/package_builder.h"

namespace mmitest {
namespace {

using IdxT = SelectionListAdgC::IdxT;
constexpr IdxT NONE = SelectionListAdgC::INVALID_IDX;

// The OS notes of a distance measurement, which the list's measurement
// program drops.
constexpr std::uint16_t STA_DIST_MEASURED = 160;
constexpr std::uint16_t STA_MEAS_FLAG = 168;

constexpr std::int16_t TXT_FINE = 501;
constexpr std::int16_t TXT_TRACK = 502;

// What one key press came back with, copied out so that it can still be read after press has
// deleted the command. Type 0 stands for the pointer staying null, which the tests use as "the
// list did not answer".
struct Answer {
    int type = 0; // 0: no command
    CommandC::IdT id = 0;
    const EventHandlerC* pSender = nullptr;
};

class SelectionListTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        support::PackageBuilder builder;
        builder.addText(static_cast<std::uint16_t>(TXT_FINE), "Fine").addText(static_cast<std::uint16_t>(TXT_TRACK), "Tracking");
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        // The list is created only after the package is loaded, so entries added by text id find
        // their texts.
        m_list.emplace(700);
    }
    void TearDown() override
    {
        // The list goes first. It keeps pointers to m_strings, and these are declared after it and
        // would otherwise be destroyed before it.
        m_list.reset();
        // Nothing may keep pointing into the package of this test; the
        // empty description is reported.
        MmiC::loadUIDescription(nullptr, 0);
        // Takes the failure that the empty description just raised. A test that cares about its
        // own failures has to take them before it ends.
        takeAssertFailures();
        OsTest::TearDown();
    }

    // Valid only between SetUp and TearDown, because the optional is empty outside of them.
    SelectionListAdgC& list() { return *m_list; }

    // Three string entries with the commands 11, 12 and 13.
    void fillThree()
    {
        // Entry i gets the command id 11 + i, and the arrow tests compute the expected answer from
        // that.
        for (int i = 0; i < 3; ++i) {
            list().addString(&m_strings[i], &m_cmds[i]);
        }
    }

    // The key as the handler chain hands it to the list; the answer is
    // executed and deleted as the main loop would.
    Answer press(KeyEvtC::CodeT i_code)
    {
        KeyEvtC evt(i_code);
        // A null pointer going in tells the list that nobody has answered the key yet.
        CommandC* pCmd = nullptr;
        list().handleEvent(&evt, pCmd);
        Answer answer;
        if (pCmd != nullptr) {
            // The fields are copied before execute and delete, because the command is gone
            // afterwards.
            answer = Answer{pCmd->getType(), pCmd->getId(), pCmd->getSender()};
            pCmd->execute();
            // This relies on the list answering with a heap copy. An element of m_cmds handed out
            // directly must not be deleted here.
            delete pCmd;
        }
        return answer;
    }

    void armMeasurementNotes()
    {
        // Both notes start at 1, so a run of the program shows as a drop to 0.
        setSysShort(STA_DIST_MEASURED, 1);
        setSysShort(STA_MEAS_FLAG, 1);
    }
    // Whether the list ran its measurement program since armMeasurementNotes.
    bool measurementProgramRan() const
    {
        // True only when both notes are cleared. A test that must show both untouched reads them
        // one by one, as the one for setMeasuringChoice does.
        return sysShort(STA_DIST_MEASURED) == 0 && sysShort(STA_MEAS_FLAG) == 0;
    }

    // The loaded description points into these bytes, so the vector must not change or go away
    // while it is loaded.
    std::vector<std::uint8_t> m_package;
    // Optional, so that SetUp and TearDown decide when the list lives, relative to the loaded
    // package.
    std::optional<SelectionListAdgC> m_list;
    // Twenty strings, as many as the list takes, so that one test can fill it completely.
    WStringC m_strings[20] = {"IR", "RL", "LR", "a", "b", "c", "d", "e", "f", "g",
                              "h",  "i",  "j",  "k", "l", "m", "n", "o", "p", "q"};
    NopCmdC m_cmds[3] = {NopCmdC(11), NopCmdC(12), NopCmdC(13)};
};

TEST_F(SelectionListTest, NewListHasNoCurrentEntryUntilTheFirstIsDefined)
{
    EXPECT_EQ(NONE, list().getIdx());
    EXPECT_FALSE(list().isValid());
    // Without an entry the text id reads as -1, and the call also raises one assertion failure,
    // taken in the next line.
    EXPECT_EQ(-1, list().getCurrentText());
    EXPECT_EQ(1, takeAssertFailures()) << "reading the text of no entry is a broken precondition";

    list().addText(TXT_FINE, &m_cmds[0]);
    EXPECT_EQ(0, list().getIdx());
    EXPECT_TRUE(list().isValid());
    EXPECT_EQ(TXT_FINE, list().getCurrentText());
    EXPECT_EQ(WStringC("Fine"), *list().getCurrentString());
    EXPECT_EQ(0, press(KeyEvtC::KC_ENTER).type) << "the first entry is committed as well";
}

TEST_F(SelectionListTest, RightOnTheLastEntryWrapsToTheFirstAndAnswersItsCommand)
{
    fillThree();
    // Slot 2 is the last of 0 to 2, so the step to the right has to come out at 0 and not at 3.
    list().setIdx(2);
    armMeasurementNotes();

    const Answer answer = press(KeyEvtC::KC_RIGHT);
    EXPECT_EQ(0, list().getIdx());
    EXPECT_EQ(CommandC::CMD_NOP, answer.type);
    EXPECT_EQ(11, answer.id) << "a copy of entry 0's command";
    EXPECT_EQ(&list(), answer.pSender);
    EXPECT_TRUE(measurementProgramRan());
    EXPECT_EQ(WStringC("IR"), *list().getCurrentString());
}

TEST_F(SelectionListTest, EveryArrowStepRunsTheMeasurementProgramAndCommitsAtOnce)
{
    fillThree();
    list().setIdx(0);
    // Starting from 0 the path is 2, 1, 2, 0, with the answers 13, 12, 13, 11. It covers a wrap
    // and a plain step in both directions.
    const struct {
        KeyEvtC::CodeT key;
        IdxT idx;
    } steps[] = {{KeyEvtC::KC_LEFT, 2}, {KeyEvtC::KC_LEFT, 1}, {KeyEvtC::KC_RIGHT, 2}, {KeyEvtC::KC_RIGHT, 0}};
    for (const auto& step : steps) {
        // Armed again for each step, because the step before cleared the notes and the check would
        // otherwise pass without a new run.
        armMeasurementNotes();
        const Answer answer = press(step.key);
        EXPECT_EQ(step.idx, list().getIdx());
        EXPECT_EQ(11 + step.idx, answer.id);
        EXPECT_TRUE(measurementProgramRan()) << "step to " << step.idx;
        EXPECT_EQ(0, press(KeyEvtC::KC_ENTER).type) << "nothing left to commit after step to " << step.idx;
    }
}

TEST_F(SelectionListTest, AListThatChoosesNoMeasuringSettingStepsWithoutEndingTheDistance)
{
    fillThree();
    list().setIdx(0);
    list().setMeasuringChoice(false);
    // The index goes 0, 1, 0, 2, so a wrap is tried without measuring too.
    for (const KeyEvtC::CodeT key : {KeyEvtC::KC_RIGHT, KeyEvtC::KC_LEFT, KeyEvtC::KC_LEFT}) {
        armMeasurementNotes();
        const IdxT before = list().getIdx();
        const Answer answer = press(key);
        EXPECT_NE(before, list().getIdx());
        EXPECT_EQ(11 + list().getIdx(), answer.id) << "the step still answers the entry's command";
        EXPECT_EQ(1, sysShort(STA_DIST_MEASURED)) << "the distance measured stays";
        EXPECT_EQ(1, sysShort(STA_MEAS_FLAG)) << "the offsets in force stay";
    }

    // The same list is switched back, which shows that the setting acts on the next step and is
    // not fixed at the first use.
    list().setMeasuringChoice(true);
    armMeasurementNotes();
    press(KeyEvtC::KC_RIGHT);
    EXPECT_TRUE(measurementProgramRan()) << "a measuring choice ends it again";
}

TEST_F(SelectionListTest, RightOnTheTwentiethEntryWrapsWithoutLeavingTheList)
{
    for (WStringC& str : m_strings) {
        list().addString(&str, nullptr);
    }
    // The twenty-first entry brings a command although the others have none. Had it overwritten
    // slot 0, getCommand(0) would no longer be null.
    list().addString(&m_strings[0], &m_cmds[0]);
    EXPECT_EQ(20, list().getNumDefined()) << "a full list takes no more";
    EXPECT_EQ(nullptr, list().getCommand(0));

    // Slot 19 is the highest valid index. A step that simply counted on would name slot 20, which
    // lies outside the list.
    list().setIdx(19);
    EXPECT_EQ(CommandC::CMD_NOP, press(KeyEvtC::KC_RIGHT).type) << "an entry without command answers a NopCmdC";
    EXPECT_EQ(0, list().getIdx());
}

TEST_F(SelectionListTest, ClearingTheCurrentAndCommittedLastEntryFallsBackToTheOneBefore)
{
    fillThree();
    list().setIdx(2);
    // No entry follows slot 2, so the selection goes back to 1. When a later entry exists it goes
    // forward instead, as the next test shows.
    list().clearEntry(2);
    EXPECT_EQ(1, list().getIdx());
    EXPECT_FALSE(list().isDefined(2));
    EXPECT_EQ(0, press(KeyEvtC::KC_ENTER).type) << "the committed entry moved along";
}

// Every change of the shown entry commits it as well (arrows, setIdx, a
// cleared entry's successor), so the commit and cancel keys have nothing to
// do and must not answer.
TEST_F(SelectionListTest, CommitAndCancelKeysAnswerNothingWhileTheShownEntryIsCommitted)
{
    fillThree();
    list().setIdx(1);
    // Slots 0 and 2 both remain as candidates here, and the later one wins.
    list().clearEntry(1);
    ASSERT_EQ(2, list().getIdx()) << "the next entry takes over";
    for (const KeyEvtC::CodeT key : {KeyEvtC::KC_ENTER, KeyEvtC::KC_UP, KeyEvtC::KC_DOWN, KeyEvtC::KC_ESC}) {
        EXPECT_EQ(0, press(key).type) << "key " << key;
        EXPECT_EQ(2, list().getIdx()) << "key " << key;
    }
}

TEST_F(SelectionListTest, ClearingTheOnlyEntryLeavesTheIndexOnItsSlotUntilAnArrowFindsAnother)
{
    list().addString(&m_strings[0], &m_cmds[0]);
    // With no other entry to move to, the index stays at 0 although the slot is now undefined. A
    // valid-looking index therefore does not prove that an entry exists, and isDefined has to be
    // asked.
    list().clearEntry(0);
    EXPECT_EQ(0, list().getIdx());
    EXPECT_FALSE(list().isDefined(0));
    // Slots 1 to 4 stay undefined, so the arrow must pass over the gap to reach slot 5. The answer
    // 13 comes from m_cmds[2], not from the slot number.
    list().setString(5, &m_strings[5], &m_cmds[2]);
    EXPECT_EQ(0, list().getIdx()) << "a later entry does not become current by itself";
    const Answer answer = press(KeyEvtC::KC_RIGHT);
    EXPECT_EQ(5, list().getIdx());
    EXPECT_EQ(13, answer.id);
}

TEST_F(SelectionListTest, LeftWrapIntoAGapKeepsTheEntryAndStillAnswersItsCommand)
{
    list().setString(0, &m_strings[0], &m_cmds[0]);
    list().setString(5, &m_strings[5], &m_cmds[2]);
    list().setIdx(0);
    // Two entries: the wrap names slot 1, which is undefined.
    const Answer answer = press(KeyEvtC::KC_LEFT);
    // Slot 1 is not taken as the new entry, so the index stays at 0 and the answer is the command
    // 11 of that entry.
    EXPECT_EQ(0, list().getIdx());
    EXPECT_EQ(11, answer.id);
}

TEST_F(SelectionListTest, EntryWithoutCommandAnswersANopCmdOnAnArrow)
{
    list().addString(&m_strings[0], nullptr);
    list().addString(&m_strings[1], nullptr);
    const Answer answer = press(KeyEvtC::KC_RIGHT);
    EXPECT_EQ(1, list().getIdx());
    // The arrow is answered even without a command in the entry, so the key counts as consumed.
    // The id is then ID_UNKNOWN, while the sender is still the list.
    EXPECT_EQ(CommandC::CMD_NOP, answer.type);
    EXPECT_EQ(CommandC::ID_UNKNOWN, answer.id);
    EXPECT_EQ(&list(), answer.pSender);
}

TEST_F(SelectionListTest, OtherKeysAndKeysAlreadyAnsweredAreLeftAlone)
{
    fillThree();
    list().setIdx(1);
    armMeasurementNotes();
    for (const KeyEvtC::CodeT key : {KeyEvtC::KC_5, KeyEvtC::KC_PAGE, KeyEvtC::KC_F1, KeyEvtC::KC_FNC}) {
        EXPECT_EQ(0, press(key).type) << "key " << key;
    }
    // An inner handler answered already: the list does not step.
    NopCmdC inner(77);
    list().setSuccessor(nullptr);
    // The event is passed directly and not through press, which starts without a command and
    // deletes what it gets back. Here inner lives on the stack.
    KeyEvtC right(KeyEvtC::KC_RIGHT);
    CommandC* pCmd = &inner;
    list().handleEvent(&right, pCmd);
    EXPECT_EQ(&inner, pCmd);
    inner.setSender(nullptr);
    EXPECT_EQ(1, list().getIdx());
    // The notes were armed once at the start, so this covers the four other keys as well as the
    // arrow.
    EXPECT_FALSE(measurementProgramRan());
}

TEST_F(SelectionListTest, ArrowsOnAListThatNeverHadAnEntryAreConsumedWithoutMeasuring)
{
    armMeasurementNotes();
    // A CMD_NOP, unlike type 0, means the key was taken, even though there is no entry to step to.
    EXPECT_EQ(CommandC::CMD_NOP, press(KeyEvtC::KC_LEFT).type);
    EXPECT_EQ(CommandC::CMD_NOP, press(KeyEvtC::KC_RIGHT).type);
    EXPECT_EQ(NONE, list().getIdx());
    EXPECT_FALSE(measurementProgramRan());
}

TEST_F(SelectionListTest, TextAndStringReplaceEachOtherInAnEntry)
{
    list().addText(TXT_FINE, &m_cmds[0]);
    list().addString(&m_strings[1], &m_cmds[1]);
    // Entry 0 is current because it was defined first, so the getCurrent calls below see each
    // replacement.
    list().setEntry(0, &m_strings[0]);
    EXPECT_EQ(-1, list().getText(0));
    EXPECT_EQ(&m_strings[0], list().getCurrentString()) << "a string entry shows the caller's string itself";

    // The assignment changes the string in place. Its address stays the same, so the list shows
    // the new content without being told.
    m_strings[0] = WStringC("IR long");
    EXPECT_EQ(WStringC("IR long"), *list().getCurrentString()) << "the caller may change it while it is listed";

    list().setEntryText(0, TXT_TRACK);
    EXPECT_EQ(nullptr, list().getEntryString(0));
    EXPECT_EQ(TXT_TRACK, list().getCurrentText());
    EXPECT_EQ(WStringC("Tracking"), *list().getCurrentString()) << "the current entry's text was loaded again";
}

TEST_F(SelectionListTest, InvalidIndexesAreReportedAndChangeNothing)
{
    fillThree();
    list().setIdx(1);
    // Starts the count at zero and shows that filling the list and selecting an entry raised
    // nothing.
    const int before = takeAssertFailures();
    ASSERT_EQ(0, before);
    // Nine calls follow, five that change and four that read, and they give the nine failures
    // counted below. Index 20 is the first one past the last slot, 19.
    list().setString(20, &m_strings[3], &m_cmds[0]);
    list().setText(NONE, TXT_FINE, &m_cmds[0]);
    list().setEntry(25, &m_strings[3]);
    list().setCommand(20, &m_cmds[0]);
    list().clearEntry(NONE);
    EXPECT_EQ(nullptr, list().getCommand(20));
    EXPECT_EQ(-1, list().getText(20));
    EXPECT_EQ(nullptr, list().getEntryString(20));
    EXPECT_FALSE(list().isDefined(NONE));
    EXPECT_EQ(9, takeAssertFailures());
    list().setIdx(NONE);
    // Slot 7 lies inside the list but has no entry, a different case from the invalid index before
    // it.
    list().setIdx(7);
    EXPECT_EQ(1, list().getIdx()) << "selecting no entry or an undefined one keeps the current entry";
    EXPECT_EQ(3, list().getNumDefined());
}

TEST_F(SelectionListTest, TextIdMissingFromThePackageIsReported)
{
    // The entry is defined all the same. It keeps the id 999 and shows an empty string, and only
    // the failed lookup is reported.
    list().addText(999, nullptr);
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(999, list().getCurrentText());
    EXPECT_TRUE(list().getCurrentString()->isEmpty());
}

} // namespace
} // namespace mmitest
