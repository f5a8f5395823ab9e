#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lib_mmi/zorvandc.h"
#include "support/debug_fixture.h"

namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

constexpr int W = ZorvanDC::WIDTH_PXL;
constexpr int H = ZorvanDC::HEIGHT_PXL;

constexpr std::uint8_t BOX_6X8[] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0xFF};

class DisplayContext : public support::QuietTest {
protected:
    bool pixel(int i_x, int i_y) const
    {
        return (m_dc->getFrame()[i_x + W * (i_y / 8)] >> (i_y % 8)) & 1;
    }
    PixelSet drawn() const
    {
        PixelSet set;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (pixel(x, y)) {
                    set.insert({x, y});
                }
            }
        }
        return set;
    }
    void fillAll()
    {
        m_dc->setDrawMode(DisplayContextC::DRAW_INVERSE);
        m_dc->clearArea(PointC(0, 0), SizeC(W, H));
        m_dc->setDrawMode(DisplayContextC::DRAW_COPY);
    }
    // The pixels of a w x h box outline placed at (x, y).
    static PixelSet boxOutline(int i_x, int i_y, int i_w, int i_h)
    {
        PixelSet set;
        for (int c = 0; c < i_w; ++c) {
            set.insert({i_x + c, i_y});
            set.insert({i_x + c, i_y + i_h - 1});
        }
        for (int r = 0; r < i_h; ++r) {
            set.insert({i_x, i_y + r});
            set.insert({i_x + i_w - 1, i_y + r});
        }
        return set;
    }
    static PixelSet onDisplay(const PixelSet& i_set)
    {
        PixelSet set;
        for (const Pixel& p : i_set) {
            if (p.first >= 0 && p.first < W && p.second >= 0 && p.second < H) {
                set.insert(p);
            }
        }
        return set;
    }

    std::unique_ptr<ZorvanDC> m_dc = std::make_unique<ZorvanDC>();
};

TEST_F(DisplayContext, StartsBlankValidAndInCopyMode)
{
    EXPECT_TRUE(drawn().empty());
    EXPECT_FALSE(m_dc->isInvalid());
    EXPECT_EQ(m_dc->getDrawMode(), DisplayContextC::DRAW_COPY);
    EXPECT_EQ(m_dc->getTextDirection(), 0);
    EXPECT_EQ(m_dc->getExtra(), 0);
    EXPECT_EQ(m_dc->getDisplaySize(), SizeC(280, 160));
    EXPECT_TRUE(m_dc->isValid());
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DisplayContext, SettersReturnThePreviousValue)
{
    EXPECT_EQ(m_dc->setDrawMode(DisplayContextC::DRAW_XOR), DisplayContextC::DRAW_COPY);
    EXPECT_EQ(m_dc->setDrawMode(DisplayContextC::DRAW_OR), DisplayContextC::DRAW_XOR);
    EXPECT_EQ(m_dc->setTextDirection(1), 0);
    EXPECT_EQ(m_dc->getTextDirection(), 1);
    EXPECT_EQ(m_dc->setExtra(-7), 0);
    EXPECT_EQ(m_dc->setExtra(0), -7);
    m_dc->invalidate();
    EXPECT_TRUE(m_dc->isInvalid());
    m_dc->validate();
    EXPECT_FALSE(m_dc->isInvalid());
}

TEST_F(DisplayContext, SetPixelWritesItsPageBitAndIgnoresPixelsOffTheDisplay)
{
    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_COPY);
    EXPECT_EQ(m_dc->getFrame()[285], 1 << 5);
    EXPECT_EQ(drawn().size(), 1u);

    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_XOR);
    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_XOR);
    EXPECT_EQ(m_dc->getFrame()[285], 1 << 5);
    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_HALFTONE);
    EXPECT_EQ(m_dc->getFrame()[285], 1 << 5);
    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_INVERSE);
    EXPECT_EQ(m_dc->getFrame()[285], 0);
    for (std::int32_t mode : {DisplayContextC::DRAW_OR, DisplayContextC::DRAW_INVERSE_OR, std::int32_t{42}}) {
        m_dc->clear();
        m_dc->setPixel(PointC(0, 0), mode);
        EXPECT_EQ(drawn(), PixelSet({{0, 0}})) << mode;
    }

    m_dc->clear();
    for (const PointC& p : {PointC(280, 0), PointC(0, 160), PointC(-1, 0), PointC(0, -1)}) {
        m_dc->setPixel(p, DisplayContextC::DRAW_COPY);
    }
    EXPECT_TRUE(drawn().empty());
    m_dc->setPixel(PointC(279, 159), DisplayContextC::DRAW_COPY);
    EXPECT_EQ(m_dc->getFrame()[ZorvanDC::FRAME_BYTES - 1], 0x80);
}

