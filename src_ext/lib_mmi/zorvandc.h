// The display context: everything the onboard software draws goes through
// DisplayContextC, implemented once by ZorvanDC for the 280 x 160 display.
#pragma once

#include <cstdint>

#include "lib_mmi/bitmap.h"

class FontC;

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

    virtual void clearArea(const PointC& i_rStart, const SizeC& i_rSize) = 0;
    virtual void clear() = 0;
    virtual void invalidate() = 0;
    virtual bool isInvalid() const = 0;
    virtual void validate() = 0;
    virtual void drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp) = 0;
    virtual void drawLine(const PointC& i_rFrom, const PointC& i_rTo) = 0;
    virtual void drawRect(const PointC& i_rStart, const SizeC& i_rSize) = 0;
    virtual SizeC getDisplaySize() const = 0;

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

    ZorvanDC();
    ~ZorvanDC() override = default;

    void clearArea(const PointC& i_rStart, const SizeC& i_rSize) override;
    void clear() override;
    void invalidate() override { m_bInvalid = true; }
    bool isInvalid() const override { return m_bInvalid; }
    void validate() override { m_bInvalid = false; }
    void drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp) override;
    void drawLine(const PointC& i_rFrom, const PointC& i_rTo) override;
    void drawRect(const PointC& i_rStart, const SizeC& i_rSize) override;
    SizeC getDisplaySize() const override { return m_bmp.getSize(); }

    virtual void drawMissingChar(const PointC& i_rStart, const SizeC& i_rBox);

    void setPixel(const PointC& i_rPt, std::int32_t i_mode);
    void plotLine(const PointC& i_rFrom, const PointC& i_rTo, std::int32_t i_mode);

    // The image in page layout, FRAME_BYTES long (for the display and tests).
    const std::uint8_t* getFrame() const { return m_data; }

    bool isValid() const;

private:
    BitmapC m_bmp;
    std::uint8_t m_data[DATA_BYTES];
    bool m_bInvalid;
};
