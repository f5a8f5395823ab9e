// The EDM settings dialog, the central one of the EDM set-up: EDM mode,
// prism type with its constant, and the two switches of shorts 36 and 35,
// which alone are written at once. The other set-up dialogs return to it by
// building a new one, so its probes run at every return.
#pragma once

#include <cstdint>

#include "appl/esu/esu_dlg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class EsuSettingsC;

// Answers the dialog command that puts i_pDlg in the sender's place
// (DlgCmdC::MD_REPLACE) or on top of it (MD_OPEN); what was answered
// before is dropped.
void answerEsuDialog(DialogAdgC* i_pSender, DialogAdgC* i_pDlg, std::uint8_t i_mode, CommandC*& io_rpCmd);
// Leaves the EDM set-up: the application applies what changed.
void answerEsuTerminate(CommandC*& io_rpCmd);

class EsuSetDlgC : public EsuDlgC {
public:
    static constexpr IdT DIALOG_ID = 1800;
    static constexpr IdT ADG_EDM_MODE = 1801;
    static constexpr IdT ADG_PRISM_TYPE = 1802;
    static constexpr IdT ADG_PRISM_CONST = 1803;
    static constexpr IdT ADG_LABEL_36 = 1804;
    static constexpr IdT ADG_SWITCH_36 = 1805;
    static constexpr IdT ADG_LABEL_35 = 1806;
    static constexpr IdT ADG_SWITCH_35 = 1807;
    static constexpr IdT ADG_SOFTKEYS = 1808;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_PPM = 1809;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ATMOS = 1810;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SIGNAL = 1811;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SCALE = 1812;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_FREQUENCY = 1813;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EXIT = 1814;
    static constexpr SelectionListAdgC::TxtIdT TXT_ON = 70;
    static constexpr SelectionListAdgC::TxtIdT TXT_OFF = 71;
    static constexpr SelectionListAdgC::TxtIdT TXT_USER_PRISM = 10;
    static constexpr SelectionListAdgC::TxtIdT TXT_LABEL_36 = 1980;
    static constexpr SelectionListAdgC::TxtIdT TXT_LABEL_35 = 1981;

    explicit EsuSetDlgC(EsuSettingsC* i_pSettings);
    ~EsuSetDlgC() override;

    void onActivate() override;

    void refresh();
    void onEdmMode();
    void onPrismType();
    void onPrismConst();
    void onSwitch36();
    void onSwitch35();

    static const char* getClassName() { return "EsuSetDlgC"; }

private:
    void handleUserCmd(CommandC*& io_rpCmd) override;
    void selectEdmMode();
    void fillPrismTypes();
    void selectPrismType();
    void onSwitch(std::uint16_t i_id, const SelectionListAdgC& i_list, std::int16_t& o_value);

    double m_dConstMm = 0.0;
    WStringC m_label36;
    WStringC m_label35;
    bool m_bModeLocked = false;
    bool m_bCan36 = false;
    bool m_bCan35 = false;
    SelectionListAdgC m_adgLstEdmMode;
    SelectionListAdgC m_adgLstPType;
    NumericAdgC m_adgPrismConst;
    StringAdgC m_adgLabel36;
    SelectionListAdgC m_adgLst36;
    StringAdgC m_adgLabel35;
    SelectionListAdgC m_adgLst35;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<EsuSetDlgC>());
