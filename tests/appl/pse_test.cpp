// The point search without dialogs: the point-id filter over a job's
// measurement file and the search engine's choice among the candidates,
// over records stored into the simulated flash.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appl/pse/pse_filt.h"
#include "box_fixture.h"
#include "appl/pse/ptsrchres.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "simcore/sim_fixture.h"

namespace {

// Stores records with chosen ids, types and programs into job "J", then compares the record
// addresses that the filter or the search engine comes up with. The filter is given a job and a
// pattern and is then walked from current() by next(). The engine is given an id and a kind by
// searchCurrentJob; getPointId evaluates the candidates, and getRecId, getPointType and the
// stepping calls work from there. Records are compared by address because many share an id. The
// storage is restarted for each test, so a test sees only the records it stored.
class PointSearch : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_TRUE(YantelC::startUp());
        // The busy indicator's layout.
        boxtest::loadUiPackage(m_package);
        FSJobInfoC header;
        header.setJobName("J");
        ASSERT_TRUE(header.store());
        // searchCurrentJob is given no job name; the current job is the one this system string
        // names.
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "J"));
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        // Shut down in the reverse order of SetUp, after the assert count has been checked.
        YantelC::shutDown();
        FSStorageC::shutDown();
        SimTest::TearDown();
    }

    std::vector<std::uint8_t> m_package;

    // The defaults make a measurement the search accepts: with a distance, from application 'd'
    // without a sub-application. The helper returns a value, so it has to use EXPECT; ASSERT works
    // only in void functions.
    static FSAddressC measurement(const char* i_pcId, bool i_bDistance = true, char i_appl = 'd', char i_sub = 0)
    {
        FSMeasurementC record;
        record.setJobName("J");
        record.setPtId(i_pcId);
        record.setIsDistanceAvailable(i_bDistance);
        record.setApplicationId(static_cast<std::uint8_t>(i_appl));
        record.setSubApplicationId(static_cast<std::uint8_t>(i_sub));
        EXPECT_TRUE(record.store()) << i_pcId;
        return record.getRecId();
    }
    static FSAddressC fixedPoint(const char* i_pcId)
    {
        FSFixedPointC record;
        record.setJobName("J");
        record.setPtId(i_pcId);
        EXPECT_TRUE(record.store()) << i_pcId;
        return record.getRecId();
    }
    // Serves the record types that take a job name and a point id alone, such as stations and
    // hidden-point targets.
    template <class RecordT>
    static FSAddressC pointRecord(const char* i_pcId)
    {
        RecordT record;
        record.setJobName("J");
        record.setPtId(i_pcId);
        EXPECT_TRUE(record.store()) << i_pcId;
        return record.getRecId();
    }

    // The addresses the filter visits, in order.
    static std::vector<FSAddressC> visited(PointIdFilter& io_filter)
    {
        std::vector<FSAddressC> seen;
        // Read once before the walk, which then takes exactly that many steps and needs no end
        // mark from the filter.
        const int total = io_filter.total();
        for (int n = 0; n < total; ++n, io_filter.next()) {
            seen.push_back(io_filter.current());
        }
        return seen;
    }
};

using Addresses = std::vector<FSAddressC>;

TEST_F(PointSearch, FilterMatchesIdsWithoutCaseAndStarsOneCharacter)
{
    const FSAddressC upper = measurement("P1");
    const FSAddressC lower = measurement("p1");
    const FSAddressC longer = measurement("P10");
    const FSAddressC letter = measurement("P1A");
    PointIdFilter filter;
    filter.findPtId("J", "p1");
    // Case is ignored but length is not: "p1" takes P1 and p1 and leaves P10 and P1A out.
    EXPECT_EQ((Addresses{upper, lower}), visited(filter));
    // The star may also stand for nothing, so P1 and p1 match along with P10 and P1A.
    filter.findPtId("J", "P1*");
    EXPECT_EQ((Addresses{upper, lower, longer, letter}), visited(filter));
    filter.findPtId("J", "");
    EXPECT_EQ(4, filter.total()) << "no pattern: every measurement";
}

TEST_F(PointSearch, FilterAdmitsTheTypesOfItsPreset)
{
    // All three records have the same id, so only the preset decides which are visited. Each
    // preset admits what the one before did and one type more.
    const FSAddressC meas = measurement("S1");
    const FSAddressC station = pointRecord<FSStationC>("S1");
    const FSAddressC hidden = pointRecord<FSHiddenPointTargetC>("S1");
    PointIdFilter filter;
    filter.findPtId("J", "S1");
    EXPECT_EQ((Addresses{meas}), visited(filter));
    filter.setMeasStationFilter();
    filter.findPtId("J", "S1");
    EXPECT_EQ((Addresses{meas, station}), visited(filter));
    filter.setMeasStationHiddenFilter();
    filter.findPtId("J", "S1");
    EXPECT_EQ((Addresses{meas, station, hidden}), visited(filter));
    // No job is named here, and the preset chosen last stays in force: again 3 records.
    filter.initPtId("S1");
    EXPECT_EQ(3, filter.total()) << "every job's measurement file";
}

