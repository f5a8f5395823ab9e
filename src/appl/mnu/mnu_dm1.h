// The main settings menu: ten picture buttons, also reachable as softkeys,
// that lead to the programs menu, the EDM set-up, the data manager, the
// data download, the settings page, the calibration, the communication
// parameters, the status page and the start-up sequence.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/skadg.h"
#include "mmii/userappl.h"

class BitmapC;

class MnuM1DlgC : public UserCmdDispatchC<MnuM1DlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 800;
    static constexpr IdT ADG_SOFTKEYS = 801;
    // The buttons and their softkeys share the ids.
    static constexpr IdT ENTRY_PROGRAMS = 802;
    static constexpr IdT ENTRY_EDM_SETUP = 803;
    static constexpr IdT ENTRY_DATA_MANAGER = 804;
    static constexpr IdT ENTRY_DATA_DOWNLOAD = 805;
    static constexpr IdT ENTRY_SETTINGS = 806;
    static constexpr IdT ENTRY_CALIBRATION = 807;
    static constexpr IdT ENTRY_COMMUNICATION = 808;
    static constexpr IdT ENTRY_STATUS = 809;
    static constexpr IdT ENTRY_STARTUP = 810;
    static constexpr IdT ENTRY_STOP = 811;
    static constexpr int NOF_ENTRIES = 10;
    static constexpr int ICON_SIZE = 60;
    // Eight bands of eight rows, a byte a column.
    static constexpr int ICON_BYTES = 480;

    MnuM1DlgC();
    ~MnuM1DlgC() override;

    void onActivate() override;
    bool isValid() const override;

    // The picture of button ENTRY_PROGRAMS + i_index.
    static const BitmapC& icon(int i_index);

    static const char* getClassName() { return "MnuM1DlgC"; }

private:
    friend UserCmdDispatchC<MnuM1DlgC, UserDialogAdgC>;
    void handleUserCmd(CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    ButtonAdgC m_buttons[NOF_ENTRIES];
};

static_assert(fitsDlgPool<MnuM1DlgC>());
