/*
 * Displays one target without holding a copy: the constructor binds the fields to addresses inside
 * the data object, which therefore has to outlive the dialog, and date and time are both bound to
 * m_targetTime. ENTER, ESC and the softkey all end in replaceByClose, which swaps the pending
 * command for one that closes this dialog. A small distance helper stands at the end.
 */
#include "appl/fst/fst_dview.h"

#include <cmath>

#include "appl/fst/fst_data.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

// The data must be given: the fields are bound to its members.

FstCoordViewDlgC::FstCoordViewDlgC(FstDataC* i_pFstData)
    : DispatchC(DIALOG_ID), m_ptIdField(ADG_POINT_ID, &i_pFstData->m_targetPtId, nullptr),
      m_textField(ADG_TEXT, &i_pFstData->m_targetSource, nullptr),
      m_eastField(ADG_EAST, &i_pFstData->m_targetEast, nullptr),
      m_northField(ADG_NORTH, &i_pFstData->m_targetNorth, nullptr),
      m_heightField(ADG_HEIGHT, &i_pFstData->m_targetHeight, nullptr),
      m_dateField(ADG_DATE, &i_pFstData->m_targetTime, nullptr),
      m_timeField(ADG_TIME, &i_pFstData->m_targetTime, nullptr), m_softkeys(ADG_SOFTKEYS), m_cmd(0, -1)
{
    // The handler goes by the softkey's id, so the 0 and -1 in m_cmd are not evaluated here.
    m_softkeys.addSoftkey(SK_CLOSE, &m_cmd);
    QUARLO_ASSERT(true == isValid ());
}

FstCoordViewDlgC::~FstCoordViewDlgC() = default;

bool FstCoordViewDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ptIdField.isValid() &&
           m_eastField.isValid() && m_northField.isValid() && m_heightField.isValid() && m_softkeys.isValid();
}

void FstCoordViewDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC || code == KeyEvtC::KC_ENTER) {
        replaceByClose(io_rpCmd);
    }
}

void FstCoordViewDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleFstCoordViewDlgCmd", io_rpCmd);
        handleFstCoordViewDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void FstCoordViewDlgC::handleFstCoordViewDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_softkeys) {
        if (m_softkeys.getLastSoftkeyId() == SK_CLOSE) {
            replaceByClose(io_rpCmd);
        }
        return;
    }
    answerNop(io_rpCmd);
}

void FstCoordViewDlgC::replaceByClose(CommandC*& io_rpCmd)
{
    // Deleting null does nothing, so a key that arrives without a command works too. The sender
    // has to be read before this call, as the old command is gone afterwards.
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    pCmd->setSender(this);
    io_rpCmd = pCmd;
}

// For 3 and 4 the sum is 25 and the result 5. Tiny arguments vanish: 1e-200 squared underflows to
// 0.
double hypot2(double i_a, double i_b)
{
    return std::sqrt(i_a * i_a + i_b * i_b);
}
