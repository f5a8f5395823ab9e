// The stake-out's height hint tells the person at the pole to fill where
// the wanted height lies above the measured point and to cut where it lies
// below: it is a height, not a way to walk.
#include <gtest/gtest.h>

#include "appl/sto/sto_comp.h"
#include "appl/sto/sto_rec.h"
#include "sto_fixture.h"

namespace {

using namespace stotest;

TEST_F(StoTest, TheHeightHintSaysFillOrCut)
{
    struct {
        double value;
        const char* hint;
    } const cases[] = {
        {0.3, "Fill"}, {-0.000001, "Fill"}, {-0.0000011, "Cut"}, {-2.0, "Cut"}, {HUGE_VAL, "---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.hint, text(stoHint(c.value, StoHintT::FILL_CUT)));
    }

    // T1 lies 1.5 m above the measured point: fill, while the distance
    // still reads away.
    startAtCompute();
    boxtest::setStatus(205, 2);
    measureNearT1();
    press(OS_KEY_REC);
    auto* const pDlg = dynamic_cast<StoComputeDlgC*>(appl()->getActiveDlg());
    ASSERT_NE(nullptr, pDlg);
    ASSERT_NEAR(1.5, pDlg->getShownValue2(), 0.03);
    EXPECT_EQ("Fill", shownText(StoComputeDlgC::ADG_HINT_SHOWN_2));
    EXPECT_EQ("Away", shownText(StoComputeDlgC::ADG_HINT_SHOWN_1));
}

} // namespace
