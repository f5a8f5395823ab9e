// A key of the face: a button drawn by three pictures, normal, focused and
// pressed.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

class CBmpButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CBmpButton(QWidget* i_pParent = nullptr);

    // Loads the three pictures (0 for none) and gives the button the normal
    // picture's size, keeping its centre. False, and no pictures, when the
    // normal picture cannot be loaded.
    bool loadBitmaps(int i_normalId, int i_focusedId, int i_pressedId);
    bool hasAllBitmaps() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* i_pEvent) override;

private:
    QPixmap m_normal;
    QPixmap m_focused;
    QPixmap m_pressed;
};
