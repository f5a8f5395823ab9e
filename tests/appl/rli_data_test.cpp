// The reference-line program's data object: its pool, base points taken
// from job records on the simulated flash (with the notice the simulator's
// UI package shows for them) and stored as reference-line point records,
// the next point id, line values of a job point, and the plausibility
// checks and constructions of lines and arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "appl/are/are_msg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/rli/rli_data.h"
#include "appl/com/rli_math.h"
#include "box_fixture.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"

namespace {

// Marks a value as unset. Infinity equals itself, so unset values are compared with ==;
// EXPECT_NEAR would subtract two infinities, get NaN and fail.
constexpr double U = HUGE_VAL;
constexpr double TOL = 1e-6;
constexpr std::uint64_t NOTICE_MS = 1000;
// Distance squared over twice the earth's radius, for the 50 m sight: 2500 / 12756000, about
// 0.0002 m. That is some 200 times TOL, so a height without the correction fails the tests.
constexpr double CURVATURE = 50.0 * 50.0 / (2 * 6378000.0);

// Leaving out the height stores it as unset, not as 0, which suits tests that look at the position
// alone. Id and code of the point stay as they were.
void setPoint(RLiPointC& o_point, double i_dEast, double i_dNorth, double i_dHeight = U)
{
    o_point.setEast(i_dEast);
    o_point.setNorth(i_dNorth);
    o_point.setHeight(i_dHeight);
}

// Hands back the address of the stored record, or a default-built address when the store fails.
// Callers that depend on the record check isValid(). A coordinate given as U is stored unset.
FSAddressC storeFixedPoint(const char* i_pcId, const char* i_pcCode, double i_dEast, double i_dNorth,
                           double i_dHeight)
{
    FSFixedPointC point;
    point.setJobName("J");
    point.setPtId(i_pcId);
    point.setCode(i_pcCode);
    point.setEast(i_dEast);
    point.setNorth(i_dNorth);
    point.setHeight(i_dHeight);
    return point.store() ? point.getRecId() : FSAddressC();
}

// Sets no code, so a base point taken from this record is expected to end up with an empty one.
FSAddressC storeHiddenPointTarget(const char* i_pcId, double i_dEast, double i_dNorth, double i_dHeight)
{
    FSHiddenPointTargetC target;
    target.setJobName("J");
    target.setPtId(i_pcId);
    target.setText2("POLE");
    target.setEast(i_dEast);
    target.setNorth(i_dNorth);
    target.setHeight(i_dHeight);
    return target.store() ? target.getRecId() : FSAddressC();
}

// A measurement due north of its station at (100, 200, 10): 50 m flat,
// which the earth's curvature lifts by CURVATURE.
FSAddressC storeMeasurement(const char* i_pcId)
{
    // The measurement holds only angles and a distance. Its expected coordinates (100, 250) follow
    // from the station, the corrections and the orientation, so these records are stored ahead of
    // it.
    fldtest::storeStation("J", "S1", 100, 200, 10, 0);
    fldtest::storeCorrections("J");
    fldtest::storeOrientation("J", true);
    FSMeasurementC measurement;
    measurement.setJobName("J");
    measurement.setPtId(i_pcId);
    measurement.setHz(0.0);
    // A right angle from the zenith is a level sight: the slope distance equals the flat distance,
    // and with a reflector height of 0 only the curvature changes the height.
    measurement.setV(3.14159265358979 / 2);
    measurement.setSlopeDist(50.0);
    measurement.setIsDistanceAvailable(true);
    measurement.setReflectorHeight(0.0);
    return measurement.store() ? measurement.getRecId() : FSAddressC();
}

// The data object beside a test program that runs what a dialog of the
// program would run, on the worker thread.
class RLiDataTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        // Restarts the storage before the data object is fetched, so that each test works on a
        // freshly started one. TearDown goes the opposite way: data object first, then storage,
        // then the base fixture.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        m_pData = RLiDataC::getInstance();
        ASSERT_NE(nullptr, m_pData);
    }
    void TearDown() override
    {
        // Deleting the object before the failure count is read lets assertions raised by its
        // destruction count against the test as well.
        RLiDataC::deleteInstance();
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }

    // Runs i_body as a dialog would; true when it showed the notice that a
    // point was taken, which closes itself.
    bool runShowsNotice(const std::function<bool()>& i_body, bool& o_bResult)
    {
        // The body's bool becomes 1 or 0, both distinct from NO_RESULT, which stands as long as
        // the body has not returned. The lambda refers to i_body without copying it, so the body
        // must have ended before this method returns.
        show([&](CommandC*&) { return i_body() ? 1 : 0; });
        const bool bShown = shownId() == AreMsg4995C::DIALOG_ID;
        if (bShown) {
            // One millisecond before its time the notice must still hold up the body, and the next
            // one releases it. With NOTICE_MS at 1000 the steps are 999 and 1.
            advance(NOTICE_MS - 1);
            EXPECT_EQ(boxtest::NO_RESULT, boxtest::s_result) << "the notice stays its time";
            advance(1);
        }
        EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
        EXPECT_NE(boxtest::NO_RESULT, boxtest::s_result) << "the body ran to its end";
        o_bResult = boxtest::s_result == 1;
        return bShown;
    }

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
    // the calling test runs on.
    static void createJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
        // Storing the header is not enough for later stores to find the job.
        // FailedStoreKeepsTheBasePoint does without this helper to have no current job.
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pcName));
    }

    static std::string nextPointId()
    {
        // Zeroed first, so a buffer that the call leaves untouched reads as an empty id.
        char text[18] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(11, text));
        return text;
    }

    // Belongs to the class's pool and not to the fixture. After deleteInstance() this pointer is
    // dead, so a test that deletes the object must fetch it again before going on.
    RLiDataC* m_pData = nullptr;
};

