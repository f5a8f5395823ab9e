// The power-off pool: what a restore writes back into the simulated OS's
// status and system values after programs registered and unregistered them.
#include <gtest/gtest.h>

#include <cmath>

#include "appl/com/poweroffpool.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"
#include "simcore/sim_fixture.h"
#include "support/debug_fixture.h"

namespace {

// Registers values with the pool, changes them in the simulated OS, runs a restore and reads back
// what it wrote. Status values go through the short functions and system values through the double
// functions, and both kinds share one table. That table, the OS values and the assert count
// outlast a test, so the fixture resets them around each one. A test that provokes asserts on
// purpose has to take them off the count before TearDown checks it.
constexpr std::int16_t STA_ANGLE_UNIT = 40; // at most 3
constexpr std::int16_t STA_DIST_UNIT = 41;
constexpr std::int16_t STA_COMPENSATOR = 173;
// Used as the id of a status value and of a system value at once, to show that the two do not
// collide.
constexpr std::int16_t STA_COMPENSATOR_2 = 178;
constexpr std::int16_t SYS_REFLECTOR_HEIGHT = 87;
// The pool registers this id without complaint; only the write during a restore is refused, with
// RC_NOT_IMPL.
constexpr std::int16_t SYS_NO_SUCH_VALUE = 2000;

class PowerOffPoolTest : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        simtest::resetSimulatedOs();
        PowerOffPool::reset();
        // Last, so that the count starts at zero for the test body whatever the resets before it
        // did.
        plat::resetAssertFailures();
    }
    void TearDown() override
    {
        PowerOffPool::reset();
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    }

    static std::int16_t status(std::int16_t i_id)
    {
        // Starts at -1 so that a read which fills in nothing cannot pass for the 0 that several
        // tests expect.
        std::int16_t value = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(static_cast<std::uint16_t>(i_id), &value));
        return value;
    }
    // A failed ASSERT leaves only this helper; the test that called it runs on, already marked as
    // failed.
    static void setStatus(std::int16_t i_id, std::int16_t i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetSysShort(static_cast<std::uint16_t>(i_id), i_value));
    }
    static double stored(std::int16_t i_id)
    {
        double display = 0.0, value = 0.0;
        EXPECT_EQ(RC_OK, olmetGetSysDouble(static_cast<std::uint16_t>(i_id), 23, &display, &value));
        // The value in internal units, not the display one: a height of 10 feet is compared as
        // 3.048 metres.
        return value;
    }
    static void setStored(std::int16_t i_id, double i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(static_cast<std::uint16_t>(i_id), i_value, 0));
    }
    // Reads the count and clears it, so that asserts a test expects do not fail the check in
    // TearDown.
    static int takeAssertFailures()
    {
        const int failures = plat::assertFailures();
        plat::resetAssertFailures();
        return failures;
    }
};

TEST_F(PowerOffPoolTest, RegisteringAStatusValueAgainKeepsOneEntryWithTheLastValue)
{
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_COMPENSATOR, 1));
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_COMPENSATOR, 0));
    EXPECT_EQ(1, PowerOffPool::getNumberOfEntries());

    // The opposite of the value registered last, so the 0 below can only come from the restore;
    // had the first registration won, it would be 1.
    setStatus(STA_COMPENSATOR, 1);
    EXPECT_EQ(RC_OK, restorePowerOffPool());
    EXPECT_EQ(0, status(STA_COMPENSATOR));
}

