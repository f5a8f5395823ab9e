/*
 * Checks the arithmetic of points, sizes and rectangles, and the buffer rules of bitmaps.
 * Rectangles store inclusive corners, yet width and height are plain differences of the
 * coordinates, and many expected values follow from that. Bitmaps keep eight rows to a byte in
 * pages as wide as the picture, so a buffer may need more bytes than the bit count suggests. The
 * fill tests show that writes cover that layout, stop at its end, and are refused for read-only or
 * absent data.
 */
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "lib_mmi/bitmap.h"
#include "support/debug_fixture.h"

namespace {

TEST(Geometry, PointAndSizeArithmetic)
{
    const PointC p(3, -4);
    EXPECT_EQ(p + PointC(1, 1), PointC(4, -3));
    EXPECT_EQ(p + SizeC(2, 5), PointC(5, 1));
    EXPECT_EQ(p - SizeC(2, 5), PointC(1, -9));
    // The difference of two points is a size, whereas a point minus a size is again a point.
    EXPECT_EQ(p - PointC(1, 1), SizeC(2, -5));
    EXPECT_EQ(-p, PointC(-3, 4));
    EXPECT_EQ(p.moved(-3, 4), PointC::ZERO);
    PointC q = p;
    q.offset(1, 2);
    q += SizeC(1, 1);
    q -= SizeC(0, 3);
    // From (3, -4) the offset gives (4, -2), the addition (5, -1) and the subtraction (5, -4).
    EXPECT_EQ(q, PointC(5, -4));
    EXPECT_NE(q, p);

    EXPECT_EQ(SizeC(PointC(7, 8)), SizeC(7, 8));
    EXPECT_EQ(SizeC(1, 2) + SizeC(3, 4) - SizeC(1, 1), SizeC(3, 5));
    EXPECT_EQ(-SizeC(1, -2), SizeC(-1, 2));
}

TEST(Geometry, RectFromCornerAndSizeHasInclusiveCornerAndExclusiveExtent)
{
    // The right edge is 10 + 20 - 1 = 29, and the width is 29 - 10 = 19. A size passed in
    // therefore comes back one smaller in both directions, and the area is 19 * 7 = 133.
    const RectC r(PointC(10, 5), SizeC(20, 8));
    EXPECT_EQ(r.getRight(), 29);
    EXPECT_EQ(r.getBottom(), 12);
    EXPECT_EQ(r.getWidth(), 19);
    EXPECT_EQ(r.getHeight(), 7);
    EXPECT_EQ(r.getArea(), 133);
    EXPECT_EQ(r.getSize(), SizeC(19, 7));
    EXPECT_EQ(r.getTopRight(), PointC(29, 5));
    EXPECT_EQ(r.getBottomLeft(), PointC(10, 12));
}

TEST(Geometry, RectContainsItsEdgesButNotThePixelsOutside)
{
    const RectC r(10, 20, 30, 40);
    struct Case {
        PointC pt;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{30, 40}, true}, {{10, 40}, true}, {{30, 20}, true}, {{20, 30}, true},
        {{9, 30}, false}, {{31, 30}, false}, {{20, 19}, false}, {{20, 41}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(c.pt), c.inside) << c.pt.getX() << "," << c.pt.getY();
    }
    EXPECT_TRUE(r.contains(RectC(10, 20, 30, 40)));
    EXPECT_TRUE(r.contains(RectC(15, 25, 16, 26)));
    // One edge outside is enough: left 9 lies before 10 here, and bottom 41 lies past 40 in the
    // next check.
    EXPECT_FALSE(r.contains(RectC(9, 25, 16, 26)));
    EXPECT_FALSE(r.contains(RectC(15, 25, 16, 41)));
}

