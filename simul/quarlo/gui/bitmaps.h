// The program's pictures, by their resource number, and the bridge between
// the window-free CDib and Qt's images.
#pragma once

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QString>

#include "quarlo/cdib.h"

QString bitmapResourcePath(int i_id);
// A picture by its file name among the resources ("171.png").
QString namedBitmapResourcePath(const QString& i_name);
// A null pixmap when the program has no such picture.
QPixmap loadBitmapResource(int i_id);

// A 1-bit, top-down bitmap of the picture: pixels darker than mid-grey are
// set (colour 1, black; colour 0 white). An empty CDib for a null image.
CDib monoDibFromImage(const QImage& i_image);
// A picture of the program as a 1-bit bitmap (the LCD template); an empty
// CDib when there is no such picture.
CDib loadDibResource(int i_id);
// The picture with its greys in the window's 3D colours: dark grey
// (128, 128, 128) the shadow, grey (192, 192, 192) the face, light grey
// (223, 223, 223) the light; other colours stay.
QImage mapTo3DColours(const QImage& i_image, const QPalette& i_palette);
