// The USER key of the measuring dialogs: short system value 204 names one
// of the FNC menu's functions, in the order of its numbered lines.
#pragma once

#include <span>

class CommandC;
class DialogAdgC;

// The functions, by the value of status 204.
enum UserKeyFunctionE : int {
    FN_EDM_MODE = 0,
    FN_ILLUMINATION = 1,
    FN_LEVEL = 2,
    FN_PARAM_36 = 3,
    FN_HEIGHT_TRANSFER = 4,
    FN_OFFSET = 5,
    FN_CODING = 6,
    FN_DISTANCE_UNIT = 7,
    FN_ANGLE_UNIT = 8,
    FN_HIDDEN_POINT = 9,
    FN_DELETE_LAST = 10,
    FN_PAIRED_EDM = 11,
    FN_CHECK_TIE = 12,
    FN_SETTINGS = 13,
};

// What differs from program to program.
struct UserKeyOptionsS {
    // The dialog that shows the EDM mode's values: it is deactivated and
    // activated again around the switch (function 0), so that it reloads.
    DialogAdgC* m_pReloadDlg = nullptr;
    // The mode height transfer starts in (function 4).
    int m_heightTransferMode = 0;
};

// Runs function i_function (0 EDM mode .. 13 settings) for the program
// i_applId. The functions that start a program answer its start command in
// io_rpCmd (none when they give none); the others leave io_rpCmd alone.
// False, with nothing run, for a number outside the list.
bool runUserKeyFunction(int i_function, char i_applId, CommandC*& io_rpCmd, const UserKeyOptionsS& i_options = {});

// The USER key of measure and record and of the programs that take its
// setting: the function that status 204 names, for the program i_applId
// whose dialog i_pReloadDlg (none for none) shows the EDM mode's values; the
// alarm when the status names none.
void runConfiguredUserKey(char i_applId, DialogAdgC* i_pReloadDlg, CommandC*& io_rpCmd);

// Runs i_function as runUserKeyFunction does when it is one of the
// functions a program offers (i_offered); any other sounds the alarm. True
// when it ran.
bool runOfferedUserKeyFunction(std::span<const int> i_offered, int i_function, char i_applId, CommandC*& io_rpCmd);
