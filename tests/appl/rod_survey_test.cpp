// The road program's two measuring dialogs on the whole road with the
// simulator's UI package: the centre-line and side stake-out and the
// cross-section survey on an alignment of a straight, a right curve and a
// straight, driven by keys and measurements, their records read back from
// the job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/cse/cse_seldlg.h"
#include "appl/com/cse_data.h"
#include "appl/com/cse_msg.h"
#include "appl/rod/rod_dcrs.h"
#include "appl/rod/rod_dcss.h"
#include "appl/rod/rod_decp.h"
#include "appl/rod/rod_dehi.h"
#include "appl/rod/rod_dehp.h"
#include "appl/rod/rod_dlmn.h"
#include "appl/rod/rod_msg.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "fill_fixture.h"
#include "rod_appl_fixture.h"

namespace {

using namespace rodtest;

constexpr double STRAIGHT = 99999999.999;
constexpr double TOL = 0.001;
constexpr double PI = RoadDataC::PI;

struct ElementS {
    const char* key;
    int type;
    double radius;
    double north;
    double east;
};

// A straight north to 100, a right curve of radius 200 to 200, a straight
// to the end at 300.
const std::vector<ElementS> ALIGNMENT_A = {
    {"0.000", FSRoadElementC::ELEM_STRAIGHT, STRAIGHT, 0.0, 0.0},
    {"100.000", FSRoadElementC::ELEM_CURVE, 200.0, 100.0, 0.0},
    {"200.000", FSRoadElementC::ELEM_STRAIGHT, STRAIGHT, 195.885108, 24.483488},
    {"300.000", FSRoadElementC::ELEM_END_POINT, 0.0, 283.643364, 72.426041},
};

std::vector<ElementS> mirrored(std::vector<ElementS> i_elements)
{
    for (ElementS& element : i_elements) {
        element.radius = element.type == FSRoadElementC::ELEM_CURVE ? -element.radius : element.radius;
        element.east = -element.east;
    }
    return i_elements;
}

// What a record of the job holds, read back.
struct StoredS {
    std::string id;
    double v1;
    double v2;
    double v3;
    std::string text;
};

class RodSurveyTest : public RodApplTest {
protected:
    void SetUp() override
    {
        RodApplTest::SetUp();
        m_savedOs = distanceOs();
        boxtest::setStatus(121, 0);
        startToMainMenu();
    }
    void TearDown() override
    {
        setDistanceOs(m_savedOs);
        RodApplTest::TearDown();
    }

    static void storeAlignment(const std::vector<ElementS>& i_elements, const char* i_pcJob = "JOB1")
    {
        for (const ElementS& e : i_elements) {
            FSRoadElementC element;
            element.setJobName(i_pcJob);
            element.setPtId(e.key);
            element.setElementType(e.type);
            element.setRadius(e.radius);
            element.setNorth(e.north);
            element.setEast(e.east);
            ASSERT_TRUE(element.store()) << e.key;
        }
    }
    // Double system values, set in the program.
    void setValues(std::vector<std::pair<std::uint16_t, double>> i_values)
    {
        probe([i_values](RodApplC&, CommandC*&) {
            for (const auto& [id, value] : i_values) {
                EXPECT_EQ(RC_OK, olmetSetSysDouble(id, value, 0)) << id;
            }
        });
    }
    void setStation(double i_north, double i_east) { setValues({{85, i_north}, {84, i_east}, {86, 100.0}}); }
    void setPrism(double i_north, double i_east, double i_height = 10.0)
    {
        setValues({{82, i_north}, {81, i_east}, {83, i_height}});
    }
    void setAngles(double i_hz, double i_v) { setValues({{21, i_hz}, {22, i_v}}); }

