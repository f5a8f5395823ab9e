/*
 * Draws text, bitmaps and lines into a one-bit image in memory, which reaches the display only
 * when update is called. The image is stored in pages: one byte holds 8 pixels of a column, lowest
 * bit on top, and a page of WIDTH_PXL bytes covers 8 rows. Bitmaps and glyphs are blended in byte
 * bands under the current draw mode, while lines go pixel by pixel through setPixel. Text drawing
 * looks up each character in a font table that loadFonts fills, and fonts in it that belong to the
 * pool are deleted with the table.
 */
#include "lib_mmi/zorvandc.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "lib_mmi/font.h"
#include "lib_mmi/fontfact.h"
#include "lib_mmi/ifont.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/wstring.h"
#include "plat/debug.h"

namespace {

// Outline boxes drawn for characters that no font holds.
constexpr std::uint8_t BOX_6X8[] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0xFF};
constexpr std::uint8_t BOX_16X16[] = {
    0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF,
    0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF,
};
// clearArea draws (a cut of) this blank image in the current draw mode.
constexpr std::uint8_t BLANK_IMAGE[ZorvanDC::FRAME_BYTES] = {};

const BitmapC s_box6x8(SizeC(6, 8), BOX_6X8, 0);
const BitmapC s_box16x16(SizeC(16, 16), BOX_16X16, 0);
const BitmapC s_blank(SizeC(ZorvanDC::WIDTH_PXL, ZorvanDC::HEIGHT_PXL), BLANK_IMAGE, 0);

// The byte tables must fit the page layout: 6 x 8 pixels take 6 bytes, and 16 x 16 take two pages
// of 16, so 32.
static_assert(sizeof(BOX_6X8) == BitmapC::pageBytes(SizeC(6, 8)));
static_assert(sizeof(BOX_16X16) == BitmapC::pageBytes(SizeC(16, 16)));
static_assert(ZorvanDC::DATA_BYTES >= BitmapC::bufferBytes(SizeC(ZorvanDC::WIDTH_PXL, ZorvanDC::HEIGHT_PXL)));

// Combines one band of a bitmap (source bits already moved to the display
// byte's bit positions) with a run of display bytes.
template <typename Blend>
void blendBand(std::uint8_t* io_pDst, const std::uint8_t* i_pSrc, int i_cols, int i_srcShift, int i_dstShift,
               std::uint8_t i_mask, Blend i_blend)
{
    for (int c = 0; c < i_cols; ++c) {
        // With a source shift of 2, a target shift of 5 and mask 0xE0, source bits 2 to 4 (0x1C)
        // become 0x07 and then 0xE0. The mask removes source bits that belong to another band.
        const auto s = static_cast<std::uint8_t>(((i_pSrc[c] >> i_srcShift) << i_dstShift) & i_mask);
        io_pDst[c] = i_blend(io_pDst[c], s, i_mask, c);
    }
}

// Keeps a font in the table, or returns it to the pool when the table has
// no room, so that no pool font is lost.
bool addOrRelease(DisplayContextC& io_rDc, FontC* i_pFnt)
{
    const bool b = io_rDc.addFont(i_pFnt);
    // On false, a pool font has been deleted, so the caller must not touch the pointer again.
    if (!QUARLO_ASSERT(true == b) && i_pFnt->isPoolObject()) {
        delete i_pFnt;
    }
    return b;
}

} // namespace

// ---------------------------------------------------------------- DisplayContextC

DisplayContextC::DisplayContextC()
    : m_availableFonts{}, m_nDrawMode(DRAW_COPY), m_nTextDirection(0), m_nExtra(0)
{
}

std::int32_t DisplayContextC::setExtra(std::int32_t i_extra)
{
    const std::int32_t old = m_nExtra;
    m_nExtra = i_extra;
    return old;
}

// The old mode goes back to the caller, who can restore it after drawing. The value is not
// checked: a mode that the drawing switches do not name overwrites in bitmaps and sets the pixel
// in lines.
std::int32_t DisplayContextC::setDrawMode(std::int32_t i_mode)
{
    const std::int32_t old = m_nDrawMode;
    m_nDrawMode = i_mode;
    return old;
}