TEST_F(RLiDataTest, OneObjectFromItsPoolBuiltEmpty)
{
    EXPECT_TRUE(m_pData->isValid());
    // A second call hands out the same object. The pool figures below confirm it: one chunk in
    // all, and that one in use.
    EXPECT_EQ(m_pData, RLiDataC::getInstance());
    EXPECT_EQ(1u, RLiDataC::s_pool.getManager()->NOF_CHUNKS);
    EXPECT_EQ(1u, RLiDataC::s_pool.getManager()->getUsed());
    for (const RLiPointC& point : m_pData->m_aBasePt) {
        EXPECT_FALSE(point.isPositionSet());
        EXPECT_TRUE(std::isinf(point.getHeight()));
    }
    EXPECT_TRUE(std::isinf(m_pData->m_station.getEast())) << "the station is read only when needed";
    for (double value : {m_pData->m_dRotation, m_pData->m_dShiftAlong, m_pData->m_dShiftAcross,
                         m_pData->m_dHeightOffset, m_pData->m_dAlong, m_pData->m_dOffset, m_pData->m_dHeightDiff,
                         m_pData->m_dRadius, m_pData->m_dSignedRadius, m_pData->m_dStepIncrement}) {
        EXPECT_EQ(0.0, value);
    }
    EXPECT_TRUE(m_pData->m_bArcResultPending);
    EXPECT_EQ(0, m_pData->getState());
    EXPECT_EQ(0, m_pData->m_nStepCount);
    EXPECT_TRUE(m_pData->m_sListText == RStringC(RLiDataC::TXT_FIRST_DISTRIBUTION));

    // Values unlike the initial ones, so that an object handed out again without being rebuilt
    // would show them.
    m_pData->m_dRadius = 5.0;
    m_pData->setState(7);
    RLiDataC::deleteInstance();
    EXPECT_EQ(0u, RLiDataC::s_pool.getManager()->getUsed());
    m_pData = RLiDataC::getInstance();
    ASSERT_NE(nullptr, m_pData);
    EXPECT_EQ(0.0, m_pData->getRadius()) << "a fresh object";
    EXPECT_EQ(0, m_pData->getState());

    // The station goes unset for the next job.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 1.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(85, 2.0, 0));
    // Once both system values exist, reset() alone gives the station a position. The unset
    // position after initJob() therefore comes from that call and not from missing values.
    m_pData->m_station.reset();
    EXPECT_TRUE(m_pData->m_station.isPositionSet());
    m_pData->initJob();
    EXPECT_FALSE(m_pData->m_station.isPositionSet());
}