    // The program in state i_state with a fresh dialog, its softkeys on
    // their first level.
    void open(int i_state)
    {
        goTo(i_state);
        m_level = 0;
    }
    // The softkey at place i_index of the bar (three to a level).
    void softkey(int i_index)
    {
        const int levels = m_levels;
        while (m_level != i_index / 3) {
            press(KEY_F4);
            m_level = (m_level + 1) % levels;
        }
        press(static_cast<std::uint16_t>(KEY_F1 + i_index % 3));
    }
    // Types i_text into the focused field and accepts it.
    void type(const std::string& i_text)
    {
        for (const char c : i_text) {
            press(c == '.' ? SimTest::OS_KEY_POINT : c == '-' ? SimTest::OS_KEY_SIGN : SimTest::osDigit(c - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
    }
    // Types i_text into the chainage field, which has the focus. The
    // stake-out's chainage keeps it after ENTER; the cross section's passes
    // it on to the reflector height, and UP brings it back.
    void typeChainage(const std::string& i_text)
    {
        type(i_text);
        if (crs() != nullptr) {
            press(OS_KEY_UP);
        }
    }
    static RodCenterSideDlgC* css() { return dynamic_cast<RodCenterSideDlgC*>(road()->getCurrentDlg()); }
    static RodSurveyCrsDlgC* crs() { return dynamic_cast<RodSurveyCrsDlgC*>(road()->getCurrentDlg()); }
    // Answers the box on top with its first softkey.
    void expectBox(AdgetC::IdT i_box)
    {
        ASSERT_EQ(i_box, shownId());
        press(KEY_F1);
    }
    // The live records of a type in the job.
    template <class IterT, class RecordT>
    static std::vector<StoredS> records(void (*i_pRead)(const RecordT&, StoredS&))
    {
        std::vector<StoredS> found;
        IterT iter;
        iter.startJob("JOB1");
        const int total = iter.total();
        for (int i = 0; i < total; ++i, iter.next()) {
            RecordT record;
            if (record.restore(iter.current()) && !record.isLogDeleted()) {
                StoredS stored{record.getPtId(), 0.0, 0.0, 0.0, ""};
                i_pRead(record, stored);
                found.push_back(stored);
            }
        }
        return found;
    }
    static std::vector<StoredS> stakeouts()
    {
        return records<FSRoadStakeoutResultIteratorC, FSRoadStakeoutResultC>(
            [](const FSRoadStakeoutResultC& i_r, StoredS& o_s) {
                o_s = {o_s.id, i_r.getValue1(), i_r.getValue2(), i_r.getValue3(), i_r.getText()};
            });
    }
    static std::vector<StoredS> crossResults()
    {
        return records<FSRoadCrossResultIteratorC, FSRoadCrossResultC>(
            [](const FSRoadCrossResultC& i_r, StoredS& o_s) { o_s.v1 = i_r.getValue(); });
    }
    static std::vector<StoredS> fixedPoints()
    {
        std::vector<StoredS> found;
        FSFixPtIteratorC iter;
        iter.initJob("JOB1");
        const int total = iter.total();
        for (int i = 0; i < total; ++i, iter.next()) {
            FSFixedPointC point;
            if (point.restore(iter.current()) && !point.isLogDeleted()) {
                found.push_back({point.getPtId(), point.getEast(), point.getNorth(), point.getHeight(), point.getCode()});
            }
        }
        return found;
    }

    int m_levels = 3;
    int m_level = 0;
    DistanceOsS m_savedOs{};
};

// Stake-out softkeys by place.
constexpr int SO_MEASURE = 0;
constexpr int SO_RECORD = 1;
constexpr int SO_STEP_BACK = 2;
constexpr int SO_STORE = 3;
constexpr int SO_TAKE = 4;

TEST_F(RodSurveyTest, StakeOutStartsAtTheAlignmentStartAndRefusesChainagesOffIt)
{
    storeAlignment(ALIGNMENT_A);
    probe([](RodApplC& io_appl, CommandC*&) { io_appl.getRoadData().m_interval = -20; });
    open(RodApplC::ROD_CENTER_SIDE);
    EXPECT_EQ(0.0, css()->getChainage());
    EXPECT_EQ(20.0, css()->getInterval());
    EXPECT_EQ(WStringC("-"), css()->getSignText());
    EXPECT_EQ("-", shownText(RodCenterSideDlgC::ADG_SIGN));

    typeChainage("120");
    EXPECT_EQ(120.0, css()->getChainage());
    EXPECT_EQ(WStringC("-"), css()->getSignText());
    type("400");
    expectBox(RodMsg15320C::DIALOG_ID);
    EXPECT_EQ(0.0, css()->getChainage());
    EXPECT_EQ(0.0, road()->getRoadData().m_chainage);
}

TEST_F(RodSurveyTest, SignKeyTogglesTheDirectionOnlyOnTheIntervalField)
{
    storeAlignment(ALIGNMENT_A);
    open(RodApplC::ROD_CENTER_SIDE);
    press(SimTest::OS_KEY_SIGN);
    EXPECT_EQ(WStringC("+"), css()->getSignText()) << "chainage field focused";
    press(SimTest::OS_KEY_PAGE); // the interval, first on the second page
    press(SimTest::OS_KEY_SIGN);
    EXPECT_EQ(WStringC("-"), css()->getSignText());
    press(SimTest::OS_KEY_SIGN);
    EXPECT_EQ(WStringC("+"), css()->getSignText());
    press(SimTest::OS_KEY_SIGN);
    type("10");
    EXPECT_EQ(-10, road()->getRoadData().m_interval) << "the sign goes with the accepted interval";
    EXPECT_EQ(10.0, css()->getInterval());
}

// With no prism measured (none yet, or its page rebuilt after a program on
// top) TAKE has no chainage to take: the typed one stays.
TEST_F(RodSurveyTest, TakeWithoutAMeasuredPrismKeepsTheTypedChainage)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    setPrism(41.0, -4.0);
    setAngles(1.5, 1.5);
    open(RodApplC::ROD_CENTER_SIDE);
    typeChainage("40");
    softkey(SO_TAKE);
    EXPECT_EQ(40.0, css()->getChainage());
    EXPECT_FALSE(isSet(css()->getMeasChainage()));
}

TEST_F(RodSurveyTest, DifferencesFromThePrismToTheStakePoint)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    setPrism(41.0, -4.0);
    setAngles(1.5, 1.5);
    probe([](RodApplC& io_appl, CommandC*&) { io_appl.getRoadData().m_offset = -2.0; });
    open(RodApplC::ROD_CENTER_SIDE);
    typeChainage("40");
    softkey(SO_MEASURE);
    RodCenterSideDlgC* const pDlg = css();
    EXPECT_NEAR(1.9601, pDlg->getDeltaLong(), 0.0001);
    EXPECT_NEAR(1.0761, pDlg->getDeltaTrans(), 0.0001);
    EXPECT_NEAR(41.0, pDlg->getMeasChainage(), TOL);
    EXPECT_NEAR(-4.0, pDlg->getMeasOffset(), TOL);
    EXPECT_NEAR(1.0, pDlg->getDeltaChainage(), TOL);
    EXPECT_NEAR(PI / 2 - 1.5, pDlg->getDeltaHz(), 1e-9);

    // A measurement event turns only the angle, in either face.
    struct AngleCase {
        double hz;
        double v;
        double expected;
    };
    for (const AngleCase& c : {AngleCase{1.5 + PI, 4.8, PI / 2 - 1.5}, AngleCase{1.0, 1.5, PI / 2 - 1.0},
                               AngleCase{PI / 2 + 3.5, 1.5, -3.5 + 2 * PI}}) {
        postMeasurement(c.hz, c.v, false, 0.0, 0);
        settle();
        EXPECT_NEAR(c.expected, pDlg->getDeltaHz(), 1e-9) << c.hz << " " << c.v;
        EXPECT_NEAR(1.9601, pDlg->getDeltaLong(), 0.0001);
    }

    // On the stake point itself, 28 m due east of the station (the prism
    // constant adds 4 mm to the posted distance). The angle-only sights
    // above bring no distance; DIST measures this one's.
    postMeasurement(PI / 2, PI / 2, true, 27.996, 0);
    settle();
    softkey(SO_MEASURE);
    EXPECT_NEAR(0.0, pDlg->getDeltaLong(), 1e-9);
    EXPECT_NEAR(0.0, pDlg->getDeltaTrans(), 1e-9);
}

// Until a distance is measured in the dialog, and after a failed one, there
// is no prism: the target another program left (or the station) gives no
// differences, chainage or offset; only the angle to turn shows, and
// recording is refused.
TEST_F(RodSurveyTest, StakeOutShowsNoPrismUntilADistanceIsMeasuredInIt)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    setPrism(41.0, -4.0);
    setAngles(1.5, 1.5);
    probe([](RodApplC& io_appl, CommandC*&) { io_appl.getRoadData().m_offset = -2.0; });
    open(RodApplC::ROD_CENTER_SIDE);
    typeChainage("40");
    const auto expectNoPrism = [this](const char* i_pcWhen) {
        SCOPED_TRACE(i_pcWhen);
        const RodCenterSideDlgC* const pDlg = css();
        for (const double value : {pDlg->getDeltaLong(), pDlg->getDeltaTrans(), pDlg->getMeasChainage(),
                                   pDlg->getMeasOffset(), pDlg->getDeltaChainage()}) {
            EXPECT_FALSE(value < HUGE_VAL);
        }
        EXPECT_EQ(std::string::npos, shownText(RodCenterSideDlgC::ADG_DELTA_LONG).find_first_of("0123456789"));
        EXPECT_NEAR(PI / 2 - 1.5, pDlg->getDeltaHz(), 1e-9) << "the angle to turn stays";
        softkey(SO_RECORD);
        expectBox(RodMsg15295C::DIALOG_ID);
    };
    expectNoPrism("before any distance");

    softkey(SO_MEASURE);
    EXPECT_NEAR(1.9601, css()->getDeltaLong(), 0.0001);
    EXPECT_NEAR(41.0, css()->getMeasChainage(), TOL);

    DistanceOsS failing = m_savedOs;
    // The distance failed (1294).
    failing.m_pfnMeasureAndWait = [](std::int32_t) { return RcT{1294}; };
    setDistanceOs(failing);
    softkey(SO_MEASURE);
    ASSERT_NE(RodCenterSideDlgC::DIALOG_ID, shownId()) << "the measuring routine's box";
    press(KEY_ESC);
    setDistanceOs(m_savedOs);
    expectNoPrism("after a failed distance");

