/*
 * Shows the main menu as ten icon buttons with a matching softkey for each, and opens the dialog
 * or application behind the chosen entry. The icons are computed rather than stored: small
 * predicates tell whether a pixel belongs to a line, box or circle, each icon function combines
 * them, and icon<>() packs the result into bitmap bytes. Buttons, bitmaps and softkeys share one
 * order, so an index or id means the same entry in all of them. handleUserCmd() brings button and
 * softkey presses to one entry id and acts on it.
 */
#include "appl/mnu/mnu_dm1.h"

#include <array>
#include <cstdint>

#include "appl/cal/cal_appl.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_start.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "appl/esu/esu_appl.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dcom.h"
#include "appl/mnu/mnu_dqa1.h"
#include "appl/mnu/mnu_ds1.h"
#include "appl/mnu/mnu_dseq.h"
#include "lib_mmi/bitmap.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

constexpr int SIZE = MnuM1DlgC::ICON_SIZE;
using IconT = std::array<std::uint8_t, MnuM1DlgC::ICON_BYTES>;

constexpr int absOf(int i_v)
{
    return i_v < 0 ? -i_v : i_v;
}

// The pixel lies on the segment, one pixel thick.
constexpr bool onSegment(int i_x, int i_y, int i_x0, int i_y0, int i_x1, int i_y1)
{
    // The ends may come in either order, so they are sorted for the bounding box, which keeps the
    // line from running on past them.
    const int minX = i_x0 < i_x1 ? i_x0 : i_x1;
    const int maxX = i_x0 < i_x1 ? i_x1 : i_x0;
    const int minY = i_y0 < i_y1 ? i_y0 : i_y1;
    const int maxY = i_y0 < i_y1 ? i_y1 : i_y0;
    if (i_x < minX || i_x > maxX || i_y < minY || i_y > maxY) {
        return false;
    }
    const int dx = i_x1 - i_x0;
    const int dy = i_y1 - i_y0;
    // The cross product grows with the distance from the line. Divided by the longer side it is
    // the offset along the shorter axis, and up to half a pixel counts. From (8,44) to (30,36) the
    // longer side is 22: pixel (19,40) gives 0 and is drawn, (19,41) gives -22, and 44 is more
    // than 22, so it is not.
    const int cross = (i_x - i_x0) * dy - (i_y - i_y0) * dx;
    const int longer = absOf(dx) > absOf(dy) ? absOf(dx) : absOf(dy);
    return 2 * absOf(cross) <= longer;
}

// Draws the outline only; inRect() below fills the area. Both count the right and bottom edges as
// part of the shape.
constexpr bool onRect(int i_x, int i_y, int i_left, int i_top, int i_right, int i_bottom)
{
    const bool bInside = i_x >= i_left && i_x <= i_right && i_y >= i_top && i_y <= i_bottom;
    return bInside && (i_x == i_left || i_x == i_right || i_y == i_top || i_y == i_bottom);
}

constexpr bool inRect(int i_x, int i_y, int i_left, int i_top, int i_right, int i_bottom)
{
    return i_x >= i_left && i_x <= i_right && i_y >= i_top && i_y <= i_bottom;
}

constexpr bool onCircle(int i_x, int i_y, int i_cx, int i_cy, int i_r)
{
    // Squared distances avoid a root. For radius 6 the ring covers 25 to 36, so on the axis the
    // pixels 5 and 6 from the centre are drawn and the one at 4 is not.
    const int d2 = (i_x - i_cx) * (i_x - i_cx) + (i_y - i_cy) * (i_y - i_cy);
    return d2 >= (i_r - 1) * (i_r - 1) && d2 <= i_r * i_r;
}

constexpr bool onFrame(int i_x, int i_y)
{
    return onRect(i_x, i_y, 0, 0, SIZE - 1, SIZE - 1);
}

// A tripod standing below the apex.
constexpr bool onTripod(int i_x, int i_y, int i_cx, int i_top, int i_bottom)
{
    // The feet spread by half the height, rounded down: from 17 to 40 that is 11, which puts them
    // at 19 and 41 around x 30.
    const int spread = (i_bottom - i_top) / 2;
    return onSegment(i_x, i_y, i_cx, i_top, i_cx - spread, i_bottom) ||
           onSegment(i_x, i_y, i_cx, i_top, i_cx + spread, i_bottom) ||
           onSegment(i_x, i_y, i_cx, i_top, i_cx, i_bottom);
}

