// The code a program's stored point takes when it lies in the job's
// fixed-point file. A measurement and a program's own result records lie in
// the measurement file, where the record layer writes the pending code
// beside them (recordMeasurement, recordPointWithCode, recordCodeAfterPoint)
// and the point lookup pairs it. A fixed point has no neighbour there: a
// code record written into the measurement file for it would stand alone,
// and the downloads give a code recorded alone to the later points without
// a code of their own. The fixed point holds its code itself, and every
// reader of a known point (data manager, coordinate download in Zemf and
// Pomu, the formats' fixed-point line) carries that.
#pragma once

#include <functional>

#include "lib_fld/blockman.h"
#include "lib_mmi/wstring.h"

// Stores a point that program i_applId keeps as a fixed point: i_store
// stores it with the code it is given and answers the point's address. The
// code is the one taken through the program's own FNC coding and not yet
// recorded (ownPendingCode); without one, or with an empty one, i_code, the
// text the program gives the point itself. Once the point is stored the
// code is no longer pending; a store that fails (an invalid address) leaves
// it pending for the program's next point.
FSAddressC storeFixedPointWithCode(char i_applId, const WStringC& i_code,
                                   const std::function<FSAddressC(const WStringC& i_pointCode)>& i_store);
