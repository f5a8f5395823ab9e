// The dialogs that the data-manager menu opens: the job list (7100), the
// fixed-point list (7140), the measurement search (7200, dam_meas.h), the code list
// (7600), memory initialisation (7700) and statistics (7800).
#pragma once

#include "appl/dam/dam_code.h"
#include "appl/dam/dam_dlg.h"
#include "appl/dam/dam_fix.h"
#include "appl/dam/dam_job.h"
#include "appl/dam/dam_meas.h"
#include "appl/dam/dam_mem.h"

