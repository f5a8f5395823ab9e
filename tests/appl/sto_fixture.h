// The stake-out program on the whole road with the simulator's UI package:
// started as the program menu starts it, over a job STO with the station S
// at (1000, 2000, 100) and the fixed points T2 (900, 1900, 99) and T1
// (1030, 2040, 101.5); walked by keys and measurements, its engine and the job
// read between the keys.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "appl/com/com_curjob.h"
#include "appl/com/com_rec.h"
#include "appl/sto/sto_appl.h"
#include "appl/sto/sto_glob.h"
#include "box_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace stotest {

inline constexpr const char* JOB = "STO";
inline constexpr std::uint16_t OS_KEY_F1 = 14;
inline constexpr std::uint16_t OS_KEY_F2 = 15;
inline constexpr std::uint16_t OS_KEY_F3 = 16;
inline constexpr std::uint16_t OS_KEY_F4 = 17;
inline constexpr std::uint16_t OS_KEY_REC = 32;
inline constexpr std::uint16_t OS_KEY_UP = 51;
inline constexpr std::uint16_t OS_KEY_DOWN = 52;
inline constexpr std::uint16_t OS_KEY_USER = 56;
inline constexpr std::uint16_t OS_KEY_MENU = 62;
// Closes a box that waits for its time-out.
inline constexpr std::uint64_t BOX_TIME = 1300;

inline std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

inline bool isUnset(double i_d)
{
    return !(i_d < HUGE_VAL);
}

class StoTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(30, 1);
        boxtest::setStatus(76, 0);
        ASSERT_EQ(RC_OK, olmetSetSysString(913, JOB));
        ASSERT_TRUE(createJob(WStringC(""), WStringC(""), DateTimeC(DateTimeC::INVALID_TIME)));
        ASSERT_TRUE(recordCorrections(ApplIdMeasRec, 0, false));
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "S"));
        for (const auto& [id, value] : {std::pair{84, 1000.0}, {85, 2000.0}, {86, 100.0}, {87, 1.5}, {88, 1.5}}) {
            ASSERT_EQ(RC_OK, olmetSetSysDouble(static_cast<std::uint16_t>(id), value, 0));
        }
        // The search offers the newest fixed point first.
        storeFixedPoint("T2", 900.0, 1900.0, 99.0);
        storeFixedPoint("T1", 1030.0, 2040.0, 101.5);
        plat::resetAssertFailures();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    static void storeFixedPoint(const char* i_pId, double i_e, double i_n, double i_h)
    {
        FSFixedPointC point;
        point.setJobName(JOB);
        point.setPtId(i_pId);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }

    // As the program menu's entry 2503 starts it: the start dialog.
    void startStakeOut()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new StakeOutApplC(), ApplCmdC::MD_START);
            delete io_rpCmd;
            io_rpCmd = pCmd;
            return 1;
        });
        ASSERT_NE(nullptr, appl());
        ASSERT_EQ(StakeOutApplC::DLG_START, shownId());
    }
    // Continuing in the start dialog, past the box that tells the station.
    void continueToCompute()
    {
        press(OS_KEY_F1);
        advance(BOX_TIME);
        ASSERT_EQ(4100, shownId());
    }
    void startAtCompute()
    {
        startStakeOut();
        continueToCompute();
    }

    static StakeOutApplC* appl() { return dynamic_cast<StakeOutApplC*>(YantelC::getInstance()->getActiveAppl()); }
    static StoGlobalC& glob() { return *appl()->getStoGlob(); }
    // A measurement as the instrument posts it; Hz and V in radians.
    void measure(double i_hz, double i_v, double i_slope)
    {
        postMeasurement(i_hz, i_v, true, i_slope, 0);
        settle();
    }
    // Aims at T1 (azimuth atan2(30, 40), 50 m away) with a distance 0.2 m
    // short, level.
    void measureNearT1()
    {
        measure(std::atan2(30.0, 40.0), M_PI / 2, 49.8);
    }

    // The types of the job's records from the i_from-th on.
    static std::vector<int> recordTypes(int i_from = 0)
    {
        std::vector<int> types;
        FSJobItemIteratorC items;
        items.init(JOB);
        items.start(false);
        const int total = items.total();
        for (int i = 0; i < total; ++i, items.next()) {
            if (i >= i_from) {
                types.push_back(FSItemC::getItemType(items.current()));
            }
        }
        return types;
    }
    static FSAddressC recordAt(int i_index)
    {
        FSJobItemIteratorC items;
        items.init(JOB);
        items.start(false);
        for (int i = 0; i < i_index; ++i) {
            items.next();
        }
        return items.current();
    }
    static int recordCount() { return boxtest::jobRecordCount(JOB); }

    std::size_t mark() const { return beeps().size(); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> beepsSince(std::size_t i_mark) const
    {
        const auto all = beeps();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(i_mark, all.size())), all.end()};
    }
    static constexpr std::pair<std::uint32_t, std::uint32_t> LONG_BEEP{3500, 300};
};

} // namespace stotest