TEST(Geometry, NullAndEmptyRects)
{
    EXPECT_TRUE(RectC().isNull());
    EXPECT_TRUE(RectC(0, 0, 0, 0).isNull());
    // Null means that all four coordinates are 0; empty means that an extent is 0, wherever the
    // rectangle lies.
    EXPECT_FALSE(RectC(3, 3, 3, 3).isNull());
    EXPECT_TRUE(RectC(3, 3, 3, 3).isEmpty());
    EXPECT_TRUE(RectC(3, 3, 9, 3).isEmpty()); // one pixel high
    EXPECT_FALSE(RectC(3, 3, 4, 4).isEmpty());
    RectC r(1, 2, 3, 4);
    r.setNull();
    EXPECT_TRUE(r.isNull());
}

TEST(Geometry, IntersectionOfDisjointRectsStaysInvertedNotNull)
{
    const RectC a(0, 0, 10, 10);
    const RectC b(20, 0, 30, 10);
    // The larger left edge is 20 and the smaller right edge is 10, so the result is inverted. It
    // has to be tested with isEmpty, because isNull does not recognise it.
    const RectC i = a & b;
    EXPECT_GT(i.getLeft(), i.getRight());
    EXPECT_FALSE(i.isNull());
    EXPECT_TRUE(i.isEmpty());

    RectC c = a;
    c &= b;
    EXPECT_EQ(c, i);
    c = a;
    c &= RectC(5, 5, 15, 15);
    EXPECT_EQ(c, RectC(5, 5, 10, 10));
}

TEST(Geometry, InPlaceSetOperationsTreatTheNullRectSpecially)
{
    const RectC a(2, 3, 8, 9);
    RectC r = a;
    // With the null rectangle on either side the intersection is null.
    r &= RectC();
    EXPECT_TRUE(r.isNull());
    r = RectC();
    r &= a;
    EXPECT_TRUE(r.isNull());

    r = RectC();
    // For the in-place union the null rectangle counts as nothing, so the other operand comes out
    // unchanged.
    r |= a;
    EXPECT_EQ(r, a);
    r = a;
    r |= RectC();
    EXPECT_EQ(r, a);
    r |= RectC(-1, 5, 4, 20);
    EXPECT_EQ(r, RectC(-1, 3, 8, 20));
    // The copying union takes the null rect as the point (0, 0).
    EXPECT_EQ(a | RectC(), RectC(0, 0, 8, 9));
}

TEST(Geometry, RectMovesInflatesAndNormalizes)
{
    const RectC r(1, 2, 3, 4);
    EXPECT_EQ(r.moved(1, -1), RectC(2, 1, 4, 3));
    EXPECT_EQ(r + PointC(1, 1), RectC(2, 3, 4, 5));
    EXPECT_EQ(r - SizeC(1, 1), RectC(0, 1, 2, 3));
    // Every side moves outwards: 1 - 1 and 2 - 2 give the corner (0, 0), 3 + 1 and 4 + 2 the
    // corner (4, 6).
    EXPECT_EQ(r.inflated(1, 2), RectC(0, 0, 4, 6));
    EXPECT_EQ(r.inflated(SizeC(1, 2)), RectC(0, 0, 4, 6));
    EXPECT_EQ(RectC(5, 9, 1, 2).normalized(), RectC(1, 2, 5, 9));
    RectC s(5, 2, 1, 9);
    s.normalize();
    EXPECT_EQ(s, RectC(1, 2, 5, 9));
    s += SizeC(1, 1);
    s -= SizeC(0, 2);
    s += PointC(-1, 0);
    // From (1, 2, 5, 9) the steps lead to (2, 3, 6, 10), then (2, 1, 6, 8), then (1, 1, 5, 8).
    EXPECT_EQ(s, RectC(1, 1, 5, 8));
}

