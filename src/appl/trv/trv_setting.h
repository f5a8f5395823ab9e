// The settings of the traverse (dialog 12440): define or choose the traverse.
#pragma once

#include "appl/trv/trv_leastdlg.h"

TRV_LEAST_DLG(TrvSettingDlgC, 12440, CMD_TRV_SETTING);
