// The current station and job over the system values of the simulated OS.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "appl/geomobj_fixture.h"
#include "appl/stnset/olmetstn.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/poolsim.h"
#include "support/debug_fixture.h"

namespace {

using geomtest::MemJob;
using geomtest::MemStation;

// The simulated system values live in one process-wide SysPoolSimC instance, so each test starts
// from defaults and restores them afterwards; otherwise an id or coordinate written by one test
// would leak into the next.
class SystemValueObjects : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        SysPoolSimC::getInstance()->setDefaults();
    }

    void TearDown() override { SysPoolSimC::getInstance()->setDefaults(); }

    // A failed read is recorded as a test failure but doesn't stop the test; the caller then gets
    // whatever is in stored, which starts at 0.0.
    static double value(std::uint16_t i_id)
    {
        double display = 0.0, stored = 0.0;
        EXPECT_EQ(olmetGetSysDouble(i_id, 22, &display, &stored), RC_OK);
        return stored;
    }

    static std::string text(std::uint16_t i_id)
    {
        // Zero-filled, so a read that writes nothing yields an empty string rather than stray
        // bytes.
        char buffer[32] = {};
        EXPECT_EQ(olmetGetSysString(i_id, buffer), RC_OK);
        return buffer;
    }
};

TEST_F(SystemValueObjects, StationAssignWritesCoordinatesThenIdThenInstrumentHeight)
{
    MemStation source(1000.0, 2000.0, 350.0, "FS1", 1.55);
    OlmetStationC current;

    // Which of 84, 85, 86, 912, 88 already hold the new values each time
    // assign asks the source for the next one.
    std::vector<std::string> written;
    // The hook runs inside the source's getters, so each snapshot shows what assign has already
    // stored before it receives the next value.
    source.m_onGet = [&](int) {
        std::string state;
        state += value(84) == 1000.0 ? "E" : "-";
        state += value(85) == 2000.0 ? "N" : "-";
        state += value(86) == 350.0 ? "H" : "-";
        state += text(912) == "FS1" ? "I" : "-";
        state += value(88) == 1.55 ? "i" : "-";
        written.push_back(state);
    };
    current.assign(static_cast<const StationIC&>(source));
    // Unhooked so that the equals call below, which reads the source again, takes no further
    // snapshots.
    source.m_onGet = nullptr;

    // Five reads give five snapshots. The first precedes every write, and "ENHI-" is taken as the
    // instrument height is requested, so that last write needs the separate check below.
    EXPECT_EQ(written, (std::vector<std::string>{"-----", "E----", "EN---", "ENH--", "ENHI-"}));
    EXPECT_EQ(value(88), 1.55);
    EXPECT_TRUE(current.isComplete());
    EXPECT_TRUE(current.equals(static_cast<const StationIC&>(source)));
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(SystemValueObjects, GettersReadTheValuesAtTheMomentOfTheCall)
{
    OlmetStationC current;
    olmetSetSysDouble(84, 12.5, 0);
    // HUGE_VAL stands for a missing height, which alone makes the station incomplete here.
    olmetSetSysDouble(86, HUGE_VAL, 0);
    olmetSetSysDouble(88, 1.7, 0);
    EXPECT_EQ(current.getEast(), 12.5);
    EXPECT_EQ(current.getInstrumentHeight(), 1.7);
    EXPECT_FALSE(current.isComplete()) << "no station height";

    MemStation copy;
    copy.assign(static_cast<const StationIC&>(current));
    EXPECT_EQ(copy.m_east, 12.5);
    // This test never writes 912, so the copied id is the one set by setDefaults.
    EXPECT_EQ(copy.m_id, "S0");
    EXPECT_EQ(copy.m_instrumentHeight, 1.7);
}

TEST_F(SystemValueObjects, StationIdsOfAllObjectsShareOneBuffer)
{
    OlmetStationC first;
    OlmetStationC second;
    olmetSetSysString(912, "STN-A");
    // The returned pointer is only good until the next getPointId on any OlmetStationC; copy the
    // text to keep it.
    const char* pFirst = first.getPointId();
    olmetSetSysString(912, "STN-B");
    const char* pSecond = second.getPointId();
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_STREQ(pFirst, "STN-B") << "the first object's text was overwritten by the second read";
}

TEST_F(SystemValueObjects, RefusedStationIdLeavesTheStoredIdAndIsReported)
{
    OlmetStationC current;
    // 17 characters is the longest id shown to be accepted; the 18-character one below is refused
    // whole, not truncated, and raises one assertion.
    current.setPointId("SEVENTEEN-CHARS-1");
    EXPECT_EQ(text(912), "SEVENTEEN-CHARS-1");
    EXPECT_EQ(plat::assertFailures(), 0);

    current.setPointId("EIGHTEEN-CHARS-123");
    EXPECT_EQ(text(912), "SEVENTEEN-CHARS-1");
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_NE(m_debug.text().find("false"), std::string::npos);
    EXPECT_TRUE(current.isValid());

    current.setPointId(nullptr);
    EXPECT_EQ(text(912), "SEVENTEEN-CHARS-1");
    EXPECT_NE(m_debug.text().find("NULL != i_pzStationId"), std::string::npos);
}

TEST_F(SystemValueObjects, CurrentJobIsCompleteWheneverItsNameIsUsable)
{
    OlmetJobC job;
    EXPECT_EQ(job.getJobNumber(), 1);
    struct Case {
        const char* name;
        bool complete;
    };
    // One character is enough, while an empty name or one containing '*' leaves the job
    // incomplete.
    for (const Case& c : {Case{"", false}, Case{"SITE7", true}, Case{"SITE*", false}, Case{"A", true}}) {
        ASSERT_EQ(olmetSetSysString(913, c.name), RC_OK);
        EXPECT_EQ(job.isComplete(), c.complete) << '"' << c.name << '"';
    }

    job.assign(MemJob("FROM-MEMORY", 42));
    EXPECT_EQ(text(913), "FROM-MEMORY");
    // The job was assigned from number 42 yet equals one numbered 1, so the source's number has no
    // effect on this comparison.
    EXPECT_TRUE(job.equals(MemJob("FROM-MEMORY", 1)));

    job.setOperatorName("SURVEYOR");
    EXPECT_STREQ(job.getOperatorName(), "SURVEYOR");
    EXPECT_EQ(text(914), "SURVEYOR");
    EXPECT_EQ(plat::assertFailures(), 0);

    // A null name is reported in the debug text and the stored name survives.
    job.setJobName(nullptr);
    EXPECT_EQ(text(913), "FROM-MEMORY");
    EXPECT_NE(m_debug.text().find("NULL != i_pzJobName"), std::string::npos);
}

} // namespace
