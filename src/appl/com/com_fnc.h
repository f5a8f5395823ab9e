// The FNC functions: instrument functions that the FNC menu offers and that
// programs also map onto keys of their own.
#pragma once

// Display illumination (status value 31) off when it is on; otherwise on
// at the level of value 208 when that is 1, 2 or 3, else at 1.
void fncToggleParam31();

// Switches between the prism and the reflectorless family of EDM modes
// (status 161), back to the mode last used in the other family (status
// 201). The reflector height and the prism type of each family are kept
// apart (values 420 and 207 hold the other family's). A locked mode or a
// locked status 36 is shown in a box and nothing changes. With i_bShowBox
// the switch is announced (box 5930 to reflectorless, 5920 to prism); with
// i_bRecord a corrections record goes into the job when there is one.
void fncSwitchEdmMode(char i_applId, bool i_bRecord, bool i_bShowBox);
