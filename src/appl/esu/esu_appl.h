// The EDM set-up, which the field programs, the FNC menu and the settings
// menu start on top of themselves to change the distance-meter settings.
// Its dialogs edit the settings record; leaving by an exit softkey hands
// a changed record to the instrument and records the corrections, leaving
// by ESC asks first and puts the two switches back.
#pragma once

#include "appl/esu/esu_sett.h"
#include "mmii/userappl.h"

class KeyEvtC;

class EdmSetupApplC : public UserApplicationC {
public:
    // Takes the application id from the calling program's active dialog:
    // build it while the caller is still the active application.
    EdmSetupApplC();
    ~EdmSetupApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    EsuSettingsC* getSettings() { return &m_settings; }

    static const char* getClassName() { return "EdmSetupApplC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);

    EsuSettingsC m_settings;
};

static_assert(fitsApplPool<EdmSetupApplC>());