std::int32_t DisplayContextC::setTextDirection(std::int32_t i_direction)
{
    const std::int32_t old = m_nTextDirection;
    m_nTextDirection = i_direction;
    return old;
}

bool DisplayContextC::isValid() const
{
    // The table has one slot more than addFont ever fills. That last slot must stay null, as it
    // marks the end for the count.
    return nullptr == m_availableFonts[FNT_MAXNR_FONTS];
}

std::uint16_t DisplayContextC::getNumAvailableFonts() const
{
    QUARLO_ASSERT(NULL == m_availableFonts[FNT_MAXNR_FONTS]);
    for (int i = 0; i <= FNT_MAXNR_FONTS; ++i) {
        if (nullptr == m_availableFonts[i]) {
            return static_cast<std::uint16_t>(i);
        }
    }
    // Reached only if the end marker has been overwritten; reporting no fonts keeps the loops over
    // the table from running.
    return 0;
}

FontC* DisplayContextC::getFont(std::uint16_t i_char, const SizeC& i_rSize) const
{
    // A selected font goes first, even a named-only one, but only if its height matches and it
    // holds the character. Otherwise the table decides.
    if (m_pSelectedFont != nullptr && m_pSelectedFont->getSize().getY() == i_rSize.getY() &&
        m_pSelectedFont->hasChar(i_char)) {
        return m_pSelectedFont;
    }
    const int count = getNumAvailableFonts();
    for (int i = 0; i < count; ++i) {
        FontC* pFnt = m_availableFonts[i];
        if (!QUARLO_ASSERT(NULL != pFnt)) {
            continue;
        }
        // Only the height is compared, never the width, and the first match in table order wins.
        // Named-only fonts can be had just through findFont or selection.
        if (!pFnt->isNamedOnly() && pFnt->getSize().getY() == i_rSize.getY() && pFnt->hasChar(i_char)) {
            return pFnt;
        }
    }
    return nullptr;
}

FontC* DisplayContextC::findFont(std::uint16_t i_fontId) const
{
    const int count = getNumAvailableFonts();
    for (int i = 0; i < count; ++i) {
        if (m_availableFonts[i] != nullptr && m_availableFonts[i]->getId() == i_fontId) {
            return m_availableFonts[i];
        }
    }
    return nullptr;
}

FontC* DisplayContextC::selectFont(FontC* i_pFont)
{
    // Selecting does not hand over ownership. Null ends the selection and returns getFont to the
    // table alone.
    FontC* const pOld = m_pSelectedFont;
    m_pSelectedFont = i_pFont;
    return pOld;
}