// One row for each kind of record that loadPoint() accepts, each put into another base point. The
// measured row also shows that coordinates are computed where the record holds none.
TEST_F(RLiDataTest, BasePointsComeFromFixedPointsMeasurementsAndHiddenPointTargets)
{
    const FSAddressC fixed = storeFixedPoint("F1", "WALL", 10, 20, 30);
    const FSAddressC measured = storeMeasurement("M1");
    const FSAddressC hidden = storeHiddenPointTarget("H1", 1, 2, 3);
    ASSERT_TRUE(fixed.isValid() && measured.isValid() && hidden.isValid());
    struct Case {
        FSAddressC address;
        int ptId;
        const char* id;
        const char* code;
        double east, north, height;
    };
    const Case cases[] = {
        {fixed, RLiDataC::PT1, "F1", "WALL", 10, 20, 30},
        {measured, RLiDataC::PT2, "M1", "", 100, 250, 10 + CURVATURE},
        {hidden, RLiDataC::PT3, "H1", "", 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A leftover code that loading must replace, even by an empty one as for M1 and H1.
        // Otherwise the new point would carry the code of the old.
        m_pData->m_aBasePt[c.ptId].setCode("OLD");
        bool bTaken = false;
        EXPECT_TRUE(runShowsNotice([&] { return m_pData->loadPoint(c.ptId, c.address, true); }, bTaken));
        EXPECT_TRUE(bTaken);
        const RLiPointC& point = m_pData->m_aBasePt[c.ptId];
        EXPECT_STREQ(c.id, point.getPtId());
        EXPECT_STREQ(c.code, point.getCode());
        EXPECT_NEAR(c.east, point.getEast(), TOL);
        EXPECT_NEAR(c.north, point.getNorth(), TOL);
        EXPECT_NEAR(c.height, point.getHeight(), TOL);
    }
}

// Refusal empties the base point instead of keeping the old one, so a caller cannot go on with
// values from an earlier choice. The last row has a good record and is refused only because the
// take flag is false.
TEST_F(RLiDataTest, PointWithoutPositionIsRefusedWithoutNotice)
{
    const FSAddressC noPosition = storeFixedPoint("F0", "C", U, U, 30);
    // Half a position is no position either.
    const FSAddressC noEast = storeFixedPoint("F2", "C", U, 20, 30);
    // A station record is no point to take.
    const FSAddressC station = fldtest::storeStation("J", "S1", 1, 2, 3, 0);
    const FSAddressC good = storeFixedPoint("F1", "C", 10, 20, 30);
    struct Case {
        FSAddressC address;
        bool take;
    };
    const Case cases[] = {{noPosition, true}, {noEast, true}, {station, true}, {FSAddressC(), true}, {good, false}};
    for (const Case& c : cases) {
        // The rows have no name, so their index marks a failure.
        SCOPED_TRACE(&c - cases);
        m_pData->m_aBasePt[RLiDataC::PT2].setPtId("KEPT");
        setPoint(m_pData->m_aBasePt[RLiDataC::PT2], 5, 6, 7);
        // Starts as the opposite of the expected answer, so a result that was never written cannot
        // pass.
        bool bTaken = true;
        EXPECT_FALSE(runShowsNotice([&] { return m_pData->loadPoint(RLiDataC::PT2, c.address, c.take); }, bTaken))
            << "no notice";
        EXPECT_FALSE(bTaken);
        const RLiPointC& point = m_pData->m_aBasePt[RLiDataC::PT2];
        EXPECT_STREQ("", point.getPtId()) << "cleared";
        EXPECT_FALSE(point.isPositionSet());
        EXPECT_TRUE(std::isinf(point.getHeight()));
    }
}

TEST_F(RLiDataTest, EnteredBasePointIsStoredAndTheNextIdProposed)
{
    createJob("JOB1");
    // Typing in a point drops the old code, as setAndStorePoint() gets none. storePoint(), used
    // further down, writes the point as it stands, code included.
    m_pData->m_aBasePt[RLiDataC::PT1].setCode("OLD");
    ASSERT_TRUE(m_pData->setAndStorePoint(RLiDataC::PT1, WStringC("P9"), 1000.5, 2000.25, 50.125));
    // The number at the end of the id is counted up as a number and may grow a digit: P9 leads to
    // P10.
    EXPECT_EQ("P10", nextPointId());
    const RLiPointC& point = m_pData->m_aBasePt[RLiDataC::PT1];
    EXPECT_STREQ("P9", point.getPtId());
    EXPECT_STREQ("", point.getCode());
    EXPECT_EQ(2000.25, point.getNorth());

    FSJobItemIteratorC records;
    records.init("JOB1");
    ASSERT_EQ(2, records.total()) << "the job record and the base point";
    // Started this way, the iterator stands on the newest record: the base point here and not the
    // job record, and A19 after the second store.
    records.start(true);
    ASSERT_EQ(FSItemC::FS_REFLINE_POINT, FSItemC::getItemType(records.current()));
    FSRefLinePointC record;
    ASSERT_TRUE(record.restore(records.current()));
    EXPECT_EQ('s', record.getApplicationId());
    EXPECT_STREQ("P9", record.getPtId());
    EXPECT_EQ(1000.5, record.getValue1());
    EXPECT_EQ(2000.25, record.getValue2());
    EXPECT_EQ(50.125, record.getValue3());
    // Equality holds only while the clock stands still between the store and this line, so no
    // advance() may come between them.
    EXPECT_EQ(getCurrentDateTime().getValue(), record.getTimeStamp().getValue());

    // A measured base point keeps its own code when stored; unset values
    // are stored unset.
    RLiPointC& measured = m_pData->m_aBasePt[RLiDataC::PT2];
    measured.setPtId("A19");
    measured.setCode("KERB");
    // The height is left out and so unset. The record must give back U as its third value, not 0.
    setPoint(measured, 1, 2);
    ASSERT_TRUE(m_pData->storePoint(RLiDataC::PT2));
    EXPECT_EQ("A20", nextPointId());
    // Set up again after the second store, so that the iteration takes in the record just added.
    records.init("JOB1");
    records.start(true);
    ASSERT_TRUE(record.restore(records.current()));
    EXPECT_STREQ("A19", record.getPtId());
    EXPECT_EQ(U, record.getValue3());
}

// A point the job does not take (here: there is no current job) is told
// by box 6040; the base point keeps its values and the next point id stays.
TEST_F(RLiDataTest, FailedStoreKeepsTheBasePoint)
{
    // A known id to compare with afterwards. Had the failed store counted on from E1, E2 would be
    // found instead.
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "N7"));
    // Runs through show() because the store does not return until box 6040 is answered. Called
    // directly, it would hold up the test before the key press that closes the box.
    show([this](CommandC*&) { return m_pData->setAndStorePoint(RLiDataC::PT3, WStringC("E1"), 3, 4, 5) ? 1 : 0; });
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(0, boxtest::s_result);
    const RLiPointC& point = m_pData->m_aBasePt[RLiDataC::PT3];
    EXPECT_STREQ("E1", point.getPtId());
    // The values are set before the store is tried and are not rolled back, so the entered point
    // is still there after the message.
    EXPECT_EQ(3, point.getEast());
    EXPECT_EQ(5, point.getHeight());
    EXPECT_EQ("N7", nextPointId());
}

