// The programs that the common dialogs start: the FNC menu, the start
// dialog of a program and the coding fields start height transfer, hidden
// point, offset, coding, check tie, the settings, job selection, set station
// and set orientation. The common folder knows no program: it asks for them
// here, and the manager, which knows every program, makes them
// (mgr/mgr_start.cpp). Each gives a new application from its pool, none
// when the pool is empty.
#pragma once

class ApplicationC;
class CommandC;
class UserApplicationC;

// The coding program's modes: from the FNC menu, or for a quick code (also
// for a pending code with open mandatory attributes).
constexpr int CODING_MODE_FNC = 1;
constexpr int CODING_MODE_QUICK_CODE = 2;

UserApplicationC* makeHeightTransfer(int i_mode);
UserApplicationC* makeHiddenPoint();
UserApplicationC* makeOffset(char i_applId);
UserApplicationC* makeCoding(int i_mode);
UserApplicationC* makeCheckTie(char i_subApplId);
UserApplicationC* makeSettings();
UserApplicationC* makeJobSelection(char i_applId);
UserApplicationC* makeSetStation(char i_applId);
// From a program's start dialog: set orientation marks itself started so.
UserApplicationC* makeSetOrientationFromStart(char i_applId);
// Opens the tolerance dialog of the free-station program i_pAppl in place
// of io_rpCmd (no command when the pool is empty). False, with io_rpCmd as
// it was, when i_pAppl is no free station.
bool openFreeStationTolerances(ApplicationC* i_pAppl, CommandC*& io_rpCmd);

class DialogAdgC;
// The manager's program menu, to which the settings go back.
DialogAdgC* makeProgramMenu();
