// The USER key of the measuring dialogs: short system value 204 names one
// of the FNC menu's functions, in the order of its numbered lines.
#pragma once

class CommandC;

// Runs function i_function (0 EDM mode .. 13 settings) for the program
// i_applId. The functions that start a program answer its start command in
// io_rpCmd (none when they give none); the others leave io_rpCmd alone.
// False, with nothing run, for a number outside the list.
bool runUserKeyFunction(int i_function, char i_applId, CommandC*& io_rpCmd);
