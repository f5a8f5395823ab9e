#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <set>
#include <string>

#include "host_fixture.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/quarlodoc.h"
#include "quarlo/quarloview.h"
#include "quarlo/splsimul.h"
#include "sim/theosim.h"

namespace {

using hosttest::HostTest;

class RecordingWindow : public CQuarloView::WindowT {
public:
    void requestRepaint() override { ++repaints; }
    void onSerialOutput(std::string_view i_text) override { serial += std::string(i_text) + "|"; }
    void onBeep(const SimBeepT& i_beep) override { beeps += std::to_string(i_beep.freqHz) + "/" + std::to_string(i_beep.durationMs); }

    std::atomic<int> repaints{0};
    std::string serial;
    std::string beeps;
};

using FrameToDib = HostTest;

CDib displayBitmap()
{
    CDib bitmap(280, -160, 1);
    bitmap.createSection();
    return bitmap;
}

std::vector<std::pair<int, int>> darkPixels(const CDib& i_bitmap)
{
    std::vector<std::pair<int, int>> dark;
    const auto [width, height] = i_bitmap.getDimensions();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (i_bitmap.getPixelIndex(x, y) == 1) {
                dark.emplace_back(x, y);
            }
        }
    }
    return dark;
}

TEST_F(FrameToDib, OneSetBitBecomesOneDarkPixelAtItsColumnAndRow)
{
    struct Case {
        std::size_t byte;
        std::uint8_t value;
        int x;
        int y;
    };
    for (const Case& c : {Case{0, 0x01, 0, 0}, Case{280, 0x80, 0, 15}, Case{279, 0x01, 279, 0},
                          Case{5599, 0x80, 279, 159}, Case{9, 0x10, 9, 4}}) {
        SCOPED_TRACE(c.byte);
        CSimulatorCore::FrameT frame{};
        frame[c.byte] = c.value;
        CDib bitmap = displayBitmap();
        ASSERT_EQ(CQuarloView::frameToDib(280, 160, frame.data(), frame.size(), bitmap), 0);
        EXPECT_EQ(darkPixels(bitmap), (std::vector<std::pair<int, int>>{{c.x, c.y}}));
    }
}

TEST_F(FrameToDib, EveryPixelMatchesTheFrameAndRowsAreThirtySixBytes)
{
    CSimulatorCore::FrameT frame{};
    std::mt19937 random(7);
    for (std::uint8_t& byte : frame) {
        byte = static_cast<std::uint8_t>(random());
    }
    CDib bitmap = displayBitmap();
    EXPECT_EQ(bitmap.getRowBytes(), 36u);
    ASSERT_EQ(CQuarloView::frameToDib(280, 160, frame.data(), frame.size(), bitmap), 0);
    int mismatches = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 280; ++x) {
            mismatches += (bitmap.getPixelIndex(x, y) == 1) != CSimulatorCore::isDarkPixel(frame.data(), x, y);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(FrameToDib, RefusesABitmapTooSmallForTheFrame)
{
    CSimulatorCore::FrameT frame{};
    CDib narrow(272, -160, 1);
    narrow.createSection();
    EXPECT_EQ(CQuarloView::frameToDib(280, 160, frame.data(), frame.size(), narrow), -1);
    CDib low(280, -152, 1);
    low.createSection();
    EXPECT_EQ(CQuarloView::frameToDib(280, 160, frame.data(), frame.size(), low), -1);
    // Large enough in pixels, but its memory is smaller than the frame given.
    CDib small(8, -8, 1);
    small.createSection();
    EXPECT_EQ(CQuarloView::frameToDib(8, 8, frame.data(), 100, small), -2);
    EXPECT_EQ(plat::assertFailures(), 0);

    // Broken arguments are reported and nothing is read.
    CDib bitmap = displayBitmap();
    EXPECT_EQ(CQuarloView::frameToDib(280, 160, nullptr, 5600, bitmap), -1);
    EXPECT_EQ(CQuarloView::frameToDib(280, 160, frame.data(), 5599, bitmap), -1);
    CDib noPixels(280, -160, 1);
    EXPECT_EQ(CQuarloView::frameToDib(280, 160, frame.data(), frame.size(), noPixels), -1);
    EXPECT_EQ(plat::assertFailures(), 3);
    plat::resetAssertFailures();
}

class ViewTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_pView = std::make_unique<CQuarloView>(&m_doc, &m_window);
    }
    void TearDown() override
    {
        m_pView.reset();
        HostTest::TearDown();
    }

    DibColourT background() const { return m_pView->copyDisplay().getColourTable().at(0); }

    CQuarloDoc m_doc{FAKE_PLAXEN_GOOD_PATH};
    RecordingWindow m_window;
    std::unique_ptr<CQuarloView> m_pView;
};

