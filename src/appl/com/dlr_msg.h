// The boxes of deleting the last record: the confirmation, the notice that
// it was deleted, and the refusals.
#pragma once

#include "appl/com/com_msg.h"

QUARLO_COM_BOX(DlrMsg3100C, 3100);
QUARLO_COM_BOX(DlrMsg3110C, 3110);
QUARLO_COM_BOX(DlrMsg3120C, 3120);
QUARLO_COM_BOX(DlrMsg3130C, 3130);
QUARLO_COM_BOX(DlrMsg3140C, 3140);
QUARLO_COM_BOX(DlrMsg3150C, 3150);
