/*
 * Turns a choice in the FNC menu into a call of an instrument function and an answer that closes
 * the menu, keeps it open or starts another application. Softkeys, numbered lines and unit lists
 * share one user command; its sender is mapped to an entry id of dialog 4000, and that id selects
 * the action. Units picked in the lists stay in the dialog until accept writes them. The answer
 * travels back in io_rpCmd, whose pending command is deleted when a closing command takes its
 * place.
 */
#include "appl/com/com_fncdlg.h"

#include <iterator>

#include "appl/com/com_fnc.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/com/dlr_del.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

using SoftkeyIdT = SoftkeysAdgC::SoftkeyIdT;

constexpr AdgetC::IdT ADG_SOFTKEYS = 4001;
constexpr AdgetC::IdT ADG_DISTANCE_LIST = 4010;
constexpr AdgetC::IdT ADG_ANGLE_LIST = 4011;
constexpr AdgetC::IdT ADG_FIRST_LINE = 4020;

// The units of the OS's unit functions: angles 0 gon, 1 degrees, 2
// degrees-minutes-seconds, 3 mil; distances 0 metres, 1 US survey feet, 2
// feet, 3 feet-inch.
constexpr SelectionListAdgC::TxtIdT TXT_DMS = 137;
constexpr SelectionListAdgC::TxtIdT TXT_DEG = 139;
constexpr SelectionListAdgC::TxtIdT TXT_METRE = 141;
constexpr int ANGLE_UNIT_DEG = 1;
constexpr int ANGLE_UNIT_DMS = 2;
constexpr int DISTANCE_UNIT_METRE = 0;
// Index of the extra entry that the constructor adds behind the offered units: 2 after DMS and
// degrees, 1 after metres. Offering another unit moves it.
constexpr SelectionListAdgC::IdxT OTHER_UNIT_IDX_ANGLE = 2;
constexpr SelectionListAdgC::IdxT OTHER_UNIT_IDX_DISTANCE = 1;

// These are the softkey ids of dialog 4000. 4010 and 4011 are left out because they are the two
// lists, whose ids pass through chosenEntry and runEntry in the same number space.
enum EntryE : SoftkeyIdT {
    ENTRY_NONE = 0,
    ENTRY_EDM_SWITCH = 4002,
    ENTRY_ILLUMINATION = 4003,
    ENTRY_LEVEL = 4004,
    ENTRY_PARAM_36 = 4005,
    ENTRY_HEIGHT_TRANSFER = 4006,
    ENTRY_OFFSET = 4007,
    ENTRY_CODING = 4008,
    ENTRY_ACCEPT = 4009,
    ENTRY_HIDDEN_POINT = 4012,
    ENTRY_DELETE_LAST = 4013,
    ENTRY_PAIRED_EDM_SWITCH = 4014,
    ENTRY_CHECK_TIE = 4015,
    ENTRY_SETTINGS = 4016,
    ENTRY_NOTHING = 4017,
};

// Each numbered line sends the entry of its place; the selection is the
// function's number (none for accept, which keeps the last).
struct EntryS {
    SoftkeyIdT m_entry;
    std::int16_t m_selection;
};
constexpr std::int16_t KEEP_SELECTION = -1;
// Indexed like m_lines, so a row may only move together with its line. The selection is not the
// row: row 8 (ENTRY_HIDDEN_POINT) gives 9, since 7 and 8 are not used.
constexpr EntryS ENTRIES[FncDlgC::NOF_LINES] = {
    {ENTRY_EDM_SWITCH, 0},        {ENTRY_ILLUMINATION, 1},     {ENTRY_LEVEL, 2},
    {ENTRY_PARAM_36, 3},          {ENTRY_HEIGHT_TRANSFER, 4},  {ENTRY_OFFSET, 5},
    {ENTRY_CODING, 6},            {ENTRY_ACCEPT, KEEP_SELECTION}, {ENTRY_HIDDEN_POINT, 9},
    {ENTRY_DELETE_LAST, 10},      {ENTRY_PAIRED_EDM_SWITCH, 11}, {ENTRY_CHECK_TIE, 12},
    {ENTRY_SETTINGS, 13},         {ENTRY_NOTHING, FncDlgC::NO_SELECTION},
};

