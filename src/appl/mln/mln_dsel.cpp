/*
 * Lets the user choose the kind of line by button or softkey. The two button pictures are drawn at
 * compile time into byte arrays, wrapped in bitmaps and put on the buttons at activation. Buttons
 * and softkeys send copies of the same user command, so handleUserCmd tells them apart by sender.
 * Both ways meet in choose, which prepares the shared line data and replaces this dialog by the
 * first measuring dialog.
 */
#include "appl/mln/mln_dsel.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "appl/com/com_prog.h"
#include "appl/mln/mln_appl.h"
#include "appl/mln/mln_dp1.h"
#include "appl/mln/mln_dr1.h"
#include "lib_mmi/bitmap.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_applCmd(UserCmdC::CMD_USER, 0);

// 60 rows need eight bands, the last only half used: 60 columns times 8 bands gives the 480 of
// PICTURE_BYTES.
constexpr int SIZE = MlnSelectDlgC::PICTURE_SIZE;
using PictureT = std::array<std::uint8_t, MlnSelectDlgC::PICTURE_BYTES>;

struct PointS {
    int x;
    int y;
};

// Bands of eight rows, a byte a column, the top row in bit 0.
constexpr void setPixel(PictureT& io_bytes, int i_x, int i_y)
{
    // Pixels outside the picture are dropped, so shapes may reach over the edge without an index
    // outside the array.
    if (i_x >= 0 && i_x < SIZE && i_y >= 0 && i_y < SIZE) {
        // Pixel (53, 13) lies in band 1, so it is bit 5 of byte 53 + 60 = 113. The OR keeps what
        // was drawn before, which is why shapes may overlap in any order.
        io_bytes[static_cast<std::size_t>(i_x + SIZE * (i_y / 8))] |= static_cast<std::uint8_t>(1U << (i_y % 8));
    }
}

// std::abs is constexpr only from C++23 on, and the pictures are computed at compile time.
constexpr int abs(int i_v)
{
    return i_v < 0 ? -i_v : i_v;
}

// Bresenham's line for all directions in integers, with dy kept negative so that err sums both
// axes. From (34, 30) to (43, 10), dx is 9, dy is -20 and err starts at -11; the first pixels are
// (34, 30), (34, 29) and (35, 28).
constexpr void drawLine(PictureT& io_bytes, PointS i_from, PointS i_to)
{
    const int dx = abs(i_to.x - i_from.x);
    const int dy = -abs(i_to.y - i_from.y);
    const int sx = i_from.x < i_to.x ? 1 : -1;
    const int sy = i_from.y < i_to.y ? 1 : -1;
    int err = dx + dy;
    for (PointS p = i_from;;) {
        setPixel(io_bytes, p.x, p.y);
        // Tested after drawing, so both ends are set and a line of length zero still gives one
        // pixel.
        if (p.x == i_to.x && p.y == i_to.y) {
            return;
        }
        // Taken once for both tests: when both hold, the step is diagonal. Reading err again after
        // the first change would spoil the second decision.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

// A point nine pixels across.
constexpr void drawPoint(PictureT& io_bytes, PointS i_centre)
{
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            // The limit 20 rounds the square to a disc: rows 4 away from the centre reach 2 pixels
            // to each side (16 + 4 = 20), rows 3 away reach 3, and the others the full 4.
            if (dx * dx + dy * dy <= 20) {
                setPixel(io_bytes, i_centre.x + dx, i_centre.y + dy);
            }
        }
    }
}

constexpr void drawFrame(PictureT& io_bytes)
{
    for (int i = 0; i < SIZE; ++i) {
        setPixel(io_bytes, i, 0);
        setPixel(io_bytes, i, SIZE - 1);
        setPixel(io_bytes, 0, i);
        setPixel(io_bytes, SIZE - 1, i);
    }
}

constexpr PointS POLYGON[] = {{53, 13}, {43, 28}, {24, 36}, {15, 20}, {7, 45}};
constexpr PointS CENTRE = {34, 30};
constexpr PointS RAYS[] = {{43, 10}, {15, 13}, {51, 22}, {7, 38}, {42, 51}};

