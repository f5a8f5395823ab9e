/*
 * Draws a menu of pictures with captions, three to a row, and marks the current entry in inverse.
 * The images are painted on small canvases at compile time. Each draw fetches the current entry
 * anew: the first one paints the whole menu, later ones touch only the entry that loses the mark
 * and the one that gains it. resetString brings the full paint back.
 */
#include "lib_mmi/graphwdg.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

using PictureT = pixart::CanvasC<50, 56>;
using CaptionT = pixart::CanvasC<80, 16>;

constexpr SizeC PICTURE_SIZE(50, 56);
constexpr SizeC CAPTION_SIZE(80, 16);

// Measure and record: the instrument on its tripod.
constexpr auto MEASURE = [] {
    PictureT c;
    c.frame(15, 6, 20, 16);
    c.frame(19, 10, 12, 8);
    c.fill(22, 2, 6, 4);
    c.fill(10, 22, 30, 3);
    c.path({{25, 25}, {8, 54}});
    c.path({{25, 25}, {25, 54}});
    c.path({{25, 25}, {42, 54}});
    return c.bytes();
}();
// Programs: a grid of program tiles.
constexpr auto PROGRAMS = [] {
    PictureT c;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Tiles of 12 at a step of 15 leave gaps of 3: columns start at 4, 19 and 34, rows at
            // 8, 23 and 38.
            c.frame(4 + 15 * col, 8 + 15 * row, 12, 12);
        }
    }
    c.fill(21, 25, 6, 6);
    return c.bytes();
}();
// Data manager: a stack of record cards.
constexpr auto MANAGE = [] {
    PictureT c;
    c.frame(14, 6, 30, 22);
    c.frame(10, 14, 30, 22);
    // Clears the inside of the nearer card, one pixel in from its frame, so that the card behind
    // does not show through.
    c.erase(11, 15, 28, 20);
    c.frame(6, 22, 30, 22);
    c.erase(7, 23, 28, 20);
    // Gives lines at 27, 31, 35 and 39, all inside the front card, which spans rows 22 to 43.
    for (int y = 27; y < 42; y += 4) {
        c.line(10, y, 31, y);
    }
    return c.bytes();
}();
// Data transfer: a computer and an arrow towards it.
constexpr auto TRANSFER = [] {
    PictureT c;
    c.frame(20, 8, 28, 20);
    c.frame(23, 11, 22, 14);
    c.fill(30, 28, 8, 4);
    c.fill(24, 32, 20, 2);
    c.fill(2, 42, 28, 3);
    c.rows(26, 38, {"#.....", "###...", "#####.", "######", "#####.", "###...", "#....."});
    c.frame(2, 36, 12, 14);
    return c.bytes();
}();
// Settings: three sliders.
constexpr auto SETTINGS = [] {
    PictureT c;
    for (int i = 0; i < 3; ++i) {
        const int y = 12 + 15 * i;
        c.line(4, y, 45, y);
        // The term (i * 2) % 3 runs 0, 2, 1, so the knobs stand at 10, 36 and 23 and do not form a
        // straight diagonal.
        const int knob = 10 + 13 * ((i * 2) % 3);
        c.fill(knob, y - 4, 6, 9);
    }
    return c.bytes();
}();
// Calibration: a target.
constexpr auto CALIBRATE = [] {
    PictureT c;
    c.ellipse(3, 6, 44, 44);
    c.ellipse(13, 16, 24, 24);
    c.ellipse(21, 24, 8, 8, true);
    c.line(25, 2, 25, 53);
    c.line(0, 28, 49, 28);
    return c.bytes();
}();

constexpr auto caption(const char* i_pText)
{
    CaptionT c;
    c.centredText(4, i_pText);
    return c.bytes();
}

constexpr auto CAPTION_1 = caption("MEASURE");
constexpr auto CAPTION_2 = caption("PROGRAMS");
constexpr auto CAPTION_3 = caption("MANAGE");
constexpr auto CAPTION_4 = caption("TRANSFER");
constexpr auto CAPTION_5 = caption("SETTINGS");
constexpr auto CAPTION_6 = caption("CALIBRATE");

