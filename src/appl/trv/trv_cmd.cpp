/*
 * Decides which unanswered keys end in a beep and a do-nothing command, and gives the dialogs'
 * command its construction check and its copy, into which the copy constructor carries the
 * sub-code.
 */
#include "appl/trv/trv_cmd.h"

#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

bool trvRefuseKey(const KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event is switched on as a value-initialised code, never dereferenced.
    switch (i_pEvt != nullptr ? i_pEvt->getCode() : KeyEvtC::CodeT{}) {
    case KeyEvtC::KC_MEAS:
    case KeyEvtC::KC_MEAS_REC:
    case KeyEvtC::KC_AUX_30:
    case KeyEvtC::KC_MENU:
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(0);
        return true;
    default:
        return false;
    }
}

TrvCmdC::TrvCmdC(TypeT i_type, IdT i_id) : UserCmdC(i_type, i_id)
{
    QUARLO_ASSERT(getType () == i_type && getId () == i_id);
}

TrvCmdC::~TrvCmdC() = default;

CommandC* TrvCmdC::clone() const
{
    return new TrvCmdC(*this);
}

bool TrvCmdC::isValid() const
{
    return CommandC::isValid();
}