TEST_F(PowerOffPoolTest, UnregisteredValuesAreNotRestoredAndTheirEntryServesTheNextRegistration)
{
    EXPECT_EQ(RC_OK, registerPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT, 1.5, false));
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_COMPENSATOR, 1));
    EXPECT_EQ(RC_OK, unregisterPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT));
    EXPECT_EQ(RC_OK, unregisterPowerOffShortParam(STA_COMPENSATOR));

    // Both values are moved away from what was registered, so a write from an inactive entry would
    // show.
    setStored(SYS_REFLECTOR_HEIGHT, 0.0);
    setStatus(STA_COMPENSATOR, 0);
    EXPECT_EQ(RC_OK, restorePowerOffPool());
    EXPECT_EQ(0.0, stored(SYS_REFLECTOR_HEIGHT));
    EXPECT_EQ(0, status(STA_COMPENSATOR));

    EXPECT_EQ(RC_OK, registerPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT, 1.8, false));
    // Inactive entries count too. The height took an existing entry back; a newly added one would
    // make it 3.
    EXPECT_EQ(2, PowerOffPool::getNumberOfEntries());
    EXPECT_EQ(RC_OK, restorePowerOffPool());
    EXPECT_EQ(1.8, stored(SYS_REFLECTOR_HEIGHT));
    EXPECT_EQ(0, status(STA_COMPENSATOR));
}

TEST_F(PowerOffPoolTest, StatusAndSystemValueOfOneIdAreSeparateEntries)
{
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_COMPENSATOR_2, 1));
    EXPECT_EQ(RC_OK, registerPowerOffDoubleParam(STA_COMPENSATOR_2, 2.5, false));
    EXPECT_EQ(2, PowerOffPool::getNumberOfEntries());

    // Unregistering one pool's entry leaves the other one active.
    EXPECT_EQ(RC_OK, unregisterPowerOffShortParam(STA_COMPENSATOR_2));
    EXPECT_EQ(RC_OK, restorePowerOffPool());
    // Still the 0 from the OS reset: the inactive status entry held 1 and was not written.
    EXPECT_EQ(0, status(STA_COMPENSATOR_2));
    EXPECT_EQ(2.5, stored(STA_COMPENSATOR_2));
}

TEST_F(PowerOffPoolTest, UnregisteringAnIdNeverRegisteredInThatPoolAnswersNotRegistered)
{
    EXPECT_EQ(PowerOffPool::RC_NOT_REGISTERED, unregisterPowerOffShortParam(STA_COMPENSATOR));
    EXPECT_EQ(PowerOffPool::RC_NOT_REGISTERED, unregisterPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT));

    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_COMPENSATOR, 1));
    // The id is active as a status value, yet the double function does not find it: the lookup
    // goes by kind as well as id.
    EXPECT_EQ(PowerOffPool::RC_NOT_REGISTERED, unregisterPowerOffDoubleParam(STA_COMPENSATOR));
    EXPECT_EQ(RC_OK, unregisterPowerOffShortParam(STA_COMPENSATOR));
    // An inactive entry still exists.
    EXPECT_EQ(RC_OK, unregisterPowerOffShortParam(STA_COMPENSATOR));
}

TEST_F(PowerOffPoolTest, FullTableRefusesANewIdButStillServesRegisteredOnes)
{
    constexpr std::int16_t FIRST_ID = 600;
    // Fills the table with the ids from 600 to 600 + MAX_POOL_ENTRY - 1, so refusedId below is the
    // first one without an entry.
    for (std::int16_t i = 0; i < PowerOffPool::MAX_POOL_ENTRY; ++i) {
        ASSERT_EQ(RC_OK, registerPowerOffShortParam(static_cast<std::int16_t>(FIRST_ID + i), 7)) << i;
    }
    const std::int16_t refusedId = FIRST_ID + PowerOffPool::MAX_POOL_ENTRY;
    EXPECT_EQ(PowerOffPool::RC_POOL_FULL, registerPowerOffShortParam(refusedId, 7));
    // This id has an entry as a status value, but as a system value it needs one of its own, so it
    // is refused as well.
    EXPECT_EQ(PowerOffPool::RC_POOL_FULL, registerPowerOffDoubleParam(FIRST_ID, 1.0, false));
    // One assert for each of the two refusals, taken here so that TearDown finds none.
    EXPECT_EQ(2, takeAssertFailures());
    EXPECT_EQ(PowerOffPool::MAX_POOL_ENTRY, PowerOffPool::getNumberOfEntries());

    // A known id needs no free entry, so its value can still change from 7 to 9 in a full table.
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(FIRST_ID, 9));
    EXPECT_EQ(RC_OK, restorePowerOffPool());
    EXPECT_EQ(9, status(FIRST_ID));
    EXPECT_EQ(7, status(refusedId - 1));
    EXPECT_EQ(0, status(refusedId));
    EXPECT_EQ(0.0, stored(FIRST_ID));
}

