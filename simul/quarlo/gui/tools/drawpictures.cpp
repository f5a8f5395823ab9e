// Draws the simulator's pictures: the instrument face, the LCD template, the
// key pictures (normal, focused, pressed) and the picture controls, each
// named by its resource number, plus the resource file that lists them.
//
//   quarlo_drawpictures OUTPUT_DIR
//
// Run through the quarlo_pictures target; the PNGs are committed, so that a
// build needs neither this tool nor any particular font.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "quarlo/gui/facelayout.h"
#include "quarlo/quarloview.h"

namespace {

// The two housing colours feed both the gradient in drawFace and housingAt. PANEL_COLOUR and STRIP
// also fill the corners of the key pictures, which must match the face beneath them.
const QColor HOUSING_TOP("#e6e7e2");
const QColor HOUSING_BOTTOM("#cdd0c9");
const QColor HOUSING_EDGE("#858a83");
const QColor ACCENT("#1f7a5a");
const QColor BEZEL_COLOUR("#26292d");
const QColor PANEL_COLOUR("#3b4147");
const QColor STRIP("#c3c6bf");
const QColor FOCUS("#3d8bfd");

// Set by main before the first save, which builds its path from it.
QString g_outDir;
// The ids saved so far. save uses it to skip repeats, and writeResourceFile lists exactly these.
std::set<int> g_written;

// The size is in pixels, not points, so the text keeps its proportion to the fixed pixel layouts
// whatever the screen's resolution.
QFont font(int i_pixelSize, bool i_bBold = false)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(i_pixelSize);
    f.setBold(i_bBold);
    return f;
}

QRectF toRect(const facelayout::RectT& i_rect)
{
    return QRectF(i_rect.x, i_rect.y, i_rect.w, i_rect.h);
}

