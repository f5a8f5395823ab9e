// The settings menus' message boxes, built on the stack of whoever runs
// them.
#pragma once

#include "appl/com/com_boxdef.h"
#include "appl/mnu/mnu_msgtab.h"

// Shown while the settings are written; closes itself.
QUARLO_TABLE_BOX(mnubox, MnuMsg1500C, 1500);
// Leave without saving the changes? Answer 1 leaves, 0 stays.
QUARLO_TABLE_BOX(mnubox, MnuMsg1520C, 1520);
// Before a new start-up sequence is recorded.
QUARLO_TABLE_BOX(mnubox, MnuMsg1670C, 1670);
// Before the stored start-up sequence runs.
QUARLO_TABLE_BOX(mnubox, MnuMsg1680C, 1680);
