// The bitmap controls of the face: the display control's scaling, the key
// buttons' three pictures and the picture controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "quarlo/gui/beeper.h"
#include "quarlo/gui/bitmaps.h"
#include "quarlo/gui/bmpbutton.h"
#include "quarlo/gui/bmpselfadjustctrl.h"
#include "quarlo/gui/dibctl.h"
#include "support/debug_fixture.h"

namespace {

using Controls = support::QuietTest;

TEST_F(Controls, DisplayIsScaledByWholeNumbersPerAxisAndCentred)
{
    // Each axis takes its own whole factor, at least 1, and the rest is halved for the margin. For
    // 600 x 500, 600 / 280 gives 2 and 500 / 160 gives 3, so 560 x 480 is drawn at (20, 10). For
    // 200 x 100 the margins turn negative: (200 - 280) / 2 = -40.
    EXPECT_EQ(CDibCtl::drawRect(377, 199, 280, 160), QRect(48, 19, 280, 160));
    EXPECT_EQ(CDibCtl::drawRect(600, 500, 280, 160), QRect(20, 10, 560, 480));
    EXPECT_EQ(CDibCtl::drawRect(564, 324, 280, 160), QRect(2, 2, 560, 320));
    // Smaller than the bitmap: drawn at 1 x 1, centred, cut at both sides.
    EXPECT_EQ(CDibCtl::drawRect(200, 100, 280, 160), QRect(-40, -30, 280, 160));
}

TEST_F(Controls, DisplayControlPaintsEveryBitmapPixelAsASharpBlock)
{
    // The negative height stores the top row first, so byte 0 holds the upper left pixels.
    CDib dib(280, -160, 1);
    dib.setColour(0, dibRgb(255, 255, 255));
    dib.setColour(1, dibRgb(0, 0, 0));
    dib.buildPalette();
    dib.createSection();
    dib.getPixels()[0] = 0x80;                          // (0, 0)
    // Pixel 279 lies in byte 279 / 8 = 34 of its row, and as the eighth pixel there it is the
    // lowest bit. Rows are stepped by getRowBytes() because bitmap rows are padded to whole 32-bit
    // words.
    dib.getPixels()[159 * dib.getRowBytes() + 34] = 0x01; // (279, 159)
    CDibCtl control([dib] { return dib; });
    control.resize(600, 500);
    const QImage shot = control.grab().toImage();
    // Scale 2 x 3 at (20, 10).
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(Qt::black));
    // Pixel (0, 0) covers x 20 to 21 and y 10 to 12. This is its last corner, and the two white
    // points after it are the first ones outside to the right and below.
    EXPECT_EQ(shot.pixelColor(21, 12), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(22, 10), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(20, 13), QColor(Qt::white));
    // The far corner of the last block, at (579, 489), is also the last point of the 560 x 480
    // picture.
    EXPECT_EQ(shot.pixelColor(20 + 279 * 2 + 1, 10 + 159 * 3 + 2), QColor(Qt::black));
}

TEST_F(Controls, KeyButtonTakesItsNormalPictureSizeAroundItsCentre)
{
    QWidget parent;
    CBmpButton button(&parent);
    button.setGeometry(100, 100, 20, 20);
    ASSERT_TRUE(button.loadBitmaps(203, 202, 205)); // the key "7"
    EXPECT_EQ(button.size(), loadBitmapResource(203).size());
    // The button grows or shrinks about its middle, so a layout made with a placeholder size keeps
    // the key in place.
    EXPECT_EQ(button.geometry().center(), QRect(100, 100, 20, 20).center());
    EXPECT_TRUE(button.hasAllBitmaps());
    // A failed load also undoes the earlier good one: the button does not go on with its old set
    // of pictures.
    EXPECT_FALSE(button.loadBitmaps(9999, 202, 205));
    EXPECT_FALSE(button.hasAllBitmaps());
}

TEST_F(Controls, KeyButtonShowsThePressedPictureWhileDownAndNothingWithoutAllPictures)
{
    CBmpButton button;
    ASSERT_TRUE(button.loadBitmaps(203, 202, 205));
    // QImage compares the format as well as the pixels, so both sides are brought to RGB32 first.
    const QImage normal = loadBitmapResource(203).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage pressed = loadBitmapResource(205).toImage().convertToFormat(QImage::Format_RGB32);
    // If the two pictures were equal, the check of the pressed state would prove nothing.
    ASSERT_NE(normal, pressed);
    EXPECT_EQ(button.grab().toImage().convertToFormat(QImage::Format_RGB32), normal);
    button.setDown(true);
    EXPECT_EQ(button.grab().toImage().convertToFormat(QImage::Format_RGB32), pressed);

    CBmpButton partial;
    // Picture number 0 is accepted as absent and the load still succeeds, but the set is
    // incomplete and the button paints nothing.
    ASSERT_TRUE(partial.loadBitmaps(203, 0, 205));
    partial.resize(normal.size());
    QImage canvas(normal.size(), QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QPainter painter(&canvas);
    // DrawChildren alone leaves out the widget's background, so the magenta stays unless the
    // button itself paints over it.
    partial.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::magenta));
}