    setPrism(41.0, -4.0);
    softkey(SO_MEASURE);
    EXPECT_NEAR(1.9601, css()->getDeltaLong(), 0.0001);
    EXPECT_NEAR(1.0761, css()->getDeltaTrans(), 0.0001);
    EXPECT_NEAR(-4.0, css()->getMeasOffset(), TOL);
    EXPECT_NEAR(1.0, css()->getDeltaChainage(), TOL);
}

// After a distance the angle to turn still follows the telescope: turned
// on, or into the other face, it takes the live Hz and V, not the ones the
// distance was measured with.
TEST_F(RodSurveyTest, AngleToTurnFollowsTheTelescopeAfterADistance)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    probe([](RodApplC& io_appl, CommandC*&) { io_appl.getRoadData().m_offset = -2.0; });
    open(RodApplC::ROD_CENTER_SIDE);
    typeChainage("40");
    postMeasurement(1.5, 1.5, true, 26.0, 0);
    settle();
    softkey(SO_MEASURE);
    ASSERT_TRUE(css()->isMeasured());
    EXPECT_NEAR(PI / 2 - 1.5, css()->getDeltaHz(), 1e-9);
    struct AngleCase {
        double hz;
        double v;
        double expected;
    };
    for (const AngleCase& c : {AngleCase{1.0, 1.5, PI / 2 - 1.0}, AngleCase{1.5 + PI, 2 * PI - 1.5, PI / 2 - 1.5},
                               AngleCase{1.2 + PI, 2 * PI - 1.4, PI / 2 - 1.2}}) {
        postMeasurement(c.hz, c.v, false, 0.0, 0);
        settle();
        EXPECT_NEAR(c.expected, css()->getDeltaHz(), 1e-9) << c.hz << " " << c.v;
    }
}

TEST(RodAngleToTurnTest, TurnsTheShortWayInTheFaceOfVAndTheHzDirection)
{
    struct TurnCase {
        double bearing;
        double hz;
        double v;
        std::int16_t direction;
        double expected;
    };
    const TurnCase cases[] = {
        {PI / 2, 1.5, 1.5, 0, PI / 2 - 1.5},
        {PI / 2, 1.5, PI, 0, PI / 2 - 1.5},           // V = pi is still face I
        {PI / 2, 1.5 + PI, 4.8, 0, PI / 2 - 1.5},     // face II: half a turn more
        {PI / 2, 1.5, 4.8, 1, PI / 2 - 1.5},          // the other Hz direction: V >= pi
        {PI / 2, 1.5, PI, 1, PI / 2 - 1.5},
        {PI / 2, 1.5 - PI, 1.5, 1, PI / 2 - 1.5},     // and half a turn less below pi
        {0.1, 6.2, 1.5, 0, 0.1 - 6.2 + 2 * PI},       // reduced into [-pi, pi]
        {6.2, 0.1, 1.5, 0, 6.2 - 0.1 - 2 * PI},
        {HUGE_VAL, 1.5, 1.5, 0, HUGE_VAL},            // no stake point
        {PI / 2, HUGE_VAL, 1.5, 0, HUGE_VAL},         // no angles
    };
    for (const TurnCase& c : cases) {
        const double turn = RodMeasDlgC::angleToTurn(c.bearing, c.hz, c.v, c.direction);
        if (c.expected < HUGE_VAL) {
            EXPECT_NEAR(c.expected, turn, 1e-12) << c.bearing << " " << c.hz << " " << c.v << " " << c.direction;
        } else {
            EXPECT_FALSE(turn < HUGE_VAL);
        }
    }
}

TEST_F(RodSurveyTest, DifferencesWithoutAStakePointOrStationAreUnset)
{
    // No alignment: the start chainage and so the stake point are unset.
    setStation(40.0, -30.0);
    setPrism(41.0, -4.0);
    setAngles(1.5, 1.5);
    open(RodApplC::ROD_CENTER_SIDE);
    softkey(SO_MEASURE);
    EXPECT_FALSE(css()->getDeltaLong() < HUGE_VAL);
    EXPECT_FALSE(css()->getDeltaTrans() < HUGE_VAL);
    EXPECT_FALSE(css()->getDeltaHz() < HUGE_VAL);
    EXPECT_FALSE(css()->getDeltaChainage() < HUGE_VAL);
}

TEST_F(RodSurveyTest, RecordWritesTheStakedPointAndStepsOn)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    setPrism(41.0, -4.0, 12.5);
    probe([](RodApplC& io_appl, CommandC*&) { io_appl.getRoadData().m_offset = -2.0; });
    open(RodApplC::ROD_CENTER_SIDE);
    typeChainage("40");

    softkey(SO_RECORD);
    expectBox(RodMsg15295C::DIALOG_ID);
    softkey(SO_MEASURE);
    typeChainage("40"); // a typed chainage takes the measurement away
    softkey(SO_RECORD);
    expectBox(RodMsg15295C::DIALOG_ID);
    softkey(SO_MEASURE);
    // A changed reflector height refuses the record.
    press(OS_KEY_DOWN); // the reflector height
    type("1.8");
    EXPECT_TRUE(css()->isReflHeightChanged());
    softkey(SO_RECORD);
    expectBox(RodMsg15325C::DIALOG_ID);
    EXPECT_TRUE(stakeouts().empty());

    softkey(SO_MEASURE);
    softkey(SO_RECORD);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
    advance(500);
    const std::vector<StoredS> stored = stakeouts();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ("APA-WG", stored[0].id);
    EXPECT_DOUBLE_EQ(-4.0, stored[0].v1) << "east";
    EXPECT_DOUBLE_EQ(41.0, stored[0].v2) << "north";
    EXPECT_DOUBLE_EQ(12.5, stored[0].v3);
    EXPECT_EQ(60.0, css()->getChainage());
    EXPECT_EQ(WStringC("Straight"), css()->getKeyPointText());
    softkey(SO_RECORD);
    expectBox(RodMsg15295C::DIALOG_ID);

    // The same chainage and offset again: the question decides.
    softkey(SO_STEP_BACK);
    EXPECT_EQ(40.0, css()->getChainage());
    for (const std::uint16_t answer : {KEY_F2, KEY_F1}) {
        softkey(SO_MEASURE);
        softkey(SO_RECORD);
        ASSERT_EQ(RodMsg15270C::DIALOG_ID, shownId());
        press(answer);
        if (answer == KEY_F1) {
            advance(500);
        }
        const std::vector<StoredS> now = stakeouts();
        ASSERT_EQ(1u, now.size());
        EXPECT_EQ("APA-WG", now[0].id);
    }
}

TEST_F(RodSurveyTest, RecordAndStoreRefuseWhatCannotBeWritten)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    // The prism without height.
    setPrism(41.0, -4.0, HUGE_VAL);
    open(RodApplC::ROD_CENTER_SIDE);
    softkey(SO_MEASURE);
    softkey(SO_RECORD);
    expectBox(RodMsg15275C::DIALOG_ID);
    EXPECT_TRUE(stakeouts().empty());

    // A failed measurement is no measurement.
    DistanceOsS failing = m_savedOs;
    // The distance failed (1294).
    failing.m_pfnMeasureAndWait = [](std::int32_t) { return RcT{1294}; };
    open(RodApplC::ROD_CENTER_SIDE);
    setDistanceOs(failing);
    softkey(SO_MEASURE);
    ASSERT_NE(RodCenterSideDlgC::DIALOG_ID, shownId()) << "the measuring routine's box";
    press(KEY_ESC);
    EXPECT_FALSE(css()->isMeasured());
    softkey(SO_STORE);
    expectBox(RodMsg15295C::DIALOG_ID);
}

