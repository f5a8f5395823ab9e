// Closing the traverse (dialog 12670).
#pragma once

#include "appl/trv/trv_leastdlg.h"

TRV_LEAST_DLG(TrvCloseTrvDlgC, 12670, CMD_TRV_CLOSE);
