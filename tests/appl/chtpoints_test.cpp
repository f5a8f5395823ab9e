// The two check-tie points that the distance measurement keeps in
// temporary items 1002 to 1009.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/cht/cht_appl.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

// Checks the history behind check tie at the level of its items, without starting the program. A
// test writes a target with measureTarget, stores it with chtStoreMeasuredPoint under a program's
// id, and reads both places back with newer and older. A store by 'd' or 'k' moves the newer point
// to the older place and puts the target into the newer one; a store by 'j' or a reset leaves both
// unset.
class CheckTiePoints : public simtest::SimTest {
protected:
    struct PointS {
        double e = 0.0;
        double n = 0.0;
        double h = 0.0;
        std::string id;
    };

    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        SimTest::TearDown();
    }

    // The unit type is checked along with the value: a coordinate has to carry 5, so an item of
    // another kind fails even if its number is right.
    static double item(std::uint16_t i_id, std::int32_t i_unitType = 5)
    {
        const char* pText = nullptr;
        double display = 0.0;
        double value = 0.0;
        std::int32_t unitType = -1;
        std::uint8_t flag = 0;
        EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag));
        EXPECT_EQ(i_unitType, unitType) << i_id;
        return value;
    }
    static std::string textItem(std::uint16_t i_id)
    {
        const char* pText = nullptr;
        double display = 0.0;
        double value = 0.0;
        std::int32_t unitType = -1;
        std::uint8_t flag = 0;
        EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag));
        EXPECT_EQ(0, unitType) << i_id;
        // A std::string can't be built from a null pointer, so an item without text reads as an
        // empty id.
        return pText != nullptr ? pText : "";
    }
    static PointS point(std::uint16_t i_first)
    {
        // Four items in a row: from 1006 on, 1006 to 1008 are east, north and height, and 1009 is
        // the id.
        return {item(i_first), item(i_first + 1), item(i_first + 2), textItem(i_first + 3)};
    }
    static PointS newer() { return point(1002); }
    static PointS older() { return point(1006); }

    // Writes just the instrument's values; the history changes with the next
    // chtStoreMeasuredPoint.
    static void measureTarget(double i_e, double i_n, double i_h, const char* i_pcId)
    {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(81, i_e, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(82, i_n, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(83, i_h, 0));
        ASSERT_EQ(RC_OK, olmetSetSysString(11, i_pcId));
    }

    static void expectPoint(const PointS& i_point, double i_e, double i_n, double i_h, const char* i_pcId)
    {
        EXPECT_DOUBLE_EQ(i_e, i_point.e);
        EXPECT_DOUBLE_EQ(i_n, i_point.n);
        EXPECT_DOUBLE_EQ(i_h, i_point.h);
        EXPECT_EQ(i_pcId, i_point.id);
    }
    static void expectUnset(const PointS& i_point)
    {
        EXPECT_TRUE(simtest::isUnset(i_point.e));
        EXPECT_TRUE(simtest::isUnset(i_point.n));
        EXPECT_TRUE(simtest::isUnset(i_point.h));
        EXPECT_EQ("", i_point.id);
    }
};

TEST_F(CheckTiePoints, MeasureAndRecordAndTacPushTheTargetIntoTheHistory)
{
    measureTarget(100.0, 200.0, 10.0, "P1");
    ASSERT_TRUE(chtStoreMeasuredPoint('d'));
    expectPoint(newer(), 100.0, 200.0, 10.0, "P1");

    measureTarget(130.0, 240.0, 11.5, "P2");
    ASSERT_TRUE(chtStoreMeasuredPoint('k'));
    expectPoint(newer(), 130.0, 240.0, 11.5, "P2");
    expectPoint(older(), 100.0, 200.0, 10.0, "P1");
}

TEST_F(CheckTiePoints, AnyOtherProgramClearsBothPoints)
{
    measureTarget(100.0, 200.0, 10.0, "P1");
    ASSERT_TRUE(chtStoreMeasuredPoint('d'));
    // The second store fills the older place too, so that the clearing can be seen in both.
    ASSERT_TRUE(chtStoreMeasuredPoint('d'));
    ASSERT_TRUE(chtStoreMeasuredPoint('j'));
    expectUnset(newer());
    expectUnset(older());
}

TEST_F(CheckTiePoints, ResetClearsBothPoints)
{
    measureTarget(100.0, 200.0, 10.0, "P1");
    ASSERT_TRUE(chtStoreMeasuredPoint('d'));
    ASSERT_TRUE(chtStoreMeasuredPoint('d'));
    ASSERT_TRUE(chtResetPoints());
    expectUnset(newer());
    expectUnset(older());
}

TEST_F(CheckTiePoints, AnIdItemThatHoldsANumberGivesAnOlderPointWithoutId)
{
    measureTarget(100.0, 200.0, 10.0, "P1");
    ASSERT_TRUE(chtStoreMeasuredPoint('d'));
    // Makes the newer point's id item a number without text. The next store still succeeds and
    // moves the coordinates to the older place, but the id arrives there empty.
    ASSERT_EQ(RC_OK, olmetSetTempValue(1005, nullptr, 17.0, 3, 255, 0));
    ASSERT_TRUE(chtStoreMeasuredPoint('d'));
    expectPoint(older(), 100.0, 200.0, 10.0, "");
}

} // namespace
