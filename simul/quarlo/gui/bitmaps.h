// The program's pictures, by their resource number, and the bridge between
// the window-free CDib and Qt's images.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "quarlo/cdib.h"

QString bitmapResourcePath(int i_id);
// A picture by its file name among the resources ("171.png").
QString namedBitmapResourcePath(const QString& i_name);
// A null pixmap when the program has no such picture.
QPixmap loadBitmapResource(int i_id);

// The bitmap as an image, painted with its palette (rows copied, so the
// image stays valid when the bitmap changes). Only 1-bit bitmaps so far.
QImage imageFromDib(const CDib& i_dib);
// A 1-bit, top-down bitmap of the picture: pixels darker than mid-grey are
// set (colour 1). An empty CDib for a null image.
CDib monoDibFromImage(const QImage& i_image);
