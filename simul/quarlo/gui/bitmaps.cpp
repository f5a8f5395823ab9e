#include "quarlo/gui/bitmaps.h"

#include <cstring>
#include <mutex>

// The pictures are compiled into the library; a static library's resources
// are registered only when something asks for them.
static void initQuarloResources()
{
    Q_INIT_RESOURCE(quarlo);
}

QString namedBitmapResourcePath(const QString& i_name)
{
    static std::once_flag s_once;
    std::call_once(s_once, initQuarloResources);
    return QStringLiteral(":/bmp/") + i_name;
}

QString bitmapResourcePath(int i_id)
{
    return namedBitmapResourcePath(QStringLiteral("%1.png").arg(i_id));
}

QPixmap loadBitmapResource(int i_id)
{
    return QPixmap(bitmapResourcePath(i_id));
}

QImage imageFromDib(const CDib& i_dib)
{
    const auto [width, height] = i_dib.getDimensions();
    if (!i_dib.hasPixels() || i_dib.getInfo().bitCount != 1 || width <= 0 || height <= 0) {
        return {};
    }
    QImage image(width, height, QImage::Format_Mono);
    QList<QRgb> colours;
    for (std::uint32_t entry : i_dib.getPalette()) {
        colours.append(static_cast<QRgb>(entry));
    }
    while (colours.size() < 2) {
        colours.append(colours.isEmpty() ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    image.setColorTable(colours);
    // Both keep the leftmost pixel in the top bit of a byte.
    const std::size_t rowBytes = std::min<std::size_t>(i_dib.getRowBytes(), static_cast<std::size_t>(image.bytesPerLine()));
    for (int y = 0; y < height; ++y) {
        const int row = i_dib.isTopDown() ? y : height - 1 - y;
        std::memcpy(image.scanLine(y), i_dib.getPixels() + static_cast<std::size_t>(row) * i_dib.getRowBytes(), rowBytes);
    }
    return image;
}

CDib monoDibFromImage(const QImage& i_image)
{
    if (i_image.isNull()) {
        return {};
    }
    CDib dib(i_image.width(), -i_image.height(), 1);
    dib.setColour(0, dibRgb(255, 255, 255));
    dib.setColour(1, dibRgb(0, 0, 0));
    dib.buildPalette();
    dib.createSection();
    const QImage rgb = i_image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        std::uint8_t* pRow = dib.getPixels() + static_cast<std::size_t>(y) * dib.getRowBytes();
        for (int x = 0; x < rgb.width(); ++x) {
            if (qGray(rgb.pixel(x, y)) < 128) {
                pRow[x / 8] = static_cast<std::uint8_t>(pRow[x / 8] | (0x80 >> (x % 8)));
            }
        }
    }
    return dib;
}
