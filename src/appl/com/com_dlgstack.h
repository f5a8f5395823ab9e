// Putting a program's dialogs away: closed off its dialog stack, and
// deleted where they came from a pool. A dialog built as a member or on the
// stack is only closed; its owner ends it.
#pragma once

class ApplicationC;
class CommandC;
class DialogAdgC;
class DlgCmdC;

// A dialog from a pool goes back to it; any other, or none, stays as it is.
void deleteIfPooled(DialogAdgC* i_pDlg);

// The active dialog is closed and deleted if pooled; the one below it shows.
void closeAndDeleteTopDialog(ApplicationC& io_appl);
// As above, for a program that keeps its current dialog: where the closed
// dialog is that one, io_pCurrentDialog forgets it.
void closeAndDeleteTopDialog(ApplicationC& io_appl, DialogAdgC*& io_pCurrentDialog);

// Every dialog of the application is closed, the top first, and deleted if
// pooled.
void closeAllDialogs(ApplicationC& io_appl);

// The FNC menu, of either instrument class.
bool isFncMenu(const DialogAdgC* i_pDlg);

// How a stake-out program (stake-out, construction, remote stake-out) puts
// its dialogs away when it loses the screen. A program that ends (i_bEnding)
// closes its active dialog and deletes its current one; otherwise the FNC
// menu on top goes and the current dialog is only taken off the stack, to
// be shown again by the next activation.
void putDialogsAway(ApplicationC& io_appl, DialogAdgC*& io_pCurrentDialog, bool i_bEnding);

// The application becomes active with the dialog on top of its stack.
// False without one, and when the application cannot be active with it
// (closed again and deleted if pooled).
bool activateWithTopDialog(ApplicationC& io_appl);

// Opens i_pDlg on the application and makes the application active with
// it, as above. False for no dialog, and for one that cannot be opened
// (deleted if pooled).
bool openAndActivateDlg(ApplicationC& io_appl, DialogAdgC* i_pDlg);

// The FNC menus on top of the stack go with the program they were opened
// over: closed, and deleted if pooled.
void closeFncMenus(ApplicationC& io_appl);

// The counterpart of putDialogsAway when a stake-out program gets the screen back: the
// dialog it shows is activated with the application; one that cannot be is
// taken off the stack again (the program keeps it) and the result is false.
bool activateShownDialog(ApplicationC& io_appl);

// Answers a dialog command, received by io_appl, that shows i_pDlg in place
// of the active dialog, in place of any pending command. None to show is a
// programming error: the command stays empty and none is returned.
DlgCmdC* answerReplaceDialog(ApplicationC& io_appl, DialogAdgC* i_pDlg, CommandC*& io_rpCmd);

// A program that keeps its current dialog (there must be one) puts it on top
// again when it gets the screen back, unless it is there already. False when
// the application then has no dialog to be active with.
bool reopenCurrentDialog(ApplicationC& io_appl, DialogAdgC* i_pCurrentDialog);
