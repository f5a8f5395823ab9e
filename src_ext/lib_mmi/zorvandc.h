// The display context: everything the onboard software draws goes through
// DisplayContextC, implemented once by ZorvanDC for the 280 x 160 display.
#pragma once

#include <cstdint>

#include "lib_mmi/bitmap.h"

class FontC;
class FontFactoryC;
class WStringC;

class DisplayContextC {
public:
    // How a drawn pixel combines with the image; any other value draws as
    // DRAW_COPY.
    static constexpr std::int32_t DRAW_COPY = 0;
    static constexpr std::int32_t DRAW_HALFTONE = 1;
    static constexpr std::int32_t DRAW_XOR = 2;
    static constexpr std::int32_t DRAW_OR = 3;
    static constexpr std::int32_t DRAW_INVERSE = 4;
    static constexpr std::int32_t DRAW_INVERSE_OR = 5;

    static constexpr int FNT_MAXNR_FONTS = 5;

    DisplayContextC();
    virtual ~DisplayContextC() = default;
    DisplayContextC(const DisplayContextC&) = delete;
    DisplayContextC& operator=(const DisplayContextC&) = delete;

    virtual void loadFonts() = 0;
    virtual void clearArea(const PointC& i_rStart, const SizeC& i_rSize) = 0;
    virtual void clear() = 0;
    // Sends the whole image to the display.
    virtual void update() = 0;
    virtual void invalidate() = 0;
    virtual bool isInvalid() const = 0;
    virtual void validate() = 0;
    virtual void drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp) = 0;
    // The cell size a text needs: per character the smallest cell of the
    // fonts that hold it; characters that no font holds do not count. With a
    // font selected, the selected font's cell when it holds any of them.
    virtual SizeC getTextSize(const WStringC& i_rText) = 0;
    // Draws each character with the glyph of the first font whose cell is
    // as high as i_rFontSize; a character without one becomes a box.
    virtual void drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize) = 0;
    virtual void drawLine(const PointC& i_rFrom, const PointC& i_rTo) = 0;
    virtual void drawRect(const PointC& i_rStart, const SizeC& i_rSize) = 0;
    virtual SizeC getDisplaySize() const = 0;
    virtual FontC* getDefaultFont() = 0;

    // The font table: FNT_MAXNR_FONTS entries and a null that ends it.
    virtual FontC* const* getAvailableFonts() const { return m_availableFonts; }
    // The first font of the table whose cell height is that of i_rSize and
    // which holds the character; the width is not compared. The selected
    // font comes first; a font drawn only where it is named is found only
    // while it is selected.
    virtual FontC* getFont(std::uint16_t i_char, const SizeC& i_rSize) const;
    // The font of the table with this id, or none.
    FontC* findFont(std::uint16_t i_fontId) const;
    // The font that the widget being drawn names (none: the context chooses
    // by itself). Used as a bracket like the draw mode: keep what it
    // returns and select that again after drawing.
    FontC* selectFont(FontC* i_pFont);
    FontC* getSelectedFont() const { return m_pSelectedFont; }
    virtual std::uint16_t getNumAvailableFonts() const;
    // False, and nothing stored, when the table is full.
    virtual bool addFont(FontC* i_pFont);

    // Setters return the previous value. The draw mode is meant to be used
    // as a bracket: keep what setDrawMode returns and set it back after
    // drawing.
    virtual std::int32_t getExtra() const { return m_nExtra; }
    virtual std::int32_t setExtra(std::int32_t i_extra);
    virtual std::int32_t getDrawMode() const { return m_nDrawMode; }
    virtual std::int32_t setDrawMode(std::int32_t i_mode);
    virtual std::int32_t getTextDirection() const { return m_nTextDirection; }
    virtual std::int32_t setTextDirection(std::int32_t i_direction);

    bool isValid() const;

protected:
    // Filled from the front; the first null entry ends the table and the last
    // entry always stays null.
    FontC* m_availableFonts[FNT_MAXNR_FONTS + 1];
    // One of the table's fonts, or none.
    FontC* m_pSelectedFont = nullptr;

private:
    std::int32_t m_nDrawMode;
    std::int32_t m_nTextDirection;
    std::int32_t m_nExtra;
};

class ZorvanDC : public DisplayContextC {
public:
    static constexpr int WIDTH_PXL = 280;
    static constexpr int HEIGHT_PXL = 160;
    // The frame the display takes: 280 x 160 pixels at one bit.
    static constexpr int FRAME_BYTES = WIDTH_PXL * HEIGHT_PXL / 8;
    // Room behind the frame for the byte fills of BitmapC, which may touch
    // one byte more than the frame.
    static constexpr int DATA_BYTES = WIDTH_PXL * (HEIGHT_PXL + 1) / 8;

    // The fonts come from i_rFontFactory, which outlives the context.
    explicit ZorvanDC(const FontFactoryC& i_rFontFactory);
    ~ZorvanDC() override;

    // Replaces the fonts by those of the current UI description and the
    // built-in font.
    void loadFonts() override;
    void clearArea(const PointC& i_rStart, const SizeC& i_rSize) override;
    void clear() override;
    void update() override;
    void invalidate() override { m_bInvalid = true; }
    bool isInvalid() const override { return m_bInvalid; }
    void validate() override { m_bInvalid = false; }
    void drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp) override;
    SizeC getTextSize(const WStringC& i_rText) override;
    void drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize) override;
    void drawLine(const PointC& i_rFrom, const PointC& i_rTo) override;
    void drawRect(const PointC& i_rStart, const SizeC& i_rSize) override;
    SizeC getDisplaySize() const override { return m_bmp.getSize(); }
    // The font of smallest cell height that shows every standard character
    // (letters, digits, degree sign, quotes, middle dot, colon) that any
    // loaded font holds; the built-in font when there is none. While a font
    // is selected, that font: a field measures itself in its own font.
    FontC* getDefaultFont() override;

    // Deletes the fonts of the table that came from the font pool and
    // empties the table.
    virtual void deleteFonts();
    virtual void drawMissingChar(const PointC& i_rStart, const SizeC& i_rBox);
    // drawBitmap from row i_firstRow of the bitmap down: the rows above it
    // are left as they are on the display.
    void drawBitmapFrom(const PointC& i_rStart, const BitmapC& i_rBmp, int i_firstRow);

    void setPixel(const PointC& i_rPt, std::int32_t i_mode);
    void plotLine(const PointC& i_rFrom, const PointC& i_rTo, std::int32_t i_mode);
    FontC* findStandardFont() const;

    // The image in page layout, FRAME_BYTES long (for the display and tests).
    const std::uint8_t* getFrame() const { return m_data; }

    bool isValid() const;

private:
    const FontFactoryC& m_rFontFactory;
    BitmapC m_bmp;
    std::uint8_t m_data[DATA_BYTES];
    bool m_bInvalid;
    // The standard font once found; forgotten when the fonts are replaced.
    FontC* m_pStandardFont;
};