TEST_F(Controls, PictureControlShowsTheFaceColourWithoutAPictureAndItsPictureAtTheTopLeft)
{
    CBmpSelfAdjustCtrl bare;
    bare.resize(30, 20);
    EXPECT_EQ(bare.grab().toImage().pixelColor(15, 10), bare.palette().button().color());

    CBmpSelfAdjustCtrl large;
    ASSERT_TRUE(large.loadResource(171)); // the circular level, 48 x 48
    const QImage picture = large.bitmap().toImage();
    // With 40 spare pixels each way, a centred picture would start at (20, 20) and the comparisons
    // below would read the wrong points; they hold for a picture at the top left.
    large.resize(picture.width() + 40, picture.height() + 40);
    const QImage shot = large.grab().toImage();
    EXPECT_EQ(shot.pixelColor(24, 24), picture.pixelColor(24, 24));
    EXPECT_EQ(shot.pixelColor(0, 0), picture.pixelColor(0, 0));
    // A failed load empties the control instead of keeping the former picture.
    EXPECT_FALSE(large.loadResource(9999));
    EXPECT_TRUE(large.bitmap().isNull());
}

TEST_F(Controls, MonoBitmapOfAPictureSetsTheDarkPixels)
{
    QImage image(10, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    // With a width of 10, pixel 9 falls into the second byte of its row, so the packing across a
    // byte boundary is tested as well.
    image.setPixelColor(9, 2, Qt::black);
    // A dark grey counts as set too, so the test is for darkness and not for pure black.
    image.setPixelColor(0, 0, QColor(40, 40, 40));
    const CDib dib = monoDibFromImage(image);
    EXPECT_EQ(dib.getPixelIndex(9, 2), 1);
    EXPECT_EQ(dib.getPixelIndex(0, 0), 1);
    EXPECT_EQ(dib.getPixelIndex(5, 1), 0);
    const QImage back = dib.toImage();
    EXPECT_EQ(back.pixelColor(9, 2), QColor(Qt::black));
    EXPECT_EQ(back.pixelColor(5, 1), QColor(Qt::white));
}

TEST_F(Controls, BitmapsOfEveryDepthAreDrawnInTheirColoursAsSharpBlocks)
{
    // A 2 x 2 bitmap, rows bottom-up: top row red, green; bottom row blue,
    // red. Indexed depths use colours 1 (red), 2 (green), 3 (blue).
    struct Case {
        int bits;
        std::vector<std::uint8_t> bottom;
        std::vector<std::uint8_t> top;
    };
    // In 4 bits the high half is the left pixel: 0x31 is blue, then red. The 16-bit values are
    // little-endian with five bits a colour: 0x7C00 is red, 0x03E0 green, 0x001F blue. The deeper
    // ones store blue, green, red, and 32 bits add an unused byte.
    const Case cases[] = {
        {4, {0x31}, {0x12}},
        {8, {3, 1}, {1, 2}},
        {16, {0x1F, 0x00, 0x00, 0x7C}, {0x00, 0x7C, 0xE0, 0x03}},
        {24, {0xFF, 0, 0, 0, 0, 0xFF}, {0, 0, 0xFF, 0, 0xFF, 0}},
        {32, {0xFF, 0, 0, 0, 0, 0, 0xFF, 0}, {0, 0, 0xFF, 0, 0, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        CDib dib(2, 2, c.bits);
        dib.setColour(1, dibRgb(255, 0, 0));
        dib.setColour(2, dibRgb(0, 255, 0));
        dib.setColour(3, dibRgb(0, 0, 255));
        dib.buildPalette();
        dib.createSection();
        std::copy(c.bottom.begin(), c.bottom.end(), dib.getPixels());
        // With a positive height the bottom row comes first, so the top row starts one padded row
        // further on. In 24 bits that is 8 bytes for 6 bytes of pixels.
        std::copy(c.top.begin(), c.top.end(), dib.getPixels() + dib.getRowBytes());

        QImage canvas(6, 4, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        // Smoothing is switched on to show that draw() does without it: blended edges would spoil
        // the pure colours tested below.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Indexed bitmaps report the size of their palette, 16 for 4 bits and 256 for 8; the
        // deeper ones have none and give 0.
        EXPECT_EQ(dib.selectPalette(painter, false), c.bits <= 8 ? 1 << c.bits : 0);
        ASSERT_TRUE(dib.draw(painter, 0, 0, 6, 4));
        // The painter's own setting is given back.
        EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
        painter.end();
        // Each pixel a 3 x 2 block: no blend at the seams.
        EXPECT_EQ(canvas.pixelColor(2, 1), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(3, 0), QColor(Qt::green));
        EXPECT_EQ(canvas.pixelColor(0, 2), QColor(Qt::blue));
        EXPECT_EQ(canvas.pixelColor(5, 3), QColor(Qt::red));
    }

    QImage canvas(4, 4, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // A bitmap with nothing to draw must refuse and leave the canvas as it was, which the white
    // pixel at the end confirms.
    EXPECT_FALSE(CDib().draw(painter, 0, 0, 4, 4));
    EXPECT_EQ(CDib().selectPalette(painter, false), 0);
    EXPECT_FALSE(CDib(4, 4, 1).draw(painter, 0, 0, 4, 4)); // no pixel memory yet
    painter.end();
    EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(Controls, PictureGreysTakeTheWindowsThreeDColours)
{
    // The three colours are unlike any grey in the picture, so each mapped pixel shows which
    // palette role it took: 128 becomes Dark, 192 Button and 223 Midlight.
    QPalette palette;
    palette.setColor(QPalette::Dark, QColor(10, 20, 30));
    palette.setColor(QPalette::Button, QColor(40, 50, 60));
    palette.setColor(QPalette::Midlight, QColor(70, 80, 90));
    QImage picture(5, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(128, 128, 128));
    picture.setPixel(1, 0, qRgb(192, 192, 192));
    picture.setPixel(2, 0, qRgb(223, 223, 223));
    picture.setPixel(3, 0, qRgb(191, 192, 192)); // near is not the same
    picture.setPixel(4, 0, qRgb(0, 0, 0));
    const QImage mapped = mapTo3DColours(picture, palette);
    EXPECT_EQ(mapped.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(mapped.pixelColor(1, 0), QColor(40, 50, 60));
    EXPECT_EQ(mapped.pixelColor(2, 0), QColor(70, 80, 90));
    EXPECT_EQ(mapped.pixelColor(3, 0), QColor(191, 192, 192));
    EXPECT_EQ(mapped.pixelColor(4, 0), QColor(0, 0, 0));
}

TEST_F(Controls, BeepToneHasTheAskedLengthAndPitchAndInaudibleTonesAreSilence)
{
    // Reads sample i_n as 16 bits, low byte first. The bytes go through an unsigned type because a
    // negative char would otherwise fill the upper bits with ones.
    auto sample = [](const QByteArray& i_tone, qsizetype i_n) {
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(i_tone[2 * i_n]) |
                                         (static_cast<std::uint8_t>(i_tone[2 * i_n + 1]) << 8));
    };
    const QByteArray tone = CBeeper::tone(1000, 50);
    // 50 ms is a twentieth of a second, so there are SAMPLE_RATE / 20 samples of two bytes each.
    ASSERT_EQ(tone.size(), CBeeper::SAMPLE_RATE / 20 * 2);
    int crossings = 0;
    int peak = 0;
    for (qsizetype n = 1; n < tone.size() / 2; ++n) {
        crossings += (sample(tone, n - 1) < 0) != (sample(tone, n) < 0) ? 1 : 0;
        peak = std::max(peak, std::abs(int{sample(tone, n)}));
    }
    // 50 periods in 50 ms: two sign changes each.
    EXPECT_NEAR(crossings, 100, 2);
    EXPECT_GT(peak, 8000);
    // Faded in and out: no click at either end.
    EXPECT_EQ(sample(tone, 0), 0);
    EXPECT_LT(std::abs(int{sample(tone, tone.size() / 2 - 1)}), 100);

    // The alarm's gaps keep their length, in silence.
    const QByteArray gap = CBeeper::tone(32000, 50);
    EXPECT_EQ(gap.size(), tone.size());
    // As many zero bytes as there are bytes: every sample is silent.
    EXPECT_EQ(gap.count('\0'), gap.size());
    EXPECT_TRUE(CBeeper::tone(3500, 0).isEmpty());
}

TEST_F(Controls, BeepWithoutAnAudioOutputIsDroppedWithoutAMessage)
{
    CBeeper beeper;
    const int windows = static_cast<int>(QApplication::topLevelWidgets().size());
    // Whether a tone is heard depends on the machine, so the result is kept and false is demanded
    // just where there is no output.
    const bool bHeard = beeper.beep(3500, 50);
    if (!CBeeper::hasAudioOutput()) {
        EXPECT_FALSE(bHeard);
    }
    EXPECT_EQ(beeper.beep(1000, 50), bHeard); // the second is no different
    // No new top-level window and no modal one: a missing output must not stop the program with a
    // message.
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windows);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
