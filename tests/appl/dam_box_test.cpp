// The data manager's boxes on the simulator's UI package: its question
// before a stored point is replaced, as the other programs ask it, and how
// each box beeps and closes.
#include <gtest/gtest.h>

#include <functional>

#include "appl/dam/dam_d80.h"
#include "box_fixture.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::s_result;

// Each test shows a box over the program's dialog, lets simulated time pass or presses a key, and
// then checks which dialog is shown and what stands in s_result. That value is still readable
// after the box has closed.
class DamBoxTest : public boxtest::BoxesTest {};

TEST_F(DamBoxTest, ReplaceQuestionConsentsOnlyWithItsFirstSoftkey)
{
    boxtest::setStatus(30, 1); // beeps on
    struct CaseS {
        std::uint16_t key;
        int answer;
    };
    for (const CaseS& c : {CaseS{OS_KEY_F1, 1}, CaseS{OS_KEY_F2, 0}, CaseS{OS_KEY_ESC, 0}}) {
        SCOPED_TRACE(c.key);
        m_observer.clear();
        show(boxtest::run<DamOverwritePtDlgC>());
        ASSERT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId()) << "shown from the package";
        EXPECT_TRUE(beeps().empty()) << "a question does not beep";
        // 10000 ms is far beyond the 800 ms after which some boxes close by themselves, so a
        // question with such a timer would be gone here.
        advance(10000);
        EXPECT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId()) << "waits for the answer";
        press(c.key);
        EXPECT_EQ(c.answer, s_result);
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Each box as its row says: the alarm when built, closing by itself after
// 800 ms with 0, or waiting for its first softkey (1) or ESC (0).
TEST_F(DamBoxTest, EveryBoxBeepsAndClosesAsItsRowSays)
{
    // With beeps off, the rows that expect silence would pass whatever the box does.
    boxtest::setStatus(30, 1);
    struct CaseS {
        // The boxes are different types, so each row holds its own instance of the run template
        // behind one signature. The loop can then show the same box twice.
        std::function<int(CommandC*&)> run;
        AdgetC::IdT id;
        bool alarm;
        bool closesItself;
        bool hasSoftkey;
    };
    using boxtest::run;
    const CaseS cases[] = {
        {run<DamNoJobSpaceDlgC>(), 7000, true, false, true},
        {run<DamJobExistsDlgC>(), 7005, true, false, true},
        {run<DamBadJobNameDlgC>(), 7010, true, false, true},
        {run<DamNoMeasFoundDlgC>(), 7020, true, false, true},
        {run<DamNotDeletableDlgC>(), 7025, true, false, true},
        {run<DamNoCodeDlgC>(), 7030, true, false, true},
        {run<DamNoJobDlgC>(), 7035, true, false, true},
        {run<DamConfirmDeleteJobDlgC>(), 7065, false, false, true},
        {run<DamConfirmDeleteDlgC>(), 7075, false, false, true},
        {run<DamOverwritePtDlgC>(), 7080, false, false, true},
        {run<DamConfirmInitDlgC>(), 7710, false, false, true},
        {run<DamNotModifiedDlgC>(), 7045, false, true, false},
        {run<DamStoredDlgC>(), 7050, false, true, false},
        {run<DamRecDeletedDlgC>(), 7055, false, true, false},
        {run<DamJobDataDeletedDlgC>(), 7060, false, true, true},
        {run<DamNoRecordDlgC>(), 7070, false, true, true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.id);
        m_observer.clear();
        show(c.run);
        ASSERT_EQ(c.id, shownId());
        // A silent row is compared with an empty sequence of the type beeps() returns, so one
        // stray beep fails it.
        EXPECT_EQ(c.alarm ? ALARM : decltype(beeps()){}, beeps());
        // The two steps test the limit from both sides: at 799 ms every box must still be shown,
        // and at 800 ms only the waiting ones.
        advance(799);
        EXPECT_EQ(c.id, shownId());
        advance(1);
        if (c.closesItself) {
            EXPECT_EQ(PROGRAM_DLG, shownId()) << "closed after 800 ms";
            EXPECT_EQ(0, s_result);
        } else {
            advance(10000);
            ASSERT_EQ(c.id, shownId()) << "waits";
            press(OS_KEY_ESC);
            EXPECT_EQ(PROGRAM_DLG, shownId());
            EXPECT_EQ(0, s_result) << "ESC";
        }
        // The first showing ended by time or by ESC, so the softkey needs a second one. No time
        // passes before F1, so even a box that closes itself is still there to take the key.
        if (c.hasSoftkey) {
            show(c.run);
            press(OS_KEY_F1);
            EXPECT_EQ(PROGRAM_DLG, shownId());
            EXPECT_EQ(1, s_result) << "the first softkey";
        }
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
