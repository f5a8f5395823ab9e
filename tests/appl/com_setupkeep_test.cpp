// The set-up keeper over the simulated instrument and flash: the set-up
// found read and written back part by part, the program's own station told
// from a set-up made since (one on the same point with the same values
// included), and the circle the program turned given back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "appl/com/com_func.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"
#include "trv_fixture.h"

namespace {

double sysValue(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    EXPECT_EQ(0, SPL_GetSysValue(i_id, 22, display, value)) << i_id;
    return value;
}

void setValue(std::uint16_t i_id, double i_value)
{
    ASSERT_EQ(0, SPL_SetSysValue(i_id, i_value, false)) << i_id;
}

std::int16_t face()
{
    std::int16_t value = -1;
    EXPECT_EQ(RC_OK, olmetGetSysShort(121, &value));
    return value;
}

class SetUpKeeperTest : public trvtest::TrvJobTest {
protected:
    // A set-up as set station leaves it: Q with its code, height, back sight
    // and a circle set in face II.
    static void setUpQ()
    {
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "Q"));
        ASSERT_EQ(RC_OK, olmetSetSysString(71, "PEG"));
        setValue(84, 5149698.044);
        setValue(85, 2229802.616);
        setValue(86, 412.25);
        setValue(88, 2.222);
        setValue(424, 5149700.5);
        setValue(425, 2229900.25);
        setValue(429, 410.5);
        ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
        // Its orientation: the back sight's name, code and place, and the
        // azimuth set on it.
        ASSERT_EQ(RC_OK, olmetSetSysString(72, "R"));
        ASSERT_EQ(RC_OK, olmetSetSysString(73, "NAIL"));
        ASSERT_EQ(RC_OK, setSystemCoordinates(5149700.5, 2229900.25, 410.5));
        setValue(426, 0.0254);
    }
    // What a program writes as its own station.
    static void writeOwn(const char* i_pId, double i_e, double i_n, double i_h)
    {
        ASSERT_EQ(RC_OK, olmetSetSysString(912, i_pId));
        ASSERT_EQ(RC_OK, olmetSetSysString(71, ""));
        setValue(84, i_e);
        setValue(85, i_n);
        setValue(86, i_h);
    }
};

