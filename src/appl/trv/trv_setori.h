// Orienting the circle at the occupied station (dialog 12955).
#pragma once

#include "appl/trv/trv_leastdlg.h"

TRV_LEAST_DLG(TrvSetOriDlgC, 12955, CMD_TRV_SET_ORI);
