// The measurement routine of the programs: reading measured values.
#pragma once

#include <cstdint>

// Reads double system value i_id in read mode i_mode. True when the OS
// answers with a value that may be used (0, 1283, 1284, 1285, 1288, 1289);
// otherwise both outputs are HUGE_VAL. A distance error (1292) is shown
// once per measurement, however many of its values are read.
bool readMeasuredValue(std::int16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue);
