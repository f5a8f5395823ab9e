// The EDM set-up's message boxes, built on the stack of whoever runs them.
#pragma once

#include "appl/com/com_boxdef.h"
#include "appl/com/com_msg.h"
#include "appl/esu/esu_msgtab.h"

// The constant of a fixed prism type cannot be edited; also the
// hidden-point program's.
QUARLO_TABLE_BOX(esubox, EsuMsg1910C, 1910);
QUARLO_COM_BOX(EsuMsg1920C, 1920);