TEST_F(RodSurveyTest, StorePointNamesTheFixedPointByTheChainage)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    setPrism(118.0, 7.5, 3.0);
    open(RodApplC::ROD_CENTER_SIDE);
    typeChainage("120");
    softkey(SO_MEASURE);
    softkey(SO_STORE);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
    advance(500);
    std::vector<StoredS> points = fixedPoints();
    ASSERT_EQ(1u, points.size());
    EXPECT_EQ("120.000", points[0].id);
    EXPECT_DOUBLE_EQ(7.5, points[0].v1) << "east";
    EXPECT_DOUBLE_EQ(118.0, points[0].v2) << "north";
    // Again: asked, and "no" keeps the one there.
    softkey(SO_STORE);
    ASSERT_EQ(RodMsg15270C::DIALOG_ID, shownId());
    press(KEY_F2);
    EXPECT_EQ(1u, fixedPoints().size());

    // "Yes" in a full job: the store fails, is told, and the old point
    // stays; a code taken through the road's FNC coding stays pending for
    // the next point.
    CseDataC* const pCoding = getCodingData();
    ASSERT_NE(nullptr, pCoding);
    pCoding->setCodeText("KERB");
    pCoding->setApplId(RodApplC::APPL_ID);
    pCoding->setCodePending(true);
    filltest::fillWithFixedPoints("JOB1");
    plat::resetAssertFailures();
    softkey(SO_STORE);
    ASSERT_EQ(RodMsg15270C::DIALOG_ID, shownId());
    press(KEY_F1);
    expectBox(ErrMsg6040C::DIALOG_ID);
    points = fixedPoints();
    std::erase_if(points, [](const StoredS& i_point) { return i_point.id == "FILL"; });
    ASSERT_EQ(1u, points.size());
    EXPECT_EQ("120.000", points[0].id);
    EXPECT_DOUBLE_EQ(7.5, points[0].v1);
    EXPECT_NE("KERB", points[0].text);
    EXPECT_TRUE(pCoding->isCodePending());
    pCoding->setCodePending(false);
    plat::resetAssertFailures();
}

// The cross-section survey's softkeys by place.
constexpr int CS_MEASURE = 0;
constexpr int CS_RECORD = 1;
constexpr int CS_NEXT = 2;

// The point at chainage, offset (right positive) of the alignment stored.
void pointAt(RodApplC& io_appl, double i_chainage, double i_offset, double& o_north, double& o_east)
{
    const RoadPosC p = io_appl.getRoadData().pointAtChainage(i_chainage, i_offset, RoadDataC::PI_2);
    o_north = p.m_north;
    o_east = p.m_east;
}

TEST_F(RodSurveyTest, CrossSectionStartsAtTheStationChainage)
{
    m_levels = 2;
    storeAlignment(ALIGNMENT_A);
    // On the last straight at 245.5.
    setStation(195.885108 + 45.5 * std::cos(0.5), 24.483488 + 45.5 * std::sin(0.5));
    open(RodApplC::ROD_SURVEY_CRS);
    EXPECT_EQ(WStringC("245.500 m"), crs()->getStationChainageText());
    EXPECT_NEAR(245.5, crs()->getChainage(), TOL);
    EXPECT_FALSE(crs()->getHeightDiff() < HUGE_VAL);

    // Off the alignment: the chainage stays where the road data has it.
    probe([](RodApplC& io_appl, CommandC*&) { io_appl.getRoadData().m_chainage = 80.0; });
    setStation(1000.0, 1000.0);
    open(RodApplC::ROD_SURVEY_CRS);
    EXPECT_TRUE(crs()->getStationChainageText().isEmpty());
    EXPECT_EQ(80.0, crs()->getChainage());
}

// The cross section has no prism until a distance is measured in it, as
// the stake-out: the target another program left gives no offset,
// differences or coordinates, the first prism no height difference, and a
// failed distance leaves dashes again.
TEST_F(RodSurveyTest, CrossSectionShowsNoPrismUntilADistanceIsMeasuredInIt)
{
    m_levels = 2;
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    setPrism(50.0, 3.0, 7.25);
    open(RodApplC::ROD_SURVEY_CRS);
    typeChainage("50");
    const AdgetC::IdT prismFields[] = {RodSurveyCrsDlgC::ADG_MEAS_OFFSET, RodSurveyCrsDlgC::ADG_DELTA_CHAINAGE,
                                       RodSurveyCrsDlgC::ADG_HEIGHT_DIFF, RodSurveyCrsDlgC::ADG_MEAS_N,
                                       RodSurveyCrsDlgC::ADG_MEAS_E, RodSurveyCrsDlgC::ADG_MEAS_H};
    const auto expectDashes = [&](const char* i_pcWhen, std::initializer_list<AdgetC::IdT> i_fields) {
        SCOPED_TRACE(i_pcWhen);
        const RodSurveyCrsDlgC* const pDlg = crs();
        ASSERT_NE(nullptr, pDlg);
        for (const AdgetC::IdT id : i_fields) {
            EXPECT_EQ(std::string::npos, shownText(id).find_first_of("0123456789")) << id << " " << shownText(id);
        }
    };
    expectDashes("on opening", {prismFields[0], prismFields[1], prismFields[2], prismFields[3], prismFields[4],
                                prismFields[5]});
    EXPECT_FALSE(crs()->getMeasOffset() < HUGE_VAL);
    EXPECT_FALSE(crs()->getDeltaChainage() < HUGE_VAL);

    softkey(CS_MEASURE);
    EXPECT_NEAR(3.0, crs()->getMeasOffset(), TOL);
    EXPECT_NEAR(0.0, crs()->getDeltaChainage(), TOL);
    expectDashes("the first prism", {RodSurveyCrsDlgC::ADG_HEIGHT_DIFF});
    EXPECT_NE(std::string::npos, shownText(RodSurveyCrsDlgC::ADG_MEAS_H).find("7.250"));
    setPrism(51.0, 3.5, 7.5);
    softkey(CS_MEASURE);
    EXPECT_NEAR(0.25, crs()->getHeightDiff(), 1e-9);

    DistanceOsS failing = m_savedOs;
    // The distance failed (1294).
    failing.m_pfnMeasureAndWait = [](std::int32_t) { return RcT{1294}; };
    setDistanceOs(failing);
    softkey(CS_MEASURE);
    ASSERT_NE(RodSurveyCrsDlgC::DIALOG_ID, shownId()) << "the measuring routine's box";
    press(KEY_ESC);
    setDistanceOs(m_savedOs);
    expectDashes("after a failed distance", {prismFields[0], prismFields[1], prismFields[2], prismFields[3],
                                             prismFields[4], prismFields[5]});
    setPrism(51.0, 3.5, 7.5);
    softkey(CS_MEASURE);
    EXPECT_NEAR(3.5, crs()->getMeasOffset(), TOL);
    expectDashes("the first prism after the failed distance", {RodSurveyCrsDlgC::ADG_HEIGHT_DIFF});
}

