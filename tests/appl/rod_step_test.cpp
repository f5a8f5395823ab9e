// Stepping the road chainage by an interval, with its stops at curve
// midpoints and joints, and the point ids made from chainages.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "appl/rod/rod_dmeas.h"
#include "appl/rod/rod_glob.h"
#include "rod_fixture.h"

namespace {

using rodtest::ElementS;
using rodtest::ProbeRoadDataC;

constexpr auto ST = FSRoadElementC::ELEM_STRAIGHT;
constexpr auto CU = FSRoadElementC::ELEM_CURVE;
constexpr auto SP = FSRoadElementC::ELEM_SPIRAL;
constexpr auto EP = FSRoadElementC::ELEM_END_POINT;

std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

using Stop = std::pair<double, std::string>;

class RoadStepTest : public rodtest::RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        // Only types and chainages matter to the stepping.
        store({
            {0.0, ST, 1e8, 0.0, 0.0},
            {95.0, CU, 200.0, 95.0, 0.0},
            {105.0, ST, 1e8, 105.0, 0.0},
            {200.0, EP, 0.0, 200.0, 0.0},
        });
        m_road.loadChainageRange();
    }

    // Steps i_steps times from i_from by i_interval; every chainage reached
    // with its name.
    std::vector<Stop> walk(double i_from, int i_interval, int i_steps)
    {
        m_road.m_chainage = i_from;
        m_road.m_interval = i_interval;
        std::vector<Stop> stops;
        for (int i = 0; i < i_steps; ++i) {
            WStringC name("unchanged");
            m_road.nextChainage(name);
            stops.emplace_back(m_road.m_chainage, text(name));
        }
        return stops;
    }

    ProbeRoadDataC m_road;
};

TEST_F(RoadStepTest, ForwardStopsAtTheJointsAndTheCurveMidpoint)
{
    const std::vector<Stop> expected = {
        {20, "Straight"}, {40, "Straight"}, {60, "Straight"}, {80, "Straight"}, {95, "ZY"},
        {100, "QZ"},      {105, "YZ"},      {120, "Straight"}, {140, "Straight"}, {160, "Straight"},
        {180, "Straight"}, {200, "Straight"}, {200, "Straight"},
    };
    EXPECT_EQ(expected, walk(0.0, 20, 13));
}

TEST_F(RoadStepTest, BackwardStopsAtTheSameKeyPoints)
{
    const std::vector<Stop> expected = {
        {180, "Straight"}, {160, "Straight"}, {140, "Straight"}, {120, "Straight"}, {105, "YZ"},
        // Leaving the joint backward enters the curve.
        {100, "QZ"},       {95, "ZY"},        {80, "Straight"},  {60, "Straight"},  {40, "Straight"},
        {20, "Straight"},  {0, "Straight"},
        // Below the start there is nowhere to go.
        {0, "unchanged"},
    };
    EXPECT_EQ(expected, walk(200.0, -20, 13));
}

TEST_F(RoadStepTest, StepsThatCannotBeTakenChangeNothing)
{
    const std::vector<Stop> fromTwentyFive = {{20, "Straight"}, {0, "Straight"}};
    EXPECT_EQ(fromTwentyFive, walk(25.0, -20, 2));
    // -15 lies below the start and is not snapped up to 0.
    EXPECT_EQ((std::vector<Stop>{{5, "unchanged"}}), walk(5.0, -20, 1));
    EXPECT_EQ((std::vector<Stop>{{50, "unchanged"}}), walk(50.0, 0, 1));
    // Off the alignment, or never set.
    EXPECT_EQ((std::vector<Stop>{{250, "unchanged"}}), walk(250.0, 20, 1));
    EXPECT_EQ((std::vector<Stop>{{HUGE_VAL, "unchanged"}}), walk(HUGE_VAL, 20, 1));
}

TEST_F(RoadStepTest, BackwardLandingOnTheStartOfItsElementKeepsTheTypeName)
{
    EXPECT_EQ((std::vector<Stop>{{105, "Straight"}}), walk(110.0, -5, 1));
}

TEST_F(RoadStepTest, StepOverAWholeElementNamesWhereItLands)
{
    // From 80 a step of 40 passes the curve from 95 to 105: no joint and no
    // midpoint of the element it started in.
    EXPECT_EQ((std::vector<Stop>{{120, "Straight"}}), walk(80.0, 40, 1));
}

