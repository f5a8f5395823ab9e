// The stake-out dialogs after a distance is measured: the distance field
// and its hint change from the target's distance to the difference at once,
// without another measurement from the instrument.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/sto/sto_comp.h"
#include "appl/sto/sto_man.h"
#include "sto_fixture.h"

namespace {

using namespace stotest;

class StoDistanceTest : public StoTest {
protected:
    StoComputeDlgC* compute() { return dynamic_cast<StoComputeDlgC*>(appl()->getActiveDlg()); }
    StoManualComputeDlgC* manual() { return dynamic_cast<StoManualComputeDlgC*>(appl()->getActiveDlg()); }

    void type(const std::string& i_number)
    {
        for (const char c : i_number) {
            press(c == '.' ? SimTest::OS_KEY_POINT : osDigit(c - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
    }
    // The manual point 7 at Hz 100 gon, 25 m from the station: (1025, 2000).
    void enterManualPoint()
    {
        press(OS_KEY_F4);
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        type("7");
        type("100");
        type("25");
        ASSERT_EQ(StoManualComputeDlgC::DIALOG_ID, shownId());
    }
};

// T1 lies 50 m away; the prism stands 0.2 m short of it, 0.196 m with the
// prism constant of 4 mm. Before the distance the field holds the 50 m
// ("Away"); the distance measured, it holds the 0.196 m still to go, by the MEAS softkey and by the record key
// that only measures alike.
TEST_F(StoDistanceTest, TheComputeDialogShowsTheDifferenceAsSoonAsTheDistanceIsMeasured)
{
    for (const std::uint16_t key : {OS_KEY_F1, OS_KEY_REC}) {
        SCOPED_TRACE(key);
        startAtCompute();
        boxtest::setStatus(205, 2);
        measureNearT1();
        ASSERT_NE(nullptr, compute());
        EXPECT_NEAR(50.0, compute()->getShownValue1(), 1e-9);
        EXPECT_TRUE(isUnset(compute()->getShownValue2()));

        press(key);
        ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(glob().m_diffHD, compute()->getShownValue1());
        EXPECT_NEAR(0.196, compute()->getShownValue1(), 0.0005);
        EXPECT_EQ(glob().m_diffH, compute()->getShownValue2());
        EXPECT_EQ("Away", shownText(StoComputeDlgC::ADG_HINT_SHOWN_1));
        EXPECT_NE("---", shownText(StoComputeDlgC::ADG_HINT_SHOWN_2)) << "the height difference has its hint";
        EXPECT_EQ("0.196", shownText(StoComputeDlgC::ADG_SHOWN_1).substr(0, 5)) << "drawn as well";

        press(SimTest::OS_KEY_ESC);
        press(SimTest::OS_KEY_ESC);
    }
}

// The manual point lies 25 m east; the prism stands at 24 m, 24.004 m with
// the prism constant: 0.996 m to go.
TEST_F(StoDistanceTest, TheManualDialogShowsTheDifferenceAsSoonAsTheDistanceIsMeasured)
{
    startAtCompute();
    enterManualPoint();
    measure(M_PI / 2, M_PI / 2, 24.0);
    ASSERT_NE(nullptr, manual());
    EXPECT_NEAR(25.0, manual()->getShownValue(), 1e-9) << "the entered distance before a distance";

    press(OS_KEY_F1);
    ASSERT_EQ(StoManualComputeDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(glob().m_diffHD, manual()->getShownValue());
    EXPECT_NEAR(0.996, manual()->getShownValue(), 0.0005);
}

} // namespace