// A typed chainage is named by the element that holds it, as a stepped one
// is, and the name goes with the stake-out record; on an alignment of a
// spiral, a curve, a spiral, a straight and a curve. Only the types and
// chainages matter to the names.
TEST_F(RodSurveyTest, TypedChainagesAreNamedByTheElementThatHoldsThem)
{
    const std::vector<ElementS> alignment = {
        {"0.000", FSRoadElementC::ELEM_SPIRAL, STRAIGHT, 0.0, 0.0},
        {"40.000", FSRoadElementC::ELEM_CURVE, 200.0, 40.0, 0.0},
        {"100.000", FSRoadElementC::ELEM_SPIRAL, 200.0, 100.0, 5.0},
        {"140.000", FSRoadElementC::ELEM_STRAIGHT, STRAIGHT, 140.0, 8.0},
        {"200.000", FSRoadElementC::ELEM_CURVE, -300.0, 200.0, 12.0},
        {"260.000", FSRoadElementC::ELEM_END_POINT, 0.0, 260.0, 10.0},
    };
    storeAlignment(alignment);
    setStation(50.0, -30.0);
    struct {
        const char* chainage;
        const char* name;
    } const cases[] = {
        {"20", "Spiral"}, {"70", "Curve"}, {"120", "Spiral"}, {"170", "Straight"}, {"230", "Curve"},
        {"40", "Curve"},
    };
    open(RodApplC::ROD_CENTER_SIDE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chainage);
        typeChainage(c.chainage);
        EXPECT_EQ(WStringC(c.name), css()->getKeyPointText());
        EXPECT_EQ(c.name, shownText(RodCenterSideDlgC::ADG_KEY_POINT));
        setPrism(std::atof(c.chainage), 1.0);
        softkey(SO_MEASURE);
        softkey(SO_RECORD);
        ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
        advance(500);
    }
    const std::vector<StoredS> stored = stakeouts();
    ASSERT_EQ(std::size(cases), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(cases[i].name, stored[i].text) << cases[i].chainage;
    }

    // Refused and put back to the start: named by the first element.
    typeChainage("400");
    expectBox(RodMsg15320C::DIALOG_ID);
    EXPECT_EQ(WStringC("Spiral"), css()->getKeyPointText());

    // The cross section names the section chainage typed, and nothing off
    // the alignment.
    m_levels = 2;
    open(RodApplC::ROD_SURVEY_CRS);
    for (const auto& c : cases) {
        typeChainage(c.chainage);
        EXPECT_EQ(c.name, shownText(RodSurveyCrsDlgC::ADG_KEY_POINT)) << c.chainage;
    }
    typeChainage("400");
    const std::string offAlignment = shownText(RodSurveyCrsDlgC::ADG_KEY_POINT);
    EXPECT_TRUE(std::none_of(offAlignment.begin(), offAlignment.end(), [](char c) { return std::isalpha(c); }))
        << offAlignment;
}

// In feet the station chainage reads as its neighbours do: the chainage
// field beside it shows the same number and unit.
TEST_F(RodSurveyTest, TheStationChainageIsShownInTheDistanceUnit)
{
    m_levels = 2;
    storeAlignment(ALIGNMENT_A);
    setStation(195.885108 + 45.5 * std::cos(0.5), 24.483488 + 45.5 * std::sin(0.5));
    for (const std::int16_t unit : {0, 1}) {
        SCOPED_TRACE(unit);
        boxtest::setStatus(41, unit);
        open(RodApplC::ROD_SURVEY_CRS);
        std::string field = shownText(RodSurveyCrsDlgC::ADG_CHAINAGE);
        field.erase(0, field.find_first_not_of(' '));
        // The instrument's foot is the survey foot.
        EXPECT_EQ(unit == 0 ? "245.500 m" : "805.44 ft", field);
        char station[WStringC::MAXLEN + 1] = {};
        crs()->getStationChainageText().getString(station, sizeof station);
        EXPECT_EQ(field, station);
        press(KEY_ESC);
    }
    boxtest::setStatus(41, 0);
}

TEST_F(RodSurveyTest, CrossSectionScalesTheChainageDifferenceOnCurves)
{
    m_levels = 2;
    struct CurveCase {
        const char* what;
        std::vector<ElementS> alignment;
        double section;
        double prismChainage;
        double prismOffset;
        double expected;
    };
    const CurveCase cases[] = {
        {"straight, prism on the section", ALIGNMENT_A, 50.0, 50.0, 3.0, 0.0},
        {"right curve, prism 10 m inside", ALIGNMENT_A, 150.0, 151.0, 10.0, 0.95},
        {"right curve, prism 10 m outside", ALIGNMENT_A, 150.0, 151.0, -10.0, 1.05},
        {"left curve, prism 10 m inside", mirrored(ALIGNMENT_A), 150.0, 151.0, -10.0, 0.95},
    };
    char job[] = "C0";
    for (const CurveCase& c : cases) {
        // Each case in a job of its own.
        ++job[1];
        FSJobInfoC header;
        header.setJobName(job);
        ASSERT_TRUE(header.store());
        storeAlignment(c.alignment, job);
        probe([&job](RodApplC&, CommandC*&) { EXPECT_EQ(RC_OK, olmetSetSysString(913, job)); });
        setStation(1000.0, 1000.0);
        open(RodApplC::ROD_SURVEY_CRS);
        probe([&c](RodApplC& io_appl, CommandC*&) {
            double north = 0.0;
            double east = 0.0;
            pointAt(io_appl, c.prismChainage, c.prismOffset, north, east);
            EXPECT_EQ(RC_OK, olmetSetSysDouble(82, north, 0));
            EXPECT_EQ(RC_OK, olmetSetSysDouble(81, east, 0));
            EXPECT_EQ(RC_OK, olmetSetSysDouble(83, 5.0, 0));
        });
        typeChainage(std::to_string(static_cast<int>(c.section)));
        softkey(CS_MEASURE);
        EXPECT_NEAR(c.expected, crs()->getDeltaChainage(), TOL) << c.what;
        EXPECT_NEAR(c.prismOffset, crs()->getMeasOffset(), TOL) << c.what;
    }
}

TEST_F(RodSurveyTest, CrossSectionRecordsUnderTheSectionChainage)
{
    m_levels = 2;
    storeAlignment(ALIGNMENT_A);
    setStation(1000.0, 1000.0);
    setPrism(50.0, 3.0, 7.25);
    open(RodApplC::ROD_SURVEY_CRS);
    typeChainage("50");
    softkey(CS_MEASURE);
    EXPECT_FALSE(crs()->getHeightDiff() < HUGE_VAL) << "the first prism has none before it";
    softkey(CS_MEASURE);
    EXPECT_NEAR(0.0, crs()->getHeightDiff(), 1e-9) << "the same prism as before";
    setPrism(50.0, 3.0, 8.0);
    softkey(CS_MEASURE);
    EXPECT_NEAR(0.75, crs()->getHeightDiff(), 1e-9);
    softkey(CS_RECORD);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
    advance(500);
    std::vector<StoredS> stored = crossResults();
    ASSERT_EQ(1u, stored.size());
    std::string id;
    {
        WStringC wid;
        RoadDataC::makePointIdFromChainage(50.0, 3.0, wid);
        char text[32] = {};
        wid.getString(text, sizeof text);
        id = text;
    }
    EXPECT_EQ(id, stored[0].id);
    EXPECT_DOUBLE_EQ(8.0, stored[0].v1);
    EXPECT_EQ(50.0, crs()->getChainage()) << "the section stays";
    softkey(CS_RECORD);
    expectBox(RodMsg15295C::DIALOG_ID);

    // Re-entering the section chainage discards the measurement, a new one
    // keeps it; chainages without a point id are refused.
    softkey(CS_MEASURE);
    typeChainage("50");
    softkey(CS_RECORD);
    expectBox(RodMsg15295C::DIALOG_ID);
    for (const char* chainage : {"4300000", "-5"}) {
        softkey(CS_MEASURE);
        typeChainage(chainage);
        EXPECT_TRUE(crs()->isMeasured()) << chainage;
        softkey(CS_RECORD);
        expectBox(RodMsg15275C::DIALOG_ID);
    }
    EXPECT_EQ(1u, crossResults().size());

    // Next chainage steps by the interval and needs a new measurement.
    typeChainage("60");
    softkey(CS_MEASURE);
    softkey(CS_NEXT);
    EXPECT_EQ(80.0, crs()->getChainage());
    EXPECT_FALSE(crs()->isMeasured());
}

