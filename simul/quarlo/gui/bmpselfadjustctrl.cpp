/*
 * Shows a picture recoloured to the widget's palette, with an optional line of text on top. The
 * control remembers where its picture came from, a number or a name, so that a palette change can
 * load it afresh and map its greys again. The setters only store and request a repaint; the
 * drawing happens in the paint event.
 */
#include "quarlo/gui/bmpselfadjustctrl.h"

#include <QEvent>
#include <QPainter>

#include "quarlo/gui/bitmaps.h"

CBmpSelfAdjustCtrl::CBmpSelfAdjustCtrl(QWidget* i_pParent) : QWidget(i_pParent)
{
    // Decorations and labels: clicks go to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool CBmpSelfAdjustCtrl::loadResource(int i_id)
{
    m_id = i_id;
    m_name.clear();
    setBitmap(load3DBitmap(bitmapResourcePath(i_id)));
    return !m_bitmap.isNull();
}

bool CBmpSelfAdjustCtrl::loadNamed(const QString& i_name)
{
    // Number and name exclude each other: -1 here, like the cleared name in loadResource, tells
    // changeEvent which one to reload.
    m_id = -1;
    m_name = i_name;
    setBitmap(load3DBitmap(namedBitmapResourcePath(i_name)));
    return !m_bitmap.isNull();
}

QPixmap CBmpSelfAdjustCtrl::load3DBitmap(const QString& i_path) const
{
    const QImage image(i_path);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(mapTo3DColours(image, palette()));
}

void CBmpSelfAdjustCtrl::setBitmap(const QPixmap& i_bitmap)
{
    m_bitmap = i_bitmap;
    update();
}

void CBmpSelfAdjustCtrl::setText(const QString& i_text)
{
    m_text = i_text;
    update();
}

void CBmpSelfAdjustCtrl::setTextAlignment(Qt::Alignment i_alignment)
{
    m_alignment = i_alignment;
    update();
}

void CBmpSelfAdjustCtrl::changeEvent(QEvent* i_pEvent)
{
    // New system colours: the picture is loaded again.
    if (i_pEvent->type() == QEvent::PaletteChange) {
        // Loaded from the resource rather than recoloured in place, because the greys to be mapped
        // are already replaced in m_bitmap.
        if (m_id > 0) {
            setBitmap(load3DBitmap(bitmapResourcePath(m_id)));
        } else if (!m_name.isEmpty()) {
            setBitmap(load3DBitmap(namedBitmapResourcePath(m_name)));
        }
    }
    QWidget::changeEvent(i_pEvent);
}

void CBmpSelfAdjustCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_bitmap.isNull()) {
        painter.fillRect(rect(), palette().button());
    } else {
        painter.drawPixmap(QPoint(0, 0), m_bitmap, QRect(0, 0, width(), height()));
    }
    if (!m_text.isEmpty()) {
        // Only the supported flags pass: right with bottom alignment, for example, becomes right
        // with top.
        Qt::Alignment flags = m_alignment & (Qt::AlignHCenter | Qt::AlignRight);
        flags |= (m_alignment & Qt::AlignVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), static_cast<int>(flags | Qt::TextSingleLine), m_text);
    }
}