constexpr SoftkeyIdT SOFTKEYS_ALL[] = {4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009,
                                       4012, 4013, 4014, 4015, 4016, 4017};
constexpr SoftkeyIdT SOFTKEYS_CLASS_2[] = {4052, 4053, 4054, 4055, 4056, 4058, 4059};

const EntryS* findEntry(SoftkeyIdT i_entry)
{
    for (const EntryS& entry : ENTRIES) {
        if (entry.m_entry == i_entry) {
            return &entry;
        }
    }
    return nullptr;
}

// The one command of the softkeys, lists and lines; the sender tells them
// apart.
UserCmdC& fncCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return s_cmd;
}

// The names of the units the lists do not offer, by unit; the list shows
// the one in force as an entry of its own, so that it stays as it is.
WStringC* angleUnitName(int i_unit)
{
    // Static, because addString is given a pointer. The array is indexed by the unit number, so
    // units that the list offers itself need their places here too.
    static WStringC s_names[] = {WStringC("gon"), WStringC("deg"), WStringC("DMS"), WStringC("mil")};
    return i_unit >= 0 && i_unit < static_cast<int>(std::size(s_names)) ? &s_names[i_unit] : nullptr;
}

WStringC* distanceUnitName(int i_unit)
{
    static WStringC s_names[] = {WStringC("m"), WStringC("ft"), WStringC("fi"), WStringC("ft\xB7i")};
    return i_unit >= 0 && i_unit < static_cast<int>(std::size(s_names)) ? &s_names[i_unit] : nullptr;
}

bool isListedAngleUnit(int i_unit)
{
    return i_unit == ANGLE_UNIT_DEG || i_unit == ANGLE_UNIT_DMS;
}

AdgetC::IdT dialogIdOfInstrument()
{
    return getInstrumentClass() == 2 ? FncDlgC::DLG_FNC_CLASS_2 : FncDlgC::DLG_FNC;
}

void refuse(CommandC*& io_rpCmd)
{
    olmetBeepAlarm();
    answerNop(io_rpCmd);
}

template <class BoxT>
int show()
{
    BoxT box;
    return box.runModal();
}

} // namespace

