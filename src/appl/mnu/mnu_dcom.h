// The communication parameters of the serial interface: baud rate, data
// format with its parity, and values 73 and 75, edited in the working copy
// of the settings record and written when the user saves. The data format
// follows from the parity: format 1 goes with the parities 1 and 2, format
// 2 with parity 0.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MnuSettingsC;

class MnuComDlgC : public KeyCmdDispatchC<MnuComDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 1450;
    static constexpr IdT ADG_BAUD = 1451;
    static constexpr IdT ADG_DATA_FORMAT = 1452;
    static constexpr IdT ADG_PARITY = 1453;
    static constexpr IdT ADG_VALUE_73 = 1454;
    static constexpr IdT ADG_VALUE_75 = 1455;
    static constexpr IdT ADG_SOFTKEYS = 1456;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 1457;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SAVE = 1458;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_QUIT = 1459;

    // Without a record it works on the global one, snapshot first.
    explicit MnuComDlgC(MnuSettingsC* i_pData);
    ~MnuComDlgC() override;

    void onActivate() override;

    std::int32_t getDataFormat() const { return m_sDataFormat; }
    // Shows the record, correcting what no entry stands for.
    void update();

    static const char* getClassName() { return "MnuComDlgC"; }

private:
    friend KeyCmdDispatchC<MnuComDlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void onBaud();
    void onDataFormat();
    void onParity();
    void onValue73();
    void onValue75();
    // The locked value is refused with its box and the lists shown again.
    bool refusedAsLocked(std::uint16_t i_id);
    void saveAndClose(CommandC*& io_rpCmd);
    // Closes the dialog over the system settings, or puts them in its place.
    void backToSystemSettings(CommandC*& io_rpCmd);
    void quitToMainMenu(CommandC*& io_rpCmd);
    // With the changes unsaved: true when the user stays.
    bool staysAfterQuestion(CommandC*& io_rpCmd);
    // Baud-rate codes 1 and 2 are tried on the instrument for the parity
    // they bring, then the instrument's values are put back.
    void trySpecialRate();
    void deriveDataFormat();
    void fillParityList();

    MnuSettingsC* m_data;
    SelectionListAdgC m_adgLstBaud;
    SelectionListAdgC m_adgLstDataFormat;
    SelectionListAdgC m_adgLstParity;
    SelectionListAdgC m_adgLst73;
    SelectionListAdgC m_adgLst75;
    SoftkeysAdgC m_softkeys;
    std::int32_t m_sDataFormat = 1;
};

static_assert(fitsDlgPool<MnuComDlgC>());
