// The busy adget and its hourglass: shown at once, outside the main loop,
// from the one-leaf layout of the adget's id.
#include <gtest/gtest.h>

#include <optional>

#include "lib_mmi/busyadg.h"
#include "lib_mmi/busywdg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/zorvandc.h"
#include "mmi/symbols_fixture.h"

namespace mmitest {
namespace {

using support::DialogLayout;
using support::PackageBuilder;

// Checks the busy adget, which puts an hourglass on the display from within setState instead of
// waiting for a redraw pass. It builds its view from the layout stored under its own id, draws it,
// sends the image out and leaves the registry, so that another adget can take the id. The view
// made this way goes with the adget, whereas a busy widget in a dialog's page belongs to the page.
// Some tests compare pixels in the display image, others the recorded drawing calls.
constexpr AdgetC::IdT BUSY_ID = 40;
constexpr PointC HOURGLASS_POS(120, 56);

class BusyTest : public SymbolTest {
protected:
    void SetUp() override
    {
        SymbolTest::SetUp();
        PackageBuilder builder;
        // Dialog and leaf share one id because the adget looks up its layout by its own id.
        builder.addDialog(BUSY_ID, DialogLayout(BUSY_ID)
                                       .page()
                                       .leaf(WidgetC::WDG_BUSY_STATE, BUSY_ID, HOURGLASS_POS.getX(),
                                             HOURGLASS_POS.getY(), 0, 0)
                                       .bytes());
        usePackage(builder);
        // Forgets what the setup sent out, so that frames() counts only the images of the test
        // itself.
        m_os.clear();
    }