// Two steps from one id: the point gets C10, the id after C9, and the one after that, C11, is left
// as the next proposal. An id without a number at its end gets a 1 appended, so STN gives STN1.
TEST_F(RLiDataTest, DerivedPointTakesTheNextIdAndProposesTheOneAfter)
{
    RLiPointC point;
    EXPECT_TRUE(m_pData->setDerivedPointId(WStringC("C9"), &point));
    EXPECT_STREQ("C10", point.getPtId());
    EXPECT_EQ("C11", nextPointId());
    EXPECT_TRUE(m_pData->setNextPointId(WStringC("STN")));
    EXPECT_EQ("STN1", nextPointId());
}

TEST_F(RLiDataTest, LineValuesOfAJobPoint)
{
    setPoint(m_pData->m_aBasePt[RLiDataC::PT1], 100, 200, 10);
    setPoint(m_pData->m_aBasePt[RLiDataC::PT2], 100, 300, 12);
    // Heights are compared with that of the first point and not with the slope of the line. F1 at
    // 11 gives 11 - 10 = 1; against the line, which is at 10.8 after 40 m, it would be 0.2.
    RLi_setHeightMode(RLI_HEIGHT_P1);
    // The line runs due north from (100, 200), so the distance along it is north - 200 and the
    // offset is east - 100, positive to the right. F1 at (103, 240) gives 40 and 3.
    RLi_defineLine(&m_pData->m_aBasePt[RLiDataC::PT1], &m_pData->m_aBasePt[RLiDataC::PT2], &m_pData->m_station, 0,
                   0, 0, 0);

    struct Case {
        FSAddressC address;
        bool result;
        double along, offset, heightDiff;
    };
    const Case cases[] = {
        {storeFixedPoint("F1", "C", 103, 240, 11), true, 40, 3, 1},
        {storeMeasurement("M1"), true, 50, 0, CURVATURE},
        // Only a height: nothing to show of the position, but the height.
        {storeFixedPoint("F2", "C", U, U, 11.5), true, U, U, 1.5},
        {storeFixedPoint("F3", "C", 103, 240, U), true, 40, 3, U},
        {storeFixedPoint("F4", "C", U, 240, U), false, U, U, U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        bool bResult = !c.result;
        // The notice appears in every row, even for F4, which yields no value at all and returns
        // false. Here the notice says that a record was taken, not that it was of use; loadPoint()
        // shows none for a point without position.
        EXPECT_TRUE(runShowsNotice([&] { return m_pData->measureLineFromRecord(c.address, true); }, bResult));
        EXPECT_EQ(c.result, bResult);
        const double got[] = {m_pData->m_dAlong, m_pData->m_dOffset, m_pData->m_dHeightDiff};
        const double want[] = {c.along, c.offset, c.heightDiff};
        for (int i = 0; i < 3; ++i) {
            // Unset values need an exact comparison, because the difference of two infinities is
            // NaN and lies within no tolerance.
            if (want[i] == U) {
                EXPECT_EQ(U, got[i]) << i;
            } else {
                EXPECT_NEAR(want[i], got[i], TOL) << i;
            }
        }
    }

    // Nothing taken: values unset, no notice. Hidden-point targets do not
    // count here.
    const FSAddressC fixed = storeFixedPoint("F5", "C", 103, 240, 11);
    const FSAddressC hidden = storeHiddenPointTarget("H1", 103, 240, 11);
    // Two reasons to take nothing: a good record with the take flag false, and a hidden-point
    // target with the flag true, which loadPoint() would accept.
    for (const auto& target : {std::pair{fixed, false}, std::pair{hidden, true}}) {
        const FSAddressC address = target.first;
        const bool take = target.second;
        // A leftover value, so that U afterwards shows it was cleared.
        m_pData->m_dAlong = 1.0;
        bool bResult = true;
        EXPECT_FALSE(runShowsNotice([&] { return m_pData->measureLineFromRecord(address, take); }, bResult));
        EXPECT_FALSE(bResult);
        EXPECT_EQ(U, m_pData->m_dAlong);
        EXPECT_EQ(U, m_pData->m_dOffset);
        EXPECT_EQ(U, m_pData->m_dHeightDiff);
    }
}

TEST_F(RLiDataTest, PointsMustLieApart)
{
    struct Case {
        double e1, n1, e2, n2;
        bool basePoints;  // at least 0.01 m
        bool arcPoints;   // more than 0.01 m, both set
    };
    // The two limits part at exactly 0.01 m, which is enough for base points but not for arc
    // points. With an unset coordinate the distance is infinite and passes the first check, while
    // the arc check also asks for both positions.
    const Case cases[] = {
        {0, 0, 0, 0.009, false, false},
        {0, 0, 0, 0.01, true, false},
        {0, 0, 0.0101, 0, true, true},
        // 10.01 - 10 is a little less than 0.01 in doubles.
        {0, 10, 0, 10.01, false, false},
        {0, 0, 30, 40, true, true},
        // The base points are not asked for a position.
        {0, 0, U, 40, true, false},
    };
    RLiPointC* const pts = m_pData->m_aBasePt;
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        setPoint(pts[RLiDataC::PT1], c.e1, c.n1);
        setPoint(pts[RLiDataC::PT2], c.e2, c.n2);
        EXPECT_EQ(c.basePoints, m_pData->areBasePointsApart());
        EXPECT_EQ(c.arcPoints, m_pData->areCentreStartApart());
        // The same pair moves on to the second and third point, since the start and end of an arc
        // are kept there and its centre in the first.
        setPoint(pts[RLiDataC::PT1], 0, 0);
        setPoint(pts[RLiDataC::PT2], c.e1, c.n1);
        setPoint(pts[RLiDataC::PT3], c.e2, c.n2);
        EXPECT_EQ(c.arcPoints, m_pData->areStartEndApart());
    }
}

