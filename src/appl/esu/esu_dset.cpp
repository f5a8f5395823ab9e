/*
 * Runs the central EDM settings dialog and builds the answers with which the set-up dialogs
 * replace, open, close or end. The constructor finds out what the instrument allows and fills the
 * lists accordingly. After that each field handler stores its change and calls refresh, which
 * brings lists, constant and switches back in line with the record and the instrument. Softkeys
 * lead to the other dialogs, which receive the same settings record. Mode, prism type and constant
 * depend on each other in that order, and refresh works through them in it.
 */
#include "appl/esu/esu_dset.h"

#include <span>
#include <utility>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_dcor.h"
#include "appl/esu/esu_dsig.h"
#include "appl/esu/esu_msg.h"
#include "appl/esu/esu_sett.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Every field and softkey sends a copy of it; the sender tells them apart.
UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

// Ties a list text to the number stored in the settings; lookups go by text, so the two numberings
// stay independent.
struct TextValueS {
    SelectionListAdgC::TxtIdT m_text;
    std::int16_t m_value;
};

// The EDM mode list by entry; entries 3 to 6 exist only on some instruments.
constexpr TextValueS EDM_MODES[] = {{75, 1}, {76, 5}, {77, 10}, {78, 7}, {79, 9}, {80, 6}, {74, 0}};
// In each prism table the first row is the fallback of selectPrismType and so must be a fixed
// type; value 0 is the user prism, whose constant can be entered.
constexpr TextValueS PRISMS_0_TO_5[] = {{4, 1}, {5, 2}, {6, 6}, {7, 3}, {11, 7}, {10, 0}};
constexpr TextValueS PRISMS_6[] = {{4, 1}, {10, 0}};
constexpr TextValueS PRISMS_7_TO_9[] = {{9, 5}, {10, 0}};
constexpr TextValueS PRISMS_10[] = {{8, 4}, {10, 0}};
// Holds the rows of all the tables above, so a text can be turned into its type without knowing
// the mode.
constexpr TextValueS PRISM_TEXTS[] = {{4, 1}, {5, 2}, {6, 6}, {7, 3}, {8, 4}, {9, 5}, {10, 0}, {11, 7}};

// Mode 8, for example, offers type 5 and the user prism. The spans refer to constant tables and
// stay valid after the return.
std::span<const TextValueS> prismsOfMode(std::int16_t i_mode)
{
    if (i_mode == 6) {
        return PRISMS_6;
    }
    if (i_mode >= 7 && i_mode <= 9) {
        return PRISMS_7_TO_9;
    }
    if (i_mode == 10) {
        return PRISMS_10;
    }
    return PRISMS_0_TO_5;
}

// -1 for a text the table does not hold.
std::int16_t valueOfText(std::span<const TextValueS> i_table, SelectionListAdgC::TxtIdT i_text)
{
    for (const TextValueS& row : i_table) {
        if (row.m_text == i_text) {
            return row.m_value;
        }
    }
    return -1;
}

} // namespace

// Takes over the command in io_rpCmd and deletes it, so callers must have finished with it. The
// pointer is cleared before the new command is created and stays null if there is none; i_pDlg
// passes to the new command.
void answerEsuDialog(DialogAdgC* i_pSender, DialogAdgC* i_pDlg, std::uint8_t i_mode, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    auto* const dlgCmd = new DlgCmdC(0);
    QUARLO_ASSERT(dlgCmd);
    if (dlgCmd == nullptr) {
        delete i_pDlg;
        return;
    }
    dlgCmd->setDlg(i_pDlg, i_mode);
    dlgCmd->setSender(i_pSender);
    io_rpCmd = dlgCmd;
}

// The answer carries no successor application; io_rpCmd ends up null if no command could be
// created.
void answerEsuTerminate(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (pCmd != nullptr) {
        pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    }
    io_rpCmd = pCmd;
}

