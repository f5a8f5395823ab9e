// The reference-line program on the whole road, from the simulator's UI
// package: started as the program menu starts it, its start dialog and
// its end.
#include <gtest/gtest.h>

#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_data.h"
#include "box_fixture.h"
#include "lib_mmi/applcmd.h"
#include "plat/debug.h"

namespace {

using boxtest::PROGRAM_DLG;

class RefLineTest : public boxtest::BoxesTest {
protected:
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
    }
    void start()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new RefLineApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
};

TEST_F(RefLineTest, StartsInItsStartDialogAndEndsOnEscThere)
{
    start();
    ASSERT_EQ(RefLineApplC::DLG_START, shownId());
    ASSERT_NE(nullptr, RLiDataC::getInstance());
    EXPECT_EQ(RefLineApplC::ST_START, RLiDataC::getInstance()->getState());

    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "the program ended";

    // A new start begins with fresh data.
    start();
    ASSERT_EQ(RefLineApplC::DLG_START, shownId());
    EXPECT_EQ(RefLineApplC::ST_START, RLiDataC::getInstance()->getState());
    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

} // namespace