// The base is built first, so getId() already answers when the member initialisers call variant().
FncDlgC::FncDlgC(char i_applId, char i_subApplId)
    : UserDialogAdgC(dialogIdOfInstrument()),
      m_softkeys(variant(ADG_SOFTKEYS)),
      m_angleList(variant(ADG_ANGLE_LIST)),
      m_distanceList(variant(ADG_DISTANCE_LIST)),
      m_lines{{ADG_FIRST_LINE + 0, &fncCmd()},  {ADG_FIRST_LINE + 1, &fncCmd()},  {ADG_FIRST_LINE + 2, &fncCmd()},
              {ADG_FIRST_LINE + 3, &fncCmd()},  {ADG_FIRST_LINE + 4, &fncCmd()},  {ADG_FIRST_LINE + 5, &fncCmd()},
              {ADG_FIRST_LINE + 6, &fncCmd()},  {ADG_FIRST_LINE + 7, &fncCmd()},  {ADG_FIRST_LINE + 8, &fncCmd()},
              {ADG_FIRST_LINE + 9, &fncCmd()},  {ADG_FIRST_LINE + 10, &fncCmd()}, {ADG_FIRST_LINE + 11, &fncCmd()},
              {ADG_FIRST_LINE + 12, &fncCmd()}, {ADG_FIRST_LINE + 13, &fncCmd()}},
      m_sSelection(NO_SELECTION),
      m_bClosing(false),
      m_sDialogId(getId()),
      m_angleUnit(ANGLE_UNIT_DMS),
      m_distanceUnit(DISTANCE_UNIT_METRE),
      m_initialAngleUnit(ANGLE_UNIT_DMS),
      m_initialDistanceUnit(DISTANCE_UNIT_METRE),
      m_applId(i_applId),
      m_subApplId(i_subApplId),
      m_bParam36Writable(false)
{
    switch (getId()) {
    case DLG_FNC:
        for (const SoftkeyIdT id : SOFTKEYS_ALL) {
            m_softkeys.addSoftkey(id, &fncCmd());
        }
        break;
    case DLG_FNC_CLASS_2:
        for (const SoftkeyIdT id : SOFTKEYS_CLASS_2) {
            m_softkeys.addSoftkey(id, &fncCmd());
        }
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    // The order of adding fixes the indices that syncLists sets: DMS 0, degrees 1, metres 0.
    m_angleList.addText(TXT_DMS, &fncCmd());
    m_angleList.addText(TXT_DEG, &fncCmd());
    m_distanceList.addText(TXT_METRE, &fncCmd());
    QUARLO_ASSERT(true == isValid());
    m_angleUnit = olmetGetAngleUnit();
    m_distanceUnit = olmetGetDistanceUnit();
    m_initialAngleUnit = m_angleUnit;
    m_initialDistanceUnit = m_distanceUnit;
    if (!isListedAngleUnit(m_angleUnit)) {
        m_angleList.addString(angleUnitName(m_angleUnit), &fncCmd());
    }
    if (m_distanceUnit != DISTANCE_UNIT_METRE) {
        m_distanceList.addString(distanceUnitName(m_distanceUnit), &fncCmd());
    }
    // Asked once and remembered, because canSetParam36 finds out by writing the status and putting
    // it back.
    m_bParam36Writable = canSetParam36();
}

FncDlgC::~FncDlgC() = default;

bool FncDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void FncDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    syncLists();
    if (!m_bParam36Writable) {
        m_lines[0].setInactive(this, true);
        m_lines[3].setInactive(this, true);
    }
}

// Sets both lists from the unit members. Called after each list choice, it also moves the
// highlight back when a locked unit was picked.
void FncDlgC::syncLists()
{
    // A unit the list does not offer is its own last entry.
    m_angleList.setIdx(m_angleUnit == ANGLE_UNIT_DEG   ? 1
                       : m_angleUnit == ANGLE_UNIT_DMS ? 0
                                                       : OTHER_UNIT_IDX_ANGLE);
    m_distanceList.setIdx(m_distanceUnit == DISTANCE_UNIT_METRE ? 0 : OTHER_UNIT_IDX_DISTANCE);
}

// False once the dialog is closing, so units that were dropped or already written no longer count
// as a pending change.
bool FncDlgC::isChanged() const
{
    return !m_bClosing && (m_angleUnit != m_initialAngleUnit || m_distanceUnit != m_initialDistanceUnit);
}

void FncDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &FncDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void FncDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

// A command that is already pending wins and the key is ignored. USER, FNC and MENU are refused
// with a beep while this menu is open; keys not named here stay unanswered.
void FncDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ESC:
        leave(io_rpCmd);
        return;
    case KeyEvtC::KC_USER:
    case KeyEvtC::KC_FNC:
    case KeyEvtC::KC_MENU:
        refuse(io_rpCmd);
        return;
    default:
        return;
    }
}

// Changed units bring up box 6570 first. With RESULT_OTHER the user stays in the menu; with
// another result it closes and the instrument keeps its units.
void FncDlgC::leave(CommandC*& io_rpCmd)
{
    if (isChanged() && show<FncMsg6570C>() == MsgBoxAdgC::RESULT_OTHER) {
        answerNop(io_rpCmd);
        return;
    }
    // The units chosen are dropped.
    m_bClosing = true;
    close(io_rpCmd);
}

// Without a change of units neither the box nor a write happens and the menu just closes.
void FncDlgC::accept(CommandC*& io_rpCmd)
{
    if (isChanged()) {
        show<FncMsg6560C>();
        // Only a changed unit is written: setting the angle unit again
        // would also reset its display settings 50 and 55.
        if (m_angleUnit != m_initialAngleUnit) {
            olmetSetAngleUnit(static_cast<std::uint16_t>(m_angleUnit));
        }
        if (m_distanceUnit != m_initialDistanceUnit) {
            olmetSetDistanceUnit(static_cast<std::uint16_t>(m_distanceUnit));
        }
        // A change of either unit clears this value, even if the distance unit stayed the same.
        writeStatusValue(STA_FEET_3_DECIMALS, 0);
    }
    m_bClosing = true;
    close(io_rpCmd);
}

