// The arc definition of the reference-line program: the radius typed for
// an arc by centre and radius or by start, end and radius, and the arc
// result with its record, walked through the simulator's UI package.
#include <gtest/gtest.h>

#include "rli_fixture.h"
#include "room_fixture.h"

namespace {

using namespace rlitest;

class RefArcTest : public RefLineTest {
protected:
    // The radius dialog of an arc of arc-method line i_nLine, its points
    // taken from the job.
    void atRadius(int i_nLine, std::initializer_list<const char*> i_points)
    {
        arcMethod(i_nLine);
        for (const char* pcId : i_points) {
            searchEnds(pcId);
        }
        ASSERT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
    }
    static std::vector<double> radii()
    {
        std::vector<double> found;
        for (const FSAddressC& address : records(FSItemC::FS_RAR_RADIUS)) {
            FSRarRadiusC record;
            EXPECT_TRUE(record.restore(address));
            EXPECT_EQ('s', record.getApplicationId());
            found.push_back(record.getValue1());
        }
        return found;
    }
    static RefArcResultDlgC* result() { return current<RefArcResultDlgC>(); }
};

// Centre and radius: the start point lies north of the centre at the
// radius (south for a negative one) and is recorded under the id after the
// centre's; the result names it and shows the radius with its sign.
TEST_F(RefArcTest, CentreAndRadiusGiveTheStartPoint)
{
    storeFixed("C1", 100.0, 200.0, 50.0);
    struct CaseS {
        const char* m_pcRadius;
        double m_dNorth;
        double m_dShown;
    };
    for (const CaseS& c : {CaseS{"10", 210.0, 10.0}, CaseS{"-10", 190.0, -10.0}}) {
        SCOPED_TRACE(c.m_pcRadius);
        atRadius(1, {"C1"});
        type(c.m_pcRadius);
        const RLiPointC& start = data().m_aBasePt[RLiDataC::PT2];
        EXPECT_STREQ("C2", start.getPtId());
        EXPECT_EQ(100.0, start.getEast());
        EXPECT_EQ(c.m_dNorth, start.getNorth());
        EXPECT_EQ(50.0, start.getHeight());
        EXPECT_EQ(10.0, data().getRadius());
        char nextId[32] = {};
        ASSERT_EQ(RC_OK, olmetGetSysString(11, nextId));
        EXPECT_STREQ("C3", nextId);

        softkey(0); // OK
        ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(RefLineApplC::ST_ARC_RESULT, data().getState());
        EXPECT_EQ("C1", text(result()->m_sCentreId));
        EXPECT_EQ("C2", text(result()->m_sStartId)) << "the start point the program made";
        EXPECT_EQ(c.m_dShown, result()->m_dRadius);
        EXPECT_EQ(c.m_dShown, radii().back());
        softkey(0); // a new arc
        ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
    }
    std::vector<FSAddressC> starts;
    for (const FSAddressC& address : records(FSItemC::FS_REFLINE_POINT)) {
        FSRefLinePointC point;
        ASSERT_TRUE(point.restore(address));
        if (std::string(point.getPtId()) == "C2") {
            starts.push_back(address);
        }
    }
    EXPECT_EQ(2u, starts.size()) << "each start point recorded";
}

// The start point made from the centre goes into the job before the arc
// takes it. Lost to a write the flash refuses, or refused for room, it
// shows box 6040 once; no start point is recorded, the point id and the
// radius stay as they were, and OK finds no radius. Typed again with the
// job taking it, the start point goes in.
TEST_F(RefArcTest, AStartPointTheJobDoesNotTakeLeavesTheRadiusToBeTyped)
{
    storeFixed("C1", 100.0, 200.0, 50.0);
    atRadius(1, {"C1"});
    std::string id = nextPointId();
    double radius = data().getRadius();
    std::size_t nPoints = records(FSItemC::FS_REFLINE_POINT).size();
    auto expectRefused = [&] {
        ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId()) << "a second box, or the page left";
        EXPECT_EQ(nPoints, records(FSItemC::FS_REFLINE_POINT).size()) << "a start point recorded";
        EXPECT_EQ(id, nextPointId());
        EXPECT_EQ(radius, data().getRadius());
        softkey(0); // OK
        ASSERT_EQ(RLiMsg11996C::DIALOG_ID, shownId()) << "OK took a radius";
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
        EXPECT_TRUE(radii().empty());
    };
    for (int nWrite = 1; roomtest::withFailingRecordWrite(nWrite, [this] { type("10"); }); ++nWrite) {
        SCOPED_TRACE(nWrite);
        expectRefused();
        ASSERT_LT(nWrite, 20);
    }
    ASSERT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(nPoints + 1, records(FSItemC::FS_REFLINE_POINT).size());
    EXPECT_STREQ("C2", data().m_aBasePt[RLiDataC::PT2].getPtId());
    EXPECT_EQ("C3", nextPointId());
    EXPECT_EQ(10.0, data().getRadius());

    id = nextPointId();
    radius = data().getRadius();
    nPoints = records(FSItemC::FS_REFLINE_POINT).size();
    FSRefLinePointC start;
    start.setPtId("C2");
    roomtest::leaveExactRoom("JOB1", start.storedLength() - 1);
    type("20");
    expectRefused();

    roomtest::makeRoom();
    type("20");
    ASSERT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(nPoints + 1, records(FSItemC::FS_REFLINE_POINT).size());
    softkey(0); // OK
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("C2", text(result()->m_sStartId));
    EXPECT_EQ(std::vector<double>{20.0}, radii());
}

