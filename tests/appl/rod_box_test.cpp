// The road engine inside a program on the worker thread, with the
// simulator's UI package: the invalid-input box it runs in the middle of a
// computation, and the hourglass that each walk of the element records
// puts on the display.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "appl/rod/rod_glob.h"
#include "appl/rod/rod_msg.h"
#include "appl/test/dlgtestdlg.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/busywdg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/zorvandc.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "program_fixture.h"

namespace {

constexpr AdgetC::IdT PROGRAM_DLG = 300;
// Where the UI package puts the large hourglass.
constexpr int HOURGLASS_X = 123;
constexpr int HOURGLASS_Y = 56;

// What key 0 runs on the worker thread.
std::function<void()> s_job;

class EngineProgramC : public simtest::ProbeProgramC {
public:
    EngineProgramC() { openDlg(&m_dlg); }
    ~EngineProgramC() override { closeDialogs(); }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& /*io_rpCmd*/) override
    {
        if (i_pEvt->getCode() == KeyEvtC::KC_0 && s_job) {
            s_job();
        }
    }

    DlgTestDlgC m_dlg{PROGRAM_DLG};
};

// Whether the display image holds the large hourglass where the package
// puts it.
bool showsHourglass()
{
    const BitmapC* const pBmp = BusyStateWdgC::getSymbol(BusyStateAdgC::STATE_LONG_BUSY);
    const auto* const pDc = static_cast<const ZorvanDC*>(MmiC::getDisplayContext());
    if (pBmp == nullptr || pDc == nullptr) {
        return false;
    }
    const std::uint8_t* const pFrame = pDc->getFrame();
    const int width = pBmp->getSize().getX();
    for (int y = 0; y < pBmp->getSize().getY(); ++y) {
        for (int x = 0; x < width; ++x) {
            const bool bSet = ((pBmp->getData()[x + width * (y / 8)] >> (y % 8)) & 1) != 0;
            const int dx = HOURGLASS_X + x;
            const int dy = HOURGLASS_Y + y;
            if (bSet != (((pFrame[dx + ZorvanDC::WIDTH_PXL * (dy / 8)] >> (dy % 8)) & 1) != 0)) {
                return false;
            }
        }
    }
    return true;
}

class RoadBoxTest : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        s_job = nullptr;
        std::ifstream file(QUARLO_UI_PACKAGE, std::ios::binary);
        ASSERT_TRUE(file) << QUARLO_UI_PACKAGE;
        m_package.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "ROAD"));
        start(new EngineProgramC());
        ASSERT_EQ(PROGRAM_DLG, shownId());
    }
    void TearDown() override
    {
        s_job = nullptr;
        ProgramTest::TearDown();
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
    static AdgetC::IdT shownId()
    {
        const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
        const DialogAdgC* pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
        return pDlg != nullptr ? pDlg->getId() : AdgetC::ADG_INVALID;
    }
};

TEST_F(RoadBoxTest, CurveOfInfiniteRadiusShowsTheInvalidInputBoxAndGivesNoPoint)
{
    store("0.000", FSRoadElementC::ELEM_CURVE, 1e8, 0.0);
    store("100.000", FSRoadElementC::ELEM_END_POINT, 0.0, 100.0);
    std::atomic<bool> bDone{false};
    std::atomic<double> north{0.0};
    s_job = [&] {
        RoadDataC road;
        north = road.pointAtChainage(50.0, 0.0, RoadDataC::PI_2).m_north;
        bDone = true;
    };
    press(osDigit(0));
    EXPECT_EQ(RodMsg15275C::DIALOG_ID, shownId()) << "the box waits inside the computation";
    EXPECT_FALSE(bDone);
    press(OS_KEY_F1);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(HUGE_VAL, north.load());
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(RoadBoxTest, EveryWalkOfTheElementRecordsShowsTheHourglass)
{
    store("0.000", FSRoadElementC::ELEM_STRAIGHT, 1e8, 0.0);
    store("100.000", FSRoadElementC::ELEM_END_POINT, 0.0, 100.0);
    std::atomic<int> shown{0};
    s_job = [&] {
        RoadDataC road;
        road.loadChainageRange();
        shown += showsHourglass() ? 1 : 0;
        // The next redraw clears it.
        MmiC::getDisplayContext()->clearArea(PointC(0, 0), SizeC(ZorvanDC::WIDTH_PXL, ZorvanDC::HEIGHT_PXL));
        road.calcChainageOffset(50.0, 1.0);
        shown += showsHourglass() ? 1 : 0;
    };
    press(osDigit(0));
    EXPECT_EQ(2, shown.load());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
