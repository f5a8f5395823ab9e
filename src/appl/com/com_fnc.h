// The FNC functions: instrument functions that the FNC menu offers and that
// programs also map onto keys of their own.
#pragma once

class CommandC;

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

// The level and laser plummet box; its result.
int fncOpenLevelDialog();
// Switches status 36 on or off and says so (5940, 5950); a refused write
// shows box 1920 and gives false.
bool fncToggleParam36();
// The pair-wise EDM switch: 0 or 1 to 5 and back, 7 to 9 and back (status
// 211 keeps the mode left); other modes are refused with box 5900 (false).
bool fncToggleParam211(char i_applId);
// The next angle (status 40) or distance unit (status 41) of four, unless
// it is locked (box 6420).
void fncCycleParam40();
void fncCycleParam41();

// The start functions answer, in place of io_rpCmd, a command that starts a
// new application from the pool (none when there is none to start).
void fncStartHeightTransfer(CommandC*& io_rpCmd, int i_mode);
// Not from hidden point, free station or height transfer: box 3260 and no
// command.
void fncStartHiddenPoint(CommandC*& io_rpCmd, char i_subApplId);
void fncStartOffset(CommandC*& io_rpCmd, char i_applId);
// Codes from the code-list entry that the search engine stands on; while a
// code is pending, from that code, which stays its program's unless another
// is taken.
void fncStartCoding(CommandC*& io_rpCmd, char i_applId);
void fncStartCheckTie(CommandC*& io_rpCmd, char i_subApplId);
void fncStartSettings(CommandC*& io_rpCmd);
