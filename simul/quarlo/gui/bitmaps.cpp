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

CDib monoDibFromImage(const QImage& i_image)
{
    if (i_image.isNull()) {
        return {};
    }
    // Packed as a bitmap resource is, so that it takes the one way in that
    // every bitmap takes: CDib::attachInfo.
    CDib layout(i_image.width(), -i_image.height(), 1);
    layout.setColour(0, dibRgb(255, 255, 255));
    layout.setColour(1, dibRgb(0, 0, 0));
    layout.createSection();
    const QImage rgb = i_image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        std::uint8_t* pRow = layout.getPixels() + static_cast<std::size_t>(y) * layout.getRowBytes();
        for (int x = 0; x < rgb.width(); ++x) {
            if (qGray(rgb.pixel(x, y)) < 128) {
                pRow[x / 8] = static_cast<std::uint8_t>(pRow[x / 8] | (0x80 >> (x % 8)));
            }
        }
    }
    CDib dib;
    dib.attachInfo(layout.packed());
    return dib;
}

CDib loadDibResource(int i_id)
{
    return monoDibFromImage(loadBitmapResource(i_id).toImage());
}

QImage mapTo3DColours(const QImage& i_image, const QPalette& i_palette)
{
    if (i_image.isNull()) {
        return i_image;
    }
    // The greys a picture is drawn in stand for the window's 3D colours.
    const struct {
        QRgb grey;
        QPalette::ColorRole role;
    } mapping[] = {
        {qRgb(128, 128, 128), QPalette::Dark},     // shadow
        {qRgb(192, 192, 192), QPalette::Button},   // face
        {qRgb(223, 223, 223), QPalette::Midlight}, // light
    };
    QImage image = i_image.convertToFormat(i_image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* pRow = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(pRow[x]) != 255) {
                continue;
            }
            for (const auto& entry : mapping) {
                if (pRow[x] == entry.grey) {
                    pRow[x] = i_palette.color(entry.role).rgb();
                    break;
                }
            }
        }
    }
    return image;
}