TEST_F(ViewTest, DisplayIsBlackOnWhiteUntilStatusValue31LightsItYellow)
{
    const DibColourT white{255, 255, 255, 0};
    const DibColourT yellow{0, 255, 255, 0}; // blue, green, red
    EXPECT_EQ(background(), white);
    EXPECT_EQ(m_pView->copyDisplay().getColourTable().at(1), (DibColourT{0, 0, 0, 0}));

    ASSERT_EQ(SPL_SetStaValue(SPL_STA_ILLUMINATION, 1), RC_OK);
    EXPECT_EQ(background(), yellow);
    EXPECT_EQ(m_pView->copyDisplay().getPalette().at(0), 0xFFFFFF00u);
    EXPECT_GT(m_window.repaints.load(), 0);

    ASSERT_EQ(SPL_SetStaValue(SPL_STA_ILLUMINATION, 0), RC_OK);
    EXPECT_EQ(background(), white);
    EXPECT_EQ(m_pView->copyDisplay().getPalette().at(0), 0xFFFFFFFFu);
}

TEST_F(ViewTest, WrittenFrameReachesTheDisplayAndAsksForARepaint)
{
    CSimulatorCore::FrameT frame{};
    frame[280] = 0x80;
    const int before = m_window.repaints.load();
    m_pCore->writeFrame(frame.data(), frame.size());
    EXPECT_EQ(darkPixels(m_pView->copyDisplay()), (std::vector<std::pair<int, int>>{{0, 15}}));
    EXPECT_EQ(m_window.repaints.load(), before + 1);
}

TEST_F(ViewTest, SerialOutputAndBeepsGoToTheWindowAndUnknownNotificationsAreReported)
{
    m_pCore->notify(CObserver::NOTIFY_SERIAL_OUT, "GET/M/WI21");
    const SimBeepT beep{3500, 50};
    m_pCore->notify(CObserver::NOTIFY_BEEP, &beep);
    EXPECT_EQ(m_window.serial, "GET/M/WI21|");
    EXPECT_EQ(m_window.beeps, "3500/50");
    EXPECT_EQ(plat::assertFailures(), 0);
    m_pCore->notify(99, nullptr);
    EXPECT_EQ(plat::assertFailures(), 1);
    plat::resetAssertFailures();
}

TEST_F(ViewTest, KeysPostTheirInstrumentCodesWhetherOrNotTheSimulatorRuns)
{
    EXPECT_TRUE(m_pView->clickKey(1046)); // "&7"
    EXPECT_TRUE(m_pView->clickKey(1008)); // "ENTER"
    EXPECT_TRUE(m_pView->clickKey(1014)); // "REC2"
    EXPECT_TRUE(m_pView->clickKey(1049)); // "&0"
    EXPECT_FALSE(m_pView->clickKey(CQuarloView::IDC_START));
    EXPECT_EQ(queuedKeys(), (std::vector<std::uint16_t>{8, 60, 64, 1}));
}

