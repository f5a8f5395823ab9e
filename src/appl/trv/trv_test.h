// The measuring sequence of the occupied station (dialog 12900).
#pragma once

#include "appl/trv/trv_leastdlg.h"

TRV_LEAST_DLG(TrvTestDlgC, 12900, CMD_TRV_TEST);
