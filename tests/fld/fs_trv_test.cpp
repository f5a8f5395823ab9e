/*
 * Checks the traverse records: range checks on observations, a station's target table, point
 * blocks, stored byte layouts and iterators. Records are filled through setters, stored under a
 * job name, and then read back by address or compared as raw bytes. An invalid record is reported
 * through the platform's assert counter and the debug text but is written all the same, so the
 * tests look at both besides isValid(). The counter adds up within a test, which is why some tests
 * reset it just before the step they measure.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_trv.h"
#include "record_helpers.h"

namespace {

using fldtest::storedBytes;
using TraverseTest = fldtest::FlashTest;

// Positive infinity marks a number that was not set. Observations accept it as valid; a point
// block flagged as valid does not.
constexpr double UNSET = HUGE_VAL;

FSPointDataC point(const char* i_pId, double i_dEast, double i_dNorth, double i_dHeight)
{
    FSPointDataC p;
    p.setPtId(i_pId);
    p.setCode("C");
    p.setEast(i_dEast);
    p.setNorth(i_dNorth);
    p.setHeight(i_dHeight);
    return p;
}

// Takes getTgNum() as the bound and reads that many entries, so the count must lie within the
// table; a count of -1 gives an empty list.
std::vector<std::string> targets(const FSTrvStationInfoC& i_station)
{
    std::vector<std::string> ids;
    for (int i = 0; i < i_station.getTgNum(); ++i) {
        ids.emplace_back(i_station.getTgId()[i]);
    }
    return ids;
}

TEST_F(TraverseTest, ObservationAnglesAndDistancesMustLieInTheirRanges)
{
    struct Case {
        bool difference;
        double hz, v, slope, horiz;
        bool valid;
    };
    // The angle limit is a full circle, 6.283185307179586: 6.28318530717958 lies just below it and
    // passes, 6.2831853071796 just above and fails. Without the difference flag, angles and
    // distances must not be negative. With it, angles may go down to minus a full circle and the
    // slope distance below zero, but a horizontal distance of -0.001 is still refused.
    const Case cases[] = {
        {false, UNSET, UNSET, UNSET, UNSET, true},
        {false, 0.0, 0.0, 0.0, 0.0, true},
        {false, 6.28318530717958, 6.28318530717958, 1.0, 1.0, true},
        {false, 6.2831853071796, 1.0, 1.0, 1.0, false},
        {false, 1.0, 6.2831853071796, 1.0, 1.0, false},
        {false, -1.0, 1.0, 1.0, 1.0, false},
        {false, 1.0, 1.0, -5.0, 1.0, false},
        {false, 1.0, 1.0, 1.0, -0.001, false},
        {true, -1.0, -6.28318530717958, -5.0, 1.0, true},
        {true, -6.2831853071796, 1.0, 1.0, 1.0, false},
        {true, 1.0, 6.2831853071796, 1.0, 1.0, false},
        {true, 1.0, 1.0, 1.0, -0.001, false},
    };
    for (const Case& c : cases) {
        for (bool bSideShot : {false, true}) {
            FSTrvMeasC meas;
            FSTrvSideShotMeasC shot;
            // The cast gives both branches the base type, so the reference binds to one of the two
            // objects rather than to a copy, and one set of calls serves both classes.
            FSTrvObservationC& observation = bSideShot ? static_cast<FSTrvObservationC&>(shot) : meas;
            plat::resetAssertFailures();
            // The flag goes first so that the values are set under the range of their row: a
            // direction of -1.0 is acceptable only with it on.
            observation.setIsDifference(c.difference);
            observation.setHz(c.hz);
            observation.setV(c.v);
            observation.setSlopeDist(c.slope);
            observation.setHorizDist(c.horiz);
            EXPECT_EQ(c.valid, observation.isValid()) << c.hz << " " << c.v << " " << c.slope << " " << c.horiz;
            EXPECT_EQ(c.valid, plat::assertFailures() == 0);
            // The value stays set even when it makes the record invalid.
            EXPECT_EQ(c.hz, observation.getHz());
        }
    }
    EXPECT_NE(std::string::npos, m_debug.text().find("isValid ()"));
}

TEST_F(TraverseTest, PointBlocksFlaggedValidMustHaveAllCoordinates)
{
    FSTrvInformationC information;
    EXPECT_TRUE(information.isValid());
    information.setFstStnPt(point("S1", 1, 2, 3));
    information.setFstStnCrdValid(true);
    EXPECT_TRUE(information.isValid());
    // The getter hands out a copy, so the record is untouched, and the counter stays at 0, until
    // the changed point is set again.
    FSPointDataC unsetNorth = information.getFstStnPt();
    unsetNorth.setNorth(UNSET);
    EXPECT_EQ(0, plat::assertFailures());
    information.setFstStnPt(unsetNorth);
    EXPECT_FALSE(information.isValid());
    EXPECT_EQ(1, plat::assertFailures());

    // A block whose flag is clear may hold anything.
    FSTrvClosureResultC closure;
    closure.setForeSgtPt(point("F", UNSET, 2, 3));
    EXPECT_TRUE(closure.isValid());
    closure.setForeSgtCrdValid(true);
    EXPECT_FALSE(closure.isValid());
}

TEST_F(TraverseTest, PointBlockComesOutAsACopy)
{
    FSTrvInformationC information;
    information.setBkSgtPt(point("B1", 10, 20, 30));
    FSPointDataC copy = information.getBkSgtPt();
    copy.setPtId("XX");
    copy.setEast(99);
    EXPECT_STREQ("B1", information.getBkSgtPt().getPtId());
    EXPECT_EQ(10, information.getBkSgtPt().getEast());
}

TEST_F(TraverseTest, TargetTableInsertsAndRemovesInPlace)
{
    FSTrvStationInfoC station;
    EXPECT_FALSE(station.addTgId("A")) << "a new record's table is not open";
    EXPECT_FALSE(station.insertTgId(0, "A"));
    // -1 means a closed table, which takes no names; clear() opens it with a count of 0.
    EXPECT_EQ(-1, station.getTgNum());
    station.clear();
    EXPECT_EQ(0, station.getTgNum());

    EXPECT_TRUE(station.insertTgId(0, "A"));
    EXPECT_TRUE(station.insertTgId(1, "B"));
    EXPECT_TRUE(station.insertTgId(0, "C"));
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), targets(station));
    EXPECT_FALSE(station.addTgId("X"));
    // On a full table addTgId refuses, but an insert goes through and pushes out the last name: C,
    // A, B with D at 1 becomes C, D, A, and B is lost.
    EXPECT_TRUE(station.insertTgId(1, "D"));
    EXPECT_EQ((std::vector<std::string>{"C", "D", "A"}), targets(station));
    EXPECT_TRUE(station.removeTgId(0));
    EXPECT_EQ((std::vector<std::string>{"D", "A"}), targets(station));
    EXPECT_STREQ("", station.getTgId()[2]);

    // Only 0 to 2 are positions; 3 is refused although one place is free.
    EXPECT_FALSE(station.insertTgId(3, "X"));
    EXPECT_FALSE(station.insertTgId(-1, "X"));
    EXPECT_FALSE(station.removeTgId(3));
    EXPECT_FALSE(station.removeTgIdByName("a")) << "names compare exactly";
    EXPECT_TRUE(station.removeTgIdByName("A"));
    EXPECT_EQ((std::vector<std::string>{"D"}), targets(station));
    // A position at or beyond the count removes the last entry.
    EXPECT_TRUE(station.addTgId("E"));
    // D and E give a count of 2, so position 2 holds nothing and E goes instead.
    EXPECT_TRUE(station.removeTgId(2));
    EXPECT_EQ((std::vector<std::string>{"D"}), targets(station));
    EXPECT_TRUE(station.removeTgId(0));
    EXPECT_FALSE(station.removeTgId(0));
    EXPECT_EQ(0, station.getTgNum());
}

TEST_F(TraverseTest, InsertBehindTheEntriesInUseAppendsInsteadOfLeavingAGap)
{
    FSTrvStationInfoC station;
    station.clear();
    ASSERT_TRUE(station.addTgId("A"));
    // With one name in use, position 2 is pulled back to 1, so no empty entry ends up inside the
    // count.
    EXPECT_TRUE(station.insertTgId(2, "X"));
    EXPECT_EQ((std::vector<std::string>{"A", "X"}), targets(station));
    EXPECT_STREQ("", station.getTgId()[2]);

    // A count beyond the table (set by hand) never reaches past it.
    station.setTgNum(7);
    // The insert brings the count of 7 back to the three places there are, and A moves from 0 to
    // 1.
    EXPECT_TRUE(station.insertTgId(0, "Z"));
    EXPECT_EQ(3, station.getTgNum());
    EXPECT_STREQ("Z", station.getTgId()[0]);
    EXPECT_STREQ("A", station.getTgId()[1]);
}

TEST_F(TraverseTest, FaceReadingStreamsCycleBeforeFaceAndEastBeforeNorth)
{
    FSTrvMeasC meas;
    meas.setJobName("T");
    meas.setIsDifference(true);
    meas.setMeasType(FSTrvMeasC::MEAS_STN_ADJ_RES);
    meas.setTrvNo(1);
    meas.setStnNo(2);
    meas.setTgNo(3);
    meas.setCycleNo(4);
    meas.setFace(1);
    meas.setPtId("P1");
    meas.setHz(-0.5);
    meas.setV(1.5);
    meas.setHorizDist(10);
    meas.setSlopeDist(11);
    meas.setReflectorHeight(1.25);
    meas.setEast(100);
    meas.setNorth(200);
    meas.setHeight(300);
    ASSERT_TRUE(meas.store());

    const std::vector<std::uint8_t> bytes = storedBytes(meas.getRecId());
    ASSERT_GT(bytes.size(), 7u);
    std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + FSRecordC::HEADER_SIZE);
    // Difference flag and measurement type take one byte each. Five two-byte numbers follow, low
    // byte first: 1, 2 and 3 from setTrvNo, setStnNo and setTgNo, then cycle 4 and face 1. The
    // header before them is copied from the record itself, so its contents are not tested here.
    expected.insert(expected.end(), {1, 4, 1, 0, 2, 0, 3, 0, 4, 0, 1, 0});
    fldtest::appendText(expected, "P1");
    for (double d : {-0.5, 1.5, 10.0, 11.0, 1.25, 100.0, 200.0, 300.0}) {
        fldtest::append(expected, fldtest::bytesOf(d));
    }
    EXPECT_EQ(expected, bytes);

    FSTrvMeasC copy;
    ASSERT_TRUE(copy.restore(meas.getRecId()));
    EXPECT_TRUE(copy.getIsDifference());
    EXPECT_EQ(4, copy.getMeasType());
    EXPECT_EQ(1, copy.getTrvNo());
    EXPECT_EQ(2, copy.getStnNo());
    EXPECT_EQ(3, copy.getTgNo());
    EXPECT_EQ(4, copy.getCycleNo());
    EXPECT_EQ(1, copy.getFace());
    EXPECT_STREQ("P1", copy.getPtId());
    EXPECT_EQ(-0.5, copy.getHz());
    EXPECT_EQ(1.5, copy.getV());
    EXPECT_EQ(10, copy.getHorizDist());
    EXPECT_EQ(11, copy.getSlopeDist());
    EXPECT_EQ(1.25, copy.getReflectorHeight());
    EXPECT_EQ(100, copy.getEast());
    EXPECT_EQ(200, copy.getNorth());
    EXPECT_EQ(300, copy.getHeight());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(TraverseTest, SideShotKeepsFaceAndCycleOutOfTheRecord)
{
    FSTrvSideShotMeasC shot;
    shot.setJobName("T");
    shot.setShotNo(9);
    shot.setFace(1);
    shot.setCycleNo(2);
    shot.setPtId("S9");
    shot.setHz(1.0);
    ASSERT_TRUE(shot.store());
    FSTrvMeasC meas;
    meas.setJobName("T");
    meas.setPtId("S9");
    ASSERT_TRUE(meas.store());
    // Both records carry the same two-character id, so the 4 bytes are the cycle and face numbers,
    // two bytes each, that the side shot leaves out.
    EXPECT_EQ(storedBytes(meas.getRecId()).size() - 4, storedBytes(shot.getRecId()).size());

    FSTrvSideShotMeasC copy;
    ASSERT_TRUE(copy.restore(shot.getRecId()));
    EXPECT_EQ(9, copy.getShotNo());
    EXPECT_STREQ("S9", copy.getPtId());
    EXPECT_EQ(1.0, copy.getHz());
    EXPECT_EQ(0, copy.getFace());
    EXPECT_EQ(-1, copy.getCycleNo());
}

TEST_F(TraverseTest, ClosureStoresTheLinearMisclosureBeforeItsParts)
{
    FSTrvClosureResultC closure;
    closure.setJobName("T");
    closure.setAziMisCl(0.001);
    closure.setLinearMisCl(0.05);
    closure.setMisClE(0.03);
    closure.setMisClN(0.04);
    closure.setThirdMisCl(0.02);
    closure.setTotalLength(5000);
    closure.setLinearRatio(100000);
    closure.setThirdRatio(250000);
    ASSERT_TRUE(closure.store());
    const std::vector<std::uint8_t> bytes = storedBytes(closure.getRecId());
    // Header, number, two empty texts, two empty point blocks, two flags,
    // end azimuth, station count, then the total length.
    const size_t totalLength = 7 + 2 + 1 + 1 + 2 * (2 + 24) + 2 + 8 + 2;
    std::vector<std::uint8_t> tail;
    for (double d : {5000.0, 0.001, 0.05, 0.03, 0.04, 0.02}) {
        fldtest::append(tail, fldtest::bytesOf(d));
    }
    // The two ratios as four-byte integers, low byte first: 100000 is 0x000186A0 and 250000 is
    // 0x0003D090.
    tail.insert(tail.end(), {0xA0, 0x86, 0x01, 0x00, 0x90, 0xD0, 0x03, 0x00});
    ASSERT_EQ(totalLength + tail.size(), bytes.size());
    EXPECT_EQ(tail, std::vector<std::uint8_t>(bytes.begin() + totalLength, bytes.end()));
}

TEST_F(TraverseTest, SettersCutTextsButLeaveTheStoredFlag)
{
    FSTrvInformationC information;
    information.setJobName("T");
    ASSERT_TRUE(information.store());
    information.setTrvId("TRAVERSE-NUMBER-ONE");
    information.setOperator("OPERATOR-WITH-A-LONG-NAME");
    // isStored() therefore does not mean that flash holds the current values; a changed record has
    // to be stored again.
    EXPECT_TRUE(information.isStored());
    EXPECT_STREQ("TRAVERSE-NUMBER-", information.getTrvId());
    EXPECT_STREQ("OPERATOR-WITH-A-", information.getOperator());

    FSTrvStationInfoC station;
    station.clear();
    station.setStnId("ABCDEFGHIJKLMNOPQRST");
    ASSERT_TRUE(station.addTgId("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", station.getStnId());
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", station.getTgId()[0]);

    FSPointDataC p;
    p.setPtId("ABCDEFGHIJKLMNOPQRST");
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", p.getPtId());
    // A new point starts unset: its east is not below infinity.
    EXPECT_FALSE(p.getEast() < UNSET);
}

TEST_F(TraverseTest, InvalidRecordIsReportedButStillWritten)
{
    FSTrvMeasC meas;
    meas.setJobName("T");
    meas.setHz(7.0);
    // Reset after setHz, so that the single failure counted below comes from store. 7.0 is above a
    // full circle.
    plat::resetAssertFailures();
    m_debug.clear();
    ASSERT_TRUE(meas.store());
    EXPECT_EQ(1, plat::assertFailures());
    EXPECT_NE(std::string::npos, m_debug.text().find("isValid()"));
    FSTrvMeasC copy;
    EXPECT_TRUE(copy.restore(meas.getRecId()));
    EXPECT_EQ(7.0, copy.getHz());
}

TEST_F(TraverseTest, StationIteratorSkipsDeletedAndMarkedRecordsOfItsJob)
{
    std::vector<FSAddressC> stations;
    for (const char* pId : {"S1", "S2", "S3", "S4"}) {
        FSTrvStationInfoC station;
        station.clear();
        station.setJobName("T");
        station.setStnId(pId);
        ASSERT_TRUE(station.store());
        stations.push_back(station.getRecId());
        // A measurement after each station puts records of another type between them, which the
        // station walk must pass over.
        FSTrvMeasC meas;
        meas.setJobName("T");
        ASSERT_TRUE(meas.store());
    }
    FSTrvStationInfoC other;
    other.setJobName("U");
    ASSERT_TRUE(other.store());

    FSTrvStationInfoC middle;
    ASSERT_TRUE(middle.restore(stations[1]));
    ASSERT_TRUE(middle.logDelete());

    FSTrvStationInfoIteratorC iterator;
    iterator.start("T", false);
    EXPECT_EQ(3, iterator.total());
    FSTrvStationInfoC marked;
    ASSERT_TRUE(marked.restore(stations[3]));
    // Marks the record in flash with no store call. The iterator is started again to take this in,
    // and S1 and S3 remain.
    marked.setFlag100(true);
    iterator.start("T", false);
    EXPECT_EQ(2, iterator.total());
    EXPECT_EQ(stations[0], iterator.current());
    iterator.next();
    EXPECT_EQ(stations[2], iterator.current());

    // With no job name and true, the walk starts at the latest stored station, the one of job U;
    // S1 and S3 make up the three.
    iterator.start(true);
    EXPECT_EQ(3, iterator.total()) << "every job's stations";
    EXPECT_EQ(other.getRecId(), iterator.current());

    FSTrvMeasIteratorC measurements;
    measurements.start("T");
    EXPECT_EQ(4, measurements.total());
}

} // namespace