TEST_F(PowerOffPoolTest, RestoreWritesStatusValuesFirstSoThatDisplayUnitValuesUseTheRestoredUnit)
{
    // Registered in the order a restore must not follow: the height is in
    // feet, the unit the user had set.
    EXPECT_EQ(RC_OK, registerPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT, 10.0, true));
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_DIST_UNIT, 2));

    // A unit other than the registered one, to make the order visible: with unit 2 restored first,
    // 10 feet become 10 * 0.3048 = 3.048 metres; written first, the height would be converted by
    // unit 0.
    setStatus(STA_DIST_UNIT, 0);
    EXPECT_EQ(RC_OK, restorePowerOffPool());
    EXPECT_EQ(2, status(STA_DIST_UNIT));
    EXPECT_NEAR(3.048, stored(SYS_REFLECTOR_HEIGHT), 1e-12);
}

TEST_F(PowerOffPoolTest, RestoreWritesEveryValueAndReportsEveryFailure)
{
    // A refused status write comes before a good one, so the result of the
    // last write alone would report success.
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_ANGLE_UNIT, 5));
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_COMPENSATOR, 1));
    EXPECT_EQ(RC_OK, registerPowerOffDoubleParam(SYS_NO_SUCH_VALUE, 1.0, false));
    EXPECT_EQ(RC_OK, registerPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT, 2.0, false));

    // The unit's 5 is above its maximum of 3. The error is kept and the loop goes on, so the
    // compensator registered after it is still written.
    EXPECT_EQ(RC_ABOVE_MAX, restorePowerOffShortParams());
    EXPECT_EQ(1, status(STA_COMPENSATOR));
    EXPECT_EQ(RC_NOT_IMPL, restorePowerOffDoubleParams());
    EXPECT_EQ(2.0, stored(SYS_REFLECTOR_HEIGHT));
    // The results of both halves are combined bit by bit, so the caller sees both errors in one
    // value.
    EXPECT_EQ(RC_ABOVE_MAX | RC_NOT_IMPL, restorePowerOffPool());
}

TEST_F(PowerOffPoolTest, RegisteringADoubleAgainReplacesItsConversionFlag)
{
    // A display unit for a stale flag to act on: if the entry kept the true of its first
    // registration, the 2.0 would be taken as a display value in unit 1.
    setStatus(STA_DIST_UNIT, 1);
    EXPECT_EQ(RC_OK, registerPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT, 10.0, true));
    EXPECT_EQ(RC_OK, unregisterPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT));
    // Now in internal units: metres, written as they stand.
    EXPECT_EQ(RC_OK, registerPowerOffDoubleParam(SYS_REFLECTOR_HEIGHT, 2.0, false));

    EXPECT_EQ(RC_OK, restorePowerOffPool());
    EXPECT_EQ(2.0, stored(SYS_REFLECTOR_HEIGHT));
}

TEST_F(PowerOffPoolTest, ResetForgetsEveryEntryOfAnEarlierRun)
{
    EXPECT_EQ(RC_OK, registerPowerOffShortParam(STA_COMPENSATOR, 1));
    PowerOffPool::reset();
    EXPECT_EQ(0, PowerOffPool::getNumberOfEntries());
    // The entry is gone, not just inactive; an inactive one would answer RC_OK here.
    EXPECT_EQ(PowerOffPool::RC_NOT_REGISTERED, unregisterPowerOffShortParam(STA_COMPENSATOR));
    EXPECT_EQ(RC_OK, restorePowerOffPool());
    EXPECT_EQ(0, status(STA_COMPENSATOR));
}

} // namespace
