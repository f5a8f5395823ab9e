// The COGO stake-out's height word: fill where the wanted height lies above
// the measured point (or level with it), cut where it lies below.
#include <gtest/gtest.h>

#include "appl/cog/cog_ask.h"
#include "appl/cog/cog_sto.h"
#include "cog_fixture.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

using namespace cogtest;

TEST_F(COGOJobTest, TheStakeOutsHeightWordIsFillOrCut)
{
    traverseResult();
    type("7");
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(AskRecordDlgC::DLG_ID, shownId());
    press(SimTest::OS_KEY_F2); // without recording
    ASSERT_EQ(COGOStoDlgC::DLG_ID, shownId());
    auto* const pDlg = dynamic_cast<COGOStoDlgC*>(cogo()->getActiveDlg());
    ASSERT_NE(nullptr, pDlg);

    // The wanted height is 0; the measured target height decides.
    struct {
        double measured;
        const char* word;
    } const cases[] = {{-1.2, "Fill"}, {0.0000005, "Fill"}, {0.000002, "Cut"}, {0.7, "Cut"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measured);
        ASSERT_EQ(RC_OK, olmetSetSysDouble(83, c.measured, 0));
        pDlg->refreshStakeout();
        EXPECT_NEAR(-c.measured, pDlg->getHeightDiff(), 1e-12);
        EXPECT_EQ(c.word, shownText(11240));
    }
}

} // namespace