// In the window the instrument's inputs are not refused while it is
// stopped: a key, an RS232 line and a sight given then wait in the core and
// reach the onboard software at the next Start, in the order they came.
TEST_F(ViewTest, WhatIsGivenWhileStoppedReachesTheInstrumentAtTheNextStart)
{
    std::mutex lock;
    std::vector<std::string> seen;
    TheoSimSetRootRun([&] {
        for (;;) {
            std::uint16_t key = BMM_SOURCE_WANTED, serial = BMM_SOURCE_WANTED, cmd = BMM_SOURCE_NOT_WANTED,
                          reserved = BMM_SOURCE_NOT_WANTED, control = BMM_SOURCE_WANTED,
                          measurement = BMM_SOURCE_WANTED, timer = BMM_SOURCE_NOT_WANTED;
            if (BMM_WaitForEvents(-1, false, key, serial, cmd, reserved, control, measurement, timer) != RC_OK) {
                continue;
            }
            std::lock_guard<std::mutex> guard(lock);
            if (control == BMM_SOURCE_READY) {
                std::uint16_t value = 0;
                BMM_ReadControl(value);
                if (value == CSimulatorCore::CONTROL_STOP) {
                    return 0;
                }
            }
            for (std::uint16_t code = 0; key == BMM_SOURCE_READY && BMM_ReadKey(0, code) == RC_OK;) {
                seen.push_back("key " + std::to_string(code));
            }
            for (char line[64] = {}; serial == BMM_SOURCE_READY && BMM_ReadSerialString(line, sizeof line) == RC_OK;) {
                seen.push_back(std::string("serial ") + line);
            }
            if (measurement == BMM_SOURCE_READY) {
                double display = 0.0, hz = 0.0;
                SPL_GetSysValue(21, 22, display, hz);
                seen.push_back("sight " + std::to_string(hz));
            }
        }
    });
    ASSERT_EQ(m_pView->startSimulator(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    ASSERT_EQ(m_pView->stopSimulator(), 0);

    ASSERT_TRUE(m_pView->clickKey(1046)); // "&7"
    ASSERT_TRUE(m_pCore->post(std::make_unique<CSerialRecord>("JOB/CONF/LIST")));
    ASSERT_TRUE(m_pCore->post(std::make_unique<CMeasRecord>(0.5, 1.5, true, 10.0, 0)));
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_TRUE(seen.empty());
    }
    ASSERT_EQ(m_pView->startSimulator(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    // Stopped before the loop's records go out of scope.
    ASSERT_EQ(m_pView->stopSimulator(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"key 8", "serial JOB/CONF/LIST", "sight 0.500000"}));
}

TEST_F(ViewTest, KeysAreFoundByTheirCaptionWithoutTheMnemonic)
{
    ASSERT_NE(CQuarloView::findKeyByName("7"), nullptr);
    EXPECT_EQ(CQuarloView::findKeyByName("7")->keyCode, 8);
    EXPECT_EQ(CQuarloView::findKeyByName("+")->keyCode, 11);
    EXPECT_EQ(CQuarloView::findKeyByName(".")->keyCode, 12);
    EXPECT_EQ(CQuarloView::findKeyByName("REC1")->keyCode, 32);
    EXPECT_EQ(CQuarloView::findKeyByName("PAGE")->keyCode, 63);
    EXPECT_EQ(CQuarloView::findKeyByName("&7"), nullptr);
    EXPECT_EQ(CQuarloView::findKeyByName("F5"), nullptr);
    // Every control and code appears once.
    std::set<int> controls;
    std::set<int> codes;
    for (const CQuarloView::KeyT& key : CQuarloView::keyTable()) {
        controls.insert(key.controlId);
        codes.insert(key.keyCode);
    }
    EXPECT_EQ(controls.size(), CQuarloView::KEY_COUNT);
    EXPECT_EQ(codes.size(), CQuarloView::KEY_COUNT);
}

TEST_F(ViewTest, ShowDialogRefusesIdsOutsideSixteenBitsAndPostsNothing)
{
    EXPECT_EQ(m_pView->showDialog(70000), -1);
    EXPECT_EQ(m_pView->showDialog(-1), -1);
    EXPECT_FALSE(m_pCore->isRunning());
    EXPECT_TRUE(m_pCore->getControlQueue().IsEmpty());
}

TEST_F(ViewTest, ShowDialogStartsAStoppedSimulatorAndPostsTheRequest)
{
    useStandInLoop();
    EXPECT_EQ(m_pView->showDialog(200), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_TRUE(m_pCore->isRunning());
    EXPECT_EQ(controlsSeen(), std::vector<std::uint16_t>{CSimulatorCore::CONTROL_SHOW_DIALOG});
    EXPECT_EQ(m_pCore->getShowDialogId(), 200);
    // A running simulator is not started again.
    EXPECT_EQ(m_pView->showDialog(65535), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(controlsSeen().size(), 2u);
    EXPECT_EQ(m_pCore->getShowDialogId(), 65535);
}

TEST_F(ViewTest, InitialUpdateHaltsEmptiesTheQueuesAndHandsOverThePackage)
{
    std::vector<const std::uint8_t*> loaded;
    TheoSimSetPackageLoader([&](const std::uint8_t* i_pData, std::size_t) { loaded.push_back(i_pData); });
    useStandInLoop();
    ASSERT_EQ(m_pView->startSimulator(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    m_pView->clickKey(1046);
    ASSERT_TRUE(m_doc.onNewDocument());
    EXPECT_FALSE(m_pCore->isRunning());

    CDib lcdTemplate(280, -160, 1);
    lcdTemplate.createSection();
    lcdTemplate.getPixels()[0] = 0x80; // pixel (0, 0)
    m_pView->onInitialUpdate(&lcdTemplate);
    EXPECT_TRUE(m_pCore->getKeyQueue().IsEmpty());
    EXPECT_EQ(m_pCore->getPackage(), m_doc.getPackage());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], m_doc.getPackage()->data());
    EXPECT_EQ(darkPixels(m_pView->copyDisplay()), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_FALSE(m_pCore->isRunning());
}

TEST_F(ViewTest, WithoutAnyPackageNothingIsHandedToTheMmi)
{
    std::vector<const std::uint8_t*> loaded;
    TheoSimSetPackageLoader([&](const std::uint8_t* i_pData, std::size_t) { loaded.push_back(i_pData); });
    const auto previous = m_pCore->getPackage();
    CQuarloDoc empty(FAKE_PLAXEN_NULL_PATH);
    ASSERT_TRUE(empty.onNewDocument());
    ASSERT_FALSE(empty.hasPackage());
    m_pView.reset();
    m_pView = std::make_unique<CQuarloView>(&empty, &m_window);
    m_pView->onInitialUpdate();
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(m_pCore->getPackage(), previous);
    EXPECT_EQ(plat::assertFailures(), 0);
    m_pView.reset();
}

} // namespace
