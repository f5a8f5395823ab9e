// Pixel geometry of the MMI and the monochrome bitmap.
//
// Coordinates are pixels with the origin at the top-left pixel of the
// display, x to the right and y downwards. Rectangles have inclusive corners,
// but their extents (getWidth, getHeight) do not add the 1 back: widgets that
// need the pixel count add it themselves.
#pragma once

#include <cstdint>

class SizeC;

class PointC {
public:
    static const PointC ZERO;

    constexpr PointC() = default;
    constexpr PointC(int i_x, int i_y) : m_nX(i_x), m_nY(i_y) {}

    constexpr int getX() const { return m_nX; }
    constexpr int getY() const { return m_nY; }
    constexpr void setX(int i_x) { m_nX = i_x; }
    constexpr void setY(int i_y) { m_nY = i_y; }

    constexpr PointC operator+(const PointC& i_rPt) const { return {m_nX + i_rPt.m_nX, m_nY + i_rPt.m_nY}; }
    constexpr PointC operator+(const SizeC& i_rSize) const;
    constexpr PointC operator-(const SizeC& i_rSize) const;
    constexpr SizeC operator-(const PointC& i_rPt) const;
    constexpr PointC operator-() const { return {-m_nX, -m_nY}; }
    constexpr PointC moved(int i_dx, int i_dy) const { return {m_nX + i_dx, m_nY + i_dy}; }

    constexpr void offset(int i_dx, int i_dy)
    {
        m_nX += i_dx;
        m_nY += i_dy;
    }
    constexpr PointC& operator+=(const SizeC& i_rSize);
    constexpr PointC& operator-=(const SizeC& i_rSize);

    constexpr bool operator==(const PointC&) const = default;

    constexpr bool isValid() const { return true; }

private:
    int m_nX = 0;
    int m_nY = 0;
};

// A width (x) and a height (y). Any values are allowed, negative ones too.
class SizeC {
public:
    constexpr SizeC() = default;
    constexpr SizeC(int i_x, int i_y) : m_nX(i_x), m_nY(i_y) {}
    constexpr explicit SizeC(const PointC& i_rPt) : m_nX(i_rPt.getX()), m_nY(i_rPt.getY()) {}

    constexpr int getX() const { return m_nX; }
    constexpr int getY() const { return m_nY; }
    constexpr void setX(int i_x) { m_nX = i_x; }
    constexpr void setY(int i_y) { m_nY = i_y; }

    constexpr SizeC operator+(const SizeC& i_rSize) const { return {m_nX + i_rSize.m_nX, m_nY + i_rSize.m_nY}; }
    constexpr SizeC operator-(const SizeC& i_rSize) const { return {m_nX - i_rSize.m_nX, m_nY - i_rSize.m_nY}; }
    constexpr SizeC operator-() const { return {-m_nX, -m_nY}; }
    constexpr SizeC& operator+=(const SizeC& i_rSize)
    {
        m_nX += i_rSize.m_nX;
        m_nY += i_rSize.m_nY;
        return *this;
    }
    constexpr SizeC& operator-=(const SizeC& i_rSize)
    {
        m_nX -= i_rSize.m_nX;
        m_nY -= i_rSize.m_nY;
        return *this;
    }

    constexpr bool operator==(const SizeC&) const = default;

    constexpr bool isValid() const { return true; }

private:
    int m_nX = 0;
    int m_nY = 0;
};

inline constexpr PointC PointC::ZERO{};

constexpr PointC PointC::operator+(const SizeC& i_rSize) const
{
    return {m_nX + i_rSize.getX(), m_nY + i_rSize.getY()};
}
constexpr PointC PointC::operator-(const SizeC& i_rSize) const
{
    return {m_nX - i_rSize.getX(), m_nY - i_rSize.getY()};
}
constexpr SizeC PointC::operator-(const PointC& i_rPt) const { return {m_nX - i_rPt.m_nX, m_nY - i_rPt.m_nY}; }
constexpr PointC& PointC::operator+=(const SizeC& i_rSize)
{
    offset(i_rSize.getX(), i_rSize.getY());
    return *this;
}
constexpr PointC& PointC::operator-=(const SizeC& i_rSize)
{
    offset(-i_rSize.getX(), -i_rSize.getY());
    return *this;
}

