// The instrument-settings dialogs that the measuring pages open over
// themselves: compensator, V mode, Hz direction, sector beep, reflector and
// instrument height. Each closes itself with ESC or any of its softkeys;
// the choices they write come with the settings programs.
#pragma once

#include "lib_mmi/skadg.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;

class IsdDialogC : public UserDialogAdgC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

protected:
    IsdDialogC(IdT i_dialogId, IdT i_softkeysId, IdT i_firstSoftkey, IdT i_lastSoftkey);
    ~IsdDialogC() override;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void close(CommandC*& io_rpCmd);

    UserCmdC m_softkeyCmd;
    SoftkeysAdgC m_softkeys;
};

#define QUARLO_ISD_DIALOG(NAME, DIALOG, SOFTKEYS, FIRST, LAST)                                                  \
    class NAME : public IsdDialogC {                                                                           \
    public:                                                                                                    \
        static constexpr IdT DIALOG_ID = DIALOG;                                                               \
        NAME() : IsdDialogC(DIALOG, SOFTKEYS, FIRST, LAST) {}                                                  \
        static const char* getClassName() { return #NAME; }                                                    \
    };                                                                                                         \
    static_assert(fitsDlgPool<NAME>())

QUARLO_ISD_DIALOG(IsdCompensatorC, 2000, 2004, 2005, 2008);
QUARLO_ISD_DIALOG(IsdVModeC, 2020, 2024, 2025, 2028);
QUARLO_ISD_DIALOG(IsdHzDirC, 2040, 2043, 2044, 2046);
QUARLO_ISD_DIALOG(IsdSectorBeepC, 2050, 2053, 2054, 2056);
QUARLO_ISD_DIALOG(IsdHrInputDlgC, 2060, 2062, 2063, 2064);
QUARLO_ISD_DIALOG(IsdHiInputDlgC, 2070, 2072, 2073, 2074);
