// The EDM set-up's message boxes, built on the stack of whoever runs them.
#pragma once

#include "appl/com/com_boxdef.h"
#include "appl/com/com_msg.h"
#include "appl/esu/esu_msgtab.h"

// The constant of a fixed prism type cannot be edited; also the
// hidden-point program's.
QUARLO_TABLE_BOX(esubox, EsuMsg1910C, 1910);
// Short 36 cannot be set: EsuMsg1920C, the FNC switch's box (com_msg.h).
// Short 35 cannot be set.
QUARLO_TABLE_BOX(esubox, EsuMsg1930C, 1930);
// Leave without applying the changed settings? Answer 1 leaves.
QUARLO_TABLE_BOX(esubox, EsuMsg1940C, 1940);
// The changed settings are being applied.
QUARLO_TABLE_BOX(esubox, EsuMsg1950C, 1950);
// The signal value cannot be read.
QUARLO_TABLE_BOX(esubox, EsuMsg1960C, 1960);