TEST_F(RoadStepTest, SpiralJointsAndTheEndPointTakeTheirNames)
{
    resetFlash();
    store({
        {0.0, ST, 1e8, 0.0, 0.0},
        {40.0, SP, 1e8, 40.0, 0.0},
        {60.0, EP, 0.0, 60.0, 0.0},
        {70.0, ST, 1e8, 70.0, 0.0},
        {80.0, EP, 0.0, 80.0, 0.0},
    });
    m_road.loadChainageRange();
    const std::vector<Stop> forward = {{20, "Straight"}, {40, "ZH"}};
    EXPECT_EQ(forward, walk(0.0, 20, 2));
    EXPECT_EQ((std::vector<Stop>{{50, "Spiral"}}), walk(40.0, 10, 1));
    // An end point inside the alignment has no letter: the joints around it
    // are named by the other element alone.
    EXPECT_EQ((std::vector<Stop>{{60, "H"}}), walk(40.0, 20, 1));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ((std::vector<Stop>{{70, "Z"}}), walk(60.0, 10, 1));
    EXPECT_EQ(1, takeAssertFailures());
}

TEST(RoadPointIdTest, ChainageAndOffsetInBase62AroundTheSign)
{
    struct CaseS {
        double chainage, offset;
        const char* id;
    };
    const CaseS cases[] = {
        {100.0, 2.5, "Q0u+eK"},
        {100.0, -2.5, "Q0u-eK"},
        {0.0, 0.0, "0+0"},
        // Three characters already: no 0 appended.
        {20.0, 0.0, "5Ca+"},
        {0.05, 0.0, "o+0"},
        // Values whose x 1000 lies a hair below their millimetre keep it:
        // 1.001, 256.001 and 1.003 are 1000.99999999999989, 256000.99999999997
        // and 1002.99999999999989 in binary.
        {1.001, 0.0, "G9+"},
        {256.001, -1.003, "14b3-GB"},
        // A measured chainage and offset go to their nearest millimetre,
        // as the page shows them.
        {156.247859, -7.9999996, "ee8-252"},
        {1234.5, -2.25, "5B9I-aI"},
        // Zeros after the first digit of the offset stay.
        {0.0, 0.062, "0+10"},
        {0.0, 3.844, "0+100"},
        // The largest count: six chainage and four offset digits.
        {4294967.295, -14776.335, "4gfFC3-zzzz"},
        {0.0, 14776.3354, "0+zzzz"},
    };
    for (const CaseS& c : cases) {
        WStringC id;
        RoadDataC::makePointIdFromChainage(c.chainage, c.offset, id);
        EXPECT_EQ(c.id, text(id)) << c.chainage << " " << c.offset;
    }
}

TEST(RoadPointIdTest, OffsetsThatRoundToAFifthDigitAreNotRecorded)
{
    struct CaseS {
        double chainage, offset;
        bool writable;
    };
    const CaseS cases[] = {
        {0.0, 14776.3354, true},   {0.0, -14776.3354, true}, {0.0, 14776.3355, false},
        {0.0, -14776.3355, false}, {0.0, 14776.336, false},  {4294967.2949, 0.0, true},
        {4294967.295, 0.0, false}, {-0.001, 0.0, false},
    };
    for (const CaseS& c : cases) {
        EXPECT_EQ(c.writable, RodMeasDlgC::isIdWritable(c.chainage, c.offset)) << c.chainage << " " << c.offset;
    }
}

} // namespace

TEST_F(RoadStepTest, AnElementStoredOrDeletedBetweenTwoStepsCountsAtTheNextStep)
{
    // The steps keep the elements sorted between them; a change to the job
    // must not be stepped over with the old ones.
    EXPECT_EQ((std::vector<Stop>{{140, "Straight"}}), walk(120.0, 20, 1));
    store({{150.0, CU, 300.0, 150.0, 0.0}});
    EXPECT_EQ((std::vector<Stop>{{150, "ZY"}}), walk(140.0, 20, 1)) << "the new joint";

    // The newer of two records of one chainage counts: a straight again.
    store({{150.0, ST, 1e8, 150.0, 0.0}});
    EXPECT_EQ((std::vector<Stop>{{160, "Straight"}}), walk(150.0, 20, 1)) << "no curve midpoint at 175";

    FSRoadElementC newest;
    ASSERT_TRUE(newest.restore(m_addresses.back()));
    ASSERT_TRUE(newest.logDelete());
    EXPECT_EQ((std::vector<Stop>{{175, "QZ"}}), walk(160.0, 20, 1)) << "the curve counts again";
}