// Every arc defined in a run gets one result record with its own values,
// written when its result page is first left by a softkey: a question on
// ESC answered by its second softkey keeps the arc's record pending, coming
// back to the page from the arc work writes no copy, and a definition
// abandoned by ESC writes none.
TEST_F(RefArcTest, EachArcDefinedIsRecordedOnceWithItsOwnValues)
{
    storeFixed("C1", 2512600.0, 5634800.0, 312.0);
    storeFixed("K1", 2513000.0, 5635100.0, 318.0);
    atRadius(1, {"C1"});
    type("150");
    softkey(0);
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RLiQuitApplDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F2); // stay
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    softkey(1); // measure
    ASSERT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    softkey(2); // stake out
    ASSERT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    softkey(0); // a new arc
    ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
    EXPECT_EQ(1u, records(FSItemC::FS_RAR_RESULT).size()) << "the first arc once";

    atRadius(1, {"K1"});
    type("40");
    softkey(0);
    escLeaves();
    ASSERT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
    type("-75.5");
    softkey(0);
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    softkey(1); // measure
    ASSERT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());

    struct ResultS {
        std::string m_centre, m_start, m_end;
        double m_dRadius;
        bool operator==(const ResultS&) const = default;
    };
    std::vector<ResultS> found;
    for (const FSAddressC& address : records(FSItemC::FS_RAR_RESULT)) {
        FSRarResultC record;
        ASSERT_TRUE(record.restore(address));
        EXPECT_EQ('s', record.getApplicationId());
        found.push_back({record.getPtId1(), record.getText2(), record.getText3(), record.getValue1()});
    }
    const std::vector<ResultS> expected = {{"C1", "C2", "", 150.0}, {"K1", "K2", "", -75.5}};
    EXPECT_TRUE(found == expected) << found.size() << " result records";
    EXPECT_EQ((std::vector<double>{150.0, 40.0, -75.5}), radii()) << "each radius accepted";
}

// A radius that defines no arc is refused with box 11996 on the field and
// on the softkey, and nothing is recorded: shorter than half the chord of
// start and end, shorter than 1 cm from a centre, or none typed.
TEST_F(RefArcTest, RadiusThatDefinesNoArcIsRefused)
{
    storeFixed("C1", 100.0, 200.0, 50.0);
    storeFixed("S", 0.0, 0.0, 0.0);
    storeFixed("E", 10.0, 0.0, 0.0);
    struct CaseS {
        const char* m_pcName;
        int m_nLine;
        std::vector<const char*> m_points;
        const char* m_pcRadius;
    };
    const CaseS cases[] = {
        {"half the chord", 4, {"S", "E"}, "4.999"},
        {"start on the centre", 1, {"C1"}, "0.009"},
        {"none typed", 4, {"S", "E"}, nullptr},
        {"none typed from a centre", 1, {"C1"}, nullptr},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_pcName);
        arcMethod(c.m_nLine);
        for (const char* pcId : c.m_points) {
            searchEnds(pcId);
        }
        ASSERT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
        const int nPoints = static_cast<int>(records(FSItemC::FS_REFLINE_POINT).size());
        if (c.m_pcRadius != nullptr) {
            m_observer.clear();
            type(c.m_pcRadius);
            ASSERT_EQ(RLiMsg11996C::DIALOG_ID, shownId());
            EXPECT_EQ(ALARM, beeps());
            press(SimTest::OS_KEY_F1);
            ASSERT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
        }
        softkey(0);
        ASSERT_EQ(RLiMsg11996C::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(RefLineApplC::ST_ARC_RADIUS, data().getState());
        EXPECT_EQ(nPoints, static_cast<int>(records(FSItemC::FS_REFLINE_POINT).size())) << "no start point";
        EXPECT_TRUE(radii().empty());
        backToArcChoice();
    }
}

// Start, end and a signed radius give the centre right of start -> end for
// a positive radius.
TEST_F(RefArcTest, StartEndAndRadiusGiveTheCentre)
{
    storeFixed("S", 0.0, 0.0, 0.0);
    storeFixed("E", 10.0, 0.0, 0.0);
    atRadius(4, {"S", "E"});
    type("5");
    const RLiPointC& centre = data().m_aBasePt[RLiDataC::PT1];
    EXPECT_NEAR(5.0, centre.getEast(), 1e-3);
    EXPECT_NEAR(0.0, centre.getNorth(), 1e-3);
    softkey(0);
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("", text(result()->m_sCentreId));
    EXPECT_EQ("S", text(result()->m_sStartId));
    EXPECT_EQ("E", text(result()->m_sEndId));
    EXPECT_EQ(std::vector<double>{5.0}, radii());
}

// ESC in the result asks, then goes back to the radius in the two modes
// that type one; the result's softkeys lead on to measuring and staking
// out against the arc.
TEST_F(RefArcTest, ResultLeadsBackToTheRadiusAndOnToTheArcWork)
{
    storeFixed("C1", 100.0, 200.0, 50.0);
    storeFixed("S", 0.0, 0.0, 0.0);
    storeFixed("E", 10.0, 0.0, 0.0);
    atRadius(4, {"S", "E"});
    type("5");
    softkey(0);
    escLeaves();
    EXPECT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_ARC_RADIUS, data().getState());
    backToArcChoice();

    atRadius(1, {"C1"});
    type("10");
    softkey(0);
    escLeaves();
    EXPECT_EQ(RefArcRadiusDlgC::DIALOG_ID, shownId());
    type("10");
    softkey(0);
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    softkey(1); // measure
    EXPECT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_ARC_MEASURE, data().getState());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    softkey(2); // stake out
    EXPECT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_STAKE_CHOICE, data().getState());
}

} // namespace
