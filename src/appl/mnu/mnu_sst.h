// The system settings dialog: five entries chosen by the digits 1 to 5
// (settings page, communication parameters, EDM set-up, start-up sequence,
// status). The first dialog of the settings from the main menu, and the one
// the settings pages return to.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "mmii/userappl.h"

class KeyEvtC;

class MgrSysSettingDlgC : public KeyDispatchC<MgrSysSettingDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 11310;

    MgrSysSettingDlgC();
    ~MgrSysSettingDlgC() override;

    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "MgrSysSettingDlgC"; }

private:
    friend KeyDispatchC<MgrSysSettingDlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
};

static_assert(fitsDlgPool<MgrSysSettingDlgC>());