// Rectangle with inclusive corners. Nothing keeps left <= right or
// top <= bottom: intersections of disjoint rectangles are left inverted and
// isEmpty() tells them apart.
class RectC {
public:
    constexpr RectC() = default;
    constexpr RectC(int i_left, int i_top, int i_right, int i_bottom)
        : m_ptTopLeft(i_left, i_top), m_ptBottomRight(i_right, i_bottom)
    {
    }
    constexpr RectC(const PointC& i_rTopLeft, const PointC& i_rBottomRight)
        : m_ptTopLeft(i_rTopLeft), m_ptBottomRight(i_rBottomRight)
    {
    }
    constexpr RectC(const PointC& i_rTopLeft, const SizeC& i_rSize)
        : m_ptTopLeft(i_rTopLeft), m_ptBottomRight(i_rTopLeft + i_rSize - SizeC(1, 1))
    {
    }

    constexpr int getLeft() const { return m_ptTopLeft.getX(); }
    constexpr int getTop() const { return m_ptTopLeft.getY(); }
    constexpr int getRight() const { return m_ptBottomRight.getX(); }
    constexpr int getBottom() const { return m_ptBottomRight.getY(); }
    constexpr PointC getTopLeft() const { return m_ptTopLeft; }
    constexpr PointC getTopRight() const { return {getRight(), getTop()}; }
    constexpr PointC getBottomLeft() const { return {getLeft(), getBottom()}; }
    constexpr PointC getBottomRight() const { return m_ptBottomRight; }
    constexpr int getWidth() const { return getRight() - getLeft(); }
    constexpr int getHeight() const { return getBottom() - getTop(); }
    constexpr SizeC getSize() const { return {getWidth(), getHeight()}; }
    constexpr int getArea() const { return getWidth() * getHeight(); }

    constexpr void setLeft(int i_left) { m_ptTopLeft.setX(i_left); }
    constexpr void setTop(int i_top) { m_ptTopLeft.setY(i_top); }
    constexpr void setRight(int i_right) { m_ptBottomRight.setX(i_right); }
    constexpr void setBottom(int i_bottom) { m_ptBottomRight.setY(i_bottom); }
    constexpr void set(int i_left, int i_top, int i_right, int i_bottom)
    {
        m_ptTopLeft = PointC(i_left, i_top);
        m_ptBottomRight = PointC(i_right, i_bottom);
    }
    constexpr void setNull()
    {
        m_ptTopLeft = PointC::ZERO;
        m_ptBottomRight = PointC::ZERO;
    }

    constexpr bool isNull() const { return m_ptTopLeft == PointC::ZERO && m_ptBottomRight == PointC::ZERO; }
    // A rectangle one pixel wide or high counts as empty.
    constexpr bool isEmpty() const { return !(getLeft() < getRight() && getTop() < getBottom()); }
    constexpr bool contains(const PointC& i_rPt) const
    {
        return getLeft() <= i_rPt.getX() && i_rPt.getX() <= getRight() && getTop() <= i_rPt.getY() &&
               i_rPt.getY() <= getBottom();
    }
    constexpr bool contains(const RectC& i_rRect) const
    {
        return getLeft() <= i_rRect.getLeft() && i_rRect.getRight() <= getRight() &&
               getTop() <= i_rRect.getTop() && i_rRect.getBottom() <= getBottom();
    }
    constexpr bool operator==(const RectC&) const = default;

    constexpr RectC moved(int i_dx, int i_dy) const
    {
        return {m_ptTopLeft.moved(i_dx, i_dy), m_ptBottomRight.moved(i_dx, i_dy)};
    }
    constexpr RectC operator+(const PointC& i_rPt) const { return moved(i_rPt.getX(), i_rPt.getY()); }
    constexpr RectC operator+(const SizeC& i_rSize) const { return moved(i_rSize.getX(), i_rSize.getY()); }
    constexpr RectC operator-(const SizeC& i_rSize) const { return moved(-i_rSize.getX(), -i_rSize.getY()); }
    constexpr RectC inflated(int i_dx, int i_dy) const
    {
        return RectC(getLeft() - i_dx, getTop() - i_dy, getRight() + i_dx, getBottom() + i_dy);
    }
    constexpr RectC inflated(const SizeC& i_rSize) const { return inflated(i_rSize.getX(), i_rSize.getY()); }
    constexpr RectC normalized() const
    {
        RectC rect(*this);
        rect.normalize();
        return rect;
    }
    // The copying set operations ignore null operands; only &= and |= treat
    // the null rectangle specially.
    constexpr RectC operator&(const RectC& i_rRect) const
    {
        return RectC(max(getLeft(), i_rRect.getLeft()), max(getTop(), i_rRect.getTop()),
                     min(getRight(), i_rRect.getRight()), min(getBottom(), i_rRect.getBottom()));
    }
    constexpr RectC operator|(const RectC& i_rRect) const
    {
        return RectC(min(getLeft(), i_rRect.getLeft()), min(getTop(), i_rRect.getTop()),
                     max(getRight(), i_rRect.getRight()), max(getBottom(), i_rRect.getBottom()));
    }

