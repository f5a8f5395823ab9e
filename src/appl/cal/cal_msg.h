// The calibration's message boxes, built on the stack of whoever runs them.
#pragma once

#include "appl/cal/cal_msgtab.h"
#include "appl/com/com_boxdef.h"
#include "appl/com/com_msg.h"

// V of a pointing lies outside the window of the calibration.
QUARLO_TABLE_BOX(calbox, CalMsg8160C, 8160);
// Face II was not turned over by half a circle.
QUARLO_TABLE_BOX(calbox, CalMsg8165C, 8165);
// The instrument refused the calibration measurement of a face.
QUARLO_TABLE_BOX(calbox, CalMsg8170C, 8170);
// No new value could be determined or stored.
QUARLO_TABLE_BOX(calbox, CalMsg8175C, 8175);
// End the calibration? Answer 1 ends it.
QUARLO_TABLE_BOX(calbox, CalMsg8180C, 8180);