    static const ZorvanDC& display() { return static_cast<const ZorvanDC&>(*MmiC::getDisplayContext()); }
    // Whether the display image holds i_rBmp at i_rPos.
    static bool shows(const BitmapC& i_rBmp, const PointC& i_rPos)
    {
        const std::uint8_t* const pFrame = display().getFrame();
        for (int y = 0; y < i_rBmp.getSize().getY(); ++y) {
            for (int x = 0; x < i_rBmp.getSize().getX(); ++x) {
                // One byte holds eight rows of a column with the topmost row in the lowest bit:
                // row 10 is bit 2 of the second page.
                const bool bSet = (i_rBmp.getData()[x + i_rBmp.getSize().getX() * (y / 8)] >> (y % 8)) & 1;
                const int dx = i_rPos.getX() + x;
                const int dy = i_rPos.getY() + y;
                // The frame has the same layout but its own width, and the position shifts the
                // bits: picture row 10 at y = 56 is display row 66, bit 2 of page 8. There is no
                // range check, so the picture must lie wholly within the display.
                if (bSet != (((pFrame[dx + ZorvanDC::WIDTH_PXL * (dy / 8)] >> (dy % 8)) & 1) != 0)) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(BusyTest, SetStateThreeShowsTheLargeHourglassAtOnceAndLeavesTheRegistry)
{
    // Held in an optional so that the test can destroy the adget halfway and look at what remains.
    std::optional<BusyStateAdgC> busy(std::in_place, BUSY_ID);
    EXPECT_EQ(&*busy, MmiC::s_registry.lookUpAdg(BUSY_ID));
    EXPECT_EQ(BUSY_ID, busy->setState(BusyStateAdgC::STATE_LONG_BUSY));

    EXPECT_EQ(1, m_os.frames()) << "the image went to the display without a redraw pass";
    const BitmapC* const pLarge = BusyStateWdgC::getSymbol(BusyStateAdgC::STATE_LONG_BUSY);
    ASSERT_NE(nullptr, pLarge);
    EXPECT_EQ(SizeC(34, 48), pLarge->getSize());
    EXPECT_TRUE(shows(*pLarge, HOURGLASS_POS));
    // The adget is still alive and shown, yet its id can no longer be looked up.
    EXPECT_EQ(nullptr, MmiC::s_registry.lookUpAdg(BUSY_ID));
    ASSERT_NE(nullptr, busy->getWidget());
    EXPECT_EQ(WidgetC::WDG_BUSY_STATE, busy->getWidget()->getType());

    // The id is free for the next busy adget.
    {
        BusyStateAdgC next(BUSY_ID);
        EXPECT_EQ(BUSY_ID, next.getId());
        EXPECT_EQ(&next, MmiC::s_registry.lookUpAdg(BUSY_ID));
    }

    // Marks the display as up to date first, so that the invalid state found below must come from
    // the destruction of the adget.
    MmiC::getDisplayContext()->validate();
    busy.reset();
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool)) << "the view went with the adget";
    EXPECT_TRUE(MmiC::getDisplayContext()->isInvalid()) << "the next redraw clears the hourglass";
}

TEST_F(BusyTest, SmallHourglassForStateTwoAndNothingForStateOne)
{
    BusyStateAdgC busy(BUSY_ID);
    busy.setState(BusyStateAdgC::STATE_BUSY);
    EXPECT_TRUE(shows(*BusyStateWdgC::getSymbol(BusyStateAdgC::STATE_BUSY), HOURGLASS_POS));
    EXPECT_EQ(SizeC(16, 16), BusyStateWdgC::getSymbol(BusyStateAdgC::STATE_BUSY)->getSize());

    // The widget looks at its adget's state at every pass.
    m_dc->forget();
    drawOnce(*busy.getWidget());
    drawOnce(*busy.getWidget());
    // Two passes give two bitmaps: the widget does not remember that it has been drawn.
    EXPECT_EQ(2u, m_dc->bitmapsOf(*BusyStateWdgC::getSymbol(BusyStateAdgC::STATE_BUSY)).size());

    // The same id again while the first adget still exists, which works because setState took that
    // one out of the registry.
    BusyStateAdgC idle(BUSY_ID);
    idle.setState(BusyStateAdgC::STATE_IDLE);
    m_dc->forget();
    drawOnce(*idle.getWidget());
    // The idle adget does have a widget, but that widget draws nothing in this state.
    EXPECT_TRUE(m_dc->m_ops.empty());
}

TEST_F(BusyTest, UnknownStateIsReportedAndShowsTheSmallHourglass)
{
    BusyStateAdgC busy(BUSY_ID);
    // 7 is none of the known states; it is reported once and then treated like STATE_BUSY for the
    // choice of the picture.
    busy.setState(7);
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_TRUE(shows(*BusyStateWdgC::getSymbol(BusyStateAdgC::STATE_BUSY), HOURGLASS_POS));
    takeAssertFailures();
}

TEST_F(BusyTest, WithoutLayoutNothingIsShownButTheIdIsFreed)
{
    // The package holds a layout for BUSY_ID alone, so no view can be built for this id. setState
    // still returns the id and takes the adget out of the registry.
    BusyStateAdgC busy(BUSY_ID + 1);
    EXPECT_EQ(BUSY_ID + 1, busy.setState(BusyStateAdgC::STATE_LONG_BUSY));
    EXPECT_EQ(1, takeAssertFailures()) << "no view";
    EXPECT_EQ(nullptr, busy.getWidget());
    EXPECT_EQ(0, m_os.frames());
    EXPECT_EQ(nullptr, MmiC::s_registry.lookUpAdg(BUSY_ID + 1));
}

// A busy widget of a dialog's tree belongs to its page; the adget that goes
// first only lets go of it.
TEST_F(BusyTest, AdgetGoingBeforeItsDialogLeavesTheTreeWidgetToThePage)
{
    std::optional<BusyStateAdgC> busy(std::in_place, BUSY_ID);
    PageWdgC* const pPage = makePage({});
    auto* const pWdg = new BusyStateWdgC();
    ASSERT_TRUE(pWdg->setAdget(&*busy));
    // The qualified name calls the version of AdgetC itself, even if the derived class has its
    // own.
    busy->AdgetC::setWidget(pWdg);
    ASSERT_TRUE(pPage->addLeaf(pWdg));
    busy.reset();
    EXPECT_EQ(nullptr, pWdg->getAdget());
    // Page and leaf still occupy one chunk each: the adget has cleared the link in the widget but
    // not deleted it, unlike the view it gets through setState.
    EXPECT_EQ(2, usedChunks(WidgetC::s_pool));
    // The page owns its leaves, so deleting it frees both chunks.
    delete pPage;
    EXPECT_EQ(0, usedChunks(WidgetC::s_pool));
}

} // namespace
} // namespace mmitest
