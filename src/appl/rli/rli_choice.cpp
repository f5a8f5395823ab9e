/*
 * Builds two small sketches at compile time and runs the two menus that pick line or arc and then
 * the way the arc is defined. Softkeys, picture buttons and text lines all send the same command
 * object, so a handler learns the choice from the sender, plus the last softkey id if the softkeys
 * sent it. Each handler stores the choice first, then changes the application's state, and answers
 * the current dialog last.
 */
#include "appl/rli/rli_choice.h"

#include <array>
#include <cstdint>

#include "appl/com/com_meas.h"
#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_data.h"
#include "lib_mmi/bitmap.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Shared by every adget of both menus; its value is always 0 and says nothing about the choice.
UserCmdC s_choiceCmd(UserCmdC::CMD_USER, 0);

constexpr int SIZE = RliChoiceDlg::PICTURE_SIZE;
using PictureT = std::array<std::uint8_t, RliChoiceDlg::PICTURE_BYTES>;

// The target point, its offset to the line or arc, and the instrument on
// its tripod below.
constexpr int TARGET_X = 40;
constexpr int TARGET_Y = 8;
constexpr int LINE_Y = 22;
constexpr int ARC_CX = 30;
constexpr int ARC_CY = 70;
// Puts the top of the arc at 70 - 48 = 22, the height of LINE_Y, so both sketches match; the
// centre itself lies below the 60 rows.
constexpr int ARC_R = 48;

constexpr bool onSketch(int i_x, int i_y)
{
    const bool bFrame = i_x == 0 || i_y == 0 || i_x == SIZE - 1 || i_y == SIZE - 1;
    const int tx = i_x - TARGET_X;
    const int ty = i_y - TARGET_Y;
    // A filled disc of radius 3, compared as squares to stay in integers.
    const bool bTarget = tx * tx + ty * ty <= 9;
    const bool bInstrument = i_x >= 26 && i_x <= 34 && i_y >= 38 && i_y <= 44;
    const int legDrop = i_y - 44;
    // The outer legs move one column for every two rows, so they have pixels on even drops only:
    // at row 54 the drop is 10 and they stand at columns 25 and 35.
    const bool bTripod = legDrop > 0 && i_y < SIZE - 4 &&
                         (i_x == 30 || 2 * (30 - i_x) == legDrop || 2 * (i_x - 30) == legDrop);
    return bFrame || bTarget || bInstrument || bTripod;
}

constexpr bool onLine(int i_x, int i_y)
{
    const bool bLine = i_y == LINE_Y && i_x >= 5 && i_x <= SIZE - 6;
    // Leaving out every third row dashes the offset; below the disc rows 13, 14, 16, 17, 19 and 20
    // remain.
    const bool bOffset = i_x == TARGET_X && i_y > TARGET_Y && i_y < LINE_Y && i_y % 3 != 0;
    return onSketch(i_x, i_y) || bLine || bOffset;
}

constexpr bool onArc(int i_x, int i_y)
{
    const int dx = i_x - ARC_CX;
    const int dy = i_y - ARC_CY;
    const int d2 = dx * dx + dy * dy;
    // A ring between radius 47 and 48, squared to avoid roots. At column 30 it covers rows 22 and
    // 23; its lower half falls outside the picture.
    const bool bArc = i_x >= 5 && i_x <= SIZE - 6 && d2 >= (ARC_R - 1) * (ARC_R - 1) && d2 <= ARC_R * ARC_R;
    return onSketch(i_x, i_y) || bArc;
}

// Bands of eight rows, a byte a column, the top row in bit 0.
template <bool (*ON)(int, int)> constexpr PictureT picture()
{
    PictureT bytes{};
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            if (ON(x, y)) {
                // Pixel (40, 22) goes to byte 40 + 60 * 2 = 160, bit 6. Sixty rows need eight
                // bands, hence 480 bytes, and the last band uses bits 0 to 3 only.
                bytes[static_cast<std::size_t>(x + SIZE * (y / 8))] |= static_cast<std::uint8_t>(1U << (y % 8));
            }
        }
    }
    return bytes;
}

constexpr PictureT LINE_BYTES = picture<onLine>();
constexpr PictureT ARC_BYTES = picture<onArc>();
const BitmapC s_linePicture(SizeC(SIZE, SIZE), LINE_BYTES.data(), 0);
const BitmapC s_arcPicture(SizeC(SIZE, SIZE), ARC_BYTES.data(), 0);

// Runs in the initializer list of both menus. The result can be null, which is why the handlers
// test m_pData before they store anything.
RLiDataC* emptiedData()
{
    RLiDataC* const pData = RLiDataC::getInstance();
    if (QUARLO_ASSERT(NULL != pData)) {
        for (RLiPointC& point : pData->m_aBasePt) {
            point.reset();
        }
    }
    return pData;
}

} // namespace

