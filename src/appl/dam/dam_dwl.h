// The data download (7750): a job or all jobs, measurements or
// coordinates, and an output format, sent over the serial line.
#pragma once

#include "appl/dam/dam_dlg.h"

QUARLO_DAM_PAGE(DamDwl1DlgC, 7750);
