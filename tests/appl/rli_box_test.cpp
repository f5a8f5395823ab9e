// The reference-line program's message boxes on the simulator's UI package:
// their layouts, answers, beeps and time-outs.
#include <gtest/gtest.h>

#include <cstdint>

#include "appl/rli/rli_msg.h"
#include "box_fixture.h"
#include "plat/debug.h"

namespace {

using boxtest::NO_RESULT;
using boxtest::PROGRAM_DLG;
using boxtest::s_result;

// Gives every box class the same signature, so the table can hold them as plain function pointers.
// The command reference stays unused, as the answer comes back as the return value of runModal().
template <class BoxT>
int runBox(CommandC*&)
{
    return BoxT().runModal();
}

struct BoxCaseS {
    const char* m_pcName;
    int (*m_pfnRun)(CommandC*&);
    std::uint16_t m_dialogId;
    bool m_bAlarm;
    // 0: waits for an answer.
    std::uint64_t m_timeoutMs;
};

const BoxCaseS BOXES[] = {
    {"5720", runBox<RLiMsg5720C>, 5720, true, 0},
    {"5730", runBox<RLiMsg5730C>, 5730, true, 1600},
    {"5740", runBox<RLiMsg5740C>, 5740, false, 600},
    {"11970", runBox<RLiMsg11970C>, 11970, true, 0},
    {"11996", runBox<RLiMsg11996C>, 11996, true, 0},
    {"6580", runBox<RLiQuitApplDlgC>, 6580, false, 0},
};

class RliBoxTest : public boxtest::BoxesTest {};

TEST_F(RliBoxTest, EachBoxBeepsAndClosesAsItsKindSays)
{
    boxtest::setStatus(30, 1); // beeps on
    for (const BoxCaseS& c : BOXES) {
        SCOPED_TRACE(c.m_pcName);
        // Beeps noted while the row before ran would otherwise count for this box.
        m_observer.clear();
        show(c.m_pfnRun);
        ASSERT_EQ(c.m_dialogId, shownId()) << "shown from the package";
        if (c.m_bAlarm) {
            EXPECT_EQ(ALARM, beeps());
        } else {
            EXPECT_TRUE(beeps().empty());
        }
        if (c.m_timeoutMs == 0) {
            // A full minute lies far beyond the longest time-out in the table, 1600 ms, so a box
            // still shown here has none.
            advance(60000);
            EXPECT_EQ(c.m_dialogId, shownId()) << "waits for an answer";
            press(OS_KEY_F1);
            EXPECT_EQ(1, s_result) << "first softkey";
        } else {
            press(OS_KEY_DOWN);
            EXPECT_EQ(c.m_dialogId, shownId()) << "other keys do not close it";
            // Brackets the time-out to the millisecond: box 5730 must still be open after 1599 ms
            // and close with 0 at 1600.
            advance(c.m_timeoutMs - 1);
            EXPECT_EQ(NO_RESULT, s_result);
            advance(1);
            EXPECT_EQ(0, s_result) << "time-out";
        }
        EXPECT_EQ(PROGRAM_DLG, shownId());

        // The first run ended by softkey or time-out, so ESC needs a box of its own. It must give
        // 0 for both kinds, the same result as a time-out.
        show(c.m_pfnRun);
        press(OS_KEY_ESC);
        EXPECT_EQ(0, s_result) << "ESC";
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(RliBoxTest, QuestionKeepsTheStepOnItsSecondSoftkeyOrSerialText)
{
    // The second softkey gives 0 where the first gives 1, so a caller can treat it like ESC.
    show(runBox<RLiQuitApplDlgC>);
    press(OS_KEY_F2);
    EXPECT_EQ(0, s_result);

    show(runBox<RLiQuitApplDlgC>);
    postSerial("anything");
    settle();
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
