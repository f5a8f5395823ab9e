// The in-memory point, station and job.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "appl/geomobj_fixture.h"
#include "appl/stnset/appgeom.h"
#include "support/debug_fixture.h"

namespace {

// Four of the five tests end by expecting no failed assertion; the text setter test provokes one
// per field instead. The captured debug text in m_debug comes from the base fixture.
class InMemoryGeometry : public support::QuietTest {};

TEST_F(InMemoryGeometry, NewObjectsAreValidButHoldNothing)
{
    const AppCoordPointC point;
    EXPECT_TRUE(point.isValid());
    EXPECT_FALSE(point.isComplete()) << "no coordinates yet";
    // HUGE_VAL marks a coordinate as not set, so the point can be valid and still be incomplete.
    EXPECT_EQ(point.getEast(), HUGE_VAL);
    EXPECT_EQ(point.getNorth(), HUGE_VAL);
    EXPECT_EQ(point.getHeight(), HUGE_VAL);
    EXPECT_STREQ(point.getPointId(), "");
    EXPECT_STREQ(point.getDescription(), "");

    const AppStationC station;
    EXPECT_TRUE(station.isValid());
    EXPECT_EQ(station.getInstrumentHeight(), HUGE_VAL);

    const AppJobC job;
    EXPECT_TRUE(job.isValid());
    EXPECT_FALSE(job.isComplete());
    EXPECT_EQ(job.getJobNumber(), 0);
    EXPECT_EQ(job.getDateTime().getValue(), DateTimeC::INVALID_TIME);
    EXPECT_STREQ(job.getOperatorName(), "");
    // Reading unset fields is allowed: none of the getters above may trip an assertion.
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(InMemoryGeometry, CompletenessFollowsTheInterfacesAndIgnoresTheDescription)
{
    AppCoordPointC point;
    point.setEast(1.0);
    point.setNorth(2.0);
    point.setHeight(3.0);
    EXPECT_TRUE(point.isComplete()) << "an empty id and an empty description are allowed";
    // The coordinates stay as they were, so the asterisk in the id is what makes the complete
    // point incomplete.
    point.setPointId("P*");
    EXPECT_FALSE(point.isComplete());

    AppStationC station;
    station.setEast(1.0);
    station.setNorth(2.0);
    station.setHeight(3.0);
    station.setPointId("ST");
    // Id and coordinates are set here, so the instrument height alone decides between this result
    // and the next.
    EXPECT_FALSE(station.isComplete()) << "no instrument height";
    station.setInstrumentHeight(1.5);
    EXPECT_TRUE(station.isComplete());

    AppJobC job;
    job.setJobName("JOB1");
    // A new job starts with number 0, which counts as not set, so a name by itself is not enough.
    EXPECT_FALSE(job.isComplete()) << "number 0";
    job.setJobNumber(3);
    EXPECT_TRUE(job.isComplete()) << "operator and description do not count";
    EXPECT_EQ(plat::assertFailures(), 0);
}

// Every text setter of the three classes, with the getter that reads it back.
struct TextField {
    // Names the field in the trace when an expectation in the loop fails.
    const char* name;
    std::function<void(const char*)> set;
    std::function<const char*()> get;
};

TEST_F(InMemoryGeometry, TextSettersKeepSeventeenCharactersAndANullEmptiesTheField)
{
    AppCoordPointC point;
    AppStationC station;
    AppJobC job;
    // The lambdas hold references to the three objects above, so the table must not outlive them,
    // and the validity checks after the loop see every change made through it.
    const TextField fields[] = {
        {"point id", [&](const char* t) { point.setPointId(t); }, [&] { return point.getPointId(); }},
        {"point description", [&](const char* t) { point.setDescription(t); }, [&] { return point.getDescription(); }},
        {"station id", [&](const char* t) { station.setPointId(t); }, [&] { return station.getPointId(); }},
        {"station description", [&](const char* t) { station.setDescription(t); },
         [&] { return station.getDescription(); }},
        {"job name", [&](const char* t) { job.setJobName(t); }, [&] { return job.getJobName(); }},
        {"operator", [&](const char* t) { job.setOperatorName(t); }, [&] { return job.getOperatorName(); }},
        {"job description", [&](const char* t) { job.setDescription(t); }, [&] { return job.getDescription(); }},
    };
    for (const TextField& f : fields) {
        SCOPED_TRACE(f.name);
        // Twenty letters, A to T: the first seventeen, up to Q, stay and R, S and T are cut off.
        f.set("ABCDEFGHIJKLMNOPQRST");
        EXPECT_STREQ(f.get(), "ABCDEFGHIJKLMNOPQ");
        // Exactly seventeen characters, the longest text that comes back whole.
        f.set("12345678901234567");
        EXPECT_STREQ(f.get(), "12345678901234567");

        // The count is cleared for each field, or the second field would already see two failures.
        plat::resetAssertFailures();
        // The field still holds the seventeen digits, so an empty text afterwards shows that the
        // null cleared it.
        f.set(nullptr);
        EXPECT_STREQ(f.get(), "");
        EXPECT_EQ(plat::assertFailures(), 1);
        EXPECT_NE(m_debug.text().find("NULL != i_pz"), std::string::npos);
    }
    EXPECT_TRUE(point.isValid());
    EXPECT_TRUE(station.isValid());
    EXPECT_TRUE(job.isValid());
}

TEST_F(InMemoryGeometry, CopiesCarryEveryField)
{
    AppStationC station;
    station.setEast(10.0);
    station.setNorth(20.0);
    station.setHeight(30.0);
    station.setPointId("ST1");
    station.setDescription("pillar");
    station.setInstrumentHeight(1.62);
    const AppStationC copy(station);
    EXPECT_TRUE(copy.equals(static_cast<const StationIC&>(station)));
    EXPECT_EQ(copy.getInstrumentHeight(), 1.62);
    // Checked by itself, since the interface does not carry the description, as the assign test
    // below shows.
    EXPECT_STREQ(copy.getDescription(), "pillar");

    AppJobC job;
    job.setJobName("J");
    job.setJobNumber(7);
    job.setOperatorName("OP");
    job.setDescription("d");
    job.setDateTime(DateTimeC(2004, 5, 6, 7, 8, 9));
    AppJobC assigned;
    // The job goes through the copy constructor and then the assignment, so a field dropped by
    // either shows below.
    assigned = AppJobC(job);
    EXPECT_EQ(assigned.getJobNumber(), 7);
    EXPECT_EQ(assigned.getDateTime().getValue(), job.getDateTime().getValue());
    EXPECT_TRUE(assigned.getDateTime().isValid());
    EXPECT_STREQ(assigned.getOperatorName(), "OP");
    EXPECT_STREQ(assigned.getDescription(), "d");
    EXPECT_TRUE(assigned.equals(job));
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(InMemoryGeometry, AssignThroughTheInterfaceLeavesTheDescription)
{
    // The arguments are east, north, height, id and instrument height, as the getters below read
    // them back.
    const geomtest::MemStation source(100.5, 200.25, 12.0, "ST9", 1.7);
    AppStationC station;
    // Set beforehand, so that an assign which emptied the description would be noticed.
    station.setDescription("kept");
    station.assign(static_cast<const StationIC&>(source));
    EXPECT_EQ(station.getEast(), 100.5);
    EXPECT_EQ(station.getNorth(), 200.25);
    EXPECT_EQ(station.getHeight(), 12.0);
    EXPECT_STREQ(station.getPointId(), "ST9");
    EXPECT_EQ(station.getInstrumentHeight(), 1.7);
    EXPECT_STREQ(station.getDescription(), "kept");

    AppCoordPointC point;
    // Here the station serves as the source of a plain point.
    point.assign(station);
    EXPECT_TRUE(point.equals(station));
    EXPECT_EQ(plat::assertFailures(), 0);
}

} // namespace
