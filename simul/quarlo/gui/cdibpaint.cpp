// The painting half of CDib: the bitmap turned into a Qt image and
// stretched onto a painter. It lives with the windows, which alone paint.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "quarlo/cdib.h"

int CDib::selectPalette(QPainter& /*io_painter*/, bool /*i_bBackground*/) const
{
    // A true-colour painter maps every entry exactly; there is nothing to
    // realise and no foreground palette to take from another window.
    return static_cast<int>(m_palette.size());
}

bool CDib::draw(QPainter& io_painter, int i_x, int i_y, int i_width, int i_height) const
{
    if (!m_bHasInfo) {
        return false;
    }
    const QImage image = toImage();
    if (image.isNull()) {
        return false;
    }
    selectPalette(io_painter, true);
    // Colour-on-colour stretching: pixels are repeated or dropped, never
    // blended, so the display's dots stay sharp at any scale.
    const bool bSmooth = io_painter.testRenderHint(QPainter::SmoothPixmapTransform);
    io_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    io_painter.drawImage(QRect(i_x, i_y, i_width, i_height), image);
    io_painter.setRenderHint(QPainter::SmoothPixmapTransform, bSmooth);
    return true;
}

QImage CDib::toImage() const
{
    // Plain variables rather than a structured binding: clang 14 cannot
    // capture a binding in the row lambda below.
    const std::pair<int, int> dimensions = getDimensions();
    const int width = dimensions.first;
    const int height = dimensions.second;
    const int bits = m_info.bitCount;
    if (m_pixels.empty() || width <= 0 || height <= 0 || m_pixels.size() < getRowBytes() * static_cast<std::size_t>(height)) {
        return {};
    }
    auto sourceRow = [&](int i_y) {
        const int row = isTopDown() ? i_y : height - 1 - i_y;
        return m_pixels.data() + static_cast<std::size_t>(row) * getRowBytes();
    };

    if (bits == 1 || bits == 4 || bits == 8) {
        QList<QRgb> colours;
        for (std::uint32_t entry : m_palette) {
            colours.append(static_cast<QRgb>(entry));
        }
        colours.resize(1 << bits, qRgb(0, 0, 0));
        if (bits == 1) {
            // Both keep the leftmost pixel in the top bit of a byte.
            QImage image(width, height, QImage::Format_Mono);
            image.setColorTable(colours);
            const std::size_t rowBytes = std::min<std::size_t>(getRowBytes(), static_cast<std::size_t>(image.bytesPerLine()));
            for (int y = 0; y < height; ++y) {
                std::memcpy(image.scanLine(y), sourceRow(y), rowBytes);
            }
            return image;
        }
        QImage image(width, height, QImage::Format_Indexed8);
        image.setColorTable(colours);
        for (int y = 0; y < height; ++y) {
            uchar* pOut = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                pOut[x] = static_cast<uchar>(getPixelIndex(x, y));
            }
        }
        return image;
    }

    if (bits != 16 && bits != 24 && bits != 32) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pIn = sourceRow(y);
        auto* pOut = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            case 16: {
                // Five bits each of red, green and blue, low byte first.
                const int value = pIn[2 * x] | (pIn[2 * x + 1] << 8);
                const auto expand = [](int i_five) { return (i_five << 3) | (i_five >> 2); };
                pOut[x] = qRgb(expand((value >> 10) & 31), expand((value >> 5) & 31), expand(value & 31));
                break;
            }
            case 24:
                pOut[x] = qRgb(pIn[3 * x + 2], pIn[3 * x + 1], pIn[3 * x]);
                break;
            default:
                pOut[x] = qRgb(pIn[4 * x + 2], pIn[4 * x + 1], pIn[4 * x]);
                break;
            }
        }
    }
    return image;
}
