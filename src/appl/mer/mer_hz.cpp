#include "appl/mer/mer_hz.h"

#include <cmath>

#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/mer/mer_base.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;
// The full circle of an accepted Hz, as the instrument has always used it.
constexpr double FULL_CIRCLE = 6.28318530717958;

UserCmdC& hzCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, CommandC::ID_UNKNOWN);
    return s_cmd;
}

} // namespace

SetHzDlgC::SetHzDlgC()
    : UserDialogAdgC(DIALOG_ID),
      m_dHz(readDoubleValue(SYS_HZ, READ_MODE_STORED, HUGE_VAL)),
      m_hzAdg(ADG_HZ, &m_dHz, &hzCmd(), AngleAdgC::KIND_HZ),
      m_softkeys(ADG_SOFTKEYS)
{
    for (const IdT softkey : {SK_SET, SK_LEAVE, SK_ZERO}) {
        m_softkeys.addSoftkey(softkey, &hzCmd());
    }
    QUARLO_ASSERT(true == isValid());
}

SetHzDlgC::~SetHzDlgC()
{
    destroyView();
}

bool SetHzDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SetHzDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &SetHzDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void SetHzDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void SetHzDlgC::close(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    io_rpCmd = pCmd;
}

void SetHzDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        if (io_rpCmd == nullptr) {
            close(io_rpCmd);
        }
        return;
    case KeyEvtC::KC_ENTER:
        // ENTER may set an entry whose own command it drops: the value is
        // brought into the circle here too.
        m_dHz = std::fmod(m_dHz + FULL_CIRCLE, FULL_CIRCLE);
        if (setHz(m_dHz)) {
            close(io_rpCmd);
        } else {
            answerNop(io_rpCmd);
        }
        return;
    default: return;
    }
}

void SetHzDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_hzAdg) {
        m_dHz = std::fmod(m_dHz + FULL_CIRCLE, FULL_CIRCLE);
        answerNop(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    // A circle the job or the instrument refused leaves the dialog open, as
    // if the key had not been pressed.
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_SET:
        if (!setHz(m_dHz)) {
            answerNop(io_rpCmd);
            return;
        }
        break;
    case SK_LEAVE: break;
    case SK_ZERO: {
        InfoMsg6500C question;
        if (question.runModal() == 1) {
            BusyStateAdgC busy(ADG_BUSY);
            busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
            if (!setHz(0.0)) {
                answerNop(io_rpCmd);
                return;
            }
            m_dHz = 0.0;
        }
        break;
    }
    default: QUARLO_ASSERT(false); return;
    }
    close(io_rpCmd);
}

// The dialog serves measure and record, whose program records the circle.
bool SetHzDlgC::setHz(double i_hz)
{
    return MeasPageDlgC::setHz(MerBaseDlgC::APPL_ID, i_hz);
}

MerHzEntryMsgC::MerHzEntryMsgC(double i_hz)
    : UserMsgBoxC(DIALOG_ID, ADG_SOFTKEYS, SK_SET, SK_LEAVE, nullptr),
      m_dHz(i_hz),
      m_hzAdg(ADG_HZ, &m_dHz, nullptr, AngleAdgC::KIND_HZ)
{
    QUARLO_ASSERT(true == isValid ());
}

// The field goes before the box drops its view: no widget may outlive it.
MerHzEntryMsgC::~MerHzEntryMsgC()
{
    destroyView();
}
