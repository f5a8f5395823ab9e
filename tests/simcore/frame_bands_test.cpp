// The frame conversion takes eight rows and eight columns at a time: a frame
// whose width or height is not a multiple of eight, and a bitmap stored
// bottom-up, get every pixel where the frame has it, and a frame too short
// for its last band of rows is refused, not read past.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host_fixture.h"
#include "plat/debug.h"
#include "quarlo/quarloview.h"

namespace {

using FrameBands = hosttest::HostTest;

TEST_F(FrameBands, EveryPixelLandsInPartialBandsAndBottomUpBitmaps)
{
    struct Case {
        int width;
        int height;
        bool bTopDown;
    };
    std::mt19937 random(11);
    for (const Case& c : {Case{280, 160, true}, Case{280, 160, false}, Case{13, 11, true}, Case{13, 11, false},
                          Case{5, 3, true}, Case{16, 8, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.bTopDown ? " top-down" : ""));
        // Columns of eight rows a byte, the top row in bit 0.
        std::vector<std::uint8_t> frame(static_cast<std::size_t>(c.width) * ((c.height + 7) / 8));
        for (std::uint8_t& byte : frame) {
            byte = static_cast<std::uint8_t>(random());
        }
        CDib bitmap(c.width, c.bTopDown ? -c.height : c.height, 1);
        bitmap.createSection();
        ASSERT_EQ(CQuarloView::frameToDib(c.width, c.height, frame.data(), frame.size(), bitmap), 0);
        int mismatches = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool bDark = (frame[static_cast<std::size_t>(x + c.width * (y / 8))] >> (y % 8)) & 1;
                mismatches += (bitmap.getPixelIndex(x, y) == 1) != bDark;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(FrameBands, AFrameShortOfItsLastBandIsRefused)
{
    // 13 x 11 pixels take two bands of 13 bytes: 17 bytes hold the pixels'
    // bits but not the second band.
    const std::vector<std::uint8_t> frame(17, 0xFF);
    CDib bitmap(13, -11, 1);
    bitmap.createSection();
    EXPECT_EQ(CQuarloView::frameToDib(13, 11, frame.data(), frame.size(), bitmap), -1);
    EXPECT_EQ(plat::assertFailures(), 1);
    plat::resetAssertFailures();
}

} // namespace
