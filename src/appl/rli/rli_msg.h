// The reference-line program's message boxes, each its row of the box
// table (rli_msgtab.h), built on the stack of whoever runs it. First
// softkey 1; second softkey, ESC, the time-out and serial text 0.
#pragma once

#include "appl/com/com_boxdef.h"
#include "appl/rli/rli_msgtab.h"

// The two base points of a line lie too close together.
QUARLO_TABLE_BOX(rlibox, RLiMsg5720C, 5720);
// The point picked cannot be used; closes itself.
QUARLO_TABLE_BOX(rlibox, RLiMsg5730C, 5730);
// The measurement is recorded; closes itself.
QUARLO_TABLE_BOX(rlibox, RLiMsg5740C, 5740);
// The points of an arc do not define it.
QUARLO_TABLE_BOX(rlibox, RLiMsg11970C, 11970);
// An entered radius or stake-out value is refused.
QUARLO_TABLE_BOX(rlibox, RLiMsg11996C, 11996);