TEST_F(DisplayContext, ShallowLineStepsDownAtTheMiddle)
{
    m_dc->drawLine(PointC(0, 0), PointC(4, 1));
    EXPECT_EQ(drawn(), PixelSet({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}));
}

TEST_F(DisplayContext, LinesAreTheSameInBothDirections)
{
    m_dc->drawLine(PointC(0, 0), PointC(10, 10));
    const PixelSet forward = drawn();
    m_dc->clear();
    m_dc->drawLine(PointC(10, 10), PointC(0, 0));
    EXPECT_EQ(drawn(), forward);
    EXPECT_EQ(forward.size(), 11u);

    m_dc->clear();
    m_dc->drawLine(PointC(7, 9), PointC(7, 9));
    EXPECT_EQ(drawn(), PixelSet({{7, 9}}));
}

// Every line, in each of the four octant cases, must run from end to end as
// a chain of 8-connected pixels with exactly one pixel per step along its
// major axis.
TEST_F(DisplayContext, LinesOfEveryOctantAreUnbrokenOnePixelChains)
{
    const PointC centre(100, 80);
    std::vector<PointC> ends;
    for (int d = -9; d <= 9; ++d) {
        ends.push_back(centre.moved(d, 9));
        ends.push_back(centre.moved(d, -9));
        ends.push_back(centre.moved(9, d));
        ends.push_back(centre.moved(-9, d));
    }
    for (const PointC& end : ends) {
        m_dc->clear();
        m_dc->drawLine(centre, end);
        const PixelSet set = drawn();
        const int dx = std::abs(end.getX() - centre.getX());
        const int dy = std::abs(end.getY() - centre.getY());
        const std::string where = std::to_string(end.getX()) + "," + std::to_string(end.getY());
        ASSERT_EQ(set.size(), static_cast<size_t>(std::max(dx, dy) + 1)) << where;
        EXPECT_TRUE(set.count({centre.getX(), centre.getY()})) << where;
        EXPECT_TRUE(set.count({end.getX(), end.getY()})) << where;
        // one pixel on every row (steep) or column (shallow)
        std::set<int> major;
        for (const Pixel& p : set) {
            major.insert(dx >= dy ? p.first : p.second);
        }
        EXPECT_EQ(major.size(), set.size()) << where;
        for (const Pixel& p : set) {
            if (p == Pixel(centre.getX(), centre.getY())) {
                continue;
            }
            bool bLinked = false;
            for (const Pixel& q : set) {
                bLinked |= q != p && std::abs(q.first - p.first) <= 1 && std::abs(q.second - p.second) <= 1;
            }
            EXPECT_TRUE(bLinked) << where;
        }
        EXPECT_EQ(plat::assertFailures(), 0) << where;
    }
}

TEST_F(DisplayContext, LinesAreClippedPixelByPixelAndHalftoneDrawsNone)
{
    m_dc->drawLine(PointC(-5, 2), PointC(290, 2));
    EXPECT_EQ(drawn().size(), 280u);
    m_dc->clear();
    m_dc->setDrawMode(DisplayContextC::DRAW_HALFTONE);
    m_dc->drawLine(PointC(0, 0), PointC(50, 20));
    EXPECT_TRUE(drawn().empty());
}

TEST_F(DisplayContext, RectOutlinesItsPixelsInclusive)
{
    m_dc->drawRect(PointC(0, 0), SizeC(280, 160));
    EXPECT_EQ(drawn(), boxOutline(0, 0, 280, 160));
    m_dc->clear();
    m_dc->drawRect(PointC(9, 4), SizeC(1, 1));
    EXPECT_EQ(drawn(), PixelSet({{9, 4}}));
}

