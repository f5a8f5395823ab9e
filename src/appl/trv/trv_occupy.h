// Occupying the next station of the traverse (dialog 12470).
#pragma once

#include "appl/trv/trv_leastdlg.h"

TRV_LEAST_DLG(TrvOccupyStnDlgC, 12470, CMD_TRV_OCCUPY_STN);