    constexpr void offset(int i_dx, int i_dy)
    {
        m_ptTopLeft.offset(i_dx, i_dy);
        m_ptBottomRight.offset(i_dx, i_dy);
    }
    constexpr RectC& operator+=(const PointC& i_rPt)
    {
        offset(i_rPt.getX(), i_rPt.getY());
        return *this;
    }
    constexpr RectC& operator+=(const SizeC& i_rSize)
    {
        offset(i_rSize.getX(), i_rSize.getY());
        return *this;
    }
    constexpr RectC& operator-=(const SizeC& i_rSize)
    {
        offset(-i_rSize.getX(), -i_rSize.getY());
        return *this;
    }
    constexpr void normalize()
    {
        if (getRight() < getLeft()) {
            set(getRight(), getTop(), getLeft(), getBottom());
        }
        if (getBottom() < getTop()) {
            set(getLeft(), getBottom(), getRight(), getTop());
        }
    }
    constexpr RectC& operator&=(const RectC& i_rRect)
    {
        if (isNull()) {
            return *this;
        }
        if (i_rRect.isNull()) {
            setNull();
        } else {
            *this = *this & i_rRect;
        }
        return *this;
    }
    constexpr RectC& operator|=(const RectC& i_rRect)
    {
        if (!i_rRect.isNull()) {
            *this = isNull() ? i_rRect : (*this | i_rRect);
        }
        return *this;
    }

    constexpr bool isValid() const { return true; }

private:
    static constexpr int min(int i_a, int i_b) { return i_a < i_b ? i_a : i_b; }
    static constexpr int max(int i_a, int i_b) { return i_a < i_b ? i_b : i_a; }

    PointC m_ptTopLeft;
    PointC m_ptBottomRight;
};

// A monochrome image over pixel bytes that somebody else owns, in page
// layout: pages of 8 rows, one byte per column and page, the byte of pixel
// (x, y) at x + width * (y / 8), the pixel in bit y % 8 (bit 0 at the top of
// the page). A set bit is a drawn pixel.
class BitmapC {
public:
    BitmapC();
    BitmapC(const SizeC& i_rSize, std::uint8_t* i_pData, std::uint16_t i_type);
    // Over read-only bytes (glyphs, symbols): the byte fills refuse to touch
    // them.
    BitmapC(const SizeC& i_rSize, const std::uint8_t* i_pData, std::uint16_t i_type);

    std::uint16_t getType() const { return m_type; }
    std::uint16_t setType(std::uint16_t i_type);
    const SizeC& getSize() const { return m_size; }
    SizeC setSize(const SizeC& i_rSize);
    const std::uint8_t* getData() const { return m_pData; }
    const std::uint8_t* setData(std::uint8_t* i_pData);
    const std::uint8_t* setData(const std::uint8_t* i_pData);
    bool isWritable() const { return m_bWritable; }

    // w * h / 8 + 1: one byte above the page layout when h is a multiple of
    // 8, but short of it for other heights. Kept as it is because callers
    // compare with it; buffers are sized by bufferBytes().
    int getNumBytes() const { return numBytes(m_size); }
    // Bytes of the page layout: width * ceil(height / 8).
    int getPageBytes() const { return pageBytes(m_size); }

    // Combine every byte of the image with the mask. They cover
    // bufferBytes(getSize()) bytes, so the whole page layout is reached
    // whatever the height; the owner's buffer must be that large.
    void orBytes(std::uint8_t i_mask);
    void andBytes(std::uint8_t i_mask);
    void xorBytes(std::uint8_t i_mask);

    bool isValid() const;

    static constexpr int numBytes(const SizeC& i_rSize) { return i_rSize.getX() * i_rSize.getY() / 8 + 1; }
    static constexpr int pageBytes(const SizeC& i_rSize)
    {
        return (i_rSize.getX() <= 0 || i_rSize.getY() <= 0) ? 0 : i_rSize.getX() * ((i_rSize.getY() + 7) / 8);
    }
    // What a buffer that the byte fills may touch must hold.
    static constexpr int bufferBytes(const SizeC& i_rSize)
    {
        return numBytes(i_rSize) > pageBytes(i_rSize) ? numBytes(i_rSize) : pageBytes(i_rSize);
    }

private:
    template <typename Op> void combineBytes(Op i_op);

    std::uint16_t m_type;
    SizeC m_size;
    const std::uint8_t* m_pData;
    bool m_bWritable;
};