// The start lies 10 m north of the centre and the end toEnd metres east of it. The radius is the
// mean of both distances, (10 + 10.003) / 2 = 10.0015. A difference of 3 mm is accepted and one of
// 5 mm refused, yet the refused case still writes its mean, 10.0025.
TEST_F(RLiDataTest, CentreStartAndEndGiveTheRadius)
{
    RLiPointC* const pts = m_pData->m_aBasePt;
    struct Case {
        double toEnd;
        bool accepted;
        double radius;
    };
    const Case cases[] = {{10.003, true, 10.0015}, {9.997, true, 9.9985}, {10.005, false, 10.0025}, {10, true, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toEnd);
        setPoint(pts[RLiDataC::PT1], 500, 500);
        setPoint(pts[RLiDataC::PT2], 500, 510);
        setPoint(pts[RLiDataC::PT3], 500 + c.toEnd, 500);
        EXPECT_EQ(c.accepted, m_pData->checkCentreStartEnd());
        EXPECT_NEAR(c.radius, m_pData->getRadius(), 1e-9);
    }
    // A radius that no row produces, so any write by the check shows. One missing coordinate is
    // enough to stop it before the radius is touched.
    m_pData->setRadius(3.0);
    pts[RLiDataC::PT3].setNorth(U);
    EXPECT_FALSE(m_pData->checkCentreStartEnd());
    EXPECT_EQ(3.0, m_pData->getRadius()) << "untouched without all three";

    // The end now lies 30 m from the centre and the start still 10 m, so the results tell the
    // arguments apart: 1 measures centre to start, 2 centre to end, and 3 gives a radius of 0.
    setPoint(pts[RLiDataC::PT3], 500, 530);
    m_pData->setRadiusFromPoints(1);
    EXPECT_NEAR(10, m_pData->getRadius(), 1e-12);
    m_pData->setRadiusFromPoints(2);
    EXPECT_NEAR(30, m_pData->getRadius(), 1e-12);
    m_pData->setRadiusFromPoints(3);
    EXPECT_EQ(0.0, m_pData->getRadius());
}

