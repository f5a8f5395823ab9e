// The host of the instrument's settings menus. The main menu starts it for
// the system settings dialog, the FNC menu for the settings page; every
// settings dialog runs on its dialog stack. While it runs, the keys that
// would start something else (USER, FNC, MENU, the record keys) only beep.
#pragma once

#include <cstdint>

#include "lib_mmi/applcmd.h"
#include "mmii/userappl.h"

class KeyEvtC;

// The settings dialogs move by these answers; what was pending is dropped.
// A dialog command of mode i_mode (DlgCmdC) for i_pDlg, sent by i_pSender.
void answerMnuDialog(DialogAdgC* i_pSender, DialogAdgC* i_pDlg, std::uint32_t i_mode, CommandC*& io_rpCmd);
// An application command without application: MD_TERMINATE ends the
// settings, MD_RESET returns to the main menu.
void answerMnuApplEnd(AdgetC* i_pSender, ApplCmdC::ModeT i_mode, CommandC*& io_rpCmd);
// Starts i_pAppl on top of the settings.
void answerMnuApplStart(AdgetC* i_pSender, ApplicationC* i_pAppl, CommandC*& io_rpCmd);
// Asks whether to leave the changed page (box 6580); true, with a CMD_NOP
// in place of what was pending, when the user stays.
bool staysOnLeaveQuestion(AdgetC* i_pSender, CommandC*& io_rpCmd);

class MenuApplC : public UserApplicationC {
public:
    // Where the settings start; any other mode shows the programs menu.
    static constexpr std::int32_t MODE_SETTINGS = 1;
    static constexpr std::int32_t MODE_SYSTEM_SETTINGS = 2;
    // Senders of the dialog reports that ask for the main settings menu.
    static constexpr std::int16_t ADG_REPORT_250 = 250;
    static constexpr std::int16_t ADG_REPORT_260 = 260;

    explicit MenuApplC(std::int32_t i_mode);
    ~MenuApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    // The settings page decides by it where a confirmation returns.
    std::int32_t getMode() const { return m_mode; }

    static const char* getClassName() { return "MenuApplC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void showMainSettingsMenu();

    std::int32_t m_mode;
};

static_assert(fitsApplPool<MenuApplC>());