TEST_F(PointSearch, FixedPointGoesBeforeAnyMeasurement)
{
    // The fixed point is stored first, so it is the older record; its type wins, not its age.
    const FSAddressC fixed = fixedPoint("P1");
    measurement("P1");
    PtSrchResultC result;
    result.searchCurrentJob(WStringC("P1"), PtSrchResultC::KIND_MEAS);
    EXPECT_EQ(PtSrchResultC::SR_FIXPOINT, result.getResult());
    WStringC id;
    result.getPointId(id);
    EXPECT_TRUE(id == WStringC("P1"));
    EXPECT_EQ(fixed, result.getRecId());
}

TEST_F(PointSearch, NewestMeasurementWithDistanceOfAMeasuringProgramIsFound)
{
    // The oldest of six. The search has to pass over five newer records, one for its missing
    // distance and four for their programs.
    const FSAddressC withDistance = measurement("P1");
    measurement("P1", false);
    // Measurements of set-up programs are no known points.
    measurement("P1", true, 'i');
    measurement("P1", true, '{');
    measurement("P1", true, 'd', 'g');
    measurement("P1", true, 'd', 'f');
    PtSrchResultC result;
    result.searchCurrentJob(WStringC("P1"), PtSrchResultC::KIND_MEAS);
    EXPECT_EQ(PtSrchResultC::SR_MEASUREMENT, result.getResult());
    WStringC id;
    // Asked for its effect, not for the id: it evaluates the candidates before the address is
    // read.
    result.getPointId(id);
    EXPECT_EQ(withDistance, result.getRecId());
}

TEST_F(PointSearch, MeasurementOfASetUpProgramIsNeverFoundEvenAlone)
{
    for (const auto& [appl, sub] : std::vector<std::pair<char, char>>{{'i', 0}, {'{', 0}, {'d', 'g'}, {'d', 'f'}}) {
        // Restarted for each pair so that its measurement is the only one; the job header has to
        // be stored again each time.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName("J");
        ASSERT_TRUE(header.store());
        measurement("P1", true, appl, sub);
        PtSrchResultC result;
        result.searchCurrentJob(WStringC("P1"), PtSrchResultC::KIND_MEAS);
        EXPECT_EQ(PtSrchResultC::SR_INVALID, result.getResult()) << appl << " " << sub;
        EXPECT_FALSE(result.getRecId().isValid());
    }
}

TEST_F(PointSearch, StationIsFoundOnlyWhenTheKindAdmitsIt)
{
    const FSAddressC station = pointRecord<FSStationC>("S1");
    PtSrchResultC result;
    result.searchCurrentJob(WStringC("S1"), PtSrchResultC::KIND_MEAS);
    EXPECT_EQ(PtSrchResultC::SR_INVALID, result.getResult());
    // The same object is searched again: the wider kind replaces the invalid result of the first
    // search.
    result.searchCurrentJob(WStringC("S1"), PtSrchResultC::KIND_MEAS_STATION);
    EXPECT_EQ(PtSrchResultC::SR_STATION, result.getResult());
    WStringC id;
    result.getPointId(id);
    EXPECT_EQ(station, result.getRecId());
}

TEST_F(PointSearch, CandidatesFormOneRingFixedPointsFirst)
{
    const FSAddressC fixed1 = fixedPoint("P1");
    const FSAddressC fixed2 = fixedPoint("P1");
    const FSAddressC rec1 = measurement("P1");
    const FSAddressC rec2 = measurement("P1", false);
    const FSAddressC rec3 = measurement("P1", false);
    PtSrchResultC result;
    result.searchCurrentJob(WStringC("P1"), PtSrchResultC::KIND_MEAS);
    // Asks for the id first, since that evaluates the candidates, and then reduces the type to F
    // or M.
    auto current = [&result] {
        WStringC id;
        result.getPointId(id);
        return result.getPointType() == FSItemC::FS_FIXED_POINT ? std::string("F") : std::string("M");
    };
    EXPECT_EQ("F", current());
    // Of several fixed points the one stored last is the result, and stepping starts from it.
    EXPECT_EQ(fixed2, result.getRecId());
    // Has to run before the count is read: 2 fixed points and 3 records make 5.
    result.countCandidates();
    EXPECT_EQ(5, result.getCandidateCount());
    // Written from the first step after fixed2, so the fifth step ends on fixed2 again.
    const std::vector<FSAddressC> ring = {rec1, rec2, rec3, fixed1, fixed2};
    // The records without distance are candidates too: the engine steps
    // over every record and the caller skips what it cannot use.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        result.nextCandidate();
        EXPECT_EQ(ring[i], result.getRecId()) << i;
    }
    // From fixed2, one step back is fixed1; the next crosses from the first fixed point to the
    // last record.
    result.prevCandidate();
    EXPECT_EQ(fixed1, result.getRecId()) << "one back";
    result.prevCandidate();
    EXPECT_EQ(rec3, result.getRecId()) << "over the seam";
}

