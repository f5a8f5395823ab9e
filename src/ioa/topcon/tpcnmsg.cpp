#include "ioa/topcon/tpcnmsg.h"

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {
// The bar's id for "no second softkey".
constexpr SoftkeysAdgC::SoftkeyIdT SK_NONE = 2;
} // namespace

TpcnMsg8540C::TpcnMsg8540C() : UserMsgBoxC(DIALOG_ID, SOFTKEYS_ID, SK_OK, SK_NONE, nullptr)
{
    olmetBeepAlarm();
    QUARLO_ASSERT(true == isValid ());
}