// Pictures and captions follow the same order, so entry n has index n - 1 in both tables.
const BitmapC s_bmpPictures[MainGraphicWdgC::NOF_ENTRIES] = {
    BitmapC(PICTURE_SIZE, MEASURE.data(), 0),  BitmapC(PICTURE_SIZE, PROGRAMS.data(), 0),
    BitmapC(PICTURE_SIZE, MANAGE.data(), 0),   BitmapC(PICTURE_SIZE, TRANSFER.data(), 0),
    BitmapC(PICTURE_SIZE, SETTINGS.data(), 0), BitmapC(PICTURE_SIZE, CALIBRATE.data(), 0),
};
const BitmapC s_bmpCaptions[MainGraphicWdgC::NOF_ENTRIES] = {
    BitmapC(CAPTION_SIZE, CAPTION_1.data(), 0), BitmapC(CAPTION_SIZE, CAPTION_2.data(), 0),
    BitmapC(CAPTION_SIZE, CAPTION_3.data(), 0), BitmapC(CAPTION_SIZE, CAPTION_4.data(), 0),
    BitmapC(CAPTION_SIZE, CAPTION_5.data(), 0), BitmapC(CAPTION_SIZE, CAPTION_6.data(), 0),
};

// Entries count from 1. The -1 that m_shown holds before the first mark fails here, as it must.
bool isEntry(int i_entry)
{
    return i_entry >= 1 && i_entry <= MainGraphicWdgC::NOF_ENTRIES;
}

int column(int i_entry)
{
    // Expects a valid entry: 1 to 3 give columns 0 to 2 and 4 starts over at 0, but 0 would give
    // -1.
    return (i_entry - 1) % 3;
}

int row(int i_entry)
{
    return (i_entry - 1) / 3;
}

} // namespace

MainGraphicWdgC::MainGraphicWdgC() : LeafWdgC(WDG_MAIN_GRAPHIC, -1), m_current(1), m_bFirstDraw(true), m_shown(-1)
{
}

MainGraphicWdgC::~MainGraphicWdgC() = default;

bool MainGraphicWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_MAIN_GRAPHIC);
    return true;
}

// Needed when the screen under the widget has been overwritten: the next draw paints all entries
// and sets the mark again.
void MainGraphicWdgC::resetString()
{
    m_bFirstDraw = true;
    m_shown = -1;
}

const BitmapC& MainGraphicWdgC::getPicture(int i_entry)
{
    // An entry out of range falls back to the first picture, which keeps the index inside the
    // table.
    return s_bmpPictures[isEntry(i_entry) ? i_entry - 1 : 0];
}

const BitmapC& MainGraphicWdgC::getCaption(int i_entry)
{
    return s_bmpCaptions[isEntry(i_entry) ? i_entry - 1 : 0];
}

PointC MainGraphicWdgC::getPicturePos(int i_entry)
{
    // Entry 5 is column 1, row 1, so its picture goes to 109, 83 and its caption to 101, 141.
    return PointC(16 + 93 * column(i_entry), 4 + 79 * row(i_entry));
}

PointC MainGraphicWdgC::getCaptionPos(int i_entry)
{
    return PointC(8 + 93 * column(i_entry), 62 + 79 * row(i_entry));
}

void MainGraphicWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (i_pDC == nullptr) {
        return;
    }
    const std::int32_t oldMode = i_pDC->getDrawMode();
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    // The range is checked before the cast, because converting a double that does not fit the
    // integer is undefined. If the fetch or the check fails, m_current keeps its last value.
    if (QUARLO_ASSERT(RC_OK == olmetGetTempValue(TMP_MENU_ENTRY, &pText, &display, &value, &unitType, &flag)) &&
        QUARLO_ASSERT(value > -32768.0 && value < 32768.0)) {
        m_current = static_cast<std::int16_t>(value);
    }
    const PointC p = getPosition();
    if (m_bFirstDraw) {
        i_pDC->setDrawMode(DisplayContextC::DRAW_COPY);
        for (int entry = 1; entry <= NOF_ENTRIES; ++entry) {
            i_pDC->drawBitmap(p + getPicturePos(entry), getPicture(entry));
            i_pDC->drawBitmap(p + getCaptionPos(entry), getCaption(entry));
        }
        m_bFirstDraw = false;
    }
    if (m_current != m_shown) {
        // After a reset nothing is marked yet, so there is no old entry to repaint.
        if (isEntry(m_shown)) {
            i_pDC->drawBitmap(p + getPicturePos(m_shown), getPicture(m_shown));
        }
        // Follows even a value that is no entry, so the assert below fires once per change and not
        // on each draw.
        m_shown = m_current;
        i_pDC->setDrawMode(DisplayContextC::DRAW_INVERSE);
        if (isEntry(m_current)) {
            i_pDC->drawBitmap(p + getPicturePos(m_current), getPicture(m_current));
        } else {
            QUARLO_ASSERT(false);
        }
    }
    i_pDC->setDrawMode(oldMode);
}