// The old command is deleted first, so callers must take what they need from it before. If no new
// command can be had, io_rpCmd is left null.
void FncDlgC::close(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    DlgCmdC* const dlgCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    if (!QUARLO_ASSERT(dlgCmd)) {
        return;
    }
    dlgCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    dlgCmd->setSender(this);
    io_rpCmd = dlgCmd;
}

// Identifies the sender by address, as the widgets are members of this dialog. Class-2 softkey
// 4056 gives 4056 - 50 = 4006; a list gives its id of dialog 4000 in both variants. An unknown
// sender gives ENTRY_NONE.
SoftkeyIdT FncDlgC::chosenEntry(const CommandC* i_pCmd) const
{
    const EventHandlerC* const pSender = i_pCmd->getSender();
    if (pSender == &m_softkeys) {
        // The class-2 variant's softkeys run the same functions.
        const SoftkeyIdT id = m_softkeys.getLastSoftkeyId();
        return getId() == DLG_FNC ? id : static_cast<SoftkeyIdT>(id - CLASS_2_OFFSET);
    }
    if (pSender == &m_angleList) {
        return ADG_ANGLE_LIST;
    }
    if (pSender == &m_distanceList) {
        return ADG_DISTANCE_LIST;
    }
    for (int i = 0; i < NOF_LINES; ++i) {
        if (pSender == &m_lines[i]) {
            return ENTRIES[i].m_entry;
        }
    }
    QUARLO_ASSERT(false);
    return ENTRY_NONE;
}

// The selection is cleared before the lookup, so a list choice or accept leaves NO_SELECTION. The
// entry is worked out before runEntry, which may delete the command that names the sender.
void FncDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER)) {
        return;
    }
    m_sSelection = NO_SELECTION;
    const SoftkeyIdT entry = chosenEntry(io_rpCmd);
    if (entry == ENTRY_NONE) {
        return;
    }
    if (const EntryS* const pEntry = findEntry(entry); pEntry != nullptr && pEntry->m_selection != KEEP_SELECTION) {
        m_sSelection = pEntry->m_selection;
    }
    runEntry(entry, io_rpCmd);
}

