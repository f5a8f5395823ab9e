// The shared contracts of the point, station and job interfaces.
#include <gtest/gtest.h>

#include <cmath>

#include "appl/geomobj_fixture.h"
#include "appl/stnset/appgeom.h"
#include "appl/stnset/geomobj.h"
#include "support/debug_fixture.h"

namespace {

using geomtest::MemJob;
using geomtest::MemStation;

// Checks assignment, equality and completeness of points, stations and jobs on in-memory objects.
// Stations extend the point contract by the instrument height, so several tests run the same
// objects through both interfaces and compare the outcomes.
class GeometryObjects : public support::QuietTest {};

TEST_F(GeometryObjects, AssignCopiesPointAndStationValues)
{
    const MemStation source(100.5, 200.25, 12.0, "ST1", 1.62);
    MemStation point;
    // The qualified name runs the point version on a station object, which copies E, N, H and the
    // id only.
    point.CoordPointIC::assign(source);
    EXPECT_EQ(point.m_east, 100.5);
    EXPECT_EQ(point.m_north, 200.25);
    EXPECT_EQ(point.m_height, 12.0);
    EXPECT_EQ(point.m_id, "ST1");
    EXPECT_EQ(point.m_instrumentHeight, HUGE_VAL) << "the point assignment leaves the instrument height";

    MemStation station;
    station.assign(static_cast<const StationIC&>(source));
    EXPECT_TRUE(station.equals(static_cast<const StationIC&>(source)));
    EXPECT_EQ(station.m_instrumentHeight, 1.62);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(GeometryObjects, AssignToItselfChangesNothing)
{
    MemStation station(1.0, 2.0, 3.0, "A", 1.5);
    int reads = 0;
    // The hook runs in each getter of the station, so a count of 0 shows that self-assignment
    // returns before reading anything. The count is checked before equals(), which reads the
    // values again.
    station.m_onGet = [&](int) { ++reads; };
    station.assign(static_cast<const StationIC&>(station));
    station.CoordPointIC::assign(station);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(station.equals(static_cast<const StationIC&>(MemStation(1.0, 2.0, 3.0, "A", 1.5))));

    MemJob job("JOB", 4);
    job.assign(job);
    EXPECT_EQ(job.m_name, "JOB");
}

// A point needs E, N, H and an id without the search character; an empty id is accepted. A station
// needs the instrument height as well, which is why only the last case gives two different
// answers.
TEST_F(GeometryObjects, CompletenessNeedsCoordinatesAndAUsableId)
{
    struct Case {
        MemStation station;
        bool pointComplete;
        bool stationComplete;
    };
    const Case cases[] = {
        {MemStation(1, 2, 3, "P1", 1.6), true, true},
        {MemStation(1, 2, 3, "", 1.6), true, true},
        {MemStation(1, 2, 3, "P*", 1.6), false, false},
        {MemStation(1, 2, 3, "*", 1.6), false, false},
        {MemStation(1, 2, HUGE_VAL, "P1", 1.6), false, false},
        {MemStation(HUGE_VAL, 2, 3, "P1", 1.6), false, false},
        {MemStation(1, 2, 3, "P1", HUGE_VAL), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station.m_id);
        EXPECT_EQ(c.station.CoordPointIC::isComplete(), c.pointComplete);
        EXPECT_EQ(c.station.isComplete(), c.stationComplete);
    }
}

TEST_F(GeometryObjects, EqualityComparesValuesAndIds)
{
    const MemStation a(1, 2, HUGE_VAL, "P1", 1.6);
    // HUGE_VAL equals itself, so two missing heights match, while a missing height and 0.0 do not.
    // There is no tolerance: 2.0000001 already differs from 2.
    EXPECT_TRUE(a.CoordPointIC::equals(MemStation(1, 2, HUGE_VAL, "P1", 9.9))) << "both without H";
    EXPECT_FALSE(a.CoordPointIC::equals(MemStation(1, 2, 0.0, "P1", 1.6)));
    EXPECT_FALSE(a.CoordPointIC::equals(MemStation(1, 2, HUGE_VAL, "P2", 1.6)));
    EXPECT_FALSE(a.CoordPointIC::equals(MemStation(1, 2.0000001, HUGE_VAL, "P1", 1.6)));
    EXPECT_FALSE(a.equals(static_cast<const StationIC&>(MemStation(1, 2, HUGE_VAL, "P1", 9.9))))
        << "stations compare the instrument height too";

    // Through the point interface, as the programs hold their points.
    const CoordPointIC& asPoint = a;
    // Unlike the qualified calls above, this one is dispatched to the station's own comparison.
    // The same pair that was equal as points now differs by 1.6 against 9.9.
    EXPECT_FALSE(asPoint.equals(MemStation(1, 2, HUGE_VAL, "P1", 9.9))) << "another instrument height";
    EXPECT_TRUE(asPoint.equals(MemStation(1, 2, HUGE_VAL, "P1", 1.6)));
    AppCoordPointC plain;
    plain.assign(a);
    EXPECT_TRUE(asPoint.equals(plain)) << "a plain point has no instrument height to differ";
}

// The number identifies the target job and survives assignment: "OLD" with 7 becomes "NEW" with 7.
// Completeness needs a number other than 0 and a usable name.
TEST_F(GeometryObjects, JobAssignCopiesTheNameOnlyAndNeedsANumberToBeComplete)
{
    MemJob target("OLD", 7);
    target.assign(MemJob("NEW", 3));
    EXPECT_EQ(target.m_name, "NEW");
    EXPECT_EQ(target.m_number, 7);
    EXPECT_FALSE(target.equals(MemJob("NEW", 3)));
    EXPECT_TRUE(target.equals(MemJob("NEW", 7)));

    EXPECT_TRUE(MemJob("J1", 1).isComplete());
    EXPECT_FALSE(MemJob("J1", 0).isComplete());
    EXPECT_FALSE(MemJob("", 1).isComplete());
    EXPECT_FALSE(MemJob("J*", 1).isComplete());
}

// Only HUGE_VAL means unset; 0.0 and -9999.0 are ordinary values. An empty text is fine as a point
// id but not as a job name, and null is refused for both.
TEST_F(GeometryObjects, ValueTests)
{
    EXPECT_TRUE(isValueSet(0.0));
    EXPECT_TRUE(isValueSet(-9999.0));
    EXPECT_FALSE(isValueSet(HUGE_VAL));

    EXPECT_TRUE(isPointIdUsable(""));
    EXPECT_TRUE(isPointIdUsable("A1"));
    EXPECT_FALSE(isPointIdUsable("A*"));
    EXPECT_FALSE(isPointIdUsable(nullptr));

    EXPECT_TRUE(isJobNameUsable("JOB"));
    EXPECT_FALSE(isJobNameUsable(""));
    EXPECT_FALSE(isJobNameUsable("*"));
    EXPECT_FALSE(isJobNameUsable(nullptr));
}

} // namespace