// Writes bmp<id>.png once per id: the first picture saved under an id wins and later ones are
// dropped without a message. Several keys or controls may therefore share a bitmap, and the order
// of the tables decides whose drawing is kept. A failed write ends the program with 1, before the
// resource file is written.
void save(int i_id, const QImage& i_image)
{
    if (g_written.count(i_id) != 0) {
        return;
    }
    const QString path = QString("%1/bmp%2.png").arg(g_outDir).arg(i_id);
    if (!i_image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    g_written.insert(i_id);
}

void screw(QPainter& io_p, QPointF i_centre)
{
    io_p.setPen(QPen(QColor("#7b7f78"), 1));
    io_p.setBrush(QColor("#b9bcb5"));
    io_p.drawEllipse(i_centre, 5, 5);
    io_p.setPen(QPen(QColor("#6a6e68"), 1.5));
    io_p.drawLine(i_centre + QPointF(-3, -3), i_centre + QPointF(3, 3));
}

// Paints from back to front: housing, bezel, display surround, function key recess, keyboard
// panel, screws. Each step covers part of the one before, so the order matters. Keys and picture
// controls are not painted here; they are separate opaque pictures whose backgrounds repeat the
// colours used here.
QImage drawFace()
{
    using namespace facelayout;
    QImage image(FACE.w, FACE.h, QImage::Format_RGB32);
    image.fill(QColor("#9a9d97"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The housing.
    QLinearGradient housing(0, 0, 0, FACE.h);
    // housingAt computes this same top-to-bottom blend; a change to the gradient has to be made
    // there as well.
    housing.setColorAt(0, HOUSING_TOP);
    housing.setColorAt(1, HOUSING_BOTTOM);
    p.setPen(QPen(HOUSING_EDGE, 2));
    p.setBrush(housing);
    p.drawRoundedRect(QRectF(2, 2, FACE.w - 4, FACE.h - 4), 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(ACCENT);
    p.drawRect(QRectF(22, 50, FACE.w - 44, 3));

    // The display's bezel, with the glass a shade lighter around the LCD.
    p.setBrush(BEZEL_COLOUR);
    p.drawRoundedRect(toRect(BEZEL), 12, 12);
    p.setBrush(QColor("#4a535b"));
    // The surround reaches six pixels beyond the display on each side.
    p.drawRoundedRect(toRect(DISPLAY).adjusted(-6, -6, 6, 6), 4, 4);

    // The recess of the function keys below the display.
    p.setBrush(STRIP);
    p.drawRoundedRect(QRectF(40, 418, 580, 46), 10, 10);

    // The keyboard panel.
    p.setBrush(PANEL_COLOUR);
    p.drawRoundedRect(toRect(PANEL), 14, 14);
    p.setPen(QPen(QColor("#59616a"), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(toRect(PANEL).adjusted(4, 4, -4, -4), 11, 11);

    for (QPointF corner : {QPointF(16, 16), QPointF(FACE.w - 16, 16), QPointF(16, FACE.h - 16), QPointF(FACE.w - 16, FACE.h - 16)}) {
        screw(p, corner);
    }
    return image;
}

// Draws the text and frames in colour first, then reduces them to black and white pixel by pixel.
// Going through the RGB canvas lets the threshold below decide what happens to the grey edges of
// smoothed letters.
QImage drawLcdTemplate()
{
    QImage canvas(280, 160, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.setPen(QPen(Qt::black, 1));
    // An outline one pixel wide covers one pixel more than the given width and height, so 279 by
    // 159 reaches the last column and row of the 280 by 160 canvas. The inner frame ends at 276
    // and 156, three pixels in on each side.
    p.drawRect(0, 0, 279, 159);
    p.drawRect(3, 3, 273, 153);
    p.setFont(font(30, true));
    p.drawText(QRect(0, 26, 280, 40), Qt::AlignCenter, "QUARLO");
    p.setFont(font(11));
    p.drawText(QRect(0, 66, 280, 16), Qt::AlignCenter, "Total station simulator");
    p.drawLine(60, 92, 220, 92);
    p.drawText(QRect(0, 104, 280, 16), Qt::AlignCenter, "Press \"Start Simulator\"");
    p.drawText(QRect(0, 122, 280, 16), Qt::AlignCenter, "to switch the instrument on.");
    // Painting has to be finished before the pixels are read back.
    p.end();
    // One bit a pixel: whatever is not light is dark.
    QImage mono(280, 160, QImage::Format_Mono);
    // Index 0 is white and 1 is black, so a set bit is a dark pixel; the loop below relies on this
    // order.
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 280; ++x) {
            // A grey of 159 becomes dark, 160 stays light.
            mono.setPixel(x, y, qGray(canvas.pixel(x, y)) < 160 ? 1 : 0);
        }
    }
    return mono;
}

enum class KeyState { Normal, Focused, Pressed };

// The look of one kind of key. background is what shows around the rounded body, top and bottom
// are the ends of the gradient, and text is the colour handed to the symbol.
struct KeyStyle {
    QColor background;
    QColor top;
    QColor bottom;
    QColor text;
};

// These styles copy PANEL_COLOUR and STRIP when the program starts, so they must stay below those
// constants in this file: globals are initialised in the order they are written. Only the slate
// style stands on STRIP, the colour of the function key recess; the others stand on the keyboard
// panel.
const KeyStyle LIGHT_KEY{PANEL_COLOUR, QColor("#f5f5f2"), QColor("#d6d7d2"), QColor("#1d2024")};
const KeyStyle SLATE_KEY{STRIP, QColor("#5f6973"), QColor("#424950"), QColor("#ffffff")};
const KeyStyle SIDE_KEY{PANEL_COLOUR, QColor("#9fb8cc"), QColor("#7d97ab"), QColor("#14202b")};
const KeyStyle ENTER_KEY{PANEL_COLOUR, QColor("#7fc49f"), QColor("#4f9c74"), QColor("#0d2b1c")};

using Symbol = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Returns a painter for a centred caption. The text and size are captured by value, because the
// function is called after the arguments are gone.
Symbol text(const QString& i_text, int i_size)
{
    return [i_text, i_size](QPainter& io_p, const QRectF& i_face, const QColor& i_colour) {
        io_p.setPen(i_colour);
        io_p.setFont(font(i_size, true));
        io_p.drawText(i_face, Qt::AlignCenter, i_text);
    };
}

// Returns a painter for a triangle pointing along (i_dx, i_dy), one of which must be 0 and the
// other 1 or -1. For UP, (0, -1), the tip lies 9 pixels above the centre and the base 5.4 below
// it, reaching 9 to either side.
Symbol arrow(int i_dx, int i_dy)
{
    return [i_dx, i_dy](QPainter& io_p, const QRectF& i_face, const QColor& i_colour) {
        const QPointF c = i_face.center();
        const double s = 9;
        QPainterPath path;
        const QPointF tip = c + QPointF(i_dx * s, i_dy * s);
        // Swapping the two components gives a vector across the arrow only for the four straight
        // directions; a diagonal would collapse the triangle.
        const QPointF side(i_dy * s, i_dx * s);
        path.moveTo(tip);
        path.lineTo(c - QPointF(i_dx * s * 0.6, i_dy * s * 0.6) + side);
        path.lineTo(c - QPointF(i_dx * s * 0.6, i_dy * s * 0.6) - side);
        path.closeSubpath();
        io_p.setPen(Qt::NoPen);
        io_p.setBrush(i_colour);
        io_p.drawPath(path);
    };
}

// Paints one state of a key. Released, the body stands above a shadow; pressed, it moves down and
// the shadow goes. The focus ring and the symbol are placed relative to the moved face, so they
// follow it. An empty symbol leaves the key blank.
QImage drawKey(int i_w, int i_h, const KeyStyle& i_style, KeyState i_state, const Symbol& i_symbol)
{
    QImage image(i_w, i_h, QImage::Format_RGB32);
    // The image has no alpha channel, so the pixels outside the rounded corners need the colour of
    // the surface the key stands on.
    image.fill(i_style.background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool bPressed = i_state == KeyState::Pressed;
    // The height leaves room below for the shadow and for the pressed position. In a picture 30
    // pixels high the body runs from 1.5 to 27.5, the shadow ends at 29.5 and the pressed face at
    // 29.
    const QRectF body(1.5, 1.5, i_w - 3, i_h - 4);
    if (!bPressed) {
        // The key's shadow on the panel.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(body.translated(0, 2), 7, 7);
    }
    const QRectF face = bPressed ? body.translated(0, 1.5) : body;
    QLinearGradient gradient(0, face.top(), 0, face.bottom());
    // Pressed, the gradient is turned round, with the dark end on top, which makes the key look
    // sunk in.
    gradient.setColorAt(0, bPressed ? i_style.bottom : i_style.top);
    gradient.setColorAt(1, bPressed ? i_style.top.darker(108) : i_style.bottom);
    p.setPen(QPen(QColor("#22262a"), 1));
    p.setBrush(gradient);
    p.drawRoundedRect(face, 7, 7);
    if (i_state == KeyState::Focused) {
        p.setPen(QPen(FOCUS, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(face.adjusted(2.5, 2.5, -2.5, -2.5), 5, 5);
    }
    if (i_symbol) {
        i_symbol(p, face, i_style.text);
    }
    return image;
}

// Goes through the view's key table, picks a style and symbol by caption, and saves three pictures
// for each key that is not plain. The bitmap ids come from the table and the sizes from the face
// layout, so a new key needs an entry in both.
void drawKeys()
{
    using namespace facelayout;
    for (const CQuarloView::KeyT& key : CQuarloView::keyTable()) {
        if (key.isPlain()) {
            continue;
        }
        const ControlT* pControl = findControl(key.controlId);
        // A leading '&' is left out before the comparisons, so "&7" is treated as "7". An '&'
        // further on would stay and could keep a caption from matching.
        const std::string caption = key.caption[0] == '&' ? key.caption + 1 : key.caption;
        KeyStyle style = LIGHT_KEY;
        Symbol symbol;
        if (caption.size() == 1 && caption[0] >= '0' && caption[0] <= '9') {
            symbol = text(QString::fromStdString(caption), 22);
        } else if (caption == ".") {
            symbol = text(".", 26);
        } else if (caption == "+") {
            // The picture shows the plus-minus sign, although the caption is a plain plus.
            symbol = text("\u00B1", 22);
        } else if (caption[0] == 'F') {
            style = SLATE_KEY;
            symbol = text(QString::fromStdString(caption), 16);
        } else if (caption == "UP") {
            symbol = arrow(0, -1);
        } else if (caption == "DOWN") {
            symbol = arrow(0, 1);
        } else if (caption == "LEFT") {
            symbol = arrow(-1, 0);
        } else if (caption == "RIGHT") {
            symbol = arrow(1, 0);
        } else if (caption == "ENTER") {
            style = ENTER_KEY;
            symbol = text("\u21B5  ENTER", 14);
        } else {
            // FNC, PAGE and ESC share one blank key; the plate above names it.
            style = SIDE_KEY;
        }
        const int w = pControl->rect.w;
        const int h = pControl->rect.h;
        // The pictures have the control's own size. Where keys share a bitmap id, the first one in
        // the table sets size, style and symbol for all of them.
        save(key.bmpNormal, drawKey(w, h, style, KeyState::Normal, symbol));
        save(key.bmpFocused, drawKey(w, h, style, KeyState::Focused, symbol));
        save(key.bmpPressed, drawKey(w, h, style, KeyState::Pressed, symbol));
    }
}

// The picture is opaque, so i_fill has to match the face behind the control or its rectangle will
// show.
QImage canvas(const facelayout::ControlT& i_control, const QColor& i_fill)
{
    QImage image(i_control.rect.w, i_control.rect.h, QImage::Format_RGB32);
    image.fill(i_fill);
    return image;
}

// The housing colour at a height of the face, so that a picture blends in.
QColor housingAt(int i_y)
{
    // Runs from 0 at the top of the face to 1 at its bottom. Halfway down, red is 230 + (205 -
    // 230) * 0.5 = 217.5, cut to 217.
    const double t = static_cast<double>(i_y) / facelayout::FACE.h;
    auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t); };
    return QColor(mix(HOUSING_TOP.red(), HOUSING_BOTTOM.red()), mix(HOUSING_TOP.green(), HOUSING_BOTTOM.green()),
                  mix(HOUSING_TOP.blue(), HOUSING_BOTTOM.blue()));
}

// Draws the pictures of the non-key controls. The layout gives each control's place and size, the
// view's table its bitmap id, and the switch draws by that id. The coordinates inside the cases
// are mostly fixed pixels, so resizing a control in the layout may call for changes here.
void drawPictures()
{
    using namespace facelayout;
    for (const ControlT& control : PICTURES) {
        const int id = control.id;
        // The two tables are joined by control id. The search does not stop at a match, so the
        // later of two entries for one control would count.
        int bitmap = 0;
        for (const CQuarloView::PictureT& picture : CQuarloView::pictureTable()) {
            if (picture.controlId == id) {
                bitmap = picture.bitmapId;
            }
        }
        // One flat colour, taken at the control's middle height, stands in for the housing's
        // gradient; over a tall control the difference would grow towards the top and bottom
        // edges.
        const QColor housing = housingAt(control.rect.y + control.rect.h / 2);
        // The label plates lie on the keyboard panel and not on the housing, so they need the
        // panel's colour around them.
        QImage image = canvas(control, bitmap == 162 ? PANEL_COLOUR : housing);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0, 0, control.rect.w, control.rect.h);
        switch (bitmap) {
        case 162: // label plate
            p.setPen(Qt::NoPen);
            p.setBrush(QColor("#2b3035"));
            p.drawRoundedRect(r.adjusted(6, 1, -6, -1), 4, 4);
            break;
        case 165: // the maker's badge
            p.setPen(Qt::NoPen);
            p.setBrush(ACCENT);
            p.drawRoundedRect(r.adjusted(1, 2, -1, -2), 8, 8);
            p.setPen(Qt::white);
            p.setFont(font(20, true));
            p.drawText(r, Qt::AlignCenter, "Q U A R L O");
            break;
        case 170: // model plate
            p.setPen(QColor("#2f3330"));
            p.setFont(font(15, true));
            // Both lines end 8 pixels from the right edge. Taking 14 pixels off the bottom lifts
            // this line by 7, and taking 20 off the top lowers the next by 10, which keeps them
            // apart.
            p.drawText(r.adjusted(0, 0, -8, -14), Qt::AlignRight | Qt::AlignVCenter, "TS 05");
            p.setFont(font(10));
            p.drawText(r.adjusted(0, 20, -8, 0), Qt::AlignRight | Qt::AlignVCenter, "ELECTRONIC TOTAL STATION");
            break;
        case 171: { // circular level
            const QPointF c = r.center();
            p.setPen(QPen(QColor("#55595a"), 2));
            p.setBrush(QColor("#8c918e"));
            p.drawEllipse(c, 21, 21);
            // The gradient's radius equals that of the circle filled with it, so the darker green
            // falls on the rim.
            QRadialGradient fluid(c, 17);
            fluid.setColorAt(0, QColor("#e4f5b5"));
            fluid.setColorAt(1, QColor("#9fcf5a"));
            p.setPen(Qt::NoPen);
            p.setBrush(fluid);
            p.drawEllipse(c, 17, 17);
            p.setPen(QPen(QColor("#3b4a2b"), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 7, 7);
            p.setPen(QPen(QColor("#ffffff"), 1));
            p.setBrush(QColor(255, 255, 255, 170));
            // The bubble sits slightly off centre but inside the ring: its offset is about 1.8
            // pixels, and with its radius of 5 it reaches 6.8 of the ring's 7.
            p.drawEllipse(c + QPointF(1.5, -1), 5, 5);
            break;
        }
        case 172: { // laser warning label
            p.setPen(QPen(Qt::black, 1.5));
            p.setBrush(QColor("#f2c200"));
            p.drawRect(r.adjusted(1, 4, -1, -4));
            QPainterPath triangle;
            // The triangle spans x from 6 to 34. The text starts at 38, clear of it, and its width
            // of r.width() - 40 leaves 2 pixels free on the right.
            triangle.moveTo(20, 10);
            triangle.lineTo(34, 37);
            triangle.lineTo(6, 37);
            triangle.closeSubpath();
            p.setBrush(Qt::black);
            p.drawPath(triangle);
            p.setPen(QColor("#f2c200"));
            p.setBrush(QColor("#f2c200"));
            p.drawEllipse(QPointF(20, 29), 3, 3);
            p.setPen(Qt::black);
            p.setFont(font(9, true));
            p.drawText(QRectF(38, 8, r.width() - 40, 16), Qt::AlignLeft, "LASER RADIATION");
            p.setFont(font(9));
            p.drawText(QRectF(38, 24, r.width() - 40, 16), Qt::AlignLeft, "Class 3R product");
            break;
        }
        case 173: { // serial port
            QPainterPath shell;
            shell.moveTo(8, 10);
            shell.lineTo(58, 10);
            shell.lineTo(52, 38);
            shell.lineTo(14, 38);
            shell.closeSubpath();
            p.setPen(QPen(QColor("#4a4e4b"), 1.5));
            p.setBrush(QColor("#9ea29d"));
            p.drawPath(shell);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor("#2f3330"));
            // Nine pins in two rows, 8 pixels apart: five from x 17 to 49, and below them four
            // from 21 to 45, set in by half a step so that they stand in the gaps.
            for (int n = 0; n < 5; ++n) {
                p.drawEllipse(QPointF(17 + n * 8, 19), 2, 2);
            }
            for (int n = 0; n < 4; ++n) {
                p.drawEllipse(QPointF(21 + n * 8, 29), 2, 2);
            }
            p.setPen(QColor("#2f3330"));
            p.setFont(font(13, true));
            p.drawText(QRectF(64, 0, r.width() - 64, r.height()), Qt::AlignLeft | Qt::AlignVCenter, "RS232");
            break;
        }
        default:
            break;
        }
        // The painter has to let go of the image before it is saved.
        p.end();
        // Controls with the same bitmap id share the picture drawn for the first of them, at that
        // control's size and background colour.
        save(bitmap, image);
    }
}

// The program's icon: a total station on its tripod.
QImage drawIcon()
{
    // Unlike the other pictures, the icon has an alpha channel, so the area outside its rounded
    // corners stays transparent.
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ACCENT);
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // The three legs meet at y 38, the lower edge of the instrument's body. The body is painted
    // after them and covers their rounded upper ends.
    p.drawLine(QPointF(32, 38), QPointF(18, 58));
    p.drawLine(QPointF(32, 38), QPointF(46, 58));
    p.drawLine(QPointF(32, 38), QPointF(32, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(20, 10, 24, 28), 4, 4);
    p.setBrush(ACCENT);
    p.drawEllipse(QPointF(32, 22), 6, 6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 22), 2.5, 2.5);
    return image;
}

// Lists the pictures in g_written, so it has to run after the last save. The alias drops the "bmp"
// of the file name: bmp128.png is reached as :/bmp/128.png. The set is sorted, so the entries come
// in ascending order whatever the drawing order was.
void writeResourceFile()
{
    QFile file(g_outDir + "/quarlo.qrc");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write the resource file\n");
        std::exit(1);
    }
    QTextStream out(&file);
    out << "<!-- Written by quarlo_drawpictures. -->\n<RCC>\n  <qresource prefix=\"/bmp\">\n";
    for (int id : g_written) {
        out << "    <file alias=\"" << id << ".png\">bmp" << id << ".png</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, which picks its platform then. With
    // "offscreen" the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt takes the options it knows out of
    // argc and argv; what is left must be the folder alone.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quarlo_drawpictures OUTPUT_DIR\n");
        return 2;
    }
    g_outDir = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too. If the folder cannot be made, the first save fails and
    // ends the program.
    QDir().mkpath(g_outDir);
    save(CQuarloView::IDB_FACE, drawFace());
    save(CQuarloView::IDB_LCD_TEMPLATE, drawLcdTemplate());
    save(128, drawIcon());
    drawKeys();
    drawPictures();
    // Must stay last: a picture saved after this would be missing from the resource file.
    writeResourceFile();
    // Counts distinct ids, not drawings, since repeats were skipped.
    std::printf("%zu pictures written to %s\n", g_written.size(), argv[1]);
    return 0;
}