// As stake-out steps: the id is asked after every step, which evaluates the
// candidates afresh and comes back to the record stepped onto, over the
// seam of the ring in both directions; records of other ids and deleted
// ones lie between.
TEST_F(PointSearch, PatternRingStepsBothWaysWithTheIdAskedAfterEachStep)
{
    // Takes an empty record of the right type by value, so that one lambda deletes measurements
    // and fixed points; false if the record cannot be read or marked.
    const auto deleted = [](auto i_record, const FSAddressC& i_address) {
        return i_record.restore(i_address) && i_record.logDelete();
    };
    // From the candidate at i_nStart, twice round forward and twice back.
    const auto walk = [](const Addresses& i_ring, std::size_t i_nStart, const char* i_pWhat) {
        const std::size_t n = i_ring.size();
        PtSrchResultC result;
        result.searchCurrentJob(WStringC("P*"), PtSrchResultC::KIND_MEAS);
        WStringC id;
        result.getPointId(id);
        EXPECT_EQ(i_ring[i_nStart], result.getRecId()) << i_pWhat;
        for (std::size_t i = 0; i < 2 * n; ++i) {
            result.nextCandidate();
            result.getPointId(id);
            // With 3 candidates and start 2, the first step gives (2 + 1 + 0) % 3 = 0, over the
            // seam to the first one.
            EXPECT_EQ(i_ring[(i_nStart + 1 + i) % n], result.getRecId()) << i_pWhat << " forward " << i;
        }
        for (std::size_t i = 0; i < 2 * n; ++i) {
            result.prevCandidate();
            result.getPointId(id);
            // Two full rounds forward have led back to i_nStart. The 3 * n keeps the unsigned sum
            // from going below zero, as i reaches 2 * n - 1: with n = 3 and start 2 the first step
            // gives (2 + 9 - 1) % 3 = 1.
            EXPECT_EQ(i_ring[(i_nStart + 3 * n - 1 - i) % n], result.getRecId()) << i_pWhat << " backward " << i;
        }
    };
    // Without fixed points the ring is the records, those without distance
    // among them.
    Addresses recs = {measurement("P5"), measurement("P6", false)};
    // Does not match "P*"; like the deleted P8, it lies between the records of the ring and has to
    // be stepped over.
    measurement("X9");
    ASSERT_TRUE(deleted(FSMeasurementC(), measurement("P8")));
    recs.push_back(measurement("P7"));
    // The walk starts at P7, the newest record with a distance; P6 has none but keeps its place in
    // the ring.
    walk(recs, recs.size() - 1, "records");
    // With no record left the ring is the fixed points.
    for (const FSAddressC& address : recs) {
        ASSERT_TRUE(deleted(FSMeasurementC(), address));
    }
    Addresses fixed = {fixedPoint("P1"), fixedPoint("P2")};
    fixedPoint("Q1");
    ASSERT_TRUE(deleted(FSFixedPointC(), fixedPoint("P4")));
    fixed.push_back(fixedPoint("P3"));
    walk(fixed, fixed.size() - 1, "fixed points");
    // Both: the fixed points, then the records, then the fixed points again;
    // the search's result is the last fixed point.
    Addresses both = fixed;
    for (const char* pId : {"P10", "P11"}) {
        both.push_back(measurement(pId));
    }
    // The start is P3, at index 2 of 5, although P10 and P11 are newer: the first step forward
    // goes to P10.
    walk(both, fixed.size() - 1, "fixed points and records");
}

TEST_F(PointSearch, WithoutFixedPointsTheRingIsTheRecords)
{
    measurement("P1");
    measurement("P1");
    const FSAddressC newest = measurement("P1");
    PtSrchResultC result;
    result.searchCurrentJob(WStringC("P1"), PtSrchResultC::KIND_MEAS);
    WStringC id;
    result.getPointId(id);
    EXPECT_EQ(newest, result.getRecId());
    // Three records, three steps. The id is not asked in between, so the steps alone must keep
    // their place in the ring.
    for (int i = 0; i < 3; ++i) {
        result.nextCandidate();
        EXPECT_EQ(FSItemC::FS_MEASUREMENT, result.getPointType());
    }
    result.getPointId(id);
    EXPECT_EQ(newest, result.getRecId()) << "three steps went once round";
}

TEST_F(PointSearch, LocatedStationBecomesTheResult)
{
    measurement("S1");
    const FSAddressC station = pointRecord<FSStationC>("S1");
    PtSrchResultC result;
    EXPECT_FALSE(result.getRecId().isValid()) << "nothing yet";
    result.searchCurrentJob(WStringC("S1"), PtSrchResultC::KIND_MEAS_STATION);
    // Both records are called S1, so the id would not tell them apart; the type and the address
    // do.
    result.locateCandidate(FSItemC::FS_STATION, station);
    EXPECT_EQ(PtSrchResultC::SR_STATION, result.getResult());
}

} // namespace
