// The simulator as a user sees it: the default package of the layout
// compiler with dialog 100 shown by the onboard software on the face, and
// the UI package of every program started on its main menu. The pictures
// are saved into the build tree; the README's (docs/quarlo-main-menu.png)
// is the second, and it is compared with the committed one.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>

#include "mmii/yantel.h"
#include "quarlo/gui/mainfrm.h"
#include "quarlo/gui/quarlo.h"
#include "quarlo/gui/quarloform.h"
#include "sim/theosim.h"
#include "support/debug_fixture.h"

namespace {

using Screenshot = support::QuietTest;

[[maybe_unused]] int darkPixelCount(const CSimulatorCore::FrameT& i_frame)
{
    int dark = 0;
    for (int y = 0; y < CSimulatorCore::FRAME_HEIGHT; ++y) {
        for (int x = 0; x < CSimulatorCore::FRAME_WIDTH; ++x) {
            dark += CSimulatorCore::isDarkPixel(i_frame.data(), x, y) ? 1 : 0;
        }
    }
    return dark;
}

// The pixels in which two pictures differ; every pixel when their sizes do.
[[maybe_unused]] long differingPixels(const QImage& i_a, const QImage& i_b)
{
    if (i_a.size() != i_b.size()) {
        return static_cast<long>(std::max(i_a.width(), i_b.width())) * std::max(i_a.height(), i_b.height());
    }
    const QImage a = i_a.convertToFormat(QImage::Format_RGB32);
    const QImage b = i_b.convertToFormat(QImage::Format_RGB32);
    long differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differ;
}

TEST_F(Screenshot, MainWindowShowsDialog100OfTheDefaultPackage)
{
#ifndef PLAXEN_PATH
    GTEST_SKIP() << "needs the layout compiler's library";
#else
    // Other suites put stand-ins in the root's place: the real root runs here.
    TheoSimSetRootRun([] { return YantelC::getInstance()->run(); });
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    pCore->drainQueues();
    {
        CQuarloApp app(PLAXEN_PATH);
        ASSERT_TRUE(app.initInstance({}));
        ASSERT_TRUE(app.document().hasPackage()) << "the layout compiler made no default package";
        CQuarloForm& form = *app.mainFrame()->form();
        ASSERT_EQ(form.view().showDialog(100), 0);
        ASSERT_TRUE(pCore->waitUntilIdle());
        QApplication::processEvents();

        CSimulatorCore::FrameT frame{};
        pCore->readFrame(frame.data(), frame.size());
        EXPECT_GT(darkPixelCount(frame), 100) << "the welcome page shows its texts";
        const QImage shot = app.mainFrame()->grab().toImage();
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        EXPECT_TRUE(shot.save(QStringLiteral(SCREENSHOT_DIR "/quarlo-dialog100.png")));
        EXPECT_EQ(form.view().stopSimulator(), 0);
    }
    pCore->drainQueues();
    plat::resetAssertFailures();
#endif
}

TEST_F(Screenshot, StartedOnTheUiPackageTheInstrumentShowsItsMainMenu)
{
#if !defined(PLAXEN_PATH) || !defined(QUARLO_UI_PACKAGE)
    GTEST_SKIP() << "needs the layout compiler's library and the UI package";
#else
    TheoSimSetRootRun([] { return YantelC::getInstance()->run(); });
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    pCore->drainQueues();
    {
        CQuarloApp app(PLAXEN_PATH);
        ASSERT_TRUE(app.initInstance({QStringLiteral(QUARLO_UI_PACKAGE)}));
        CQuarloForm& form = *app.mainFrame()->form();
        ASSERT_EQ(form.view().startSimulator(), 0);
        ASSERT_TRUE(pCore->waitUntilIdle());
        QApplication::processEvents();

        CSimulatorCore::FrameT frame{};
        pCore->readFrame(frame.data(), frame.size());
        EXPECT_GT(darkPixelCount(frame), 100) << "the main menu shows its entries";
        const QImage shot = app.mainFrame()->grab().toImage();
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        EXPECT_TRUE(shot.save(QStringLiteral(SCREENSHOT_DIR "/quarlo-main-menu.png")));
#ifdef DOCS_DIR
        // The README shows this picture: a main menu drawn otherwise (an
        // entry renamed in the package) fails until the picture follows.
        const QImage readme(QStringLiteral(DOCS_DIR "/quarlo-main-menu.png"));
        ASSERT_FALSE(readme.isNull()) << "docs/quarlo-main-menu.png cannot be read";
        EXPECT_EQ(differingPixels(readme, shot), 0)
            << "docs/quarlo-main-menu.png is not the window the build draws: copy " SCREENSHOT_DIR
               "/quarlo-main-menu.png over it";
#endif
        EXPECT_EQ(form.view().stopSimulator(), 0);
    }
    pCore->drainQueues();
    plat::resetAssertFailures();
#endif
}

} // namespace
