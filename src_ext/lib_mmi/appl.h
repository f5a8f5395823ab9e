// Base of every onboard application: an event handler that owns a stack of
// dialogs. The top dialog is the active one, and its root widget is the
// application's successor in the handler chain.
#pragma once

#include <cstdint>

#include "lib_mmi/evthdlr.h"
#include "lib_mmi/stack.h"

class DialogAdgC;

class ApplicationC : public EventHandlerC {
public:
    static constexpr std::int16_t MAX_DIALOGS = 13;

    ApplicationC();
    // Drops the top dialog's view first, so that no widget outlives its
    // adget, then deletes the dialogs left on the stack that it owns.
    virtual ~ApplicationC();
    ApplicationC(const ApplicationC&) = delete;
    ApplicationC& operator=(const ApplicationC&) = delete;

    void handleCmd(CommandC*& io_rpCmd) override;

    // Links the active dialog's view into the chain again; false when the
    // active dialog has no view.
    virtual bool activate();
    // Unlinks the dialogs from the chain.
    virtual bool deactivate();
    bool isValid() const override;

    DialogAdgC* getActiveDlg() const { return m_dlgStack.top(); }
    bool holdsDlg(const DialogAdgC* i_pDlg) const { return m_dlgStack.contains(i_pDlg); }
    std::int16_t getNofDlgs() const { return m_dlgStack.size(); }
    // The dialog at i_index from the bottom (0), or none.
    DialogAdgC* getDlg(std::int16_t i_index) const { return m_dlgStack.at(i_index); }

    // Shows i_pDlg over the active dialog; false, with the stack as it was,
    // when the stack is full or the dialog's view cannot be built.
    bool openDlg(DialogAdgC* i_pDlg);
    // The closed dialog, or none; the caller decides whether to delete it.
    DialogAdgC* closeDlg();
    // Closes the active dialog and opens i_pDlg; answers the closed dialog.
    DialogAdgC* replaceDlg(DialogAdgC* i_pDlg);

    // Tells this application from every other one started since the
    // onboard software started, also one built later where it stood.
    std::uint32_t getInstanceNo() const { return m_instanceNo; }

    static const char* getClassName() { return "ApplicationC"; }

private:
    // Claims a dialog command for execution after the event is handled.
    void handleDlgCmd(CommandC* io_c);
    // Builds the view of the dialog now on top and links it in.
    void showTop();

    PtrStackC<DialogAdgC, MAX_DIALOGS> m_dlgStack;
    const std::uint32_t m_instanceNo;
};
