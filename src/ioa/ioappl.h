// The shape of the nine I/O applications: each serves one remote request
// and ends. The list applications answer the peer's requests themselves;
// the transfer applications open a dialog that exchanges the lines and ends
// them, and close it again when they end.
#pragma once

#include <cstdint>

#include "ioa/sioappl.h"

class DialogAdgC;

// Job numbers of every walk run from 1 while below this bound.
std::int16_t getMaxJobCount();
// The root redraws the display at once: its redraw before every event is
// off while a transfer runs.
void redrawDisplayNow();

class IoListApplC : public SerialIOApplicationC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool hasActiveDlg() const { return true; }

protected:
    IoListApplC() = default;
    // The next line of the list for a '?': false when the list is over.
    virtual bool composeNextLine() = 0;
    // The line of the byte 26 that ends a list.
    static void composeEndOfList();

private:
    void handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd);
};

class IoTransferApplC : public SerialIOApplicationC {
public:
    // Closes and deletes the dialog: its destructor sends the last answer.
    bool deactivate() override;
    bool hasActiveDlg() const { return getActiveDlg() != nullptr; }

protected:
    IoTransferApplC() = default;
    // Opens the transfer's dialog and activates; reply 3 and false when
    // that fails.
    bool activateWith(DialogAdgC* i_pDlg);
};

// Makes the application of an action whose check passed (the hook of the
// serial I/O application, installed with its start-up).
ApplicationC* ioApplAction(std::int16_t i_action);