TEST_F(RodSurveyTest, BothMeasuringDialogsTakeACodeOnTheirCodePage)
{
    storeAlignment(ALIGNMENT_A);
    constexpr AdgetC::IdT CODE_ENTRY = 47;
    constexpr AdgetC::IdT PENDING = 43;
    constexpr AdgetC::IdT CODE_SOFTKEYS = 50;
    int n = 0;
    for (const int state : {int(RodApplC::ROD_CENTER_SIDE), int(RodApplC::ROD_SURVEY_CRS)}) {
        SCOPED_TRACE(state);
        open(state);
        const AdgetC::IdT dialog = shownId();
        // The last page: the code entry has the focus, the search softkey
        // lies on F1.
        press(SimTest::OS_KEY_PAGE);
        press(SimTest::OS_KEY_PAGE);
        press(SimTest::OS_KEY_PAGE);
        const std::string code = std::to_string(41 + n++);
        type(code);
        CseDataC* const pCoding = getCodingData();
        ASSERT_NE(nullptr, pCoding);
        EXPECT_STREQ(code.c_str(), pCoding->getCodeText());
        EXPECT_TRUE(pCoding->isCodePending());
        EXPECT_EQ(code, shownText(CODE_ENTRY));
        EXPECT_NE(" ", shownText(PENDING)) << "the pending marker shows";
        EXPECT_EQ(dialog, shownId()) << "the code stays in the dialog";
        EXPECT_NE(nullptr, MmiC::s_registry.lookUpAdg(CODE_SOFTKEYS));

        // The search softkey looks the code up in the code list: not there.
        const int appls = YantelC::getInstance()->getNofAppls();
        press(KEY_F1);
        ASSERT_EQ(CseMsg9165C::DIALOG_ID, shownId());
        press(KEY_ESC);
        EXPECT_EQ(appls + 1, YantelC::getInstance()->getNofAppls()) << "the coding program on top";
        EXPECT_EQ(CseSelectDlgC::DIALOG_ID, shownId());
        press(KEY_ESC);
        EXPECT_EQ(appls, YantelC::getInstance()->getNofAppls());
        EXPECT_EQ(dialog, shownId());
        press(SimTest::OS_KEY_PAGE); // back to the first page
        press(KEY_ESC);
    }
}

// A code taken through the road's FNC coding goes right after the next
// stake-out or cross-section result the road records, with the side
// "after" whatever 138 says, where the point lookup pairs it; the result's
// own text stays the key point's. The result after the coded one takes
// none, and another program's code waits for that program. A result
// replaced takes its code with it. A point stored as a fixed point is the
// road's next point too: it holds the code as its own, in place of the key
// point's text, and no code record goes into the measurement file for it;
// a store that fails leaves the code pending.
TEST_F(RodSurveyTest, ACodeTakenInTheRoadGoesRightAfterItsResult)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    setPrism(41.0, -4.0, 12.5);
    CseDataC* const pCoding = getCodingData();
    ASSERT_NE(nullptr, pCoding);
    pCoding->setCodeText("KERB");
    // The live records of a type in the job, with id i_id only when given.
    const auto live = [](std::uint8_t i_type, const std::string& i_id = std::string()) {
        std::vector<FSAddressC> found;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init("JOB1");
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            const FSAddressC at = iter.current();
            if (FSItemC::getItemType(at) != i_type || FSFileIndexC::isDeleted(at)) {
                continue;
            }
            std::string id;
            if (FSCodeExtC code; i_type == FSItemC::FS_POINT_CODE && code.restore(at)) {
                id = code.getPtId();
            } else if (FSRoadStakeoutResultC result;
                       i_type == FSItemC::FS_ROAD_STAKEOUT_RESULT && result.restore(at)) {
                id = result.getPtId();
            }
            if (i_id.empty() || i_id == id) {
                found.push_back(at);
            }
        }
        return found;
    };
    const auto codeOf = [](const FSAddressC& i_result) {
        FSCodeExtC code;
        if (!code.restore(ownPointCode(i_result))) {
            return std::string();
        }
        return std::string(code.getCode()) + "/" + code.getPtId() +
               (code.getMeasurementSide() == FSCodeExtC::SIDE_AFTER ? "/after" : "/before");
    };
    const auto answerReplace = [this] {
        if (shownId() == RodMsg15270C::DIALOG_ID) {
            press(KEY_F1);
        }
    };
    for (const std::int16_t after : {0, 1}) {
        SCOPED_TRACE(after);
        boxtest::setStatus(138, after);
        open(RodApplC::ROD_CENTER_SIDE);
        typeChainage("40");

        // Another program's code stays pending for that program.
        pCoding->setApplId('s');
        pCoding->setCodePending(true);
        softkey(SO_MEASURE);
        softkey(SO_RECORD);
        answerReplace();
        ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
        advance(500);
        EXPECT_TRUE(pCoding->isCodePending());
        ASSERT_FALSE(live(FSItemC::FS_ROAD_STAKEOUT_RESULT).empty());
        FSRoadStakeoutResultC first;
        ASSERT_TRUE(first.restore(live(FSItemC::FS_ROAD_STAKEOUT_RESULT).back()));
        const std::string id = first.getPtId();
        EXPECT_EQ("", codeOf(first.getRecId()));

        // The road's own code: with the result, which replaces the one of
        // its id.
        pCoding->setApplId(RodApplC::APPL_ID);
        softkey(SO_STEP_BACK);
        softkey(SO_MEASURE);
        softkey(SO_RECORD);
        answerReplace();
        ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
        advance(500);
        EXPECT_FALSE(pCoding->isCodePending());
        const std::vector<FSAddressC> results = live(FSItemC::FS_ROAD_STAKEOUT_RESULT, id);
        ASSERT_EQ(1u, results.size()) << "the one replaced is gone";
        EXPECT_EQ("KERB/" + id + "/after", codeOf(results[0]));
        EXPECT_EQ(1u, live(FSItemC::FS_POINT_CODE, id).size()) << "a replaced result's code goes with it";
        for (const StoredS& stored : stakeouts()) {
            EXPECT_NE("KERB", stored.text) << "the result's own text stays the key point's";
        }

        // The next result has none.
        softkey(SO_MEASURE);
        softkey(SO_RECORD);
        answerReplace();
        ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
        advance(500);
        EXPECT_EQ("", codeOf(live(FSItemC::FS_ROAD_STAKEOUT_RESULT).back()));
        EXPECT_EQ("KERB/" + id + "/after", codeOf(live(FSItemC::FS_ROAD_STAKEOUT_RESULT, id).at(0)));

        // A fixed point stored takes it as its code.
        pCoding->setCodePending(true);
        const std::size_t codes = live(FSItemC::FS_POINT_CODE).size();
        const std::size_t records = [] {
            FSJobItemIteratorC iter;
            iter.init("JOB1");
            return static_cast<std::size_t>(iter.total());
        }();
        softkey(SO_MEASURE);
        softkey(SO_STORE);
        answerReplace();
        ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
        advance(500);
        EXPECT_FALSE(pCoding->isCodePending()) << "the fixed point took the code";
        EXPECT_EQ(codes, live(FSItemC::FS_POINT_CODE).size()) << "no code record beside no point";
        {
            FSJobItemIteratorC iter;
            iter.init("JOB1");
            EXPECT_EQ(records, static_cast<std::size_t>(iter.total())) << "nothing in the measurement file";
        }
        const std::vector<StoredS> points = fixedPoints();
        ASSERT_EQ(1u, points.size());
        EXPECT_EQ("KERB", points[0].text);

        // The next fixed point has the key point's text again.
        softkey(SO_STORE);
        answerReplace();
        ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
        advance(500);
        ASSERT_EQ(1u, fixedPoints().size()) << "replaced";
        EXPECT_NE("KERB", fixedPoints()[0].text);

        // A cross-section result takes a code taken after it.
        pCoding->setCodePending(true);
        open(RodApplC::ROD_SURVEY_CRS);
        typeChainage("40");
        softkey(CS_MEASURE);
        softkey(CS_RECORD);
        answerReplace();
        ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
        advance(500);
        EXPECT_FALSE(pCoding->isCodePending());
        const std::vector<FSAddressC> sections = live(FSItemC::FS_ROAD_CROSS_RESULT);
        ASSERT_EQ(1u, sections.size());
        EXPECT_EQ(0u, codeOf(sections[0]).find("KERB/")) << codeOf(sections[0]);
        EXPECT_EQ(std::string::npos, codeOf(sections[0]).find("/before"));
    }
}

