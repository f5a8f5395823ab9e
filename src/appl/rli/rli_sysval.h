// The system values that the reference-line dialogs read and write, and
// their answer to a command they have handled.
#pragma once

#include <cstdint>

#include "appl/com/com_sysval.h"
#include "lib_mmi/wstring.h"

class CommandC;
class PoolDataEvtC;

// A status value; a failed read is a programming error and gives 0.
std::int16_t RLi_readShort(std::uint16_t i_id);
// A measured value; unset when the instrument has no usable one.
double RLi_readMeasured(std::uint16_t i_id, std::int16_t i_mode = READ_MODE_STORED);
// The point id of the next measurement (string value 11).
void RLi_writePointId(const WStringC& i_ptId);
void RLi_readPointId(WStringC& o_ptId);
// The reflector height (double value 87), as its field confirms it.
void RLi_writeReflectorHeight(double i_dHeight);
// The point id read anew after the instrument changed it; a numeric id is
// normalised in the instrument first.
void RLi_takeChangedPointId(WStringC& o_ptId);
// Whether i_evt reports a change of system value i_id (pool 1) or of status
// value i_id (pool 0): the two pools number their values independently, so
// status value 11 is no point id.
bool RLi_isSystemValueEvt(const PoolDataEvtC& i_evt, std::uint16_t i_id);
bool RLi_isStatusValueEvt(const PoolDataEvtC& i_evt, std::uint16_t i_id);
// A system value the dialogs show has changed (i_evt): the point id (as
// above) or the reflector height is read anew. False, with nothing read,
// for any other value, a status value of the same number included.
bool RLi_takeChangedValue(const PoolDataEvtC& i_evt, WStringC& io_ptId, double& io_reflHeight);
