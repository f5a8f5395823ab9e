// Set orientation's message boxes, each its row of the box table
// (sor_msgtab.h), built on the stack of whoever runs it.
#pragma once

#include "appl/com/com_boxdef.h"
#include "appl/sor/sor_msgtab.h"

// The orientation is set; closes itself.
QUARLO_TABLE_BOX(sorbox, SorConfirmMsgBoxC, 2140);
// The backsight point has no usable id or no E or N.
QUARLO_TABLE_BOX(sorbox, SorMsgBox2160C, 2160);
// Leave without storing the orientation?
QUARLO_TABLE_BOX(sorbox, SorQuitMsgBoxC, 2170);
// The orientation cannot be finished.
QUARLO_TABLE_BOX(sorbox, SorFinishErrMsgBoxC, 2180);
// Five points measured: finish?
QUARLO_TABLE_BOX(sorbox, SorFullMsgBoxC, 2260);
// Another backsight point?
QUARLO_TABLE_BOX(sorbox, SorNextPointMsgBoxC, 2270);
