#include "appl/trv/trv_cmd.h"

#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr KeyEvtC::CodeT KEY_RECORD_A = 27;
constexpr KeyEvtC::CodeT KEY_RECORD_B = 29;
constexpr KeyEvtC::CodeT KEY_NONE = 30;
constexpr KeyEvtC::CodeT KEY_MENU = 32;

} // namespace

bool trvRefuseKey(const KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt != nullptr ? i_pEvt->getCode() : KeyEvtC::CodeT{}) {
    case KEY_RECORD_A:
    case KEY_RECORD_B:
    case KEY_NONE:
    case KEY_MENU:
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
