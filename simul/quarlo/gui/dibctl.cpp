/*
 * Asks the source callback for a bitmap at each paint and draws it where drawRect puts it; with no
 * source, no size or a failed draw the control's background is filled instead.
 */
#include "quarlo/gui/dibctl.h"

#include <QPainter>

#include <algorithm>

#include "quarlo/gui/bitmaps.h"

CDibCtl::CDibCtl(QWidget* i_pParent) : QWidget(i_pParent) {}

CDibCtl::CDibCtl(SourceT i_source, QWidget* i_pParent) : QWidget(i_pParent), m_source(std::move(i_source)) {}

CDibCtl::CDibCtl(int i_bitmapId, QWidget* i_pParent) : QWidget(i_pParent)
{
    m_ownDib = loadDibResource(i_bitmapId);
    m_source = [this] { return m_ownDib; };
}

void CDibCtl::setSource(SourceT i_source)
{
    m_source = std::move(i_source);
    update();
}

QRect CDibCtl::drawRect(int i_clientW, int i_clientH, int i_w, int i_h)
{
    // Keeps zero sizes out of the divisions below; the empty result sends paintEvent to its plain
    // fill.
    if (i_w <= 0 || i_h <= 0) {
        return {};
    }
    // The divisions round down: 240 x 64 in 564 x 324 gives 2 and 5. Too large a bitmap stays at
    // scale 1, centred with a negative origin.
    const int sx = std::max(1, i_clientW / i_w);
    const int sy = std::max(1, i_clientH / i_h);
    const int w = i_w * sx;
    const int h = i_h * sy;
    return QRect((i_clientW - w) / 2, (i_clientH - h) / 2, w, h);
}

void CDibCtl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CDib shown = m_source ? m_source() : CDib();
    const auto [w, h] = shown.getDimensions();
    const QRect target = drawRect(width(), height(), w, h);
    if (m_ownDib.hasInfo()) {
        m_ownDib.selectPalette(painter, false);
    }
    if (target.isEmpty() || !shown.draw(painter, target.x(), target.y(), target.width(), target.height())) {
        // Nothing to show yet: the plain face of the control.
        painter.fillRect(rect(), palette().window());
    }
}
