// The road engine inside a program on the worker thread, with the
// simulator's UI package: the invalid-input box it runs in the middle of a
// computation, and the hourglass that each walk of the element records
// puts on the display.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "appl/rod/rod_glob.h"
#include "appl/rod/rod_msg.h"
#include "box_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/busywdg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

using boxtest::NO_RESULT;
using boxtest::PROGRAM_DLG;
using boxtest::s_result;
using boxtest::showsHourglass;

// Storage is restarted after the base set-up, so that elements stored by one test are not there
// for the next. On the way out the base goes down first and the storage after it.
class RoadBoxTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // The job name has to match the one store() writes, because the engine looks up the
        // elements of the current job.
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "ROAD"));
    }
    void TearDown() override
    {
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    static void store(const char* i_pKey, int i_type, double i_radius, double i_north)
    {
        FSRoadElementC element;
        element.setJobName("ROAD");
        element.setPtId(i_pKey);
        element.setElementType(i_type);
        element.setRadius(i_radius);
        element.setNorth(i_north);
        element.setEast(0.0);
        ASSERT_TRUE(element.store());
    }
};

TEST_F(RoadBoxTest, InvalidInputBoxAnswersOneForItsSoftkeyAndZeroForEsc)
{
    for (const auto& [key, answer] : {std::pair{OS_KEY_F1, 1}, std::pair{OS_KEY_ESC, 0}}) {
        // run() opens the box from the program. F1 makes it return 1 and ESC 0, and the program's
        // own dialog is back after both.
        show(boxtest::run<RodMsg15275C>());
        ASSERT_EQ(RodMsg15275C::DIALOG_ID, shownId()) << "shown from the package";
        press(key);
        EXPECT_EQ(answer, s_result);
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
    // Open until answered.
    show(boxtest::run<RodMsg15275C>());
    advance(10000);
    EXPECT_EQ(RodMsg15275C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(RoadBoxTest, CurveOfInfiniteRadiusShowsTheInvalidInputBoxAndGivesNoPoint)
{
    store("0.000", FSRoadElementC::ELEM_CURVE, 1e8, 0.0);
    store("100.000", FSRoadElementC::ELEM_END_POINT, 0.0, 100.0);
    // Atomic because the program writes it on the worker thread while the test thread reads it.
    // Starting at 0.0, it can equal HUGE_VAL below only if the computation ran to its end.
    std::atomic<double> north{0.0};
    show([&](CommandC*&) {
        RoadDataC road;
        north = road.pointAtChainage(50.0, 0.0, RoadDataC::PI_2).m_north;
        return 1;
    });
    EXPECT_EQ(RodMsg15275C::DIALOG_ID, shownId()) << "the box waits inside the computation";
    // The program has not returned yet: pointAtChainage() is still blocked in the box, so its
    // return 1 arrives after F1.
    EXPECT_EQ(NO_RESULT, s_result);
    press(OS_KEY_F1);
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(HUGE_VAL, north.load());
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(RoadBoxTest, EveryWalkOfTheElementRecordsShowsTheHourglass)
{
    store("0.000", FSRoadElementC::ELEM_STRAIGHT, 1e8, 0.0);
    store("100.000", FSRoadElementC::ELEM_END_POINT, 0.0, 100.0);
    show([](CommandC*&) {
        RoadDataC road;
        road.loadChainageRange();
        // Two walks are counted, one by loadChainageRange() and one by calcChainageOffset(). The
        // display is cleared between them, as otherwise the hourglass left by the first would
        // count for the second. Both showing gives 1 + 1 = 2.
        int shown = showsHourglass() ? 1 : 0;
        // As the next redraw would.
        MmiC::getDisplayContext()->clearArea(PointC(0, 0), SizeC(ZorvanDC::WIDTH_PXL, ZorvanDC::HEIGHT_PXL));
        road.calcChainageOffset(50.0, 1.0);
        shown += showsHourglass() ? 1 : 0;
        return shown;
    });
    EXPECT_EQ(2, s_result);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