TEST(Bitmap, NumBytesKeepsItsFormulaWhileBuffersCoverThePageLayout)
{
    // numBytes is width * height / 8 + 1, pageBytes is width times the height rounded up to whole
    // pages of eight, and bufferBytes is the larger of the two. For 6 x 12 that is 72 / 8 + 1 = 10
    // against 6 * 2 = 12.
    struct Case {
        SizeC size;
        int numBytes;
        int pageBytes;
        int bufferBytes;
    };
    const Case cases[] = {
        {{280, 160}, 5601, 5600, 5601},
        {{6, 8}, 7, 6, 7},
        {{6, 12}, 10, 12, 12}, // the formula falls short of the layout
        {{11, 24}, 34, 33, 34},
        {{0, 0}, 1, 0, 1},
    };
    static const std::uint8_t unused[1] = {};
    for (const Case& c : cases) {
        const BitmapC bmp(c.size, unused, 0);
        EXPECT_EQ(bmp.getNumBytes(), c.numBytes);
        EXPECT_EQ(bmp.getPageBytes(), c.pageBytes);
        EXPECT_EQ(BitmapC::bufferBytes(c.size), c.bufferBytes);
    }
}

class BitmapFill : public support::QuietTest {};

TEST_F(BitmapFill, ByteFillsReachTheWholePageLayoutAndNoFurther)
{
    // 6 x 12 needs 12 bytes of layout though getNumBytes says 10.
    std::array<std::uint8_t, 13> buf{};
    buf.back() = 0x5A; // guard behind the buffer the bitmap may touch
    BitmapC bmp(SizeC(6, 12), buf.data(), 0);
    bmp.orBytes(0xFF);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(buf[i], 0xFF) << i;
    }
    EXPECT_EQ(buf.back(), 0x5A);
    bmp.xorBytes(0x0F);
    // The last byte of the layout lies beyond the ten that getNumBytes reports, so it shows that
    // the fill went all the way: 0xFF ^ 0x0F is 0xF0.
    EXPECT_EQ(buf[11], 0xF0);
    bmp.andBytes(0);
    EXPECT_EQ(buf[11], 0);
    EXPECT_EQ(buf.back(), 0x5A);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(BitmapFill, ReadOnlyBytesAreNeverFilled)
{
    static const std::uint8_t glyph[6] = {1, 2, 3, 4, 5, 6};
    // Pointing to const bytes makes the bitmap read-only; a fill is then refused with an
    // assertion.
    BitmapC bmp(SizeC(6, 8), glyph, 0);
    EXPECT_FALSE(bmp.isWritable());
    bmp.andBytes(0); // would fault on read-only storage
    EXPECT_EQ(glyph[0], 1);
    EXPECT_EQ(plat::assertFailures(), 1);
}

TEST_F(BitmapFill, ConstructorWithoutDataIsReported)
{
    // The cast selects the constructor for writable bytes, which a bare nullptr would leave open.
    BitmapC bmp(SizeC(6, 8), static_cast<std::uint8_t*>(nullptr), 0);
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_NE(m_debug.text().find("i_pData != NULL"), std::string::npos);
    EXPECT_FALSE(bmp.isValid());
    bmp.orBytes(0xFF); // refused, no write through null
    // A bitmap built without arguments may lack data and still be valid, unlike one given a size
    // and a null pointer.
    EXPECT_TRUE(BitmapC().isValid());
}

TEST(Bitmap, SettersReturnThePreviousValue)
{
    std::uint8_t a[6] = {};
    std::uint8_t b[6] = {};
    BitmapC bmp(SizeC(6, 8), a, 7);
    EXPECT_EQ(bmp.setType(3), 7);
    EXPECT_EQ(bmp.getType(), 3);
    // 3 x 16 takes two pages of three bytes, so the six bytes of either array still suffice.
    EXPECT_EQ(bmp.setSize(SizeC(3, 16)), SizeC(6, 8));
    EXPECT_EQ(bmp.getSize(), SizeC(3, 16));
    EXPECT_EQ(bmp.setData(b), a);
    EXPECT_EQ(bmp.getData(), b);
    EXPECT_TRUE(bmp.isWritable());
}

} // namespace
