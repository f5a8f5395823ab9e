// The remote-height program's box, its row of the box table (reh_msgtab.h).
#pragma once

#include "appl/com/com_boxdef.h"
#include "appl/reh/reh_msgtab.h"

// A remote-height result is stored; closes itself.
QUARLO_TABLE_BOX(rehbox, RehMsg5300C, 5300);