const BitmapC& RliChoiceDlg::linePicture()
{
    return s_linePicture;
}

const BitmapC& RliChoiceDlg::arcPicture()
{
    return s_arcPicture;
}

RliChoiceDlg::RliChoiceDlg(RefLineApplC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_softkeys(ADG_SOFTKEYS),
      m_lineButton(ADG_LINE, &s_choiceCmd),
      m_arcButton(ADG_ARC, &s_choiceCmd),
      m_pData(emptiedData()),
      m_pAppl(i_pAppl)
{
    m_softkeys.addSoftkey(SK_LINE, &s_choiceCmd);
    m_softkeys.addSoftkey(SK_ARC, &s_choiceCmd);
    QUARLO_ASSERT(true == isValid());
    clearDistance();
}

RliChoiceDlg::~RliChoiceDlg() = default;

bool RliChoiceDlg::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void RliChoiceDlg::onActivate()
{
    UserDialogAdgC::onActivate();
    m_lineButton.setBitmap(&s_linePicture);
    m_arcButton.setBitmap(&s_arcPicture);
}

void RliChoiceDlg::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // Matches neither softkey, so an unknown sender ends in the check below with data and state
    // untouched.
    SoftkeysAdgC::SoftkeyIdT choice = 0;
    if (pSender == &m_softkeys) {
        choice = m_softkeys.getLastSoftkeyId();
    } else if (pSender == &m_lineButton) {
        choice = SK_LINE;
    } else if (pSender == &m_arcButton) {
        choice = SK_ARC;
    }
    if (!QUARLO_ASSERT(choice == SK_LINE || choice == SK_ARC) || m_pData == nullptr) {
        return;
    }
    if (choice == SK_LINE) {
        m_pData->setArcDefMode(RLiDataC::ARC_DEF_LINE);
        // A straight line has no arc stake-out method, so one left from an earlier arc is dropped
        // here.
        m_pData->setStakeMethod(RLiDataC::STAKE_NONE);
        m_pAppl->changeState(RefLineApplC::MODE_LINE, RefLineApplC::ST_BASE_PT1);
    } else {
        // Only a provisional mode: ArcChoiceDlg overwrites it with the exact definition.
        m_pData->setArcDefMode(RLiDataC::ARC_DEF_ARC);
        m_pAppl->changeState(RefLineApplC::MODE_LINE, RefLineApplC::ST_ARC_CHOICE);
    }
    m_pAppl->answerCurrentDialog(io_rpCmd);
}

ArcChoiceDlg::ArcChoiceDlg(RefLineApplC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_softkeys(ADG_SOFTKEYS),
      m_lines{{FIRST_LINE, &s_choiceCmd},
              {FIRST_LINE + 1, &s_choiceCmd},
              {FIRST_LINE + 2, &s_choiceCmd},
              {FIRST_LINE + 3, &s_choiceCmd}},
      m_pData(emptiedData()),
      m_pAppl(i_pAppl)
{
    // Relies on the four softkey ids being consecutive, 11712 to 11715, in the same order as the
    // text lines.
    for (SoftkeysAdgC::SoftkeyIdT id = SK_CENTRE_RADIUS; id <= SK_START_END_RADIUS; ++id) {
        m_softkeys.addSoftkey(id, &s_choiceCmd);
    }
    QUARLO_ASSERT(true == isValid());
    clearDistance();
}

ArcChoiceDlg::~ArcChoiceDlg() = default;

bool ArcChoiceDlg::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void ArcChoiceDlg::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // Stays -1 for an unknown sender and is then rejected. Softkey 11714 gives 11714 - 11712 = 2,
    // the same index as the third text line.
    int nChoice = -1;
    if (pSender == &m_softkeys) {
        nChoice = m_softkeys.getLastSoftkeyId() - SK_CENTRE_RADIUS;
    }
    for (int i = 0; i < NOF_LINES; ++i) {
        if (pSender == &m_lines[i]) {
            nChoice = i;
        }
    }
    if (!QUARLO_ASSERT(nChoice >= 0 && nChoice < NOF_LINES) || m_pData == nullptr) {
        return;
    }
    // Choices 0 to 3 are the definition modes 2 to 5; only start, end and
    // radius begins without the centre.
    const int nMode = RLiDataC::ARC_DEF_CENTRE_RADIUS + nChoice;
    // The same number serves as definition mode and as the application's mode: choice 3 gives mode
    // 5, which starts at ST_ARC_START.
    m_pData->setArcDefMode(nMode);
    m_pAppl->changeState(nMode, nMode == RLiDataC::ARC_DEF_START_END_RADIUS ? RefLineApplC::ST_ARC_START
                                                                           : RefLineApplC::ST_ARC_CENTRE);
    m_pAppl->answerCurrentDialog(io_rpCmd);
}