// The chord runs 10 m due east, so right of it is south. For radius 10 the centre lies sqrt(100 -
// 25) = 8.660254 m from the chord's middle at (5, 0), southward for a positive radius and
// northward for a negative one.
TEST_F(RLiDataTest, ArcCentreLiesRightOfTheChordForAPositiveRadius)
{
    RLiPointC start;
    setPoint(start, 0, 0, 7);
    RLiPointC end;
    setPoint(end, 10, 0, 9);
    struct Case {
        double radius;
        double east, north;
        double tol;
    };
    const Case cases[] = {
        {10, 5, -8.660254, TOL},
        {-10, 5, 8.660254, TOL},
        {5, 5, 0, 1e-3},   // half the chord: the centre on it
        {-5, 5, 0, 1e-3},
        {4, U, U, 0},      // shorter than half the chord: no centre
    };
    RLiPointC& centre = m_pData->m_aBasePt[RLiDataC::PT1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        // Id and code are set beforehand because the calculation may replace only the coordinates
        // and the height.
        centre.setPtId("C1");
        centre.setCode("CTR");
        m_pData->calcArcCentre(start, end, c.radius);
        if (c.east == U) {
            EXPECT_EQ(U, centre.getEast());
            EXPECT_EQ(U, centre.getNorth());
        } else {
            EXPECT_NEAR(c.east, centre.getEast(), c.tol);
            EXPECT_NEAR(c.north, centre.getNorth(), c.tol);
        }
        // The height is 7 from the start, not 9 from the end or their mean 8, and it is set even
        // when no centre exists.
        EXPECT_EQ(7, centre.getHeight()) << "the start point's height";
        EXPECT_STREQ("C1", centre.getPtId());
        EXPECT_STREQ("CTR", centre.getCode());
    }
}

TEST_F(RLiDataTest, ProgramCommandIsAUserCommand)
{
    const RLiCmdC cmd(UserCmdC::CMD_USER, 0);
    EXPECT_TRUE(cmd.isValid());
    EXPECT_EQ(UserCmdC::CMD_USER, cmd.getType());
    // The copy is made through the base class yet keeps its type. It comes from a pool although
    // the original lies on the stack, and the caller owns it and must delete it.
    CommandC* pClone = cmd.clone();
    ASSERT_NE(nullptr, pClone);
    EXPECT_EQ(UserCmdC::CMD_USER, pClone->getType());
    EXPECT_TRUE(pClone->isPoolObject());
    delete pClone;
    EXPECT_FALSE(RLiCmdC(CommandC::CMD_UNKNOWN, 0).isValid());
}

} // namespace
