// The gate of the instrument OS on the values a PC puts in remote mode.
#pragma once

// In remote mode the OS takes the data words of a PUT line that it stores
// (11, 16, 24, 34, 81-88) only while the program on top may be given them
// (the main menu, the remote stake-out); under any other program a page
// would show one value while its next record used another, and the line is
// refused. The root tells which through i_pfnGate; without one no program
// runs, and they are taken. PUT/21 passes the gate.
using OlmetRemoteGateFn = bool (*)();
void olmetSetRemoteValueGate(OlmetRemoteGateFn i_pfnGate);
bool olmetTakesRemoteValues();