// Seven segments of a digit in a 10 x 18 cell.
constexpr bool onDigit(int i_x, int i_y, int i_left, int i_top, int i_digit)
{
    constexpr std::uint8_t SEGMENTS[] = {0x3F, 0x06, 0x5B, 0x4F}; // 0 .. 3: a b c d e f g
    // The table is indexed unchecked, so i_digit must lie in 0 to 3.
    const std::uint8_t on = SEGMENTS[i_digit];
    const int r = i_left + 9;
    const int m = i_top + 9;
    const int b = i_top + 18;
    return ((on & 0x01) != 0 && onSegment(i_x, i_y, i_left, i_top, r, i_top)) ||
           ((on & 0x02) != 0 && onSegment(i_x, i_y, r, i_top, r, m)) ||
           ((on & 0x04) != 0 && onSegment(i_x, i_y, r, m, r, b)) ||
           ((on & 0x08) != 0 && onSegment(i_x, i_y, i_left, b, r, b)) ||
           ((on & 0x10) != 0 && onSegment(i_x, i_y, i_left, m, i_left, b)) ||
           ((on & 0x20) != 0 && onSegment(i_x, i_y, i_left, i_top, i_left, m)) ||
           ((on & 0x40) != 0 && onSegment(i_x, i_y, i_left, m, r, m));
}

constexpr bool programsIcon(int x, int y)
{
    const bool bPlane = onSegment(x, y, 8, 44, 30, 36) || onSegment(x, y, 30, 36, 52, 44) ||
                        onSegment(x, y, 52, 44, 30, 52) || onSegment(x, y, 30, 52, 8, 44);
    const bool bInstrument = onRect(x, y, 24, 8, 36, 16);
    return bPlane || bInstrument || onTripod(x, y, 30, 17, 40);
}

constexpr bool edmIcon(int x, int y)
{
    const bool bBox = onRect(x, y, 8, 12, 32, 36);
    const bool bCable = (y == 24 && x > 32 && x < 40) || onSegment(x, y, 40, 24, 46, 40) ||
                        onSegment(x, y, 46, 40, 52, 24);
    return bBox || bCable || onCircle(x, y, 20, 24, 6);
}

constexpr bool cabinetIcon(int x, int y)
{
    // The lines at 22 and 37 part the box into three drawers, and the handles below repeat every
    // 15 rows to match.
    const bool bDrawers = onRect(x, y, 14, 8, 46, 52) || (x > 14 && x < 46 && (y == 22 || y == 37));
    const bool bHandles = inRect(x, y, 27, 14, 33, 15) || inRect(x, y, 27, 29, 33, 30) || inRect(x, y, 27, 44, 33, 45);
    return bDrawers || bHandles;
}

constexpr bool downloadIcon(int x, int y)
{
    // Rows repeat every 10 pixels from y 8, with 8 drawn and 2 left as a gap. Even rows show a box
    // and odd rows a bar at x 16: y 31 is in row 2, a box from 28 to 35, while y 21 is in row 1
    // and y 26 falls in a gap. Above y 8 the division gives row 0, whose box starts at 8, so
    // nothing is drawn there.
    const bool bColumns = (x >= 6 && x <= 20 && (y - 8) % 10 < 8 && y < 50) &&
                          (((y - 8) / 10) % 2 == 0 ? onRect(x, y, 6, (y - 8) / 10 * 10 + 8, 11, (y - 8) / 10 * 10 + 15)
                                                   : x == 16);
    const bool bComputer = onRect(x, y, 28, 12, 54, 34) || onRect(x, y, 32, 42, 50, 50) || (x == 41 && y > 34 && y < 42);
    return bColumns || bComputer;
}

constexpr bool settingsIcon(int x, int y)
{
    const bool bPole = inRect(x, y, 29, 22, 30, 54);
    return bPole || onCircle(x, y, 30, 14, 8) || onCircle(x, y, 30, 14, 3);
}

