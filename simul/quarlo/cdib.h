// A device-independent bitmap: an information header, a colour table and
// the pixel rows, as the simulator keeps its display image and its pictures.
//
// Only what the simulator uses is here: making a bitmap of a given size and
// depth, giving it pixel memory, changing its colours and rebuilding the
// palette that painting uses. The windows turn it into a picture of their
// toolkit (gui/dibctl), so this class needs no window system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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

    // An empty bitmap: no information, no pixels.
    CDib() = default;
    // A new information block with a zeroed colour table and no pixel
    // memory yet (createSection gives it). A negative height stores the rows
    // top-down.
    CDib(int i_width, int i_height, int i_bitsPerPixel);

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

private:
    InfoHeaderT m_info;
    bool m_bHasInfo = false;
    std::vector<DibColourT> m_colours;
    std::vector<std::uint32_t> m_palette;
    std::vector<std::uint8_t> m_pixels;
};
