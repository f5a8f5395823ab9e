// The adjusted result of each station (dialog 12730).
#pragma once

#include "appl/trv/trv_leastdlg.h"

TRV_LEAST_DLG(TrvAdjustmentResultDlgC, 12730, CMD_TRV_ADJ_DETAIL);
