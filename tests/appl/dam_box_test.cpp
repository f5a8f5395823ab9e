// The data manager's question before a stored point is replaced, as the
// other programs ask it, on the simulator's UI package.
#include <gtest/gtest.h>

#include "appl/dam/dam_d80.h"
#include "box_fixture.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::s_result;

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
        advance(10000);
        EXPECT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId()) << "waits for the answer";
        press(c.key);
        EXPECT_EQ(c.answer, s_result);
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
