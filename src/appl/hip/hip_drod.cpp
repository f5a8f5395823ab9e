/*
 * Lets the user set up the pole and the EDM settings for measuring its prisms. The fields write
 * into the dialog's members and send a command; handleUserCmd() finds the sender, and its change
 * method accepts the entry or puts the last accepted value back. refresh() brings the lists and
 * the constant in line with the chosen mode and prism type. Nothing is stored until confirm()
 * writes system values 76 and 77 and answers the application.
 */
#include "appl/hip/hip_drod.h"

#include <span>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_msg.h"
#include "appl/hip/hip_msg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

// Every list entry and field sends a clone; the sender tells them apart.
UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

constexpr std::int16_t PROGRAM_NONE = 0;
constexpr std::int16_t USER_PRISM = 0;
constexpr SelectionListAdgC::TxtIdT TXT_USER_PRISM = 10;
constexpr std::int16_t HIGHEST_EDM_MODE = 10;
constexpr double MM_PER_M = 1000.0;
constexpr double MAX_CONSTANT_MM = 999.9;
// Rod length, spacing and tolerance stay below this (metres).
constexpr double MAX_LENGTH = 100.0;
// Entries must lie above this, a stricter limit than the 0.01 m that loading accepts.
constexpr double MIN_SPACING = 0.1;

struct EntryS {
    SelectionListAdgC::TxtIdT m_text;
    std::int16_t m_value;
};

// By list index; indices 3 to 5 only with the extended EDM modes.
constexpr EntryS EDM_MODES[] = {{75, 1}, {76, 5}, {77, 10}, {78, 7}, {79, 9}, {80, 6}, {74, 0}};
constexpr SelectionListAdgC::IdxT FIRST_EXTENDED = 3;
constexpr SelectionListAdgC::IdxT LAST_EXTENDED = 5;
// The list entry that shows EDM modes 0 to 10.
constexpr SelectionListAdgC::IdxT EDM_INDEX_BY_MODE[] = {6, 0, 6, 6, 1, 1, 5, 3, 4, 4, 2};

// The prism types offered in an EDM mode, and the one taken when the
// current type is not among them.
struct PrismChoiceS {
    // A view of one of the constant tables below, which live as long as the program.
    std::span<const EntryS> m_entries;
    std::int16_t m_forced;
};
// Each pair is a list text and its prism type. Every table has to contain the forced type that
// prismChoice() names with it, because refresh() selects that entry.
constexpr EntryS PRISMS_STANDARD[] = {{4, 1}, {5, 2}, {6, 6}, {7, 3}, {11, 7}, {TXT_USER_PRISM, USER_PRISM}};
constexpr EntryS PRISMS_MODE_6[] = {{4, 1}, {TXT_USER_PRISM, USER_PRISM}};
constexpr EntryS PRISMS_REFLECTORLESS[] = {{9, 5}, {TXT_USER_PRISM, USER_PRISM}};
constexpr EntryS PRISMS_LONG_RANGE[] = {{8, 4}, {TXT_USER_PRISM, USER_PRISM}};

PrismChoiceS prismChoice(std::int16_t i_sEdmMode)
{
    switch (i_sEdmMode) {
    case 6:
        return {PRISMS_MODE_6, 1};
    case 7:
    case 8:
    case 9:
        return {PRISMS_REFLECTORLESS, 5};
    case 10:
        return {PRISMS_LONG_RANGE, 4};
    default:
        return {PRISMS_STANDARD, 1};
    }
}

} // namespace

