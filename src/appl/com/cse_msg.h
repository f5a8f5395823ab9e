// The coding boxes: a code that is not in the code list, a fixed attribute,
// quick coding switched on and off, and the coding program's outcomes.
#pragma once

#include "appl/com/com_msg.h"

QUARLO_COM_BOX(CseMsg9160C, 9160);
QUARLO_COM_BOX(CseMsg9165C, 9165);
QUARLO_COM_BOX(CseMsg9200C, 9200);
QUARLO_COM_BOX(CseMsg9205C, 9205);
QUARLO_COM_BOX(CseMsg9150C, 9150);
QUARLO_COM_BOX(CseMsg9155C, 9155);
QUARLO_COM_BOX(CseMsg9170C, 9170);
QUARLO_COM_BOX(CseMsg9175C, 9175);
QUARLO_COM_BOX(CseMsg9180C, 9180);
QUARLO_COM_BOX(CseMsg9185C, 9185);
QUARLO_COM_BOX(CseMsg9190C, 9190);
