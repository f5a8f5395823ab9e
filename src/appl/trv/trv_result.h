// The closure of the traverse and its adjustment (dialog 12700).
#pragma once

#include "appl/trv/trv_leastdlg.h"

TRV_LEAST_DLG(TrvClosureResultDlgC, 12700, CMD_TRV_RESULT);