HipSetRodDlgC::HipSetRodDlgC()
    : UserDialogAdgC(DIALOG_ID), m_adgLstEdm(ADG_EDM_MODE), m_adgLstPType(ADG_PRISM_TYPE),
      m_constantAdg(ADG_CONSTANT, &m_dConstantMm, &s_userCmd), m_rodLengthAdg(ADG_ROD_LENGTH, &m_dRodLength, &s_userCmd),
      m_spacingAdg(ADG_SPACING, &m_dSpacing, &s_userCmd), m_toleranceAdg(ADG_TOLERANCE, &m_dTolerance, &s_userCmd),
      m_softkeys(ADG_SOFTKEYS)
{
    // The stop request drops the offsets flag with the distance; offsets
    // the surveyor set stay in force for the points after the hidden one.
    const bool bOffsets = readStatusValue(STA_OFFSETS_ACTIVE) == 1;
    olmetDoMeasure(PROGRAM_NONE, 0);
    if (bOffsets) {
        writeStatusValue(STA_OFFSETS_ACTIVE, 1);
    }
    m_bExtendedModes = canSetParam36();
    m_constantAdg.setPrecision(1);
    m_constantAdg.setSigned(true);
    m_constantAdg.setRange(-MAX_CONSTANT_MM, MAX_CONSTANT_MM);
    m_bEdmModeLocked = isParamLocked(STA_EDM_MODE);
    for (SelectionListAdgC::IdxT i = 0; i < std::size(EDM_MODES); ++i) {
        // Skipped entries leave a gap and the others keep their index, because EDM_INDEX_BY_MODE
        // relies on fixed positions.
        if (m_bExtendedModes || i < FIRST_EXTENDED || i > LAST_EXTENDED) {
            m_adgLstEdm.setText(i, EDM_MODES[i].m_text, &s_userCmd);
        }
    }
    m_pole.loadFromParam76();
    // The instrument's settings come first as a fallback: if value 77 cannot be read, they stay in
    // place.
    m_hipEdm.loadFromParams();
    m_hipEdm.loadFromParam77();
    // A separate copy of the instrument's own settings, from which refresh() restores the prism
    // type.
    m_instrumentEdm.loadFromParams();
    m_sEdmMode = m_hipEdm.getEdmMode();
    m_sPrismType = m_hipEdm.getPrismType();
    m_dUserConstant = m_hipEdm.getPrismConstant();
    m_dConstantMm = m_dUserConstant * MM_PER_M;
    // The edited members start out equal to m_pole, which from then on holds the last accepted
    // lengths.
    m_dRodLength = m_pole.getRodLength();
    m_dSpacing = m_pole.getPrismSpacing();
    m_dTolerance = m_pole.getSpacingTolerance();
    m_softkeys.addSoftkey(SK_CONFIRM, &s_userCmd);
    refresh();
    QUARLO_ASSERT(true == isValid ());
}

HipSetRodDlgC::~HipSetRodDlgC() = default;

bool HipSetRodDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_adgLstEdm.isValid() &&
           m_adgLstPType.isValid() && m_constantAdg.isValid() && m_rodLengthAdg.isValid() && m_spacingAdg.isValid() &&
           m_toleranceAdg.isValid() && m_softkeys.isValid();
}

void HipSetRodDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    refresh();
    // Needed besides refresh(), which does not decide whether the constant field can take the
    // focus.
    applyPrismChoice();
}