// A distance that fails after a good one leaves nothing to record or store
// in either measuring dialog: the earlier point is no point of this
// measurement.
TEST_F(RodSurveyTest, AFailedDistanceAfterAGoodOneLeavesNothingToRecord)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    setPrism(41.0, -4.0, 12.5);
    DistanceOsS failing = m_savedOs;
    // The distance failed (1294).
    failing.m_pfnMeasureAndWait = [](std::int32_t) { return RcT{1294}; };
    const struct {
        int state;
        int levels;
        int measure;
        int record;
    } cases[] = {
        {RodApplC::ROD_CENTER_SIDE, 3, SO_MEASURE, SO_RECORD},
        {RodApplC::ROD_CENTER_SIDE, 3, SO_MEASURE, SO_STORE},
        {RodApplC::ROD_SURVEY_CRS, 2, CS_MEASURE, CS_RECORD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.record);
        m_levels = c.levels;
        open(c.state);
        typeChainage("40");
        softkey(c.measure);
        auto* const pDlg = dynamic_cast<RodMeasDlgC*>(road()->getCurrentDlg());
        ASSERT_NE(nullptr, pDlg);
        EXPECT_TRUE(pDlg->isMeasured());

        setDistanceOs(failing);
        softkey(c.measure);
        EXPECT_NE(c.state == RodApplC::ROD_CENTER_SIDE ? RodCenterSideDlgC::DIALOG_ID : RodSurveyCrsDlgC::DIALOG_ID,
                  shownId())
            << "the measuring routine's box";
        press(KEY_ESC);
        setDistanceOs(m_savedOs);
        EXPECT_FALSE(pDlg->isMeasured());
        softkey(c.record);
        expectBox(RodMsg15295C::DIALOG_ID);
    }
    EXPECT_TRUE(stakeouts().empty());
    EXPECT_TRUE(fixedPoints().empty());
    EXPECT_TRUE(crossResults().empty());
}

// The ways a program gets the screen from a road page and gives it back:
// the road page is closed and rebuilt each time.
struct ProgramOnTopS {
    const char* name;
    // From the page's first softkey level; the page is back when it ends.
    void (*run)(RodSurveyTest& io_test);
};

class RodResumeTest : public RodSurveyTest {
public:
    void pressKey(std::uint16_t i_key) { press(i_key); }
    void wait(int i_ms) { advance(i_ms); }
    // FNC, an entry of the menu, and ESC out of the program it started.
    void fncProgram(int i_entry)
    {
        press(KEY_FNC);
        press(keyDigit(i_entry));
        advance(500);
        ASSERT_EQ(nullptr, road()) << "a program runs on top";
        press(KEY_ESC);
        advance(500);
        m_level = 0;
    }
    void edmSetup(int i_place)
    {
        softkey(i_place);
        advance(500);
        ASSERT_EQ(nullptr, road()) << "the EDM set-up runs on top";
        press(KEY_ESC);
        advance(500);
        m_level = 0;
    }
    // The road program closed and opened again as a program on top does it.
    void deactivated()
    {
        probe([](RodApplC& io_appl, CommandC*&) {
            io_appl.deactivate();
            io_appl.activate();
        });
        m_level = 0;
    }
};

const ProgramOnTopS PROGRAMS_ON_TOP[] = {
    {"FNC coding", [](RodSurveyTest& io_test) { static_cast<RodResumeTest&>(io_test).fncProgram(7); }},
    {"FNC offset", [](RodSurveyTest& io_test) { static_cast<RodResumeTest&>(io_test).fncProgram(6); }},
    {"deactivated", [](RodSurveyTest& io_test) { static_cast<RodResumeTest&>(io_test).deactivated(); }},
};

// A program on top (FNC coding or offset, the EDM set-up) gives the screen
// back to a stake-out page rebuilt at the chainage it showed, typed or
// stepped to, with its name and the typed offset: what the page shows is
// what the next distance and record stake. Only the layout menu starts
// it again at the start of the alignment.
TEST_F(RodResumeTest, StakeOutGoesOnAtItsChainageAfterAProgramOnTop)
{
    storeAlignment(ALIGNMENT_A);
    setStation(40.0, -30.0);
    open(RodApplC::ROD_CENTER_SIDE);
    press(SimTest::OS_KEY_PAGE); // the interval
    press(OS_KEY_DOWN);          // the offset
    type("-2");
    press(SimTest::OS_KEY_PAGE);
    press(SimTest::OS_KEY_PAGE);
    press(SimTest::OS_KEY_PAGE); // the first page, its chainage focused
    typeChainage("120");
    EXPECT_EQ(WStringC("Curve"), css()->getKeyPointText());
    typeChainage("40");
    const auto expectShown = [this](double i_chainage, const char* i_pcName) {
        ASSERT_NE(nullptr, css());
        EXPECT_EQ(RodCenterSideDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(i_chainage, css()->getChainage());
        EXPECT_EQ(i_chainage, road()->getRoadData().m_chainage);
        EXPECT_EQ(WStringC(i_pcName), css()->getKeyPointText());
        EXPECT_EQ(-2.0, road()->getRoadData().m_offset);
    };
    for (const ProgramOnTopS& way : PROGRAMS_ON_TOP) {
        SCOPED_TRACE(way.name);
        way.run(*this);
        expectShown(40.0, "Straight");
    }
    edmSetup(5);
    expectShown(40.0, "Straight");

    // Staked and recorded at 40 with the offset typed before.
    setPrism(41.0, -4.0, 12.5);
    softkey(SO_MEASURE);
    EXPECT_NEAR(1.9601, css()->getDeltaLong(), 0.0001);
    EXPECT_NEAR(1.0761, css()->getDeltaTrans(), 0.0001);
    EXPECT_NEAR(1.0, css()->getDeltaChainage(), TOL);
    softkey(SO_RECORD);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, shownId());
    advance(500);
    ASSERT_EQ(1u, stakeouts().size());
    EXPECT_EQ("APA-WG", stakeouts()[0].id);
    EXPECT_EQ("Straight", stakeouts()[0].text);

    // The step after the record stays too, and so does a key point reached
    // by stepping, whose name no typed chainage would get.
    for (const ProgramOnTopS& way : PROGRAMS_ON_TOP) {
        SCOPED_TRACE(way.name);
        way.run(*this);
        expectShown(60.0, "Straight");
    }
    typeChainage("160");
    softkey(SO_STEP_BACK);
    expectShown(150.0, "QZ");
    fncProgram(7);
    expectShown(150.0, "QZ");

    // Back through the layout menu: the start of the alignment, unnamed.
    press(KEY_ESC);
    ASSERT_EQ(RodLayoutMenuDlgC::DIALOG_ID, shownId());
    press(keyDigit(1));
    ASSERT_NE(nullptr, css());
    EXPECT_EQ(0.0, css()->getChainage());
    EXPECT_EQ(WStringC(), css()->getKeyPointText());
}

