// What the dialogs of the EDM set-up share: the settings record they edit
// (a dialog without one is not valid), and the user command that their
// fields and softkeys send, which goes to the dialog's own handler.
#pragma once

#include "mmii/userappl.h"

class EsuSettingsC;

class EsuDlgC : public UserDialogAdgC {
public:
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

protected:
    // i_pcClassName names the dialog in the trace.
    EsuDlgC(IdT i_dialogId, EsuSettingsC* i_pSettings, const char* i_pcClassName);
    ~EsuDlgC() override;

    virtual void handleUserCmd(CommandC*& io_rpCmd) = 0;
    // The sender's adget id; 0 for another sender.
    static IdT senderId(const CommandC* i_pCmd);
    // Back to the settings dialog, which takes this dialog's place.
    void answerSettingsDialog(CommandC*& io_rpCmd);
    const char* className() const { return m_pcClassName; }

    EsuSettingsC* m_pSettings;

private:
    const char* m_pcClassName;
};