void HipSetRodDlgC::refresh()
{
    // A mode the list does not offer (above 10, or an extended one without
    // the extended modes) is shown and kept as mode 0.
    if (m_sEdmMode < 0 || m_sEdmMode > HIGHEST_EDM_MODE ||
        !m_adgLstEdm.isDefined(EDM_INDEX_BY_MODE[m_sEdmMode])) {
        m_sEdmMode = 0;
    }
    // Several modes share an entry: mode 4 is shown by index 1, whose own value is 5. The member
    // stays 4 until the user picks an entry.
    m_adgLstEdm.setIdx(EDM_INDEX_BY_MODE[m_sEdmMode]);

    // The prism types on offer depend on the EDM mode, so the list is emptied and built anew;
    // entries of a longer list would otherwise remain.
    for (SelectionListAdgC::IdxT i = 0; i < SelectionListAdgC::getMaxEntries(); ++i) {
        m_adgLstPType.clearEntry(i);
    }
    QUARLO_ASSERT(m_adgLstPType.getNumDefined()==0);
    const PrismChoiceS choice = prismChoice(m_sEdmMode);
    // The maximum is no valid index and so means that nothing was found.
    SelectionListAdgC::IdxT selected = SelectionListAdgC::getMaxEntries();
    SelectionListAdgC::IdxT forced = 0;
    for (SelectionListAdgC::IdxT i = 0; i < choice.m_entries.size(); ++i) {
        m_adgLstPType.addText(choice.m_entries[i].m_text, &s_userCmd);
        if (choice.m_entries[i].m_value == m_sPrismType) {
            selected = i;
        }
        if (choice.m_entries[i].m_value == choice.m_forced) {
            forced = i;
        }
    }
    // With type 2 and mode 7 the list holds types 5 and 0; neither matches, so type 5 at index 0
    // is taken.
    if (selected == SelectionListAdgC::getMaxEntries()) {
        m_sPrismType = choice.m_forced;
        selected = forced;
    }
    m_adgLstPType.setIdx(selected);

    // The instrument looks up a standard prism's constant by its type; its
    // own type is put back at once.
    RcT rc = olmetSetSysShort(STA_PRISM_TYPE, m_sPrismType);
    QUARLO_ASSERT(RC_OK == rc);
    // The user's constant comes from the dialog's own copy, so looking at a standard prism does
    // not lose it.
    if (m_sPrismType == USER_PRISM) {
        m_dConstantMm = m_dUserConstant * MM_PER_M;
    } else {
        double display = 0.0;
        double constant = 0.0;
        rc = olmetGetSysDouble(SYS_PRISM_CONSTANT, READ_MODE_STORED, &display, &constant);
        QUARLO_ASSERT(RC_OK == rc);
        m_dConstantMm = constant * MM_PER_M;
    }
    // Both branches must reach this line. An early return above would leave the dialog's choice
    // set in the instrument.
    rc = olmetSetSysShort(STA_PRISM_TYPE, m_instrumentEdm.getPrismType());
    QUARLO_ASSERT(RC_OK == rc);
}

void HipSetRodDlgC::applyPrismChoice()
{
    const SelectionListAdgC::TxtIdT text = m_adgLstPType.getCurrentText();
    // Looks the text up in the table of the current mode, the one refresh() filled the list from.
    // The list must therefore be filled before this method runs.
    for (const EntryS& entry : prismChoice(m_sEdmMode).m_entries) {
        if (entry.m_text == text) {
            m_sPrismType = entry.m_value;
        }
    }
    // Only the user's prism has a constant to enter; a standard prism's
    // constant is shown, out of the focus's way.
    if (m_sPrismType == USER_PRISM) {
        activateLeaf(&m_constantAdg, this);
    } else {
        deactivateLeaf(&m_constantAdg, this);
    }
    // Run once more so that the constant shown belongs to the type just taken.
    refresh();
}

void HipSetRodDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void HipSetRodDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    const AdgetC* const adgets[] = {&m_adgLstEdm,   &m_adgLstPType, &m_constantAdg, &m_rodLengthAdg,
                                    &m_spacingAdg, &m_toleranceAdg, &m_softkeys};
    // An unknown sender leaves this at 0 and ends in the default case.
    IdT senderId = 0;
    for (const AdgetC* pAdget : adgets) {
        if (pSender == pAdget) {
            senderId = pAdget->getId();
        }
    }
    switch (senderId) {
    case ADG_EDM_MODE:
        changeEdmMode();
        break;
    case ADG_PRISM_TYPE:
        applyPrismChoice();
        break;
    case ADG_CONSTANT:
        changeConstant();
        break;
    case ADG_ROD_LENGTH:
        changeRodLength();
        break;
    case ADG_SPACING:
        changeSpacing();
        break;
    case ADG_TOLERANCE:
        changeTolerance();
        break;
    case ADG_SOFTKEYS:
        QUARLO_ASSERT(m_softkeys.getLastSoftkeyId() == SK_CONFIRM);
        if (m_softkeys.getLastSoftkeyId() == SK_CONFIRM) {
            confirm(io_rpCmd);
            // Returns before answerNop(), which would replace the answer confirm() has just put
            // in.
            return;
        }
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    answerNop(io_rpCmd);
}

