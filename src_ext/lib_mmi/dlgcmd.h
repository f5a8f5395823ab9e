// A request to an application's dialog stack, executed on the application
// that claimed it.
#pragma once

#include <cstdint>

#include "lib_mmi/command.h"

class ApplicationC;
class DialogAdgC;

class DlgCmdC : public CommandC {
public:
    using ModeT = std::uint32_t;

    static constexpr ModeT MD_INVALID = 0;
    // Close the active dialog and open the given one.
    static constexpr ModeT MD_REPLACE = 1;
    // Open the given dialog over the active one.
    static constexpr ModeT MD_OPEN = 2;
    // Close the active dialog.
    static constexpr ModeT MD_CLOSE = 3;

    explicit DlgCmdC(IdT i_id);
    DlgCmdC(const DlgCmdC&) = default;

    CommandC* clone() const override;
    // Dialogs taken from a pool belong to the dialog stack: one that this
    // command closes or replaces is deleted. A dialog that cannot be opened
    // stays with its maker, and execute answers false.
    bool execute() override;
    bool isValid() const override;

    // The dialog is not owned by the command.
    void setDlg(DialogAdgC* i_dlg, ModeT i_smode);
    void setReceiver(ApplicationC* i_receiver);

    ApplicationC* getReceiver() const { return m_receiver; }
    DialogAdgC* getDlg() const { return m_dlg; }
    ModeT getMode() const { return m_smode; }

private:
    ApplicationC* m_receiver;
    ModeT m_smode;
    DialogAdgC* m_dlg;
};