constexpr bool calibrationIcon(int x, int y)
{
    const bool bStand = inRect(x, y, 29, 14, 30, 50) || inRect(x, y, 20, 50, 40, 51);
    const bool bBeam = onSegment(x, y, 8, 18, 52, 14);
    const bool bPans = onSegment(x, y, 10, 18, 4, 34) || onSegment(x, y, 10, 18, 16, 34) || (y == 34 && x >= 4 && x <= 16) ||
                       onSegment(x, y, 50, 14, 44, 30) || onSegment(x, y, 50, 14, 56, 30) || (y == 30 && x >= 44 && x <= 56);
    return bStand || bBeam || bPans;
}

constexpr bool communicationIcon(int x, int y)
{
    // Inside the screen every fourth diagonal is set, which gives a hatched area instead of a
    // solid one.
    const bool bScreen = onRect(x, y, 6, 10, 34, 32) || (inRect(x, y, 10, 14, 30, 28) && (x + y) % 4 == 0);
    const bool bPole = inRect(x, y, 45, 18, 46, 54) || onCircle(x, y, 45, 12, 5);
    return bScreen || bPole;
}

constexpr bool statusIcon(int x, int y)
{
    // Points whose x and y distances add up to 12 form a diamond outline reaching from y 6 to 30,
    // so the column starting at 31 touches its lower tip.
    const bool bDiamond = absOf(x - 30) + absOf(y - 18) == 12;
    const bool bColumn = onRect(x, y, 24, 31, 36, 54);
    return bDiamond || bColumn;
}

constexpr bool startupIcon(int x, int y)
{
    // The digits start 15 pixels apart and are 10 wide, which leaves 5 empty columns between them.
    return onDigit(x, y, 10, 20, 1) || onDigit(x, y, 25, 20, 2) || onDigit(x, y, 40, 20, 3);
}

constexpr bool stopIcon(int x, int y)
{
    const int dx = absOf(x - 30);
    const int dy = absOf(y - 30);
    // A square of 20 pixels each way with its corners cut: at dx 20 the sum limit of 29 allows dy
    // up to 9, where the slanted edge begins.
    const bool bOctagon = (dx <= 20 && dy <= 20 && dx + dy <= 29) && (dx == 20 || dy == 20 || dx + dy == 29);
    const bool bBar = inRect(x, y, 18, 28, 42, 32);
    return bOctagon || bBar;
}

// Builds one icon by asking ON for each pixel and adding the common frame. ON is a template
// argument, so each icon function gets its own instance.
template <bool (*ON)(int, int)> constexpr IconT icon()
{
    IconT bytes{};
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            if (onFrame(x, y) || ON(x, y)) {
                // A byte holds eight pixels one below the other, the lowest bit on top, and SIZE
                // bytes make one strip. Pixel (5,19) goes to byte 5 + 2 * SIZE, bit 3. The bits
                // are or-ed in because eight rows share the byte.
                bytes[static_cast<std::size_t>(x + SIZE * (y / 8))] |= static_cast<std::uint8_t>(1U << (y % 8));
            }
        }
    }
    return bytes;
}

// Drawn when the program starts: computing all ten at compile time is more
// than some compilers allow a constant expression.
const IconT ICON_BYTES[MnuM1DlgC::NOF_ENTRIES] = {
    icon<programsIcon>(),      icon<edmIcon>(),    icon<cabinetIcon>(), icon<downloadIcon>(),
    icon<settingsIcon>(),      icon<calibrationIcon>(), icon<communicationIcon>(), icon<statusIcon>(),
    icon<startupIcon>(),       icon<stopIcon>(),
};

// The order must stay that of ICON_BYTES and of the buttons, since onActivate() pairs them by
// index alone.
const BitmapC s_icons[MnuM1DlgC::NOF_ENTRIES] = {
    {SizeC(SIZE, SIZE), ICON_BYTES[0].data(), 0}, {SizeC(SIZE, SIZE), ICON_BYTES[1].data(), 0},
    {SizeC(SIZE, SIZE), ICON_BYTES[2].data(), 0}, {SizeC(SIZE, SIZE), ICON_BYTES[3].data(), 0},
    {SizeC(SIZE, SIZE), ICON_BYTES[4].data(), 0}, {SizeC(SIZE, SIZE), ICON_BYTES[5].data(), 0},
    {SizeC(SIZE, SIZE), ICON_BYTES[6].data(), 0}, {SizeC(SIZE, SIZE), ICON_BYTES[7].data(), 0},
    {SizeC(SIZE, SIZE), ICON_BYTES[8].data(), 0}, {SizeC(SIZE, SIZE), ICON_BYTES[9].data(), 0},
};

} // namespace

