// The display control: paints a bitmap scaled by whole numbers (each axis
// on its own) and centred in the control.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

#include "quarlo/cdib.h"

class CDibCtl : public QWidget {
    Q_OBJECT
public:
    // What to show, asked for at every painting (a copy, so that the owner
    // can keep converting frames meanwhile).
    using SourceT = std::function<CDib()>;

    explicit CDibCtl(QWidget* i_pParent = nullptr);
    CDibCtl(SourceT i_source, QWidget* i_pParent = nullptr);
    // Shows a picture of the program.
    CDibCtl(int i_bitmapId, QWidget* i_pParent = nullptr);

    void setSource(SourceT i_source);

    // Where a w x h bitmap is drawn in a W x H client area: scale
    // max(1, W div w) by max(1, H div h), centred.
    static QRect drawRect(int i_clientW, int i_clientH, int i_w, int i_h);

protected:
    void paintEvent(QPaintEvent* i_pEvent) override;

private:
    SourceT m_source;
    CDib m_ownDib;
};
