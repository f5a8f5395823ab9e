// The constant pictures of the symbol and graphic widgets are made at compile
// time: each is drawn on a small canvas (lines, frames, rings, text rows, or
// rows of '#' for hand-drawn detail) and kept as the page-layout bytes that
// BitmapC reads. The program holds only the finished bytes.
//
//   constexpr auto FACE_1 = pixart::fromRows<12, 16>({"....##....", ...});
//   constexpr auto ARROW = [] { pixart::CanvasC<15, 8> c; c.line(7, 0, 0, 7); return c.bytes(); }();
//   const BitmapC s_arrow(SizeC(15, 8), ARROW.data(), 0);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace pixart {

// A 5 x 7 capital letter or digit as five column bytes, bit 0 the top row;
// characters without a glyph leave a blank cell.
constexpr std::array<std::uint8_t, 5> glyph5x7(char i_c)
{
    switch (i_c) {
    case '0': return {0x3E, 0x51, 0x49, 0x45, 0x3E};
    case '1': return {0x00, 0x42, 0x7F, 0x40, 0x00};
    case '2': return {0x42, 0x61, 0x51, 0x49, 0x46};
    case '3': return {0x21, 0x41, 0x45, 0x4B, 0x31};
    case '4': return {0x18, 0x14, 0x12, 0x7F, 0x10};
    case '5': return {0x27, 0x45, 0x45, 0x45, 0x39};
    case '6': return {0x3C, 0x4A, 0x49, 0x49, 0x30};
    case '7': return {0x01, 0x71, 0x09, 0x05, 0x03};
    case '8': return {0x36, 0x49, 0x49, 0x49, 0x36};
    case '9': return {0x06, 0x49, 0x49, 0x29, 0x1E};
    case 'A': return {0x7E, 0x11, 0x11, 0x11, 0x7E};
    case 'B': return {0x7F, 0x49, 0x49, 0x49, 0x36};
    case 'C': return {0x3E, 0x41, 0x41, 0x41, 0x22};
    case 'D': return {0x7F, 0x41, 0x41, 0x22, 0x1C};
    case 'E': return {0x7F, 0x49, 0x49, 0x49, 0x41};
    case 'F': return {0x7F, 0x09, 0x09, 0x01, 0x01};
    case 'G': return {0x3E, 0x41, 0x41, 0x51, 0x32};
    case 'H': return {0x7F, 0x08, 0x08, 0x08, 0x7F};
    case 'I': return {0x00, 0x41, 0x7F, 0x41, 0x00};
    case 'L': return {0x7F, 0x40, 0x40, 0x40, 0x40};
    case 'M': return {0x7F, 0x02, 0x04, 0x02, 0x7F};
    case 'N': return {0x7F, 0x04, 0x08, 0x10, 0x7F};
    case 'O': return {0x3E, 0x41, 0x41, 0x41, 0x3E};
    case 'P': return {0x7F, 0x09, 0x09, 0x09, 0x06};
    case 'R': return {0x7F, 0x09, 0x19, 0x29, 0x46};
    case 'S': return {0x46, 0x49, 0x49, 0x49, 0x31};
    case 'T': return {0x01, 0x01, 0x7F, 0x01, 0x01};
    case 'U': return {0x3F, 0x40, 0x40, 0x40, 0x3F};
    case 'V': return {0x1F, 0x20, 0x40, 0x20, 0x1F};
    case 'W': return {0x7F, 0x20, 0x18, 0x20, 0x7F};
    case 'X': return {0x63, 0x14, 0x08, 0x14, 0x63};
    default: return {0, 0, 0, 0, 0};
    }
}

// Width in pixels of a text drawn by CanvasC::text: six per character, the
// gap after the last one not counted.
constexpr int textWidth(const char* i_pText)
{
    int n = 0;
    while (i_pText[n] != '\0') {
        ++n;
    }
    return n == 0 ? 0 : 6 * n - 1;
}

template <int W, int H>
class CanvasC {
public:
    static_assert(W > 0 && H > 0);
    static constexpr int BYTES = W * ((H + 7) / 8);
    using BytesT = std::array<std::uint8_t, BYTES>;

    // Pixels outside the canvas are ignored, so shapes may run over its edge.
    constexpr void set(int i_x, int i_y)
    {
        if (inside(i_x, i_y)) {
            m_bytes[index(i_x, i_y)] |= bit(i_y);
        }
    }
    constexpr void reset(int i_x, int i_y)
    {
        if (inside(i_x, i_y)) {
            m_bytes[index(i_x, i_y)] &= static_cast<std::uint8_t>(~bit(i_y));
        }
    }
    constexpr bool get(int i_x, int i_y) const
    {
        return inside(i_x, i_y) && (m_bytes[index(i_x, i_y)] & bit(i_y)) != 0;
    }