const BitmapC& MnuM1DlgC::icon(int i_index)
{
    // The index is not checked; it must lie in 0 to NOF_ENTRIES - 1.
    return s_icons[i_index];
}

MnuM1DlgC::MnuM1DlgC()
    : DispatchC(DIALOG_ID), m_softkeys(ADG_SOFTKEYS),
      m_buttons{{ENTRY_PROGRAMS, &s_userCmd},      {ENTRY_EDM_SETUP, &s_userCmd}, {ENTRY_DATA_MANAGER, &s_userCmd},
                {ENTRY_DATA_DOWNLOAD, &s_userCmd}, {ENTRY_SETTINGS, &s_userCmd},  {ENTRY_CALIBRATION, &s_userCmd},
                {ENTRY_COMMUNICATION, &s_userCmd}, {ENTRY_STATUS, &s_userCmd},    {ENTRY_STARTUP, &s_userCmd},
                {ENTRY_STOP, &s_userCmd}}
{
    for (int i = 0; i < NOF_ENTRIES; ++i) {
        // Softkey ids are counted up from ENTRY_PROGRAMS, so the entry ids must be consecutive and
        // in button order for handleUserCmd() to recognise them.
        m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(ENTRY_PROGRAMS + i), &s_userCmd);
    }
    QUARLO_ASSERT(true == isValid ());
}

MnuM1DlgC::~MnuM1DlgC() = default;

bool MnuM1DlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid();
}

void MnuM1DlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    for (int i = 0; i < NOF_ENTRIES; ++i) {
        m_buttons[i].setBitmap(&s_icons[i]);
    }
}

void MnuM1DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    const auto* const pSender = dynamic_cast<const AdgetC*>(io_rpCmd->getSender());
    IdT entry = pSender != nullptr ? pSender->getId() : 0;
    // For a softkey press the sender is the bar, so its last key supplies the entry id and the
    // same switch serves both ways of choosing.
    if (entry == ADG_SOFTKEYS) {
        entry = static_cast<IdT>(m_softkeys.getLastSoftkeyId());
    }
    switch (entry) {
    case ENTRY_PROGRAMS: {
        // Starts at 0, so a read that leaves it untouched lets the programs open; a nonzero
        // destination shows the message and keeps the menu.
        std::int16_t destination = 0;
        olmetGetSysShort(STA_RECORD_DESTINATION, &destination);
        if (destination != 0) {
            // The old command is gone and the pointer cleared before the box runs, so nothing
            // refers to it meanwhile; the new command afterwards is the answer.
            delete io_rpCmd;
            io_rpCmd = nullptr;
            InfoMsg6410C box;
            box.runModal();
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            return;
        }
        answerMnuDialog(this, makeProgramMenu(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    }
    case ENTRY_EDM_SETUP:
        answerMnuApplStart(this, new EdmSetupApplC(), io_rpCmd);
        return;
    case ENTRY_DATA_MANAGER:
        answerMnuApplStart(this, new DamApplC(DamApplC::LAYOUT_DATA_MANAGER), io_rpCmd);
        return;
    case ENTRY_DATA_DOWNLOAD:
        answerMnuApplStart(this, new DamApplC(DamApplC::LAYOUT_DATA_DOWNLOAD), io_rpCmd);
        return;
    case ENTRY_SETTINGS:
        answerMnuDialog(this, new MnuS1DlgC(MnuS1DlgC::DIALOG_ID, nullptr), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case ENTRY_CALIBRATION:
        answerMnuApplStart(this, new CalApplC(), io_rpCmd);
        return;
    case ENTRY_COMMUNICATION:
        // With no record given, the dialog takes the global settings and snapshots them itself.
        answerMnuDialog(this, new MnuComDlgC(nullptr), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case ENTRY_STATUS:
        answerMnuDialog(this, new MnuQa1DlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case ENTRY_STARTUP:
        answerMnuDialog(this, new MnuSeqDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    default:
        // The stop sign has no action.
        delete io_rpCmd;
        io_rpCmd = nullptr;
        QUARLO_ASSERT(false);
        return;
    }
}