EsuSetDlgC::EsuSetDlgC(EsuSettingsC* i_pSettings)
    : EsuDlgC(DIALOG_ID, i_pSettings, getClassName()), m_adgLstEdmMode(ADG_EDM_MODE),
      m_adgLstPType(ADG_PRISM_TYPE), m_adgPrismConst(ADG_PRISM_CONST, &m_dConstMm, &s_userCmd),
      m_adgLabel36(ADG_LABEL_36, &m_label36, nullptr), m_adgLst36(ADG_SWITCH_36),
      m_adgLabel35(ADG_LABEL_35, &m_label35, nullptr), m_adgLst35(ADG_SWITCH_35), m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(NULL != m_pSettings);
    // A measurement still running belongs to the dialog that started it.
    olmetDoMeasure(0, 0);
    m_bCan36 = canSetParam36();
    // The constant is shown in millimetres with one decimal, while the record keeps it in metres.
    m_adgPrismConst.setPrecision(1);
    m_adgPrismConst.setSigned(true);
    m_adgPrismConst.setRange(-999.9, 999.9);
    m_bModeLocked = isParamLocked(STA_EDM_MODE);

    const bool bClass2 = m_pSettings != nullptr && m_pSettings->m_bInstrClass2;
    // Entries are set by fixed index and not appended, so one that is left out leaves a gap and
    // the indices in selectEdmMode still fit.
    for (SelectionListAdgC::IdxT i = 0; i < 3; ++i) {
        m_adgLstEdmMode.setText(i, EDM_MODES[i].m_text, &s_userCmd);
    }
    if (!bClass2) {
        m_adgLstEdmMode.setText(6, EDM_MODES[6].m_text, &s_userCmd);
    }
    if (m_bCan36) {
        m_adgLstEdmMode.setText(3, EDM_MODES[3].m_text, &s_userCmd);
        m_adgLstEdmMode.setText(4, EDM_MODES[4].m_text, &s_userCmd);
        if (!bClass2) {
            m_adgLstEdmMode.setText(5, EDM_MODES[5].m_text, &s_userCmd);
        }
    }
    if (!m_bCan36 && m_pSettings != nullptr &&
        (m_pSettings->m_sEdmMode == 6 || m_pSettings->m_sEdmMode == 7 || m_pSettings->m_sEdmMode == 9)) {
        // Without parameter 36 the list has no entries for these modes, so the record falls back
        // to mode 0.
        m_pSettings->m_sEdmMode = 0;
    }
    for (SelectionListAdgC* pList : {&m_adgLst36, &m_adgLst35}) {
        // The order matters: refresh selects index 0 for on and index 1 for off.
        pList->addText(TXT_ON, &s_userCmd);
        pList->addText(TXT_OFF, &s_userCmd);
    }
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_PPM, SK_ATMOS, SK_EXIT, SK_SIGNAL, SK_SCALE, SK_FREQUENCY}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
    m_label36 = RStringC(TXT_LABEL_36);
    m_label35 = RStringC(TXT_LABEL_35);

    // Whether short 35 may be written shows only by trying.
    std::int16_t value35 = 0;
    RcT rc = olmetGetSysShort(STA_SWITCH_35, &value35);
    QUARLO_ASSERT(RC_OK==rc);
    // The trial write changes the instrument, so the value read before is written back once the
    // trial has succeeded.
    if (olmetSetSysShort(STA_SWITCH_35, 1) != RC_OK) {
        m_bCan35 = false;
    } else {
        rc = olmetSetSysShort(STA_SWITCH_35, value35);
        QUARLO_ASSERT(RC_OK==rc);
        m_bCan35 = true;
    }
    QUARLO_ASSERT(true == isValid ());
}

EsuSetDlgC::~EsuSetDlgC() = default;

void EsuSetDlgC::onActivate()
{
    refresh();
    // Needs the list selection made by refresh: it reads the selected text to decide whether the
    // constant can be edited.
    onPrismType();
    if (!m_bCan36) {
        m_adgLabel36.setInactive(this, true);
        m_adgLst36.setInactive(this, true);
    }
    if (!m_bCan35) {
        m_adgLabel35.setInactive(this, true);
        m_adgLst35.setInactive(this, true);
    }
    padStringToWidget(&m_adgLabel36, m_label36);
    padStringToWidget(&m_adgLabel35, m_label35);
}

void EsuSetDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    switch (senderId(io_rpCmd)) {
    case ADG_EDM_MODE:
        onEdmMode();
        return;
    case ADG_PRISM_TYPE:
        onPrismType();
        return;
    case ADG_PRISM_CONST:
        onPrismConst();
        return;
    case ADG_SWITCH_36:
        onSwitch36();
        return;
    case ADG_SWITCH_35:
        onSwitch35();
        return;
    case ADG_SOFTKEYS:
        break;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_PPM:
        answerEsuDialog(this, new EsuPpmDlgC(m_pSettings), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_ATMOS:
        answerEsuDialog(this, new EsuAtmosDlgC(m_pSettings), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_SIGNAL:
        answerEsuDialog(this, new EsuSignalDlgC(m_pSettings), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_SCALE:
        // The only dialog opened on top; this one stays underneath and is there again when the
        // scale dialog closes.
        answerEsuDialog(this, new EsuScaleDlgC(m_pSettings), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    case SK_FREQUENCY:
        answerEsuDialog(this, new EsuFreqDlgC(m_pSettings), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_EXIT:
        answerEsuTerminate(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void EsuSetDlgC::refresh()
{
    // Comes first because it may correct the mode, and the prism list is chosen by mode. The list
    // must then be filled before a type can be selected in it.
    selectEdmMode();
    fillPrismTypes();
    selectPrismType();

    EsuSettingsC& settings = *m_pSettings;
    if (settings.m_sPrismType == 0) {
        // The user prism has two constants, one for the modes of isMode6to9 and one for the rest,
        // so a mode change can change the constant shown.
        settings.m_dPrismConst =
            EsuSettingsC::isMode6to9(settings.m_sEdmMode) ? settings.m_dUserConst6to9 : settings.m_dUserConst;
    } else {
        // The instrument knows the constants of its fixed prism types: ask
        // for the one shown, then put the type in force back.
        olmetSetSysShort(STA_PRISM_TYPE, settings.m_sPrismType);
        double display = 0.0;
        double value = 0.0;
        // If the read fails, the constant already in the record stays.
        if (olmetGetSysDouble(SYS_PRISM_CONSTANT, READ_MODE_STORED, &display, &value) == RC_OK) {
            settings.m_dPrismConst = value;
        }
        olmetSetSysShort(STA_PRISM_TYPE, settings.m_sSavedPrismType);
    }
    // Metres to millimetres: 0.0344 is shown as 34.4.
    m_dConstMm = settings.m_dPrismConst * 1000.0;

    // Both switches are read from the instrument and not from the record, so a refused write shows
    // as the old state. A switch that cannot be read is shown as off.
    for (const auto& [id, pList] : {std::pair{STA_PARAM_36, &m_adgLst36}, std::pair{STA_SWITCH_35, &m_adgLst35}}) {
        std::int16_t value = 0;
        if (olmetGetSysShort(id, &value) != RC_OK) {
            pList->setIdx(1);
        } else if (value == 1) {
            pList->setIdx(0);
        } else if (value == 0) {
            pList->setIdx(1);
        } else {
            QUARLO_ASSERT(false);
        }
    }
}

void EsuSetDlgC::selectEdmMode()
{
    // A reference, so an out-of-range mode is corrected in the record too. Modes 4 and 8 only
    // share the entries of 5 and 9; the record keeps them until the user picks an entry.
    std::int16_t& mode = m_pSettings->m_sEdmMode;
    if (mode < 0 || mode > 10) {
        mode = 0;
    }
    SelectionListAdgC::IdxT idx = 0;
    switch (mode) {
    case 1: idx = 0; break;
    case 4:
    case 5: idx = 1; break;
    case 10: idx = 2; break;
    case 7: idx = 3; break;
    case 8:
    case 9: idx = 4; break;
    case 6: idx = 5; break;
    default:
        if (m_pSettings->m_bInstrClass2) {
            QUARLO_ASSERT(false);
            idx = 0;
        } else {
            idx = 6;
        }
        break;
    }
    m_adgLstEdmMode.setIdx(idx);
}

void EsuSetDlgC::fillPrismTypes()
{
    // Clears every slot so that the texts added below start at index 0 and line up with the table
    // rows, which selectPrismType relies on.
    for (SelectionListAdgC::IdxT i = 0; i < SelectionListAdgC::MAX_ENTRIES; ++i) {
        m_adgLstPType.clearEntry(i);
    }
    QUARLO_ASSERT(m_adgLstPType.getNumDefined()==0);
    for (const TextValueS& row : prismsOfMode(m_pSettings->m_sEdmMode)) {
        m_adgLstPType.addText(row.m_text, &s_userCmd);
    }
}

// Writes to the record when the type does not fit the mode: with type 1 and mode 10, the table
// holds only 4 and 0, so the type becomes 4.
void EsuSetDlgC::selectPrismType()
{
    std::int16_t& type = m_pSettings->m_sPrismType;
    const std::span<const TextValueS> prisms = prismsOfMode(m_pSettings->m_sEdmMode);
    for (SelectionListAdgC::IdxT i = 0; i < prisms.size(); ++i) {
        if (prisms[i].m_value == type) {
            m_adgLstPType.setIdx(i);
            return;
        }
    }
    // The mode does not offer the type: its first fixed type instead.
    type = prisms[0].m_value;
    m_adgLstPType.setIdx(0);
}

void EsuSetDlgC::onEdmMode()
{
    if (m_bModeLocked) {
        InfoMsg6420C box;
        box.runModal();
        // The list already shows the user's choice; this sets it back to the mode in the record.
        refresh();
        return;
    }
    EsuSettingsC& settings = *m_pSettings;
    // Has to be read before the new mode is stored, or the change of group below could not be
    // seen.
    const bool bWas6to9 = EsuSettingsC::isMode6to9(settings.m_sEdmMode);
    std::int16_t mode = valueOfText(EDM_MODES, m_adgLstEdmMode.getCurrentText());
    if (mode < 0) {
        QUARLO_ASSERT(false);
        mode = 0;
    }
    settings.m_sEdmMode = mode;
    const bool bIs6to9 = EsuSettingsC::isMode6to9(mode);
    // Acts only when the mode crosses the group's border. A height of 1.5 is put aside on entering
    // and becomes 0.0; leaving brings 1.5 back and drops any height set in between.
    if (bIs6to9 && !bWas6to9) {
        settings.m_dOtherReflHeight = settings.m_dReflHeight;
        settings.m_dReflHeight = 0.0;
    } else if (!bIs6to9 && bWas6to9) {
        settings.m_dReflHeight = settings.m_dOtherReflHeight;
    }
    refresh();
}

void EsuSetDlgC::onPrismType()
{
    const std::int16_t type = valueOfText(PRISM_TEXTS, m_adgLstPType.getCurrentText());
    if (type < 0) {
        QUARLO_ASSERT(false);
    } else {
        m_pSettings->m_sPrismType = type;
    }
    // Only the user prism has a constant to enter; an unknown text gives -1 and therefore also
    // locks the field.
    if (type == 0) {
        activateLeaf(&m_adgPrismConst, this);
    } else {
        deactivateLeaf(&m_adgPrismConst, this);
    }
    refresh();
}

void EsuSetDlgC::onPrismConst()
{
    const SelectionListAdgC::TxtIdT text = m_adgLstPType.getCurrentText();
    EsuSettingsC& settings = *m_pSettings;
    if (text == TXT_USER_PRISM) {
        // Millimetres to metres: 34.4 becomes 0.0344. The user constant must be stored as well,
        // because refresh reloads m_dPrismConst from it.
        settings.m_dPrismConst = m_dConstMm / 1000.0;
        (EsuSettingsC::isMode6to9(settings.m_sEdmMode) ? settings.m_dUserConst6to9 : settings.m_dUserConst) =
            settings.m_dPrismConst;
    } else if (valueOfText(PRISM_TEXTS, text) > 0) {
        // The constant of a fixed type is not the user's to change; after the message, refresh
        // replaces the entry.
        EsuMsg1910C box;
        box.runModal();
    } else {
        QUARLO_ASSERT(false);
    }
    refresh();
}

// Writes to the instrument first and changes o_value only if switching on was accepted. On a
// refusal the user gets a message for that switch, and the closing refresh sets the list to what
// the instrument reports.
void EsuSetDlgC::onSwitch(std::uint16_t i_id, const SelectionListAdgC& i_list, std::int16_t& o_value)
{
    switch (i_list.getCurrentText()) {
    case TXT_ON:
        if (olmetSetSysShort(i_id, 1) != RC_OK) {
            if (i_id == STA_PARAM_36) {
                EsuMsg1920C box;
                box.runModal();
            } else {
                EsuMsg1930C box;
                box.runModal();
            }
        } else {
            o_value = 1;
        }
        break;
    case TXT_OFF: {
        const RcT rc = olmetSetSysShort(i_id, 0);
        QUARLO_ASSERT(RC_OK==rc);
        o_value = 0;
        break;
    }
    default:
        QUARLO_ASSERT(false);
        break;
    }
    refresh();
}

void EsuSetDlgC::onSwitch36()
{
    onSwitch(STA_PARAM_36, m_adgLst36, m_pSettings->m_sSwitch36);
}

void EsuSetDlgC::onSwitch35()
{
    onSwitch(STA_SWITCH_35, m_adgLst35, m_pSettings->m_sSwitch35);
}