    // Both ends included.
    constexpr void line(int i_x0, int i_y0, int i_x1, int i_y1)
    {
        const int dx = i_x1 > i_x0 ? i_x1 - i_x0 : i_x0 - i_x1;
        const int dy = i_y1 > i_y0 ? i_y0 - i_y1 : i_y1 - i_y0;
        const int sx = i_x0 < i_x1 ? 1 : -1;
        const int sy = i_y0 < i_y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            set(i_x0, i_y0);
            if (i_x0 == i_x1 && i_y0 == i_y1) {
                return;
            }
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                i_x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                i_y0 += sy;
            }
        }
    }
    // A polyline through the points, closed when i_bClosed.
    constexpr void path(std::initializer_list<std::array<int, 2>> i_points, bool i_bClosed = false)
    {
        const std::array<int, 2>* pPrev = nullptr;
        for (const std::array<int, 2>& pt : i_points) {
            if (pPrev != nullptr) {
                line((*pPrev)[0], (*pPrev)[1], pt[0], pt[1]);
            }
            pPrev = &pt;
        }
        if (i_bClosed && i_points.size() > 2) {
            line((*pPrev)[0], (*pPrev)[1], i_points.begin()[0][0], i_points.begin()[0][1]);
        }
    }
    constexpr void frame(int i_x, int i_y, int i_w, int i_h)
    {
        line(i_x, i_y, i_x + i_w - 1, i_y);
        line(i_x, i_y + i_h - 1, i_x + i_w - 1, i_y + i_h - 1);
        line(i_x, i_y, i_x, i_y + i_h - 1);
        line(i_x + i_w - 1, i_y, i_x + i_w - 1, i_y + i_h - 1);
    }
    constexpr void fill(int i_x, int i_y, int i_w, int i_h)
    {
        for (int y = i_y; y < i_y + i_h; ++y) {
            for (int x = i_x; x < i_x + i_w; ++x) {
                set(x, y);
            }
        }
    }
    constexpr void erase(int i_x, int i_y, int i_w, int i_h)
    {
        for (int y = i_y; y < i_y + i_h; ++y) {
            for (int x = i_x; x < i_x + i_w; ++x) {
                reset(x, y);
            }
        }
    }
    constexpr void invert(int i_x, int i_y, int i_w, int i_h)
    {
        for (int y = i_y; y < i_y + i_h; ++y) {
            for (int x = i_x; x < i_x + i_w; ++x) {
                get(x, y) ? reset(x, y) : set(x, y);
            }
        }
    }
    // An ellipse inside the box (i_x, i_y, i_w, i_h): its outline, or the
    // whole area when i_bFilled.
    constexpr void ellipse(int i_x, int i_y, int i_w, int i_h, bool i_bFilled = false)
    {
        const double cx = i_x + (i_w - 1) / 2.0;
        const double cy = i_y + (i_h - 1) / 2.0;
        const double rx = i_w / 2.0;
        const double ry = i_h / 2.0;
        const auto in = [&](int x, int y) {
            const double u = (x - cx) / rx;
            const double v = (y - cy) / ry;
            return u * u + v * v <= 1.0;
        };
        for (int y = i_y; y < i_y + i_h; ++y) {
            for (int x = i_x; x < i_x + i_w; ++x) {
                if (in(x, y) && (i_bFilled || !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1))) {
                    set(x, y);
                }
            }
        }
    }
    // Capitals and digits of glyph5x7, top-left at (i_x, i_y).
    constexpr void text(int i_x, int i_y, const char* i_pText)
    {
        for (int i = 0; i_pText[i] != '\0'; ++i) {
            const std::array<std::uint8_t, 5> cols = glyph5x7(i_pText[i]);
            for (int c = 0; c < 5; ++c) {
                for (int r = 0; r < 7; ++r) {
                    if ((cols[c] >> r) & 1) {
                        set(i_x + 6 * i + c, i_y + r);
                    }
                }
            }
        }
    }
    // Centred in the canvas width.
    constexpr void centredText(int i_y, const char* i_pText) { text((W - textWidth(i_pText)) / 2, i_y, i_pText); }
    // Rows of '#' (drawn) and anything else (left as it is), top-left at
    // (i_x, i_y).
    constexpr void rows(int i_x, int i_y, std::initializer_list<const char*> i_rows)
    {
        int y = i_y;
        for (const char* pRow : i_rows) {
            for (int x = 0; pRow[x] != '\0'; ++x) {
                if (pRow[x] == '#') {
                    set(i_x + x, y);
                }
            }
            ++y;
        }
    }
    // Adds the drawn pixels of another picture of the same size.
    constexpr void add(const CanvasC& i_other)
    {
        for (int i = 0; i < BYTES; ++i) {
            m_bytes[i] |= i_other.m_bytes[i];
        }
    }
    // The mirror image, left to right.
    constexpr CanvasC mirrored() const
    {
        CanvasC out;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (get(x, y)) {
                    out.set(W - 1 - x, y);
                }
            }
        }
        return out;
    }

    // The mirror image, top to bottom.
    constexpr CanvasC flipped() const
    {
        CanvasC out;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (get(x, y)) {
                    out.set(x, H - 1 - y);
                }
            }
        }
        return out;
    }

    constexpr const BytesT& bytes() const { return m_bytes; }

private:
    static constexpr bool inside(int i_x, int i_y) { return i_x >= 0 && i_x < W && i_y >= 0 && i_y < H; }
    static constexpr int index(int i_x, int i_y) { return i_x + W * (i_y / 8); }
    static constexpr std::uint8_t bit(int i_y) { return static_cast<std::uint8_t>(1u << (i_y % 8)); }

    BytesT m_bytes{};
};

// A whole picture from H rows of exactly W characters each; a row of another
// width does not compile.
template <int W, int H>
constexpr typename CanvasC<W, H>::BytesT fromRows(std::initializer_list<const char*> i_rows)
{
    if (i_rows.size() != static_cast<std::size_t>(H)) {
        throw "picture has the wrong number of rows";
    }
    for (const char* pRow : i_rows) {
        int n = 0;
        while (pRow[n] != '\0') {
            ++n;
        }
        if (n != W) {
            throw "picture row has the wrong width";
        }
    }
    CanvasC<W, H> canvas;
    canvas.rows(0, 0, i_rows);
    return canvas.bytes();
}

// A picture with nothing drawn: drawn in copy mode it erases its symbol.
template <int W, int H>
constexpr typename CanvasC<W, H>::BytesT blank()
{
    return CanvasC<W, H>().bytes();
}

} // namespace pixart
