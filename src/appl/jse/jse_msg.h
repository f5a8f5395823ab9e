// The job selection's message boxes, each its row of the table
// (jse_msgtab.h). Build one on the stack and run it modally.
#pragma once

#include "appl/com/com_boxdef.h"
#include "appl/com/com_msg.h"
#include "appl/jse/jse_msgtab.h"


// The new job's name is taken.
QUARLO_TABLE_BOX(jsebox, JseMsg2950C, 2950);
// No room for another job.
QUARLO_TABLE_BOX(jsebox, JseMsg2960C, 2960);
// The new job's name is empty or the all-jobs name.
QUARLO_TABLE_BOX(jsebox, JseMsg2970C, 2970);
// A job has been set; the data manager shows it too.
QUARLO_TABLE_BOX(jsebox, JseMsg2980C, 2980);

