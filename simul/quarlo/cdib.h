// A device-independent bitmap: an information header, a colour table and
// the pixel rows, as the simulator keeps its display image and its pictures.
//
// Only what the simulator uses is here: making a bitmap of a given size and
// depth or adopting a packed one (a bitmap resource), giving it pixel
// memory, changing its colours and rebuilding the palette that painting
// uses. Painting itself (selectPalette, draw, toImage) is defined with the
// windows (gui/cdibpaint.cpp), so that the headless driver, which never
// paints, needs no window system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class QImage;
class QPainter;

// One colour-table entry, in the order a bitmap file stores it.
struct DibColourT {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    bool operator==(const DibColourT&) const = default;
};

// Colour reference 0x00BBGGRR.
constexpr std::uint32_t dibRgb(std::uint8_t i_red, std::uint8_t i_green, std::uint8_t i_blue)
{
    return std::uint32_t{i_red} | (std::uint32_t{i_green} << 8) | (std::uint32_t{i_blue} << 16);
}

class CDib {
public:
    // The information header as a bitmap file holds it.
    struct InfoHeaderT {
        std::uint32_t size = 40;
        std::int32_t width = 0;
        std::int32_t height = 0; // negative: rows stored top-down
        std::uint16_t planes = 1;
        std::uint16_t bitCount = 0;
        std::uint32_t compression = 0;
        std::uint32_t sizeImage = 0;
        std::int32_t xPelsPerMeter = 0;
        std::int32_t yPelsPerMeter = 0;
        std::uint32_t clrUsed = 0;
        std::uint32_t clrImportant = 0;
    };

    static constexpr std::size_t INFO_HEADER_SIZE = 40;
    static constexpr const char* ATTACH_ERROR = "AttachMemory error";

    // An empty bitmap: no information, no pixels.
    CDib() = default;
    // A new information block with a zeroed colour table and no pixel
    // memory yet (createSection gives it). A negative height stores the rows
    // top-down.
    CDib(int i_width, int i_height, int i_bitsPerPixel);

    // Adopts a packed bitmap as a bitmap resource holds it: the information
    // header, its colour table and the pixels right after that. What the
    // bitmap held before is dropped; the sizes are computed and the palette
    // built. The bitmap keeps a copy, so the caller keeps its block. A block
    // that is not a whole bitmap (too short for the header, the colours or
    // the pixels; a depth other than 1, 4, 8, 16, 24 or 32 bits; more than
    // 256 colours; compressed) is reported as "AttachMemory error" on the
    // debug output and leaves the bitmap empty: false.
    bool attachInfo(std::span<const std::uint8_t> i_block);
    // The bitmap packed as attachInfo takes it; empty without information.
    std::vector<std::uint8_t> packed() const;

    bool hasInfo() const { return m_bHasInfo; }
    const InfoHeaderT& getInfo() const { return m_info; }

    // Gives the bitmap zeroed pixel memory of its image size; nothing when
    // it has pixel memory already. False without information.
    bool createSection();
    bool hasPixels() const { return !m_pixels.empty(); }
    std::uint8_t* getPixels() { return m_pixels.data(); }
    const std::uint8_t* getPixels() const { return m_pixels.data(); }
    std::size_t getPixelMemorySize() const { return m_pixels.size(); }

    // Width and absolute height; 0, 0 without information.
    std::pair<int, int> getDimensions() const;
    // The header's image size, or the row size times the height when 0.
    std::size_t getImageSize() const;
    // Bytes of one row: the width in bits rounded up to 32 bits.
    std::size_t getRowBytes() const;
    bool isTopDown() const { return m_info.height < 0; }

    // 2, 16 or 256 for 1, 4 and 8 bits, 0 above, unless the header names a
    // used-colour count.
    int getColourCount() const;
    const std::vector<DibColourT>& getColourTable() const { return m_colours; }
    // Colour reference 0x00BBGGRR; false for an entry the table lacks.
    bool setColour(int i_index, std::uint32_t i_colourRef);
    void setBackgroundColor(std::uint32_t i_colourRef) { setColour(0, i_colourRef); }

    // (Re)creates the palette that painting uses from the colour table, one
    // 0xAARRGGBB entry per colour; nothing without colours.
    void buildPalette();
    const std::vector<std::uint32_t>& getPalette() const { return m_palette; }

    // Colour index of pixel (x, y) counted from the top; 0 outside the
    // bitmap or without pixels. Only for 1, 4 and 8 bits per pixel.
    int getPixelIndex(int i_x, int i_y) const;

    // Painting (gui/cdibpaint.cpp).
    // Prepares the painter for the bitmap's palette. Qt paints in true
    // colour, so nothing needs realising: the result is the number of
    // palette entries the bitmap paints with, 0 without a palette.
    int selectPalette(QPainter& io_painter, bool i_bBackground) const;
    // Stretches the whole bitmap into the rectangle as a plain copy (every
    // pixel a sharp block, no smoothing); false without bitmap information
    // or pixels.
    bool draw(QPainter& io_painter, int i_x, int i_y, int i_width, int i_height) const;
    // The bitmap as an image in the colours of its palette (rows copied, so
    // the image stays valid when the bitmap changes); a null image without
    // pixels. Indexed colours beyond the palette are black.
    QImage toImage() const;

private:
    InfoHeaderT m_info;
    bool m_bHasInfo = false;
    std::vector<DibColourT> m_colours;
    std::vector<std::uint32_t> m_palette;
    std::vector<std::uint8_t> m_pixels;
};