TEST_F(SetUpKeeperTest, TheSetUpFoundGoesBackPartByPart)
{
    setUpQ();
    SetUpKeeperC keeper;
    EXPECT_FALSE(keeper.isFoundKept());
    keeper.keepFound();
    ASSERT_TRUE(keeper.isFoundKept());
    EXPECT_STREQ("Q", keeper.found().m_strStnId);
    EXPECT_STREQ("PEG", keeper.found().m_strStnCode);
    EXPECT_EQ(1, keeper.found().m_sFace);

    // Everything overwritten, then given back a part at a time: only that
    // part comes back.
    writeOwn("A", 5150255.321, 2229871.654, 413.0);
    setValue(88, 1.552);
    setValue(424, 1.0);
    setValue(425, 2.0);
    setValue(429, 3.0);
    ASSERT_EQ(RC_OK, olmetSetSysString(72, "B"));
    ASSERT_EQ(RC_OK, olmetSetSysString(73, ""));
    ASSERT_EQ(RC_OK, setSystemCoordinates(1.0, 2.0, 3.0));
    setValue(426, 1.5);
    ASSERT_EQ(RC_OK, keeper.giveBack(SetUpKeeperC::PART_STATION));
    EXPECT_EQ("Q", std::string(SysTextS(912).m_sz));
    EXPECT_EQ("PEG", std::string(SysTextS(71).m_sz));
    EXPECT_EQ(5149698.044, sysValue(84));
    EXPECT_EQ(2229802.616, sysValue(85));
    EXPECT_EQ(412.25, sysValue(86));
    EXPECT_EQ(1.552, sysValue(88)) << "the height is another part";
    EXPECT_EQ(1.0, sysValue(424)) << "so is the back sight";

    ASSERT_EQ(RC_OK, keeper.giveBack(SetUpKeeperC::PART_INSTR_HEIGHT | SetUpKeeperC::PART_BACKSIGHT));
    EXPECT_EQ(2.222, sysValue(88));
    EXPECT_EQ(5149700.5, sysValue(424));
    EXPECT_EQ(2229900.25, sysValue(425));
    EXPECT_EQ(410.5, sysValue(429));
    // The orientation that names the back sight goes with it.
    EXPECT_EQ("R", std::string(SysTextS(72).m_sz));
    EXPECT_EQ("NAIL", std::string(SysTextS(73).m_sz));
    double e = 0.0;
    double n = 0.0;
    double h = 0.0;
    getSystemCoordinates(&e, &n, &h);
    EXPECT_EQ(5149700.5, e);
    EXPECT_EQ(2229900.25, n);
    EXPECT_EQ(410.5, h);
    EXPECT_EQ(0.0254, sysValue(426));
    EXPECT_EQ(1, face()) << "the face goes back only with the circle";

    keeper.forgetFound();
    EXPECT_FALSE(keeper.isFoundKept());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(SetUpKeeperTest, TheOwnStationIsInForceUntilAnotherOrASetUpSince)
{
    constexpr double E = 5150255.321;
    constexpr double N = 2229871.654;
    constexpr double H = 413.0;
    struct {
        const char* what;
        std::function<void()> since;
        bool inForce;
    } const cases[] = {
        {"nothing since", [] {}, true},
        {"a unit's rounding in E", [] { setValue(84, E + 0.00004); }, true},
        {"another instrument height alone", [] { setValue(88, 1.7); }, true},
        {"the circle alone", [] {
             setValue(21, 1.2);
             olmetSetSysShort(121, 1);
         }, true},
        {"the same point 0.2 mm off", [] { setValue(85, N + 0.0002); }, false},
        {"another id on the same place", [] { olmetSetSysString(912, "A2"); }, false},
        {"the height of the station", [] { setValue(86, H + 0.001); }, false},
        {"a set station on the same point with the same values", [] { SetUpKeeperC::noteSetUpStored(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpKeeperC keeper;
        EXPECT_FALSE(keeper.isOwnStationInForce()) << "nothing written yet";
        writeOwn("A", E, N, H);
        keeper.noteWritten("A", E, N, H);
        ASSERT_TRUE(keeper.isOwnStationInForce());
        c.since();
        EXPECT_EQ(c.inForce, keeper.isOwnStationInForce());
    }

    // The station written again after a set-up is the program's own again;
    // it names the job's last station record of that moment.
    SetUpKeeperC keeper;
    FSStationC record;
    record.setJobName(trvtest::JOB);
    record.setPtId("Q");
    ASSERT_TRUE(record.store());
    SetUpKeeperC::noteSetUpStored();
    writeOwn("A", E, N, H);
    keeper.noteWritten("A", E, N, H);
    EXPECT_TRUE(keeper.isOwnStationInForce());
    EXPECT_TRUE(keeper.writtenStationRecord() == record.getRecId());
    keeper.forgetWritten();
    EXPECT_FALSE(keeper.isOwnStationInForce());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(SetUpKeeperTest, TheCircleTurnedSinceTheSetUpWasKeptGoesBackWithItsFace)
{
    setUpQ();
    setValue(21, 0.3);
    SetUpKeeperC keeper;
    keeper.keepFound();
    // Set twice: the turns add up from where each write found the circle.
    keeper.noteCircleSet(0.3, 1.0);
    keeper.noteCircleSet(1.4, 2.0);
    ASSERT_TRUE(keeper.isCircleTurned());
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 0));
    setValue(21, 2.5);
    keeper.giveCircleBack();
    EXPECT_NEAR(2.5 + (0.3 - 1.0) + (1.4 - 2.0), sysValue(21), 1e-12);
    EXPECT_EQ(1, face());
    EXPECT_FALSE(keeper.isCircleTurned());

    // Kept again: the count starts at 0. A reading that was unset makes the
    // turn unknown: the reading stays, the face goes back.
    keeper.noteCircleSet(0.3, 1.0);
    keeper.keepFound();
    EXPECT_FALSE(keeper.isCircleTurned());
    keeper.noteCircleSet(HUGE_VAL, 1.0);
    keeper.noteCircleSet(1.0, 0.5);
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 0));
    setValue(21, 0.25);
    keeper.giveCircleBack();
    EXPECT_EQ(0.25, sysValue(21));
    EXPECT_EQ(1, face());

    // Turned past the full circle, the reading stays within it.
    keeper.noteCircleSet(0.1, 6.2);
    setValue(21, 0.05);
    keeper.giveCircleBack();
    const double want = std::fmod(0.05 + 0.1 - 6.2 + 2.0 * std::numbers::pi, 2.0 * std::numbers::pi);
    EXPECT_NEAR(want, sysValue(21), 1e-12);

    // Not turned since it was kept: the reading is left alone (a set-up made
    // since set it), the face goes back.
    keeper.keepFound();
    setValue(21, 4.0);
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 0));
    keeper.giveCircleBack();
    EXPECT_EQ(4.0, sysValue(21));
    EXPECT_EQ(1, face());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
