// The coding boxes: a code that is not in the code list, a fixed attribute,
// and quick coding switched on and off.
#pragma once

#include "appl/com/com_msg.h"

QUARLO_COM_BOX(CseMsg9160C, 9160);
QUARLO_COM_BOX(CseMsg9165C, 9165);
QUARLO_COM_BOX(CseMsg9200C, 9200);
QUARLO_COM_BOX(CseMsg9205C, 9205);
