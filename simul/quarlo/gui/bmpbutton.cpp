/*
 * Shows a key as one of three pictures chosen by its current state. Loading sets the pictures and
 * fits the widget to the normal one; painting needs all three and otherwise draws nothing.
 */
#include "quarlo/gui/bmpbutton.h"

#include <QPainter>

#include "quarlo/gui/bitmaps.h"

CBmpButton::CBmpButton(QWidget* i_pParent) : QAbstractButton(i_pParent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool CBmpButton::loadBitmaps(int i_normalId, int i_focusedId, int i_pressedId)
{
    const QPixmap normal = i_normalId != 0 ? loadBitmapResource(i_normalId) : QPixmap();
    const QPixmap focused = i_focusedId != 0 ? loadBitmapResource(i_focusedId) : QPixmap();
    const QPixmap pressed = i_pressedId != 0 ? loadBitmapResource(i_pressedId) : QPixmap();
    // The old pictures go before the check, so a failed load leaves none behind. Only a missing
    // normal picture counts as failure; a missing focused or pressed one still returns true.
    m_normal = QPixmap();
    m_focused = QPixmap();
    m_pressed = QPixmap();
    if (i_normalId != 0 && normal.isNull()) {
        return false;
    }
    m_normal = normal;
    m_focused = focused;
    m_pressed = pressed;
    if (!m_normal.isNull()) {
        const QPoint centre = geometry().center();
        QRect area(QPoint(0, 0), m_normal.size());
        area.moveCenter(centre);
        setGeometry(area);
        update();
    }
    return true;
}

bool CBmpButton::hasAllBitmaps() const
{
    return !m_normal.isNull() && !m_focused.isNull() && !m_pressed.isNull();
}

QSize CBmpButton::sizeHint() const
{
    return m_normal.isNull() ? QSize(40, 30) : m_normal.size();
}

void CBmpButton::paintEvent(QPaintEvent*)
{
    if (!hasAllBitmaps()) {
        return;
    }
    // Pressed wins over focused, so a key held down shows as pressed even with the keyboard focus.
    const QPixmap& picture = isDown() ? m_pressed : hasFocus() ? m_focused : m_normal;
    QPainter painter(this);
    // A plain copy from the picture's top-left corner, unscaled.
    painter.drawPixmap(QPoint(0, 0), picture, QRect(0, 0, width(), height()));
}
