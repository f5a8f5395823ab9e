// Side shots from the oriented station (dialog 12652).
#pragma once

#include "appl/trv/trv_leastdlg.h"

TRV_LEAST_DLG(TrvMeasSideShotPtDlgC, 12652, CMD_TRV_SIDESHOT_MEAS);