TEST_F(DisplayContext, BitmapBoxIsDrawnAsItsOutline)
{
    const BitmapC box(SizeC(6, 8), BOX_6X8, 0);
    m_dc->drawBitmap(PointC(10, 16), box);
    EXPECT_EQ(drawn(), boxOutline(10, 16, 6, 8));
}

TEST_F(DisplayContext, BitmapLeftOfTheDisplayIsDrawnWholeFromColumnZero)
{
    const BitmapC box(SizeC(6, 8), BOX_6X8, 0);
    m_dc->drawBitmap(PointC(-3, 0), box);
    EXPECT_EQ(drawn(), boxOutline(0, 0, 6, 8));
}

TEST_F(DisplayContext, BitmapIsClippedAtTopRightAndBottom)
{
    const BitmapC box(SizeC(6, 8), BOX_6X8, 0);
    m_dc->drawBitmap(PointC(0, -3), box);
    EXPECT_EQ(drawn(), onDisplay(boxOutline(0, -3, 6, 8)));
    for (const Pixel& p : drawn()) {
        EXPECT_LE(p.second, 4);
    }

    m_dc->clear();
    m_dc->drawBitmap(PointC(277, 157), box);
    EXPECT_EQ(drawn(), PixelSet({{277, 157}, {278, 157}, {279, 157}, {277, 158}, {277, 159}}));

    for (const PointC& off : {PointC(280, 0), PointC(0, 160), PointC(0, -8), PointC(0, -300)}) {
        m_dc->clear();
        m_dc->drawBitmap(off, box);
        EXPECT_TRUE(drawn().empty());
    }
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DisplayContext, BitmapOffPageBoundarySplitsEachColumnOverTwoBytes)
{
    const std::uint8_t columns[] = {0xFF, 0x00, 0xA5};
    const BitmapC bmp(SizeC(3, 8), columns, 0);
    m_dc->drawBitmap(PointC(2, 5), bmp);
    const std::uint8_t* frame = m_dc->getFrame();
    EXPECT_EQ(frame[2], 0xE0);
    EXPECT_EQ(frame[2 + W], 0x1F);
    EXPECT_EQ(frame[3], 0x00);
    EXPECT_EQ(frame[3 + W], 0x00);
    EXPECT_EQ(frame[4], 0xA0);
    EXPECT_EQ(frame[4 + W], 0x14);

    // Over a dark image the bits outside the bitmap's rows keep their value.
    fillAll();
    m_dc->drawBitmap(PointC(2, 5), bmp);
    EXPECT_EQ(frame[2], 0xFF);
    EXPECT_EQ(frame[2 + W], 0xFF);
    EXPECT_EQ(frame[3], 0x1F);
    EXPECT_EQ(frame[3 + W], 0xE0);
    EXPECT_EQ(frame[4], 0xBF);
    EXPECT_EQ(frame[4 + W], 0xF4);
    EXPECT_EQ(frame[5], 0xFF);
}

TEST_F(DisplayContext, TallBitmapsSpanSeveralPages)
{
    // 2 x 300 columns, every pixel set: only the 160 rows on the display
    // are drawn.
    std::vector<std::uint8_t> tall(BitmapC::pageBytes(SizeC(2, 300)), 0xFF);
    const BitmapC bmp(SizeC(2, 300), tall.data(), 0);
    m_dc->drawBitmap(PointC(0, -13), bmp);
    EXPECT_EQ(drawn().size(), 2u * 160u);
}

// Source pixels 0 0 1 1 over image pixels 0 1 0 1, one column per mode.
TEST_F(DisplayContext, DrawModesCombineSourceAndImage)
{
    struct Case {
        std::int32_t mode;
        int result; // bits 0..3 after drawing
    };
    const Case cases[] = {
        {DisplayContextC::DRAW_COPY, 0b1100},    {DisplayContextC::DRAW_XOR, 0b0110},
        {DisplayContextC::DRAW_OR, 0b1110},      {DisplayContextC::DRAW_INVERSE, 0b0011},
        {DisplayContextC::DRAW_INVERSE_OR, 0b1011}, {17, 0b1100},
    };
    const std::uint8_t src[] = {0b1100};
    const BitmapC bmp(SizeC(1, 4), src, 0);
    for (const Case& c : cases) {
        m_dc->clear();
        m_dc->setPixel(PointC(0, 1), DisplayContextC::DRAW_COPY);
        m_dc->setPixel(PointC(0, 3), DisplayContextC::DRAW_COPY);
        m_dc->setPixel(PointC(0, 4), DisplayContextC::DRAW_COPY); // below the bitmap
        m_dc->setDrawMode(c.mode);
        m_dc->drawBitmap(PointC(0, 0), bmp);
        EXPECT_EQ(m_dc->getFrame()[0], c.result | 0x10) << "mode " << c.mode;
    }
}

