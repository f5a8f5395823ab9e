// The record layer: what the programs write into the current job (or send
// to the serial interface) when they record.
#pragma once

// Writes a corrections record (type 9) with the atmospheric and scale
// values, the prism constant, the EDM mode and the prism type in force into
// the current job (text 913); the header flag is set once it is stored.
// False when nothing was written: no job, a failed store, or the record
// destination (status 76) set to the interface.
bool recordCorrections(char i_applId, char i_subApplId, bool i_bHeaderFlag);