constexpr PictureT polygonalBytes()
{
    // Must start as zeros, because setPixel only ever adds bits.
    PictureT bytes{};
    drawFrame(bytes);
    // Starts at 1 to join each point to the one before it: five points give four lines, and the
    // figure stays open.
    for (std::size_t i = 1; i < std::size(POLYGON); ++i) {
        drawLine(bytes, POLYGON[i - 1], POLYGON[i]);
    }
    for (const PointS& point : POLYGON) {
        drawPoint(bytes, point);
    }
    return bytes;
}

constexpr PictureT radialBytes()
{
    PictureT bytes{};
    drawFrame(bytes);
    for (const PointS& point : RAYS) {
        drawLine(bytes, CENTRE, point);
        drawPoint(bytes, point);
    }
    drawPoint(bytes, CENTRE);
    return bytes;
}

// These arrays have static storage, so the pointers handed to the bitmaps below stay valid as long
// as the program runs.
constexpr PictureT POLYGONAL_BYTES = polygonalBytes();
constexpr PictureT RADIAL_BYTES = radialBytes();
const BitmapC s_polygonalPicture(SizeC(SIZE, SIZE), POLYGONAL_BYTES.data(), 0);
const BitmapC s_radialPicture(SizeC(SIZE, SIZE), RADIAL_BYTES.data(), 0);

} // namespace

const BitmapC& MlnSelectDlgC::polygonalPicture()
{
    return s_polygonalPicture;
}

const BitmapC& MlnSelectDlgC::radialPicture()
{
    return s_radialPicture;
}

MlnSelectDlgC::MlnSelectDlgC()
    : UserDialogAdgC(DIALOG_ID),
      m_softkeys(ADG_SOFTKEYS),
      m_polygonalButton(ADG_POLYGONAL, &s_applCmd),
      m_radialButton(ADG_RADIAL, &s_applCmd),
      m_pMlnData(MlnApplC::activeMlnData())
{
    QUARLO_ASSERT(true == isValid ());
    m_softkeys.addSoftkey(SK_POLYGONAL, &s_applCmd);
    m_softkeys.addSoftkey(SK_RADIAL, &s_applCmd);
    QUARLO_ASSERT(NULL != m_pMlnData);
}

MlnSelectDlgC::~MlnSelectDlgC() = default;

bool MlnSelectDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void MlnSelectDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_polygonalButton.setBitmap(&s_polygonalPicture);
    m_radialButton.setBitmap(&s_radialPicture);
}

void MlnSelectDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // ESC goes on to the application, which shows the start dialog.
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void MlnSelectDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void MlnSelectDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // Button and softkey of a mode share one number (4602 or 4603), so the sender's address
    // decides, not an id.
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_softkeys) {
        const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
        // The assertion's result guards the call: an unexpected softkey would otherwise count as
        // radial, since choose only gets a yes or no for polygonal.
        if (QUARLO_ASSERT(softkey == SK_POLYGONAL || softkey == SK_RADIAL)) {
            choose(softkey == SK_POLYGONAL, io_rpCmd);
        }
    } else if (pSender == &m_polygonalButton || pSender == &m_radialButton) {
        choose(pSender == &m_polygonalButton, io_rpCmd);
    }
}

void MlnSelectDlgC::choose(bool i_bPolygonal, CommandC*& io_rpCmd)
{
    // A line begun before is forgotten.
    m_pMlnData->reset();
    // Has to follow the reset, which sets the mode to invalid.
    m_pMlnData->setMode(i_bPolygonal ? MlnDataC::MLN_MODE_POLYGONAL : MlnDataC::MLN_MODE_RADIAL);
    // The cast gives both branches a common type; pointers to the two dialog classes have none of
    // their own.
    UserDialogAdgC* const pNext =
        i_bPolygonal ? static_cast<UserDialogAdgC*>(new MlnMeasPolygonal1DlgC()) : new MlnMeasRadial1DlgC();
    answerDlgCmd(pNext, DlgCmdC::MD_REPLACE, io_rpCmd);
}
