// The FNC functions: instrument functions that the FNC menu offers and that
// programs also map onto keys of their own.
#pragma once

// Display illumination (status value 31) off when it is on; otherwise on
// at the level of value 208 when that is 1, 2 or 3, else at 1.
void fncToggleParam31();
