/*
 * Lets the user switch the tolerance check on or off and edit its four limits, working on member
 * copies of the system values. The constructor reads the switch and the limits, the fields edit
 * the members through pointers, and save() writes them back just before the dialog closes. The
 * softkey bar and the check list are given the same command, so handleUserDlgCmd() tells them
 * apart by sender. ESC and SK_LEAVE close without writing.
 */
#include "appl/fst/fst_dsett.h"

#include "appl/com/com_leavekey.h"
#include "appl/com/com_sysval.h"
#include "appl/fst/fst_data.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t ANGLE_KIND_PLAIN = 0;

// Returns the stored value and drops the display value that the call also delivers. Both start at
// 0.0, so the result is defined even when the read writes nothing.
double readLimit(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    const RcT retval = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    QUARLO_ASSERT(RC_OK==retval);
    return value;
}

} // namespace

FstSetToleranceDlgC::FstSetToleranceDlgC(FstDataC* i_pFstData)
    : DispatchC(DLG_TOLERANCES), m_pFstData(i_pFstData), m_cmd(DLG_TOLERANCES, -1), m_softkeys(ADG_SOFTKEYS),
      m_checkList(ADG_CHECK), m_limit1Field(ADG_LIMIT_EAST, &m_limit1, nullptr),
      m_limit2Field(ADG_LIMIT_NORTH, &m_limit2, nullptr), m_limit3Field(ADG_LIMIT_HEIGHT, &m_limit3, nullptr),
      m_limit4Field(ADG_LIMIT_ORIENTATION, &m_limit4, nullptr, ANGLE_KIND_PLAIN)
{
    QUARLO_ASSERT(NULL != m_pFstData);
    QUARLO_ASSERT(m_pFstData == nullptr || true == m_pFstData->isValid ());
    m_softkeys.addSoftkey(SK_LEAVE, &m_cmd);
    m_softkeys.addSoftkey(SK_SAVE, &m_cmd);
    // Off goes in first and so has index 0, on has index 1; the setIdx() calls rely on this order.
    m_checkList.addText(TXT_OFF, &m_cmd);
    m_checkList.addText(TXT_ON, &m_cmd);
    const RcT retval = olmetGetSysShort(STA_TOLERANCE_CHECK, &m_checkOn);
    QUARLO_ASSERT(RC_OK==retval);
    // Only 1 counts as on: a stored 2 would select off, and save() would then write 0.
    m_checkList.setIdx(m_checkOn == 1 ? 1 : 0);
    m_limit1 = readLimit(SYS_LIMIT_FIRST);
    m_limit2 = readLimit(SYS_LIMIT_FIRST + 1);
    m_limit3 = readLimit(SYS_LIMIT_FIRST + 2);
    m_limit4 = readLimit(SYS_LIMIT_FIRST + 3);
    QUARLO_ASSERT(true == isValid ());
}

FstSetToleranceDlgC::~FstSetToleranceDlgC() = default;

bool FstSetToleranceDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_limit1Field.isValid() &&
           m_limit2Field.isValid() && m_limit3Field.isValid() && m_limit4Field.isValid() && m_pFstData != nullptr &&
           m_pFstData->isValid();
}

void FstSetToleranceDlgC::onActivate()
{
    DialogAdgC::onActivate();
    // Follows the switch on each activation, so a dialog opened with the check off has its limits
    // inactive.
    setLimitsActive(m_checkOn == 1);
}

void FstSetToleranceDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid ());
    UserDialogAdgC::onDeactivate();
}

void FstSetToleranceDlgC::setLimitsActive(bool i_bActive)
{
    m_limit1Field.setInactive(this, !i_bActive);
    m_limit2Field.setInactive(this, !i_bActive);
    m_limit3Field.setInactive(this, !i_bActive);
    m_limit4Field.setInactive(this, !i_bActive);
}

void FstSetToleranceDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        replaceByClose(io_rpCmd);
    } else if (isLeavingKey(code)) {
        // The key is refused: it gets the alarm and, as its answer, a command with value -1
        // instead of a close.
        olmetBeepAlarm();
        if (io_rpCmd == nullptr) {
            io_rpCmd = m_cmd.clone();
        }
    }
}

void FstSetToleranceDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void FstSetToleranceDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_softkeys) {
        switch (m_softkeys.getLastSoftkeyId()) {
        case SK_SAVE:
            save();
            replaceByClose(io_rpCmd);
            break;
        case SK_LEAVE:
            replaceByClose(io_rpCmd);
            break;
        default:
            break;
        }
        return;
    }
    if (io_rpCmd->getSender() == &m_checkList) {
        switch (m_checkList.getCurrentText()) {
        case TXT_ON:
            m_checkOn = 1;
            m_checkList.setIdx(1);
            setLimitsActive(true);
            break;
        case TXT_OFF:
            m_checkOn = 0;
            m_checkList.setIdx(0);
            setLimitsActive(false);
            break;
        default:
            break;
        }
    }
}

void FstSetToleranceDlgC::save()
{
    if (m_checkOn != 1) {
        // With the check off only the switch is written; limits edited before switching off are
        // dropped and the stored ones stay.
        const RcT retval = olmetSetSysShort(STA_TOLERANCE_CHECK, 0);
        QUARLO_ASSERT(retval == RC_OK);
        return;
    }
    RcT retval = olmetSetSysShort(STA_TOLERANCE_CHECK, 1);
    QUARLO_ASSERT(retval == RC_OK);
    const double limits[] = {m_limit1, m_limit2, m_limit3, m_limit4};
    for (std::uint16_t i = 0; i < 4; ++i) {
        // The array order must match the reads in the constructor: m_limit4, at i = 3, goes to
        // SYS_LIMIT_FIRST + 3.
        retval = olmetSetSysDouble(static_cast<std::uint16_t>(SYS_LIMIT_FIRST + i), limits[i], 0);
        QUARLO_ASSERT(retval == RC_OK);
    }
}

void FstSetToleranceDlgC::replaceByClose(CommandC*& io_rpCmd)
{
    // Deleting null does nothing, so ESC, which arrives without a command, can use this too.
    // Callers must be done with the old command by now.
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(0);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    pCmd->setSender(this);
    io_rpCmd = pCmd;
}