// Settles the answer in io_rpCmd: a closing command, a no-op or whatever a start function puts
// there. List choices and ENTRY_NOTHING leave the incoming command as it is.
void FncDlgC::runEntry(SoftkeyIdT i_entry, CommandC*& io_rpCmd)
{
    switch (i_entry) {
    case ENTRY_EDM_SWITCH:
        // From within a hidden point the EDM mode cannot be switched here, whatever status 36
        // allows.
        if (m_bParam36Writable && m_subApplId != ApplIdHiddenPoint) {
            fncSwitchEdmMode(m_applId, true, true);
            close(io_rpCmd);
        } else {
            refuse(io_rpCmd);
        }
        return;
    case ENTRY_ILLUMINATION:
        fncToggleParam31();
        close(io_rpCmd);
        return;
    case ENTRY_LEVEL:
        switch (fncOpenLevelDialog()) {
        case MsgBoxAdgC::RESULT_OTHER:
            answerNop(io_rpCmd);
            return;
        case MsgBoxAdgC::RESULT_FIRST:
            close(io_rpCmd);
            return;
        default:
            QUARLO_ASSERT(false);
            return;
        }
    case ENTRY_PARAM_36:
        if (m_bParam36Writable) {
            fncToggleParam36();
            close(io_rpCmd);
        } else {
            refuse(io_rpCmd);
        }
        return;
    case ENTRY_HEIGHT_TRANSFER:
        // The refusal looks at the sub-application, while the mode passed below, 1 or 0, depends
        // on the application.
        if (m_subApplId == ApplIdHeightTransfer || m_subApplId == ApplIdFreeStation ||
            m_subApplId == ApplIdRemoteHeight || m_subApplId == ApplIdHiddenPoint) {
            show<HgtMsg5170C>();
            close(io_rpCmd);
        } else {
            fncStartHeightTransfer(io_rpCmd, m_applId == ApplIdRemoteHeight ? 1 : 0);
        }
        return;
    case ENTRY_OFFSET:
        fncStartOffset(io_rpCmd, m_applId);
        return;
    case ENTRY_CODING:
        fncStartCoding(io_rpCmd, m_applId);
        return;
    case ENTRY_ACCEPT:
        accept(io_rpCmd);
        return;
    case ADG_DISTANCE_LIST:
        if (isParamLocked(STA_DISTANCE_UNIT)) {
            show<InfoMsg6420C>();
        } else {
            // An entry other than metres can only be the extra one, hence the unit found on
            // opening. Opened with unit 3, the choice goes from 3 to 0 and back to 3, but not to 1
            // or 2.
            m_distanceUnit = m_distanceList.getCurrentText() == TXT_METRE ? DISTANCE_UNIT_METRE : m_initialDistanceUnit;
        }
        syncLists();
        return;
    case ADG_ANGLE_LIST:
        if (isParamLocked(STA_ANGLE_UNIT)) {
            show<InfoMsg6420C>();
        } else {
            const SelectionListAdgC::TxtIdT text = m_angleList.getCurrentText();
            m_angleUnit = text == TXT_DEG ? ANGLE_UNIT_DEG : text == TXT_DMS ? ANGLE_UNIT_DMS : m_initialAngleUnit;
        }
        syncLists();
        return;
    case ENTRY_HIDDEN_POINT:
        fncStartHiddenPoint(io_rpCmd, m_subApplId);
        // Null means that the start was refused or that there was nothing to start; the menu
        // closes all the same.
        if (io_rpCmd == nullptr) {
            // The receiver closes its active dialog: this one.
            DlgCmdC* const dlgCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
            if (QUARLO_ASSERT(dlgCmd)) {
                dlgCmd->setDlg(nullptr, DlgCmdC::MD_CLOSE);
                dlgCmd->setSender(this);
                io_rpCmd = dlgCmd;
            }
        }
        return;
    case ENTRY_DELETE_LAST:
        deleteLastRecord(m_subApplId);
        close(io_rpCmd);
        return;
    case ENTRY_PAIRED_EDM_SWITCH:
        // The result is not looked at: a refusal has shown its own box, and the menu closes either
        // way.
        fncToggleParam211(m_applId);
        close(io_rpCmd);
        return;
    case ENTRY_CHECK_TIE:
        fncStartCheckTie(io_rpCmd, m_subApplId);
        return;
    case ENTRY_SETTINGS:
        fncStartSettings(io_rpCmd);
        return;
    case ENTRY_NOTHING:
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// Builds the command and the dialog before it touches io_rpCmd, so a failure leaves the pending
// command in place and gives null. The command carries 4000 even on a class-2 instrument, where
// the dialog picks 4050 for itself. The pointer returned lets the caller ask getSelection later.
FncDlgC* answerFncMenu(char i_applId, char i_subApplId, ApplicationC* i_pAppl, CommandC*& io_rpCmd)
{
    // With the command or the dialog pool used up the key is left unanswered
    // and nothing is opened.
    auto* const pDlgCmd = new DlgCmdC(FncDlgC::DLG_FNC);
    if (pDlgCmd == nullptr) {
        return nullptr;
    }
    auto* const pFnc = new FncDlgC(i_applId, i_subApplId);
    if (pFnc == nullptr) {
        delete pDlgCmd;
        return nullptr;
    }
    pDlgCmd->setSender(i_pAppl);
    pDlgCmd->setDlg(pFnc, DlgCmdC::MD_OPEN);
    pDlgCmd->setReceiver(i_pAppl);
    delete io_rpCmd;
    io_rpCmd = pDlgCmd;
    return pFnc;
}
