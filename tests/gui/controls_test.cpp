// The bitmap controls of the face: the display control's scaling, the key
// buttons' three pictures and the picture controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "quarlo/gui/bitmaps.h"
#include "quarlo/gui/bmpbutton.h"
#include "quarlo/gui/bmpselfadjustctrl.h"
#include "quarlo/gui/dibctl.h"
#include "support/debug_fixture.h"

namespace {

using Controls = support::QuietTest;

TEST_F(Controls, DisplayIsScaledByWholeNumbersPerAxisAndCentred)
{
    EXPECT_EQ(CDibCtl::drawRect(377, 199, 280, 160), QRect(48, 19, 280, 160));
    EXPECT_EQ(CDibCtl::drawRect(600, 500, 280, 160), QRect(20, 10, 560, 480));
    EXPECT_EQ(CDibCtl::drawRect(564, 324, 280, 160), QRect(2, 2, 560, 320));
    // Smaller than the bitmap: drawn at 1 x 1, centred, cut at both sides.
    EXPECT_EQ(CDibCtl::drawRect(200, 100, 280, 160), QRect(-40, -30, 280, 160));
}

TEST_F(Controls, DisplayControlPaintsEveryBitmapPixelAsASharpBlock)
{
    CDib dib(280, -160, 1);
    dib.setColour(0, dibRgb(255, 255, 255));
    dib.setColour(1, dibRgb(0, 0, 0));
    dib.buildPalette();
    dib.createSection();
    dib.getPixels()[0] = 0x80;                          // (0, 0)
    dib.getPixels()[159 * dib.getRowBytes() + 34] = 0x01; // (279, 159)
    CDibCtl control([dib] { return dib; });
    control.resize(600, 500);
    const QImage shot = control.grab().toImage();
    // Scale 2 x 3 at (20, 10).
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(21, 12), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(22, 10), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(20, 13), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(20 + 279 * 2 + 1, 10 + 159 * 3 + 2), QColor(Qt::black));
}

TEST_F(Controls, KeyButtonTakesItsNormalPictureSizeAroundItsCentre)
{
    QWidget parent;
    CBmpButton button(&parent);
    button.setGeometry(100, 100, 20, 20);
    ASSERT_TRUE(button.loadBitmaps(203, 202, 205)); // the key "7"
    EXPECT_EQ(button.size(), loadBitmapResource(203).size());
    EXPECT_EQ(button.geometry().center(), QRect(100, 100, 20, 20).center());
    EXPECT_TRUE(button.hasAllBitmaps());
    EXPECT_FALSE(button.loadBitmaps(9999, 202, 205));
    EXPECT_FALSE(button.hasAllBitmaps());
}

TEST_F(Controls, KeyButtonShowsThePressedPictureWhileDownAndNothingWithoutAllPictures)
{
    CBmpButton button;
    ASSERT_TRUE(button.loadBitmaps(203, 202, 205));
    const QImage normal = loadBitmapResource(203).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage pressed = loadBitmapResource(205).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_NE(normal, pressed);
    EXPECT_EQ(button.grab().toImage().convertToFormat(QImage::Format_RGB32), normal);
    button.setDown(true);
    EXPECT_EQ(button.grab().toImage().convertToFormat(QImage::Format_RGB32), pressed);

    CBmpButton partial;
    ASSERT_TRUE(partial.loadBitmaps(203, 0, 205));
    partial.resize(normal.size());
    QImage canvas(normal.size(), QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QPainter painter(&canvas);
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
    large.resize(picture.width() + 40, picture.height() + 40);
    const QImage shot = large.grab().toImage();
    EXPECT_EQ(shot.pixelColor(24, 24), picture.pixelColor(24, 24));
    EXPECT_EQ(shot.pixelColor(0, 0), picture.pixelColor(0, 0));
    EXPECT_FALSE(large.loadResource(9999));
    EXPECT_TRUE(large.bitmap().isNull());
}

TEST_F(Controls, MonoBitmapOfAPictureSetsTheDarkPixels)
{
    QImage image(10, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(9, 2, Qt::black);
    image.setPixelColor(0, 0, QColor(40, 40, 40));
    const CDib dib = monoDibFromImage(image);
    EXPECT_EQ(dib.getPixelIndex(9, 2), 1);
    EXPECT_EQ(dib.getPixelIndex(0, 0), 1);
    EXPECT_EQ(dib.getPixelIndex(5, 1), 0);
    const QImage back = imageFromDib(dib);
    EXPECT_EQ(back.pixelColor(9, 2), QColor(Qt::black));
    EXPECT_EQ(back.pixelColor(5, 1), QColor(Qt::white));
}

} // namespace
