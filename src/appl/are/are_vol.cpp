/*
 * Shows the area and volume of the measured points and lets the user enter the height difference
 * the volume depends on. The fields work directly on the dialog's members: the constructor copies
 * the height difference from the area data, and onActivate turns area and volume into text. A
 * newly typed height goes back to the area data, then onActivate runs again to refresh the texts.
 * Softkeys and ESC end in areReport, whose value tells the receiver which way the user left.
 */
#include "appl/are/are_vol.h"

#include "appl/are/are_data.h"
#include "appl/are/are_dbas.h"
#include "appl/com/com_msg.h"
#include "appl/com/unittext.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Shared by the height field and both softkeys, so handleUserCmd tells them apart by the command's
// sender.
UserCmdC s_applCmd(UserCmdC::CMD_USER, 0);

constexpr std::int32_t VALUE_HEIGHTS = 1;
constexpr std::int32_t VALUE_ESC = 2;
constexpr std::int32_t VALUE_BACK = 3;

} // namespace

// i_pAreaData is read at once and must not be null. The initialiser of m_dHeightDiff uses the
// parameter because m_pAreaData is declared later and is not set yet.
AreVolumeDlgC::AreVolumeDlgC(AreaDataC* i_pAreaData)
    : UserDialogAdgC(DIALOG_ID),
      m_dHeightDiff(i_pAreaData->getHeightDifference()),
      m_pAreaData(i_pAreaData),
      m_heightDiffAdg(ADG_HEIGHT_DIFF, &m_dHeightDiff, &s_applCmd),
      m_areaAdgs{{4962, &m_area[0], nullptr}, {4963, &m_area[1], nullptr}},
      m_volumeAdg(4964, &m_volume, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid ());
    m_softkeys.addSoftkey(SK_BACK, &s_applCmd);
    m_softkeys.addSoftkey(SK_HEIGHTS, &s_applCmd);
}

AreVolumeDlgC::~AreVolumeDlgC() = default;

void AreVolumeDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    // Fewer than three points enclose no area, so the texts stay as they are.
    if (m_pAreaData->getNumberOfPoints() < 3) {
        return;
    }
    makeAreaText(m_pAreaData->getArea(), m_area[0], m_area[1], m_area[2]);
    // HUGE_VAL marks a height difference that is not set, and without one there is no volume to
    // show.
    if (m_dHeightDiff < HUGE_VAL) {
        makeVolumeText(m_pAreaData->getVolume(), m_volume);
    }
}

void AreVolumeDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &AreVolumeDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void AreVolumeDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A command already pending takes precedence over ESC.
    if (io_rpCmd == nullptr && i_e->getCode() == KeyEvtC::KC_ESC) {
        areReport(this, VALUE_ESC, io_rpCmd);
    }
}

void AreVolumeDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void AreVolumeDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_heightDiffAdg) {
        // The field has already written the typed value to m_dHeightDiff. It must reach the area
        // data before onActivate, because getVolume is asked of that object.
        m_pAreaData->setHeightDifference(m_dHeightDiff);
        onActivate();
        answerNop(io_rpCmd);
        return;
    }
    if (!QUARLO_ASSERT(io_rpCmd->getSender() == &m_softkeys)) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        areReport(this, VALUE_BACK, io_rpCmd);
        return;
    case SK_HEIGHTS:
        areReport(this, VALUE_HEIGHTS, io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}