TEST_F(DisplayContext, HalftoneKeepsEveryOtherPixelAndClearsTheRest)
{
    fillAll();
    const std::uint8_t src[] = {0x03, 0x03};
    m_dc->setDrawMode(DisplayContextC::DRAW_HALFTONE);
    m_dc->drawBitmap(PointC(0, 0), BitmapC(SizeC(2, 2), src, 0));
    EXPECT_TRUE(pixel(0, 0));
    EXPECT_TRUE(pixel(1, 1));
    EXPECT_FALSE(pixel(1, 0));
    EXPECT_FALSE(pixel(0, 1));
    EXPECT_TRUE(pixel(0, 2));
    EXPECT_TRUE(pixel(2, 0));
}

TEST_F(DisplayContext, ClearAreaDrawsBlankInTheCurrentMode)
{
    fillAll();
    EXPECT_EQ(drawn().size(), static_cast<size_t>(W * H));
    m_dc->clearArea(PointC(10, 3), SizeC(5, 9));
    PixelSet hole;
    for (int x = 10; x < 15; ++x) {
        for (int y = 3; y < 12; ++y) {
            EXPECT_FALSE(pixel(x, y));
        }
    }
    EXPECT_EQ(drawn().size(), static_cast<size_t>(W * H - 45));
    m_dc->clear();
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DisplayContext, ClearAreaBeyondOneEdgeClearsWhatLiesOnTheDisplay)
{
    fillAll();
    m_dc->clearArea(PointC(270, 150), SizeC(20, 5)); // passes the right edge
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_FALSE(pixel(279, 154));
    EXPECT_TRUE(pixel(279, 155));
    EXPECT_EQ(drawn().size(), static_cast<size_t>(W * H - 50));

    fillAll();
    m_dc->clearArea(PointC(0, 100), SizeC(4, 1000)); // passes the bottom edge
    EXPECT_FALSE(pixel(3, 159));
    EXPECT_EQ(drawn().size(), static_cast<size_t>(W * H - 4 * 60));
    EXPECT_NE(m_debug.text().find("i_rStart.getY () + i_rSize.getY () <= getDisplaySize ().getY ()"),
              std::string::npos);
}

TEST_F(DisplayContext, ClearAreaBeyondBothEdgesLeavesTheImage)
{
    fillAll();
    m_dc->clearArea(PointC(270, 150), SizeC(20, 20));
    m_dc->clearArea(PointC(0, 0), SizeC(100000, 100000));
    EXPECT_EQ(plat::assertFailures(), 4);
    EXPECT_EQ(drawn().size(), static_cast<size_t>(W * H));
}

TEST_F(DisplayContext, MissingCharBoxesByCellSize)
{
    m_dc->drawMissingChar(PointC(1, 0), SizeC(6, 8));
    EXPECT_EQ(m_dc->getFrame()[1], 0xFF);
    for (int c = 2; c <= 5; ++c) {
        EXPECT_EQ(m_dc->getFrame()[c], 0x81);
    }
    EXPECT_EQ(m_dc->getFrame()[6], 0xFF);
    EXPECT_EQ(drawn(), boxOutline(1, 0, 6, 8));

    m_dc->clear();
    m_dc->drawMissingChar(PointC(20, 8), SizeC(16, 16));
    EXPECT_EQ(drawn(), boxOutline(20, 8, 16, 16));
    m_dc->clear();
    m_dc->drawMissingChar(PointC(40, 8), SizeC(11, 24));
    EXPECT_EQ(drawn(), boxOutline(40, 8, 11, 24));
}

} // namespace