// The cross section given back by a program on top stays at the section it
// showed instead of the station's chainage that a new one starts at.
TEST_F(RodResumeTest, CrossSectionKeepsItsSectionAfterAProgramOnTop)
{
    m_levels = 2;
    storeAlignment(ALIGNMENT_A);
    // On the last straight at 245.5.
    setStation(195.885108 + 45.5 * std::cos(0.5), 24.483488 + 45.5 * std::sin(0.5));
    open(RodApplC::ROD_SURVEY_CRS);
    EXPECT_NEAR(245.5, crs()->getChainage(), TOL);
    typeChainage("150");
    for (const ProgramOnTopS& way : PROGRAMS_ON_TOP) {
        SCOPED_TRACE(way.name);
        way.run(*this);
        ASSERT_NE(nullptr, crs());
        EXPECT_EQ(150.0, crs()->getChainage());
        EXPECT_EQ(WStringC("Curve"), crs()->getKeyPointText());
        EXPECT_EQ(WStringC("245.500 m"), crs()->getStationChainageText());
    }
    edmSetup(4);
    EXPECT_EQ(150.0, crs()->getChainage());

    // A prism on the section line, 3 m right of the curve's centre line at
    // 150, is recorded under 150.
    const double a = 50.0 / 200.0;
    setPrism(100.0 + 197.0 * std::sin(a), 200.0 - 197.0 * std::cos(a), 11.0);
    softkey(CS_MEASURE);
    EXPECT_NEAR(0.0, crs()->getDeltaChainage(), TOL);
    EXPECT_NEAR(3.0, crs()->getMeasOffset(), TOL);
    softkey(CS_RECORD);
    advance(500);
    ASSERT_EQ(1u, crossResults().size());
    WStringC id;
    RoadDataC::makePointIdFromChainage(150.0, 3.0, id);
    EXPECT_EQ(std::string(NarrowTextS(id).m_sz), crossResults()[0].id);

    // From the layout menu again: the station's chainage.
    press(KEY_ESC);
    ASSERT_EQ(RodLayoutMenuDlgC::DIALOG_ID, shownId());
    press(keyDigit(2));
    ASSERT_NE(nullptr, crs());
    EXPECT_NEAR(245.5, crs()->getChainage(), TOL);
    EXPECT_EQ(WStringC(), crs()->getKeyPointText());
}

// The entry pages of job points, elements and intersection points are
// rebuilt after a program on top too: what was typed on them and not
// stored yet comes back, and is what the next STORE takes.
TEST_F(RodResumeTest, EntryPagesKeepWhatWasTypedAfterAProgramOnTop)
{
    struct EntryCase {
        int state;
        std::vector<AdgetC::IdT> fields;
        void (*fill)(DialogAdgC* io_pDlg);
    };
    const EntryCase cases[] = {
        {RodApplC::ROD_ECP,
         {RodECPDlgC::ADG_POINT_ID, RodECPDlgC::ADG_NORTH, RodECPDlgC::ADG_EAST, RodECPDlgC::ADG_HEIGHT,
          RodECPDlgC::ADG_CODE},
         [](DialogAdgC* io_pDlg) {
             static_cast<RodECPDlgC*>(io_pDlg)->setInput(WStringC("4170400901000007"), 5634712.5, 2512534.25,
                                                         311.875, WStringC("KERB"));
         }},
        {RodApplC::ROD_EHP,
         {RodEHPDlgC::ADG_CHAINAGE, RodEHPDlgC::ADG_RADIUS, RodEHPDlgC::ADG_NORTH, RodEHPDlgC::ADG_EAST},
         [](DialogAdgC* io_pDlg) {
             static_cast<RodEHPDlgC*>(io_pDlg)->setInput(1100.0, 1, -350.0, 5634750.125, 2512520.5);
         }},
        {RodApplC::ROD_EHI,
         {RodEHIDlgC::ADG_CHAINAGE, RodEHIDlgC::ADG_NORTH, RodEHIDlgC::ADG_EAST, RodEHIDlgC::ADG_DEFLECTION,
          RodEHIDlgC::ADG_RADIUS, RodEHIDlgC::ADG_SPIRAL},
         [](DialogAdgC* io_pDlg) {
             static_cast<RodEHIDlgC*>(io_pDlg)->setInput(1200.0, 5634800.0, 2512600.75, 0.25, 400.0, 60.0);
         }},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.state);
        open(c.state);
        const auto shown = [this, &c] {
            std::vector<std::string> texts;
            for (const AdgetC::IdT id : c.fields) {
                texts.push_back(shownText(id));
            }
            return texts;
        };
        const std::vector<std::string> empty = shown();
        probe([&c](RodApplC& io_appl, CommandC*&) { c.fill(io_appl.getCurrentDlg()); });
        const std::vector<std::string> typed = shown();
        // The element type, a list: the type it gives.
        const auto elementType = [] {
            const auto* const pDlg = dynamic_cast<const RodEHPDlgC*>(road()->getCurrentDlg());
            return pDlg != nullptr ? pDlg->getElementType() : -1;
        };
        const int typedType = elementType();
        for (std::size_t i = 0; i < typed.size(); ++i) {
            EXPECT_NE(empty[i], typed[i]) << c.fields[i] << " typed";
        }
        for (const ProgramOnTopS& way : PROGRAMS_ON_TOP) {
            SCOPED_TRACE(way.name);
            way.run(*this);
            ASSERT_EQ(c.state, road()->getApplState());
            EXPECT_EQ(typed, shown());
            EXPECT_EQ(typedType, elementType());
        }
    }
    // Left through the menu, a page starts empty again.
    open(RodApplC::ROD_ECP);
    EXPECT_EQ(WStringC(), static_cast<RodECPDlgC*>(road()->getCurrentDlg())->getPointId());
}

} // namespace
