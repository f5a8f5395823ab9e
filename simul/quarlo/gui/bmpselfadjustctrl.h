// A picture control of the face: paints its picture unscaled from the
// top-left corner (or the face colour without one) and its text over it.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class CBmpSelfAdjustCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CBmpSelfAdjustCtrl(QWidget* i_pParent = nullptr);

    // Load a picture of the program by number or by name, its greys in the
    // window's 3D colours (again whenever those change); false when there
    // is none (the control then shows the face colour).
    bool loadResource(int i_id);
    bool loadNamed(const QString& i_name);
    void setBitmap(const QPixmap& i_bitmap);
    const QPixmap& bitmap() const { return m_bitmap; }

    void setText(const QString& i_text);
    const QString& text() const { return m_text; }
    // Horizontal: centred or right-aligned (else left); vertical centring
    // when asked for.
    void setTextAlignment(Qt::Alignment i_alignment);

protected:
    void paintEvent(QPaintEvent* i_pEvent) override;
    void changeEvent(QEvent* i_pEvent) override;

private:
    QPixmap load3DBitmap(const QString& i_path) const;

    QPixmap m_bitmap;
    int m_id = -1;
    QString m_name;
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignHCenter | Qt::AlignVCenter;
};