void HipSetRodDlgC::changeEdmMode()
{
    // When the mode is locked the member stays unchanged, and refresh() below moves the list back
    // to it.
    if (m_bEdmModeLocked) {
        InfoMsg6420C box;
        box.runModal();
    } else {
        const SelectionListAdgC::TxtIdT text = m_adgLstEdm.getCurrentText();
        for (const EntryS& entry : EDM_MODES) {
            if (entry.m_text == text) {
                m_sEdmMode = entry.m_value;
            }
        }
    }
    refresh();
}

void HipSetRodDlgC::changeConstant()
{
    // Shown in millimetres but kept in metres. For a standard prism the entry is refused, and
    // refresh() overwrites it with that prism's constant.
    if (m_adgLstPType.getCurrentText() == TXT_USER_PRISM) {
        m_dUserConstant = m_dConstantMm / MM_PER_M;
    } else {
        EsuMsg1910C box;
        box.runModal();
    }
    refresh();
}

void HipSetRodDlgC::changeRodLength()
{
    // Checked against the accepted spacing, so the order of entries matters. From rod 3.0 and
    // spacing 1.0, a rod of 0.9 is refused until the spacing has been made smaller than that.
    if (m_pole.getPrismSpacing() < m_dRodLength && 0.0 < m_dRodLength && m_dRodLength < MAX_LENGTH) {
        m_pole.setRodLength(m_dRodLength);
        return;
    }
    HipMsg3265C box;
    box.runModal();
    m_dRodLength = m_pole.getRodLength();
}

void HipSetRodDlgC::changeSpacing()
{
    // The counterpart of the rod check: for a spacing above the present rod length, the longer rod
    // has to be entered first.
    if (m_dSpacing < m_pole.getRodLength() && MIN_SPACING < m_dSpacing && m_dSpacing < MAX_LENGTH) {
        m_pole.setPrismSpacing(m_dSpacing);
        return;
    }
    HipMsg3265C box;
    box.runModal();
    m_dSpacing = m_pole.getPrismSpacing();
}

void HipSetRodDlgC::changeTolerance()
{
    // Depends on neither the rod nor the spacing, so it can be entered at any point.
    if (MIN_TOLERANCE < m_dTolerance && m_dTolerance < MAX_LENGTH) {
        m_pole.setSpacingTolerance(m_dTolerance);
        return;
    }
    HipMsg3265C box;
    box.runModal();
    m_dTolerance = m_pole.getSpacingTolerance();
}

void HipSetRodDlgC::confirm(CommandC*& io_rpCmd)
{
    m_pole.setRodLength(m_dRodLength);
    m_pole.setPrismSpacing(m_dSpacing);
    m_pole.setSpacingTolerance(m_dTolerance);
    bool bSaved = m_pole.saveToParam76();
    m_hipEdm.setEdmMode(m_sEdmMode);
    m_hipEdm.setPrismType(m_sPrismType);
    // Saves the user's own constant even when a standard prism is chosen, not the constant on
    // display.
    m_hipEdm.setPrismConstant(m_dUserConstant);
    // The call stands left of && so that value 77 is written even if saving value 76 failed.
    bSaved = m_hipEdm.saveToParam77() && bSaved;
    QUARLO_ASSERT(bSaved);
    delete io_rpCmd;
    // Value 1 from this dialog takes the application back to the first prism. The sender must be
    // this dialog, or the answer is ignored.
    io_rpCmd = new UserDlgCmdC(0, 1);
    if (QUARLO_ASSERT(NULL != io_rpCmd)) {
        io_rpCmd->setSender(this);
    }
}
