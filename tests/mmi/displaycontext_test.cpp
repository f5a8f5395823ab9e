/*
 * Checks the 280 by 160 monochrome display context pixel by pixel: shapes and bitmaps first, then
 * fonts and text, and finally its life within MmiC. A test draws into the context's frame, reads
 * the frame back as a set of dark pixels and compares that with a set computed independently. The
 * text tests build packages in memory, load them into a UI description and let the context take
 * its fonts from there. They share a font pool, so the context has to go before the pool is
 * stopped. The global count of assertion failures tells which calls are reported.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "font_pool.h"
#include "font_test_entry.h"
#include "lib_mmi/fontfact.h"
#include "lib_mmi/ifont.h"
#include "lib_mmi/lfont.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/wstring.h"
#include "lib_mmi/zorvandc.h"
#include "quarlo/simcls.h"
#include "support/debug_fixture.h"
#include "support/package_builder.h"

namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

constexpr int W = ZorvanDC::WIDTH_PXL;
constexpr int H = ZorvanDC::HEIGHT_PXL;

constexpr std::uint8_t BOX_6X8[] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0xFF};

class DisplayContext : public support::QuietTest {
protected:
    // The frame is divided into pages of eight rows, one byte per column and page, with the top
    // row in bit 0. Pixel (5, 13) is bit 5 of byte 5 + 280 * 1 = 285. Coordinates are not checked
    // and must lie on the display.
    bool pixel(int i_x, int i_y) const
    {
        return (m_dc->getFrame()[i_x + W * (i_y / 8)] >> (i_y % 8)) & 1;
    }
    // Scans the whole frame, so comparing the result with an expected set finds stray pixels as
    // well as missing ones.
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
    // Clearing draws blank pixels in the current mode, and in the inverse mode blank becomes dark.
    // Whatever mode was set before, copy mode is set on return.
    void fillAll()
    {
        m_dc->setDrawMode(DisplayContextC::DRAW_INVERSE);
        m_dc->clearArea(PointC(0, 0), SizeC(W, H));
        m_dc->setDrawMode(DisplayContextC::DRAW_COPY);
    }
    // The pixels of a w x h box outline placed at (x, y).
    static PixelSet boxOutline(int i_x, int i_y, int i_w, int i_h)
    {
        // The set absorbs the corners that rows and columns share: a 6 by 8 box has 2 * 6 + 2 * 8
        // - 4 = 24 pixels, and a 1 by 1 box has one.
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
    // Works out the expected result of clipping by dropping the coordinates that lie off the
    // display.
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

    // The order of these members matters: the factory is given the description's address and the
    // context is given the factory, so they are built in this order and destroyed in reverse.
    UIDescriptionC m_uiDesc;
    FontFactoryC m_fontFactory{&m_uiDesc};
    std::unique_ptr<ZorvanDC> m_dc = std::make_unique<ZorvanDC>(m_fontFactory);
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

// Handing back the old value lets a caller change a setting for a while and then restore it. The
// negative extra shows that the value is not cut off at zero.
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

    // The pixel is dark already: two XORs cancel each other, halftone leaves it alone, and inverse
    // clears it.
    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_XOR);
    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_XOR);
    EXPECT_EQ(m_dc->getFrame()[285], 1 << 5);
    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_HALFTONE);
    EXPECT_EQ(m_dc->getFrame()[285], 1 << 5);
    m_dc->setPixel(PointC(5, 13), DisplayContextC::DRAW_INVERSE);
    EXPECT_EQ(m_dc->getFrame()[285], 0);
    // On a blank image these modes set the pixel, and so does 42, which is no known mode.
    for (std::int32_t mode : {DisplayContextC::DRAW_OR, DisplayContextC::DRAW_INVERSE_OR, std::int32_t{42}}) {
        m_dc->clear();
        m_dc->setPixel(PointC(0, 0), mode);
        EXPECT_EQ(drawn(), PixelSet({{0, 0}})) << mode;
    }

    m_dc->clear();
    // These points lie exactly one step outside the right, bottom, left and top edges. Computed
    // without a check, (280, 0) would fall on the first byte of the next page.
    for (const PointC& p : {PointC(280, 0), PointC(0, 160), PointC(-1, 0), PointC(0, -1)}) {
        m_dc->setPixel(p, DisplayContextC::DRAW_COPY);
    }
    EXPECT_TRUE(drawn().empty());
    m_dc->setPixel(PointC(279, 159), DisplayContextC::DRAW_COPY);
    // The last pixel is in column 279 of page 19, byte 279 + 280 * 19 = 5599, and row 159 is bit 7
    // there.
    EXPECT_EQ(m_dc->getFrame()[ZorvanDC::FRAME_BYTES - 1], 0x80);
}

// The ideal line rises a quarter of a row per column. At column 2 it lies exactly half way between
// the rows, and this tie stays on the upper one; column 3, at 0.75, goes to the lower.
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
    // Equal end points still give one pixel, not an empty line.
    m_dc->drawLine(PointC(7, 9), PointC(7, 9));
    EXPECT_EQ(drawn(), PixelSet({{7, 9}}));
}

// Every line, in each of the four octant cases, must run from end to end as
// a chain of 8-connected pixels with exactly one pixel per step along its
// major axis.
TEST_F(DisplayContext, LinesOfEveryOctantAreUnbrokenOnePixelChains)
{
    // The centre is more than nine pixels from each edge, so no line is clipped and the pixel
    // counts hold exactly.
    const PointC centre(100, 80);
    std::vector<PointC> ends;
    // The end points run round the border of a square reaching nine pixels out from the centre.
    // This gives flat, steep and diagonal lines in both directions; the corners occur twice, which
    // does no harm.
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
        // A line has one pixel more than its longer extent: from (100, 80) to (109, 83) it is 9 +
        // 1 = 10.
        ASSERT_EQ(set.size(), static_cast<size_t>(std::max(dx, dy) + 1)) << where;
        EXPECT_TRUE(set.count({centre.getX(), centre.getY()})) << where;
        EXPECT_TRUE(set.count({end.getX(), end.getY()})) << where;
        // one pixel on every row (steep) or column (shallow)
        std::set<int> major;
        for (const Pixel& p : set) {
            major.insert(dx >= dy ? p.first : p.second);
        }
        // If two pixels shared a position on the major axis, the set of positions would be smaller
        // than the set of pixels.
        EXPECT_EQ(major.size(), set.size()) << where;
        for (const Pixel& p : set) {
            // The starting pixel is passed over; the loop asks every other one for a neighbour.
            if (p == Pixel(centre.getX(), centre.getY())) {
                continue;
            }
            bool bLinked = false;
            for (const Pixel& q : set) {
                // A pixel is at distance zero from itself, so it has to be excluded or each one
                // would count as linked.
                bLinked |= q != p && std::abs(q.first - p.first) <= 1 && std::abs(q.second - p.second) <= 1;
            }
            EXPECT_TRUE(bLinked) << where;
        }
        EXPECT_EQ(plat::assertFailures(), 0) << where;
    }
}

// The line has 296 pixels from column -5 to 290, of which the 280 on the display remain. In
// halftone mode a line leaves a blank image blank.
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
    // The size counts pixels, so the far edges are column 279 and row 159 and the outline just
    // fits on the display.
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

// The left edge is treated unlike the others: a negative column is taken as 0, so the bitmap moves
// right and keeps its full width instead of losing columns.
TEST_F(DisplayContext, BitmapLeftOfTheDisplayIsDrawnWholeFromColumnZero)
{
    const BitmapC box(SizeC(6, 8), BOX_6X8, 0);
    m_dc->drawBitmap(PointC(-3, 0), box);
    EXPECT_EQ(drawn(), boxOutline(0, 0, 6, 8));
}

TEST_F(DisplayContext, BitmapIsClippedAtTopRightAndBottom)
{
    const BitmapC box(SizeC(6, 8), BOX_6X8, 0);
    // With the top at row -3, the lower five of the eight rows remain and fall on display rows 0
    // to 4.
    m_dc->drawBitmap(PointC(0, -3), box);
    EXPECT_EQ(drawn(), onDisplay(boxOutline(0, -3, 6, 8)));
    for (const Pixel& p : drawn()) {
        EXPECT_LE(p.second, 4);
    }

    m_dc->clear();
    m_dc->drawBitmap(PointC(277, 157), box);
    // Three columns and three rows are left of the box: three pixels of its top edge and three of
    // its left edge, sharing the corner, make five.
    EXPECT_EQ(drawn(), PixelSet({{277, 157}, {278, 157}, {279, 157}, {277, 158}, {277, 159}}));

    // Starting at row -8, an 8-row bitmap ends at row -1, so it is the nearest position wholly
    // above the display.
    for (const PointC& off : {PointC(280, 0), PointC(0, 160), PointC(0, -8), PointC(0, -300)}) {
        m_dc->clear();
        m_dc->drawBitmap(off, box);
        EXPECT_TRUE(drawn().empty());
    }
    EXPECT_EQ(plat::assertFailures(), 0);
}

// At row 5 a column is shifted by five bits: its low three bits go to the top of the first page's
// byte, the other five to the next page. 0xA5 shifted is 0x14A0, giving 0xA0 in the first byte and
// 0x14 in the second.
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
    // Bits 0 to 4 of the first page and 5 to 7 of the second lie outside the bitmap and stay dark,
    // which gives 0x1F and 0xE0 for the blank column. For 0xA5 the drawn bits join them: 0x1F |
    // 0xA0 = 0xBF and 0xE0 | 0x14 = 0xF4.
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
    // The offset is no multiple of eight, so the columns are shifted across page boundaries as
    // well. Bitmap rows 13 to 172 land on the display.
    m_dc->drawBitmap(PointC(0, -13), bmp);
    EXPECT_EQ(drawn().size(), 2u * 160u);
}

// Source pixels 0 0 1 1 over image pixels 0 1 0 1, one column per mode.
TEST_F(DisplayContext, DrawModesCombineSourceAndImage)
{
    // The image before drawing is 0b1010 in the four bitmap rows and the source is 0b1100.
    // Inverse-or, for example, gives 0b0011 | 0b1010 = 0b1011. Mode 17 is unknown and behaves like
    // copy.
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
        // The pixel in row 4, bit 0x10, lies in the same byte but below the bitmap, so it has to
        // survive in every mode.
        EXPECT_EQ(m_dc->getFrame()[0], c.result | 0x10) << "mode " << c.mode;
    }
}

// Over a dark image the pixels whose column and row add up to an even number stay, and the others
// in the bitmap's area are cleared. (0, 2) and (2, 0) lie just outside the 2 by 2 area and are
// untouched.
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
    // Counting the whole frame, 5 * 9 = 45 pixels fewer, shows that nothing outside the area was
    // cleared.
    EXPECT_EQ(drawn().size(), static_cast<size_t>(W * H - 45));
    m_dc->clear();
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(plat::assertFailures(), 0);
}

// Passing a single edge is reported but still carried out for the part on the display: 10 columns
// by 5 rows in the first case, 4 columns by 60 rows in the second.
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
    // The assertion text quotes the violated condition, which shows that it was the check on the
    // height that reported.
    EXPECT_NE(m_debug.text().find("i_rStart.getY () + i_rSize.getY () <= getDisplaySize ().getY ()"),
              std::string::npos);
}

// When width and height both pass the edge, nothing is cleared at all. Each call reports twice,
// once per direction, which makes four failures.
TEST_F(DisplayContext, ClearAreaBeyondBothEdgesLeavesTheImage)
{
    fillAll();
    m_dc->clearArea(PointC(270, 150), SizeC(20, 20));
    m_dc->clearArea(PointC(0, 0), SizeC(100000, 100000));
    EXPECT_EQ(plat::assertFailures(), 4);
    EXPECT_EQ(drawn().size(), static_cast<size_t>(W * H));
}

// The box for a missing character fills exactly the cell it is given. The smallest size is also
// compared byte by byte, since it fits within one page.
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


// The frame reaches the display only through update, whole and as drawn.
TEST_F(DisplayContext, UpdateSendsTheWholeFrameAndNothingElseDoes)
{
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    // The buffers read from the simulator are compared directly with the context's frame, so the
    // two must be of equal size.
    static_assert(CSimulatorCore::FRAME_BYTES == ZorvanDC::FRAME_BYTES);
    m_dc->drawRect(PointC(0, 0), SizeC(W, H));
    m_dc->setPixel(PointC(140, 77), DisplayContextC::DRAW_COPY);
    m_dc->update();
    CSimulatorCore::FrameT shown{};
    EXPECT_EQ(pCore->readFrame(shown.data(), shown.size()), shown.size());
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), m_dc->getFrame()));
    EXPECT_TRUE(CSimulatorCore::isDarkPixel(shown.data(), 140, 77));

    m_dc->clear(); // the image only: the display keeps what it was sent
    m_dc->drawLine(PointC(0, 5), PointC(9, 5));
    CSimulatorCore::FrameT still{};
    pCore->readFrame(still.data(), still.size());
    // The image has changed since the last update, but the simulator must still show what was sent
    // then.
    EXPECT_EQ(still, shown);

    m_dc->clear();
    m_dc->update();
    pCore->readFrame(still.data(), still.size());
    EXPECT_EQ(still, CSimulatorCore::FrameT{});
    EXPECT_EQ(plat::assertFailures(), 0);
}

} // namespace

// ---------------------------------------------------------------- fonts and text

namespace {

using fonttest::Bytes;
using fonttest::FontSpec;

constexpr std::uint16_t ZHE = 0x0416; // a character the built-in font lacks

// A string with characters beyond Latin-1, as texts of the package give them.
class WideText : public WStringC {
public:
    explicit WideText(std::u16string_view i_text)
    {
        // char16_t and std::uint16_t are distinct types, so the characters are first converted one
        // by one into units that assignUnits can take.
        std::vector<std::uint16_t> units(i_text.begin(), i_text.end());
        assignUnits(units.data(), static_cast<int>(units.size()));
    }
};

// Adds a font pool and loadable packages to the drawing fixture. A test describes its fonts with a
// PackageBuilder, passes it to load and then looks at the context's font table or at the drawn
// text.
class DisplayText : public DisplayContext {
protected:
    // The pool has to be running before fonts are loaded. The empty package leaves just the
    // built-in font in the table, and the counter is reset last so that a test starts from zero.
    void SetUp() override
    {
        DisplayContext::SetUp();
        m_fontPool.start();
        load(support::PackageBuilder());
        plat::resetAssertFailures();
    }
    // The order is essential: the context gives back its fonts, then the pool is checked for
    // leftovers, then it is stopped. The check is made only if the guard has a pool of its own.
    void TearDown() override
    {
        m_dc.reset(); // returns its pool fonts
        if (m_fontPool.isOwn()) {
            EXPECT_EQ(FontC::s_pool.getManager()->getUsed(), 0);
        }
        m_fontPool.stop();
    }
    void load(const support::PackageBuilder& i_builder)
    {
        // The bytes are kept in a member because the description goes on pointing into the package
        // after loading. The description and then the context's fonts have to be loaded again
        // whenever the package is replaced.
        m_package = i_builder.build();
        m_uiDesc.load(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        m_dc->loadFonts();
    }
    // A package font of the given cell holding the given codes.
    static Bytes fontEntry(std::uint16_t i_id, std::uint8_t i_width, std::uint8_t i_height,
                           std::vector<std::uint16_t> i_codes, std::uint16_t i_status = 0)
    {
        std::sort(i_codes.begin(), i_codes.end()); // records go in ascending order
        FontSpec spec;
        spec.id = i_id;
        spec.width = i_width;
        spec.height = i_height;
        spec.status = i_status;
        for (std::uint16_t code : i_codes) {
            // The glyphs are solid blocks: the tests that use these fonts ask which characters a
            // font holds and how large its cell is, not what a glyph looks like.
            Bytes all(static_cast<size_t>(fonttest::pageBytes(i_width, i_height)), 0xFF);
            spec.glyphs.push_back({code, all});
        }
        return fonttest::encodeFontEntry(spec);
    }
    // Copies the font pointers in table order, so that a whole table can be compared at once.
    std::vector<FontC*> table() const
    {
        std::vector<FontC*> fonts;
        for (int i = 0; i < m_dc->getNumAvailableFonts(); ++i) {
            fonts.push_back(m_dc->getAvailableFonts()[i]);
        }
        return fonts;
    }
    // The pixels of the built-in glyph of a character placed at (x, y).
    static PixelSet glyphAt(std::uint16_t i_code, int i_x, int i_y)
    {
        PixelSet set;
        // The character must exist in the built-in font, since the glyph is used without a null
        // check. The loops assume that font's cell of 11 by 24, stored as three pages of 11 bytes.
        const BitmapC* pGlyph = IFontC::getInstance().getGlyph(i_code);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 11; ++x) {
                if ((pGlyph->getData()[x + 11 * (y / 8)] >> (y % 8)) & 1) {
                    set.insert({i_x + x, i_y + y});
                }
            }
        }
        return set;
    }
    // The first set is taken by value and extended, so the caller's own set stays as it is unless
    // the result is assigned to it.
    static PixelSet unite(PixelSet i_a, const PixelSet& i_b)
    {
        i_a.insert(i_b.begin(), i_b.end());
        return i_a;
    }

    // Members of a derived class are destroyed before those of its base, so the pool guard would
    // go before the inherited context. That is why TearDown drops the context explicitly.
    fonttest::FontPoolGuard m_fontPool;
    Bytes m_package;
};

TEST_F(DisplayText, WithoutPackageFontsOnlyTheBuiltInFontIsLoaded)
{
    EXPECT_EQ(table(), std::vector<FontC*>({&IFontC::getInstance()}));
    EXPECT_EQ(m_dc->getDefaultFont(), &IFontC::getInstance());
    EXPECT_EQ(plat::assertFailures(), 0);
}

// Package fonts stand in front of the built-in one, which comes last and takes no chunk of the
// pool. Loading a package without fonts returns both chunks.
TEST_F(DisplayText, PackageFontsComeFirstAndAreReplacedOnTheNextLoad)
{
    support::PackageBuilder builder;
    builder.addFont(20001, fontEntry(20001, 8, 16, {'A'}));
    builder.addFont(20002, fontEntry(20002, 6, 8, {'A'}));
    load(builder);
    std::vector<FontC*> fonts = table();
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0]->getId(), 20001);
    EXPECT_EQ(fonts[1]->getId(), 20002);
    EXPECT_EQ(fonts[2], &IFontC::getInstance());
    EXPECT_EQ(FontC::s_pool.getManager()->getUsed(), 2);

    // Set on purpose, to show that loading fonts leaves the context valid.
    m_dc->invalidate();
    load(support::PackageBuilder());
    EXPECT_EQ(table(), std::vector<FontC*>({&IFontC::getInstance()}));
    EXPECT_EQ(FontC::s_pool.getManager()->getUsed(), 0);
    EXPECT_FALSE(m_dc->isInvalid());
}

TEST_F(DisplayText, AtMostThreePackageFontsAreLoadedAndBrokenOnesSkipped)
{
    support::PackageBuilder builder;
    for (std::uint16_t id = 20001; id <= 20005; ++id) {
        builder.addFont(id, fontEntry(id, 8, 16, {'A'}));
    }
    Bytes broken = fontEntry(20001, 8, 16, {'A'});
    // Spoils the first byte, so that the entry is refused as a font.
    broken[0] = 'X';
    builder.addFont(20001, broken);
    load(builder);
    const std::vector<FontC*> fonts = table();
    // The broken entry uses up one of the three places: 20001 is tried and skipped, and 20004 does
    // not move up to replace it.
    ASSERT_EQ(fonts.size(), 3u); // 20002, 20003 and the built-in font
    EXPECT_EQ(fonts[0]->getId(), 20002);
    EXPECT_EQ(fonts[1]->getId(), 20003);
    EXPECT_EQ(fonts[2], &IFontC::getInstance());
    EXPECT_NE(m_debug.text().find("true == b"), std::string::npos);
}

// The built-in font is already in the table, so four more entries fill its five places. The same
// font may be entered repeatedly; a further one is refused, and the entry behind the last stays
// null.
TEST_F(DisplayText, FullTableRefusesAnotherFont)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(m_dc->addFont(&IFontC::getInstance()));
    }
    EXPECT_EQ(m_dc->getNumAvailableFonts(), 5);
    LFontC extra;
    EXPECT_FALSE(m_dc->addFont(&extra));
    EXPECT_EQ(m_dc->getNumAvailableFonts(), 5);
    EXPECT_EQ(m_dc->getAvailableFonts()[5], nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_dc->getAvailableFonts()[i], &IFontC::getInstance());
    }
}

TEST_F(DisplayText, TextIsDrawnGlyphByGlyphOneCellApart)
{
    m_dc->drawText(PointC(3, 2), WStringC("Hz:1"), SizeC(11, 24));
    PixelSet expected;
    const std::string text = "Hz:1";
    for (size_t i = 0; i < text.size(); ++i) {
        // The characters start at columns 3, 14, 25 and 36. The cast to an unsigned byte keeps a
        // character above 0x7F from turning into a negative code.
        expected = unite(expected, glyphAt(static_cast<std::uint8_t>(text[i]), 3 + 11 * static_cast<int>(i), 2));
    }
    EXPECT_EQ(drawn(), expected);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DisplayText, VerticalTextStepsByTheCellHeight)
{
    // With direction 1 the column stays and the row advances by the cell height, so the B starts
    // at row 24.
    m_dc->setTextDirection(1);
    m_dc->drawText(PointC(0, 0), WStringC("AB"), SizeC(11, 24));
    EXPECT_EQ(drawn(), unite(glyphAt('A', 0, 0), glyphAt('B', 0, 24)));
}

TEST_F(DisplayText, UnknownCharacterAt6x8DrawsTheSmallBox)
{
    // A font is looked up by cell height, and the built-in one is 24 high, so even a plain A
    // counts as missing here.
    m_dc->drawText(PointC(0, 0), WStringC("A"), SizeC(6, 8)); // no font is 8 high
    const std::uint8_t box[] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0xFF};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m_dc->getFrame()[i], box[i]) << i;
    }
    EXPECT_EQ(m_dc->getFrame()[6], 0);
    EXPECT_EQ(drawn(), boxOutline(0, 0, 6, 8));
}

TEST_F(DisplayText, MissingCharacterBoxKeepsThePreviousStep)
{
    m_dc->drawText(PointC(0, 0), WideText(u"A\u0416B"), SizeC(11, 24));
    // The box takes the cell asked for, and the step of 11 carries on from the A, which puts the B
    // at column 22.
    PixelSet expected = unite(glyphAt('A', 0, 0), boxOutline(11, 0, 11, 24));
    expected = unite(expected, glyphAt('B', 22, 0));
    EXPECT_EQ(drawn(), expected);

    // A first character without a glyph steps by the size asked for.
    m_dc->clear();
    m_dc->drawText(PointC(0, 0), WideText(u"\u0416A"), SizeC(7, 24));
    // The box is 7 wide as requested and the A follows at column 7. The A itself is drawn at its
    // full width of 11, because only the height has to match.
    EXPECT_EQ(drawn(), unite(boxOutline(0, 0, 7, 24), glyphAt('A', 7, 0)));
}

// For each character the smallest cell among the fonts that hold it counts, and the text gets the
// largest of these. The A exists only at 11 by 24, while 0x0416 is found at 8 by 16 and at 12 by
// 30, so both together measure 11 by 24. Characters no font holds add nothing.
TEST_F(DisplayText, TextSizeIsTheLargestOfEachCharactersSmallestCell)
{
    support::PackageBuilder builder;
    builder.addFont(20001, fontEntry(20001, 8, 16, {ZHE}));
    builder.addFont(20002, fontEntry(20002, 12, 30, {ZHE, 0x0417}));
    load(builder);
    EXPECT_EQ(m_dc->getTextSize(WideText(u"A\u0416")), SizeC(11, 24));
    EXPECT_EQ(m_dc->getTextSize(WideText(u"\u0416")), SizeC(8, 16));
    EXPECT_EQ(m_dc->getTextSize(WideText(u"\u0417\u0416")), SizeC(12, 30));
    EXPECT_EQ(m_dc->getTextSize(WideText(u"\u0418")), SizeC(0, 0));
    EXPECT_EQ(m_dc->getTextSize(WStringC()), SizeC(0, 0));
}

// Among the fonts of the requested height the first in the table that holds the character wins,
// whatever its width. The 5-wide font thus serves a request for 11 by 24, and the B, which it
// lacks, comes from the built-in font.
TEST_F(DisplayText, FontsAreChosenByCellHeightOnly)
{
    support::PackageBuilder builder;
    builder.addFont(20001, fontEntry(20001, 5, 24, {'A'}));
    load(builder);
    EXPECT_EQ(m_dc->getFont('A', SizeC(11, 24))->getId(), 20001);
    EXPECT_EQ(m_dc->getFont('B', SizeC(3, 24)), &IFontC::getInstance());
    EXPECT_EQ(m_dc->getFont('A', SizeC(11, 16)), nullptr);
}

// The 8-high font is lower but lacks letters, so the choice falls on the 16-high one, which is
// still lower than the built-in font.
TEST_F(DisplayText, DefaultFontIsTheLowestThatShowsEveryStandardCharacter)
{
    const std::vector<std::uint16_t> standard = {' ', 'A', 'B', 'C', 'a', 'b', 'c', '1', '2', '3', '4',
                                                 '5', '6', '7', '8', '9', '0', 'g', 'm', 'i', 'l', 'f',
                                                 't', 0xB0, '\'', '"', 0xB7, ':'};
    support::PackageBuilder builder;
    builder.addFont(20001, fontEntry(20001, 8, 16, standard));
    builder.addFont(20002, fontEntry(20002, 6, 8, {'0', '1', '2'})); // digits only
    load(builder);
    EXPECT_EQ(m_dc->getDefaultFont()->getId(), 20001);

    // Without the blank the 16-high font no longer shows everything.
    std::vector<std::uint16_t> noBlank(standard.begin() + 1, standard.end());
    builder = support::PackageBuilder();
    builder.addFont(20001, fontEntry(20001, 8, 16, noBlank));
    load(builder);
    EXPECT_EQ(m_dc->getDefaultFont(), &IFontC::getInstance());
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DisplayText, FontDrawnOnlyWhereNamedIsPassedByUntilItIsSelected)
{
    // A smaller font that holds every standard character: chosen freely it
    // would shrink every text of the package.
    const std::vector<std::uint16_t> standard = {' ', 'A', 'B', 'C', 'a', 'b', 'c', '1', '2', '3', '4',
                                                 '5', '6', '7', '8', '9', '0', 'g', 'm', 'i', 'l', 'f',
                                                 't', 0xB0, '\'', '"', 0xB7, ':'};
    support::PackageBuilder builder;
    // The cell is as high as the built-in font's but narrower, so the measured width, 8 or 11,
    // shows which of the two fonts was used.
    builder.addFont(20001, fontEntry(20001, 8, 24, standard, FontC::STATUS_NAMED_ONLY));
    load(builder);
    FontC* const pNamed = m_dc->findFont(20001);
    ASSERT_NE(pNamed, nullptr);
    EXPECT_EQ(m_dc->findFont(20002), nullptr);
    EXPECT_EQ(m_dc->findFont(IFontC::ID), &IFontC::getInstance());

    // Not selected: the context keeps to the built-in font, though the named
    // font comes first in the table and has the same cell height.
    EXPECT_EQ(m_dc->getDefaultFont(), &IFontC::getInstance());
    EXPECT_EQ(m_dc->getTextSize(WStringC("Ab1")), SizeC(11, 24));
    EXPECT_EQ(m_dc->getFont('A', SizeC(11, 24)), &IFontC::getInstance());

    // Selected: the font measures and draws every text it holds; a text it
    // holds nothing of keeps the context's choice.
    EXPECT_EQ(m_dc->selectFont(pNamed), nullptr);
    EXPECT_EQ(m_dc->getDefaultFont(), pNamed);
    EXPECT_EQ(m_dc->getTextSize(WStringC("Ab1")), SizeC(8, 24));
    EXPECT_EQ(m_dc->getTextSize(WStringC("ZZ")), SizeC(11, 24));
    EXPECT_EQ(m_dc->getFont('A', SizeC(8, 24)), pNamed);
    // Also with a selected font, a single character it lacks is taken from another font of the
    // same height.
    EXPECT_EQ(m_dc->getFont('Z', SizeC(8, 24)), &IFontC::getInstance());
    EXPECT_EQ(m_dc->selectFont(nullptr), pNamed);
    EXPECT_EQ(m_dc->getDefaultFont(), &IFontC::getInstance());

    // A new description's fonts replace the table: no selection outlives it.
    m_dc->selectFont(pNamed);
    // Loading gives the old fonts back to the pool, so pNamed must not be used from here on.
    load(support::PackageBuilder());
    EXPECT_EQ(m_dc->getSelectedFont(), nullptr);
    EXPECT_EQ(plat::assertFailures(), 0);
}

// Lines of text stand one ink line apart (21 px in the built-in font, whose
// 24-px cells start with three blank rows): a line drawn below another,
// in any mode, leaves the descenders of the line above as they were.
TEST_F(DisplayText, TextBelowALineKeepsItsDescenders)
{
    FontC& font = IFontC::getInstance();
    const int firstInk = font.getInkRows().first;
    ASSERT_GT(firstInk, 0);
    const SizeC cell = font.getSize();
    const int lineHeight = cell.getY() - firstInk;

    m_dc->drawText(PointC(0, 0), WStringC("gjpqy"), cell);
    const PixelSet above = drawn();
    int lowestInk = 0;
    for (const auto& pt : above) {
        lowestInk = std::max(lowestInk, pt.second);
    }
    // Guards the test itself: if no descender reached down to row 21, the second line could not
    // erase anything and the checks below would pass without meaning.
    ASSERT_GE(lowestInk, lineHeight) << "the descenders reach into the next line's cells";

    for (const std::int32_t mode : {DisplayContextC::DRAW_COPY, DisplayContextC::DRAW_INVERSE}) {
        m_dc->clear();
        m_dc->drawText(PointC(0, 0), WStringC("gjpqy"), cell);
        m_dc->setDrawMode(mode);
        // Five blanks cover the same five cells as the line above. Their cells start at row 21, so
        // their three empty top rows overlap rows 21 to 23, where the descenders are.
        m_dc->drawText(PointC(0, lineHeight), WStringC("     "), cell);
        // Without this the next round would draw its first line in the mode just tested instead of
        // in copy mode.
        m_dc->setDrawMode(DisplayContextC::DRAW_COPY);
        for (const auto& pt : above) {
            EXPECT_TRUE(pixel(pt.first, pt.second)) << "mode " << mode << " erased (" << pt.first << ", " << pt.second << ")";
        }
    }
    EXPECT_EQ(plat::assertFailures(), 0);
}

// Even with an empty table a font is returned, so callers get no null. The pool count confirms
// that deleting left no package font behind.
TEST_F(DisplayText, DefaultFontFallsBackToTheBuiltInFontWhenNoneIsLoaded)
{
    m_dc->deleteFonts();
    EXPECT_EQ(m_dc->getNumAvailableFonts(), 0);
    EXPECT_EQ(m_dc->getDefaultFont(), &IFontC::getInstance());
    EXPECT_EQ(FontC::s_pool.getManager()->getUsed(), 0);
}

} // namespace

// ---------------------------------------------------------------- start-up

namespace {

// Runs against the global MmiC instead of a fixture, so it expects that nothing has been started
// before and has to shut down again itself.
TEST(MmiDisplayContext, StartUpBringsTheContextWhichLoadsEachNewDescriptionsFonts)
{
    plat::DebugCapture capture;
    plat::resetAssertFailures();
    EXPECT_EQ(MmiC::getDisplayContext(), nullptr);
    ASSERT_TRUE(MmiC::startUp());
    DisplayContextC* pDc = MmiC::getDisplayContext();
    ASSERT_NE(pDc, nullptr);
    ASSERT_NE(MmiC::getFontFactory(), nullptr);
    EXPECT_EQ(pDc->getDisplaySize(), SizeC(280, 160));
    FontC* pBuiltIn = nullptr;
    EXPECT_TRUE(MmiC::s_uiDesc.getBuiltInFont(IFontC::ID, pBuiltIn));
    EXPECT_EQ(pBuiltIn, &IFontC::getInstance());

    // The package lives as long as the process: the description keeps
    // pointing into it after the test.
    static Bytes s_package;
    FontSpec spec;
    spec.glyphs = fonttest::patternGlyphs(spec, '0', '9');
    support::PackageBuilder builder;
    builder.addFont(spec.id, fonttest::encodeFontEntry(spec));
    s_package = builder.build();
    // Nothing calls the context directly here: loading the description is enough for it to fill
    // its font table, package font first.
    MmiC::loadUIDescription(s_package.data(), static_cast<std::uint32_t>(s_package.size()));
    ASSERT_EQ(pDc->getNumAvailableFonts(), 2);
    EXPECT_EQ(pDc->getAvailableFonts()[0]->getId(), spec.id);
    EXPECT_EQ(pDc->getAvailableFonts()[1], &IFontC::getInstance());

    MmiC::shutDown();
    EXPECT_EQ(MmiC::getDisplayContext(), nullptr);
    // Shutting down also withdraws the built-in font from the description, so it can no longer be
    // looked up by its id.
    EXPECT_FALSE(MmiC::s_uiDesc.getBuiltInFont(IFontC::ID, pBuiltIn));
    // The pool prints its statistics at shutdown. One package font was loaded, so at most one
    // chunk was in use, out of three.
    EXPECT_NE(capture.text().find("Class: FontC, MaxChunks used: 1, MaxChunks avail: 3"), std::string::npos);
    EXPECT_EQ(plat::assertFailures(), 0) << capture.text();
}

} // namespace
