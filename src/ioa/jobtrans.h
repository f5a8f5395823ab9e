// The job-transfer base shared by the job export and the fixed-point
// transfer.
#pragma once

#include <cstdint>

// Error word of the Pomu writer: the serial line sends nothing while it is
// set. The writer clears it at the start of a section and reports it at the
// end.
void pomuSetWriteError(std::int16_t i_value);
std::int16_t pomuGetWriteError();