bool DisplayContextC::addFont(FontC* i_pFont)
{
    // Fills the first gap, so the fonts stand without holes from index 0, which the count and
    // deleteFonts both rely on.
    for (int i = 0; i < FNT_MAXNR_FONTS; ++i) {
        if (nullptr == m_availableFonts[i]) {
            m_availableFonts[i] = i_pFont;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- ZorvanDC

ZorvanDC::ZorvanDC(const FontFactoryC& i_rFontFactory)
    : m_rFontFactory(i_rFontFactory), m_bmp(SizeC(WIDTH_PXL, HEIGHT_PXL), m_data, 0), m_data{},
      m_bInvalid(false), m_pStandardFont(nullptr)
{
    QUARLO_ASSERT(m_bmp.getSize()==SizeC(WIDTH_PXL,HEIGHT_PXL));
    // m_bmp is a view of m_data, not a copy. clear works through the bitmap while the drawing
    // methods write the array directly, so both have to remain the same memory.
    QUARLO_ASSERT(m_bmp.getData()==m_data);
}

ZorvanDC::~ZorvanDC()
{
    deleteFonts();
}

void ZorvanDC::deleteFonts()
{
    for (int i = 0; i < FNT_MAXNR_FONTS && nullptr != m_availableFonts[i]; ++i) {
        // Fonts outside the pool are not owned by the table; they are merely forgotten.
        if (m_availableFonts[i]->isPoolObject()) {
            delete m_availableFonts[i];
        }
        m_availableFonts[i] = nullptr;
    }
    // Both pointers may refer to fonts just deleted. A selection therefore does not survive
    // loadFonts and has to be made again.
    m_pStandardFont = nullptr;
    m_pSelectedFont = nullptr;
}

void ZorvanDC::loadFonts()
{
    validate();
    deleteFonts();

    const UIDescriptionC* pUiDesc = m_rFontFactory.getUiDesc();
    const int NUM_LOADED_FONTS = nullptr != pUiDesc ? pUiDesc->getNumFonts() : 0;
    int fontCounter = 0;
    for (int i = 0; i < NUM_LOADED_FONTS; ++i) {
        // The narrowing to 16 signed bits turns an id of 0xFFFF into -1, which is skipped as no
        // font.
        const auto fontId = static_cast<std::int16_t>(pUiDesc->getFontId(i));
        if (!QUARLO_ASSERT(-1 != fontId)) {
            continue;
        }
        FontC* pFnt = nullptr;
        bool b = m_rFontFactory.createFont(static_cast<std::uint16_t>(fontId), pFnt);
        if (!QUARLO_ASSERT(true == b)) {
            continue;
        }
        if (addOrRelease(*this, pFnt)) {
            ++fontCounter;
        }
    }
    // This font comes last, so at equal height getFont prefers a font from the UI description that
    // holds the character.
    FontC* pFnt = nullptr;
    bool b = m_rFontFactory.createFont(IFontC::ID, pFnt);
    if (QUARLO_ASSERT(true == b) && addOrRelease(*this, pFnt)) {
        ++fontCounter;
    }
    QUARLO_ASSERT(fontCounter > 0);
    QUARLO_ASSERT(fontCounter <= DisplayContextC::FNT_MAXNR_FONTS);
    QUARLO_ASSERT(NUM_LOADED_FONTS <= DisplayContextC::FNT_MAXNR_FONTS);
}

// The OS takes the whole frame, the first FRAME_BYTES of the image.
void ZorvanDC::update()
{
    olmetWriteLcd(m_data);
}

bool ZorvanDC::isValid() const
{
    return DisplayContextC::isValid() && m_bmp.getData() == m_data &&
           m_bmp.getSize() == SizeC(WIDTH_PXL, HEIGHT_PXL);
}

void ZorvanDC::clear()
{
    // Works on the whole image whatever the draw mode is, unlike clearArea.
    m_bmp.andBytes(0);
}

// The result depends on the draw mode, because a blank image is drawn. Copy and halftone clear the
// area, XOR and OR leave it as it was, and both inverse modes set every pixel in it.
void ZorvanDC::clearArea(const PointC& i_rStart, const SizeC& i_rSize)
{
    const bool bFitsX = QUARLO_ASSERT(i_rStart.getX () + i_rSize.getX () <= getDisplaySize ().getX ());
    const bool bFitsY = QUARLO_ASSERT(i_rStart.getY () + i_rSize.getY () <= getDisplaySize ().getY ());
    // An area too large in just one direction is still drawn, clipped to the display; only one
    // that is too large in both is dropped.
    if (!bFitsX && !bFitsY) {
        return;
    }
    // Cut the blank image to the part of the area that lies on the display,
    // so that it is never read beyond its 280 x 160 pixels. A negative x
    // starts at column 0, as every bitmap does.
    const int left = i_rStart.getX() < 0 ? 0 : i_rStart.getX();
    const int top = i_rStart.getY() < 0 ? 0 : i_rStart.getY();
    // The two axes treat a negative start differently. With x = -10 and width 30, columns 0 to 29
    // are covered, as the width counts from column 0; with y = -10 and height 30, only rows 0 to
    // 19 remain.
    const int right = std::min(left + i_rSize.getX(), WIDTH_PXL);
    const int bottom = std::min(i_rStart.getY() + i_rSize.getY(), HEIGHT_PXL);
    if (right <= left || bottom <= top) {
        return;
    }
    const BitmapC blank(SizeC(right - left, bottom - top), s_blank.getData(), 0);
    drawBitmap(PointC(left, top), blank);
}

void ZorvanDC::setPixel(const PointC& i_rPt, std::int32_t i_mode)
{
    const int x = i_rPt.getX();
    const int y = i_rPt.getY();
    // Pixels off the display are ignored, which lets plotLine walk past the edges without clipping
    // of its own.
    if (x < 0 || x >= WIDTH_PXL || y < 0 || y >= HEIGHT_PXL) {
        return;
    }
    // For a width of 280, the point (10, 19) lies in byte 10 + 280 * 2 = 570, and 19 % 8 selects
    // bit 3, so the mask is 0x08.
    std::uint8_t& rByte = m_data[x + WIDTH_PXL * (y / 8)];
    const auto bit = static_cast<std::uint8_t>(1u << (y % 8));
    switch (i_mode) {
    // In halftone mode a pixel is left untouched, so lines draw nothing at all.
    case DRAW_HALFTONE:
        break;
    case DRAW_XOR:
        rByte ^= bit;
        break;
    // Inverse clears the pixel; the remaining modes, the OR modes included, set it.
    case DRAW_INVERSE:
        rByte &= static_cast<std::uint8_t>(~bit);
        break;
    default:
        rByte |= bit;
        break;
    }
}

void ZorvanDC::drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp)
{
    drawBitmapFrom(i_rStart, i_rBmp, 0);
}

// i_firstRow skips rows at the top of the bitmap without moving the rest: source row r still lands
// on display row y0 + r.
void ZorvanDC::drawBitmapFrom(const PointC& i_rStart, const BitmapC& i_rBmp, int i_firstRow)
{
    const std::uint8_t* pSrc = i_rBmp.getData();
    const int width = i_rBmp.getSize().getX();
    const int height = i_rBmp.getSize().getY();
    if (nullptr == pSrc || width <= 0 || height <= 0) {
        return;
    }
    // A bitmap left of the display is drawn from column 0 with its own first
    // column, not cut; it is clipped at the right, top and bottom only.
    const int x0 = i_rStart.getX() < 0 ? 0 : i_rStart.getX();
    const int y0 = i_rStart.getY();
    if (x0 >= WIDTH_PXL || y0 >= HEIGHT_PXL || y0 + height <= 0) {
        return;
    }
    const int cols = std::min(width, WIDTH_PXL - x0);
    // With y0 = -3 the loop starts at source row 3, which falls on display row 0; at the bottom
    // the rows end at the display's last one.
    const int endRow = std::min(height, HEIGHT_PXL - y0);
    const std::int32_t mode = getDrawMode();

    // Bands of up to 8 rows: a band ends where the source row or the display
    // row reaches a page boundary, so each band takes one source byte per
    // column and writes the band's bits of one display byte.
    for (int row = std::max(i_firstRow, y0 < 0 ? -y0 : 0); row < endRow;) {
        const int dispRow = y0 + row;
        const int srcShift = row % 8;
        const int low = dispRow % 8;
        // For y0 = 5 and height 16, row 0 starts at bit 5 of its display byte, so 3 rows are
        // copied. Row 3 then falls on display row 8 and the source byte has 5 rows left, so 5 are
        // copied. The two steps repeat from row 8, giving 3 + 5 + 3 + 5 = 16.
        const int bitsToCopy = std::min({8 - srcShift, 8 - low, endRow - row});
        const int high = CHAR_BIT - low - bitsToCopy;
        QUARLO_ASSERT(low>=0);
        QUARLO_ASSERT(high>=0);
        QUARLO_ASSERT(bitsToCopy>0);
        QUARLO_ASSERT(low+high+bitsToCopy == CHAR_BIT);

        // The shift is done in unsigned int, so a full band of 8 works as well: 256 - 1 gives
        // 0xFF. Three bits from bit 5 give 0xE0.
        const auto mask = static_cast<std::uint8_t>(((1u << bitsToCopy) - 1u) << low);
        // The source advances by its full width per page, even when fewer columns are drawn
        // because of clipping at the right.
        const std::uint8_t* pSrcRow = pSrc + width * (row / 8);
        std::uint8_t* pDst = m_data + x0 + WIDTH_PXL * (dispRow / 8);
        switch (mode) {
        case DRAW_HALFTONE:
            // Keeps the source pixel of column c on display row y when c + y
            // is even; the other pixels of the band are cleared.
            blendBand(pDst, pSrcRow, cols, srcShift, low, mask,
                      [](std::uint8_t d, std::uint8_t s, std::uint8_t m, int c) {
                          // Bit parity equals row parity, since every display byte starts at a
                          // multiple of 8. Rows are thus counted on the display but columns from
                          // the bitmap's own left edge, so the pattern shifts with the bitmap
                          // sideways.
                          const std::uint8_t pattern = (c & 1) ? 0xAA : 0x55;
                          return static_cast<std::uint8_t>((d & ~m) | (s & pattern));
                      });
            break;
        // Drawing the same bitmap twice at the same place restores the previous image.
        case DRAW_XOR:
            blendBand(pDst, pSrcRow, cols, srcShift, low, mask,
                      [](std::uint8_t d, std::uint8_t s, std::uint8_t, int) { return static_cast<std::uint8_t>(d ^ s); });
            break;
        case DRAW_OR:
            blendBand(pDst, pSrcRow, cols, srcShift, low, mask,
                      [](std::uint8_t d, std::uint8_t s, std::uint8_t, int) { return static_cast<std::uint8_t>(d | s); });
            break;
        case DRAW_INVERSE:
            blendBand(pDst, pSrcRow, cols, srcShift, low, mask,
                      [](std::uint8_t d, std::uint8_t s, std::uint8_t m, int) {
                          // Inverting s also sets the bits outside the band, so it has to be
                          // masked again before it is merged.
                          return static_cast<std::uint8_t>((d & ~m) | (~s & m));
                      });
            break;
        case DRAW_INVERSE_OR:
            blendBand(pDst, pSrcRow, cols, srcShift, low, mask,
                      [](std::uint8_t d, std::uint8_t s, std::uint8_t m, int) {
                          return static_cast<std::uint8_t>(d | (~s & m));
                      });
            break;
        default:
            blendBand(pDst, pSrcRow, cols, srcShift, low, mask,
                      [](std::uint8_t d, std::uint8_t s, std::uint8_t m, int) {
                          // Zero pixels of the source overwrite as well, which is what sets this
                          // apart from the OR case.
                          return static_cast<std::uint8_t>((d & ~m) | s);
                      });
            break;
        }
        row += bitsToCopy;
    }
}

// Yields the size of one character cell that suits the text, not the extent of the whole text. An
// empty text, or one with no character in any font, gives 0 x 0.
SizeC ZorvanDC::getTextSize(const WStringC& i_rText)
{
    SizeC size(0, 0);
    const int count = getNumAvailableFonts();
    const std::uint16_t* pChars = i_rText.getBuffer();
    if (m_pSelectedFont != nullptr) {
        for (int c = 0; c < i_rText.length(); ++c) {
            // One character held by the selected font is enough for its size to stand for the
            // entire text.
            if (m_pSelectedFont->hasChar(pChars[c])) {
                return m_pSelectedFont->getSize();
            }
        }
    }
    for (int c = 0; c < i_rText.length(); ++c) {
        int minWidth = 256;
        int minHeight = 256;
        bool bHeld = false;
        for (int i = 0; i < count; ++i) {
            const FontC* pFnt = m_availableFonts[i];
            if (!QUARLO_ASSERT(NULL != pFnt) || pFnt->isNamedOnly() || !pFnt->hasChar(pChars[c])) {
                continue;
            }
            bHeld = true;
            // Width and height are minimised separately and may come from different fonts: 6 x 16
            // and 8 x 8 give 6 x 8. The largest such values over all characters form the result.
            minWidth = std::min(minWidth, pFnt->getSize().getX());
            minHeight = std::min(minHeight, pFnt->getSize().getY());
        }
        if (bHeld) {
            size = SizeC(std::max(size.getX(), minWidth), std::max(size.getY(), minHeight));
        }
    }
    return size;
}

void ZorvanDC::drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize)
{
    const std::uint16_t* c = i_rText.getBuffer();
    if (!QUARLO_ASSERT(NULL != c)) {
        return;
    }
    const bool bVertical = 0 != getTextDirection();
    // Used until a first glyph is drawn; from then on the step follows the font drawn last. With a
    // requested width of 8 and a font 10 wide, a missing character at the start advances 8, and
    // one after a glyph advances 10.
    SizeC step = bVertical ? SizeC(0, i_rFontSize.getY()) : SizeC(i_rFontSize.getX(), 0);
    // The box for missing characters never gets smaller than 6 x 8, whatever size was asked for.
    const SizeC box(std::max(6, i_rFontSize.getX()), std::max(8, i_rFontSize.getY()));
    PointC pos = i_rStart;
    for (int i = 0; i < i_rText.length(); ++i) {
        FontC* pFnt = getFont(c[i], i_rFontSize);
        // Asked first: finding it moves the font's glyph bitmap.
        const int firstRow = nullptr != pFnt ? pFnt->getInkRows().first : 0;
        const BitmapC* pGlyph = nullptr != pFnt ? pFnt->getGlyph(c[i]) : nullptr;
        if (nullptr != pGlyph) {
            drawBitmapFrom(pos, *pGlyph, firstRow);
            step = bVertical ? SizeC(0, pFnt->getSize().getY()) : SizeC(pFnt->getSize().getX(), 0);
        } else {
            drawMissingChar(pos, box);
        }
        pos += step;
    }
}

FontC* ZorvanDC::getDefaultFont()
{
    if (nullptr != m_pSelectedFont) {
        return m_pSelectedFont;
    }
    // The result of the search is kept until deleteFonts clears it, so a font added in between
    // with addFont does not change the answer.
    if (nullptr != m_pStandardFont) {
        return m_pStandardFont;
    }
    m_pStandardFont = findStandardFont();
    if (nullptr != m_pStandardFont) {
        return m_pStandardFont;
    }
    // Only the built-in font itself: a package font of its id made here
    // would belong to nobody.
    FontC* pFnt = nullptr;
    // This result is not stored, so the next call searches the table again and can find fonts
    // loaded since.
    m_rFontFactory.getBuiltIn(IFontC::ID, pFnt);
    QUARLO_ASSERT(pFnt);
    return pFnt;
}

// Takes the lowest font for each sample character and returns the tallest of these. If an 8-row
// font holds only digits and a 16-row font holds everything, letters lead to 16 and digits to 8,
// so the 16-row font is returned.
FontC* ZorvanDC::findStandardFont() const
{
    static constexpr std::uint16_t STANDARD_CHARS[] = {
        ' ', 'A', 'B', 'C', 'a', 'b', 'c', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
        'g', 'm', 'i', 'l', 'f', 't', 0x00B0, '\'', '"', 0x00B7, ':',
    };
    static_assert(std::size(STANDARD_CHARS) == 28);

    const int count = getNumAvailableFonts();
    FontC* pAnswer = nullptr;
    int maxHeight = 0;
    for (std::uint16_t ch : STANDARD_CHARS) {
        FontC* pLowest = nullptr;
        for (int i = 0; i < count; ++i) {
            FontC* pActFnt = m_availableFonts[i];
            if (!QUARLO_ASSERT(NULL != pActFnt) || pActFnt->isNamedOnly() || !pActFnt->hasChar(ch)) {
                continue;
            }
            // The strict comparison keeps the earlier font in the table when heights are equal.
            if (nullptr == pLowest || pActFnt->getSize().getY() < pLowest->getSize().getY()) {
                pLowest = pActFnt;
            }
        }
        if (nullptr == pLowest) {
            continue;
        }
        maxHeight = std::max(maxHeight, pLowest->getSize().getY());
        // At equal height, the font found for the later character replaces the earlier one.
        // Characters in no font have no say, and without usable fonts the result is null.
        if (pLowest->getSize().getY() == maxHeight) {
            pAnswer = pLowest;
        }
    }
    return pAnswer;
}

void ZorvanDC::drawLine(const PointC& i_rFrom, const PointC& i_rTo)
{
    plotLine(i_rFrom, i_rTo, getDrawMode());
}

void ZorvanDC::drawRect(const PointC& i_rStart, const SizeC& i_rSize)
{
    // The far edge is size minus one: a width of 10 starting at x = 5 ends at x = 14.
    const PointC topRight = i_rStart.moved(i_rSize.getX() - 1, 0);
    const PointC bottomRight = i_rStart.moved(i_rSize.getX() - 1, i_rSize.getY() - 1);
    const PointC bottomLeft = i_rStart.moved(0, i_rSize.getY() - 1);
    drawLine(i_rStart, topRight);
    drawLine(topRight, bottomRight);
    drawLine(bottomRight, bottomLeft);
    drawLine(bottomLeft, i_rStart);
}

void ZorvanDC::drawMissingChar(const PointC& i_rStart, const SizeC& i_rBox)
{
    // The two common sizes have ready images, blended like any bitmap; other sizes are outlined
    // with lines, which treat the draw mode as setPixel does.
    if (i_rBox == SizeC(6, 8)) {
        drawBitmap(i_rStart, s_box6x8);
    } else if (i_rBox == SizeC(16, 16)) {
        drawBitmap(i_rStart, s_box16x16);
    } else {
        drawRect(i_rStart, i_rBox);
    }
}

// Integer Bresenham, walked from the point with the smaller x.
void ZorvanDC::plotLine(const PointC& i_rFrom, const PointC& i_rTo, std::int32_t i_mode)
{
    // Ordering the ends by x leaves four directions to handle instead of eight, and a line gets
    // the same pixels whichever end is given first.
    const bool bFromFirst = i_rFrom.getX() <= i_rTo.getX();
    const PointC BEGIN = bFromFirst ? i_rFrom : i_rTo;
    const PointC END = bFromFirst ? i_rTo : i_rFrom;
    const int DX = END.getX() - BEGIN.getX();
    // Taken as begin minus end, so a positive DY means the line rises on the display, where y
    // grows downwards.
    const int DY = BEGIN.getY() - END.getY();
    QUARLO_ASSERT(BEGIN.getX()<=END.getX());
    QUARLO_ASSERT(DX>=0);

    int x = BEGIN.getX();
    int y = BEGIN.getY();
    // The loops step before they plot, so the first point is set here. If both ends are equal, it
    // is the only pixel.
    setPixel(BEGIN, i_mode);
    if (std::abs(DX) >= std::abs(DY)) {
        if (DY >= 0) {
            // Flat and rising: x advances every time, and y moves when d is above 0. From (0, 2)
            // to (4, 0), d runs 0, 4, 0, 4, 0 and the pixels are (0, 2), (1, 2), (2, 1), (3, 1),
            // (4, 0).
            int d = 2 * DY - DX;
            while (x < END.getX()) {
                if (d > 0) {
                    d += 2 * (DY - DX);
                    --y;
                } else {
                    d += 2 * DY;
                }
                ++x;
                setPixel(PointC(x, y), i_mode);
            }
        } else {
            // Flat and falling. DY is negative here, so the signs are mirrored: d sinks by 2 *
            // |DY| each step, and y moves when d is below 0.
            int d = DX + 2 * DY;
            while (x < END.getX()) {
                if (d < 0) {
                    d += 2 * (DY + DX);
                    ++y;
                } else {
                    d += 2 * DY;
                }
                ++x;
                setPixel(PointC(x, y), i_mode);
            }
        }
    } else if (DY >= 0) {
        // Steep and rising: y advances every time and x moves when d is below 0. From (0, 5) to
        // (2, 0), d starts at 5 - 4 = 1 and x moves on the second and fourth steps.
        int d = DY - 2 * DX;
        while (y > END.getY()) {
            if (d < 0) {
                d += 2 * (DY - DX);
                ++x;
            } else {
                d -= 2 * DX;
            }
            --y;
            setPixel(PointC(x, y), i_mode);
        }
    } else {
        QUARLO_ASSERT(abs(DX)<abs(DY) && DY<0);
        // Steep and falling, with DY negative. From (0, 0) to (2, 5), d runs -1, 3, -3, 1, -5, -1,
        // and x moves on the two steps that begin with d above 0, so the walk ends exactly on (2,
        // 5).
        int d = DY + 2 * DX;
        while (y < END.getY()) {
            if (d > 0) {
                d += 2 * (DY + DX);
                ++x;
            } else {
                d += 2 * DX;
            }
            ++y;
            setPixel(PointC(x, y), i_mode);
        }
    }
}
