// The bitmap's one way in for packed bitmaps (attachInfo) and its way back
// out (packed): what a bitmap resource holds, and what is refused.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quarlo/cdib.h"
#include "support/debug_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using DibTest = support::QuietTest;

void putU32(Bytes& io_block, std::size_t i_at, std::uint32_t i_value)
{
    for (int n = 0; n < 4; ++n) {
        io_block[i_at + static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(i_value >> (8 * n));
    }
}

// A 3 x 2 bitmap of 4 bits a pixel, rows bottom-up, with a three-colour
// table: row 0 (the bottom) is 0 1 2, row 1 (the top) is 2 2 1.
Bytes fourBitBlock()
{
    Bytes block(40 + 3 * 4 + 2 * 4, 0);
    putU32(block, 0, 40);
    putU32(block, 4, 3);
    putU32(block, 8, 2);
    block[12] = 1;  // planes
    block[14] = 4;  // bits a pixel
    putU32(block, 32, 3); // colours used
    const std::uint8_t table[] = {0, 0, 0xFF, 0, /**/ 0, 0xFF, 0, 0, /**/ 0xFF, 0, 0, 0}; // red, green, blue
    std::copy(std::begin(table), std::end(table), block.begin() + 40);
    const std::uint8_t pixels[] = {0x01, 0x20, 0, 0, /**/ 0x22, 0x10, 0, 0};
    std::copy(std::begin(pixels), std::end(pixels), block.begin() + 52);
    return block;
}

TEST_F(DibTest, AttachInfoAdoptsAPackedBitmapAndPacksItBackByteForByte)
{
    const Bytes block = fourBitBlock();
    CDib dib;
    ASSERT_TRUE(dib.attachInfo(block));
    EXPECT_EQ(dib.getDimensions(), (std::pair<int, int>{3, 2}));
    EXPECT_EQ(dib.getColourCount(), 3);
    EXPECT_EQ(dib.getImageSize(), 8u);
    // Bottom-up: the top row is the one stored last.
    EXPECT_EQ(dib.getPixelIndex(0, 0), 2);
    EXPECT_EQ(dib.getPixelIndex(2, 0), 1);
    EXPECT_EQ(dib.getPixelIndex(1, 1), 1);
    // The palette is built from the table at once.
    EXPECT_EQ(dib.getPalette(), (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}));
    EXPECT_EQ(dib.packed(), block);

    // The display's kind of bitmap (1 bit, top-down) makes the round trip
    // too, and the copy is independent of the block it came from.
    CDib display(280, -160, 1);
    display.setColour(0, dibRgb(255, 255, 0));
    display.createSection();
    display.getPixels()[36 * 159 + 34] = 0x01;
    Bytes packed = display.packed();
    CDib back;
    ASSERT_TRUE(back.attachInfo(packed));
    packed.assign(packed.size(), 0);
    EXPECT_EQ(back.getPixelIndex(279, 159), 1);
    EXPECT_EQ(back.getColourTable()[0], (DibColourT{0, 255, 255, 0}));
    EXPECT_EQ(back.packed(), display.packed());
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DibTest, AttachInfoTakesTheColoursAfterALongerHeader)
{
    Bytes block = fourBitBlock();
    block.insert(block.begin() + 40, 84, 0xEE); // a 124-byte header
    putU32(block, 0, 124);
    CDib dib;
    ASSERT_TRUE(dib.attachInfo(block));
    EXPECT_EQ(dib.getPalette()[2], 0xFF0000FFu);
    EXPECT_EQ(dib.getPixelIndex(0, 0), 2);
    EXPECT_EQ(dib.packed(), fourBitBlock());
}

TEST_F(DibTest, AttachInfoRefusesWhatIsNotAWholeBitmapAndLeavesItEmpty)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    const Case cases[] = {
        {"shorter than a header", [](Bytes& b) { b.resize(39); }},
        {"header size below 40", [](Bytes& b) { putU32(b, 0, 12); }},
        {"header size beyond the block", [](Bytes& b) { putU32(b, 0, 4000); }},
        {"no width", [](Bytes& b) { putU32(b, 4, 0); }},
        {"negative width", [](Bytes& b) { putU32(b, 4, static_cast<std::uint32_t>(-3)); }},
        {"no height", [](Bytes& b) { putU32(b, 8, 0); }},
        {"most negative height", [](Bytes& b) { putU32(b, 8, static_cast<std::uint32_t>(INT32_MIN)); }},
        {"two planes", [](Bytes& b) { b[12] = 2; }},
        {"3 bits a pixel", [](Bytes& b) { b[14] = 3; }},
        {"run-length compressed", [](Bytes& b) { putU32(b, 16, 2); }},
        {"257 colours", [](Bytes& b) { putU32(b, 32, 257); }},
        {"colour table cut", [](Bytes& b) { b.resize(48); }},
        {"last pixel byte missing", [](Bytes& b) { b.pop_back(); }},
        {"image size too small for the rows", [](Bytes& b) { putU32(b, 20, 4); }},
        {"image size beyond the block", [](Bytes& b) { putU32(b, 20, 9); }},
        {"rows whose size overflows", [](Bytes& b) {
             putU32(b, 4, 0x7FFFFFFF);
             putU32(b, 8, 0x7FFFFFFF);
             b[14] = 32;
             putU32(b, 32, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes block = fourBitBlock();
        c.spoil(block);
        CDib dib;
        ASSERT_TRUE(dib.attachInfo(fourBitBlock()));
        m_debug.clear();
        EXPECT_FALSE(dib.attachInfo(block));
        EXPECT_NE(m_debug.text().find("AttachMemory error"), std::string::npos);
        EXPECT_FALSE(dib.hasInfo());
        EXPECT_FALSE(dib.hasPixels());
        EXPECT_EQ(dib.getDimensions(), (std::pair<int, int>{0, 0}));
        EXPECT_TRUE(dib.packed().empty());
    }
    EXPECT_EQ(plat::assertFailures(), 0);
}

} // namespace
