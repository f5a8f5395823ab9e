/*
 * Building box 9745 also clears the distance, before it is run.
 */
#include "appl/cns/cns_msg.h"

#include "appl/com/com_meas.h"

CnsMsg9745C::CnsMsg9745C() : ComMsgBoxC(cnsbox::box(DIALOG_ID))
{
    clearDistance();
}
