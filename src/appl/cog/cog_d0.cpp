/*
 * Runs the COGO menus from fixed tables: each row pairs an entry's adget id with an action number,
 * and the softkeys use the same numbers. A selection arrives as a user command, handleUserCmd
 * turns its sender into an action, and runAction builds the matching dialog and passes it to
 * cogAnswerDlg as a replacement for the menu. COGOBaseDlgC sorts keys and user commands to the
 * handlers of the dialogs derived from it. The task values live in the application object, so
 * unsetting them there is what gives the next dialog a fresh start.
 */
#include "appl/cog/cog_d0.h"

#include <iterator>

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_set.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_prog.h"
#include "appl/com/cse_data.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

using SoftkeyIdT = SoftkeysAdgC::SoftkeyIdT;
using EntryS = COGOMenuDlgC::EntryS;

// The one command of each menu module's entries and softkeys; the sender
// tells them apart.
template <int DIALOG>
UserCmdC* menuCmd()
{
    // The static exists once per dialog id, so all objects of one menu share a command that
    // outlives them.
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return &s_cmd;
}

// A menu object keeps only a pointer to its entry table, so the tables need static storage. The
// second number of a row reappears in the softkey list: entry 11002 and softkey 11007 both give
// action 11007.
constexpr EntryS MAIN_ENTRIES[] = {{11001, 11006}, {11002, 11007}, {11003, 11008}, {11004, 11009}};
constexpr SoftkeyIdT MAIN_SOFTKEYS[] = {11006, 11007, 11008, 11009};
constexpr EntryS INV_TRA_ENTRIES[] = {{11011, 11014}, {11012, 11015}};
// 11016 has no row in the entry table above; handleUserCmd admits it by a test of its own.
constexpr SoftkeyIdT INV_TRA_SOFTKEYS[] = {11014, 11015, 11016};
constexpr EntryS INTER_ENTRIES[] = {{11018, 11023}, {11019, 11024}, {11020, 11025}, {11021, 11026}};
constexpr SoftkeyIdT INTER_SOFTKEYS[] = {11023, 11024, 11025, 11026};
constexpr EntryS OFFSET_ENTRIES[] = {{11028, 11032}, {11029, 11033}, {11030, 11034}};
constexpr SoftkeyIdT OFFSET_SOFTKEYS[] = {11032, 11033, 11034};

// No table holds 0, so a sender that matches nothing fails the ownership test in handleUserCmd.
constexpr SoftkeyIdT NO_ACTION = 0;

AdgetC::IdT entryId(const EntryS* i_pEntries, int i_nofEntries, int i_index)
{
    // m_entries has four places whatever the table's length. For the two rows of INV_TRA_ENTRIES,
    // indexes 2 and 3 give ADG_UNUSED instead of reading past the table's end.
    return i_index < i_nofEntries ? i_pEntries[i_index].m_adgId : AdgetC::ADG_UNUSED;
}

} // namespace

bool cogAnswerDlg(UserDialogAdgC* i_pDlg, std::uint32_t i_mode, CommandC*& io_rpCmd)
{
    const bool bAnswered = answerDlgCmd(i_pDlg, i_mode, io_rpCmd);
    // Every COGO move has a next dialog.
    QUARLO_ASSERT(bAnswered);
    return bAnswered;
}

COGOMenuDlgC::COGOMenuDlgC(IdT i_dialogId, COGOApplC* i_pAppl, IdT i_softkeysId, const EntryS* i_pEntries,
                           int i_nofEntries, const SoftkeyIdT* i_pSoftkeys, int i_nofSoftkeys, CommandC* i_pCmd)
    : COGOBaseDlgC(i_dialogId),
      m_appl(i_pAppl),
      m_pEntries(i_pEntries),
      m_nofEntries(i_nofEntries),
      m_softkeys(i_softkeysId),
      m_entries{{entryId(i_pEntries, i_nofEntries, 0), i_pCmd},
                {entryId(i_pEntries, i_nofEntries, 1), i_pCmd},
                {entryId(i_pEntries, i_nofEntries, 2), i_pCmd},
                {entryId(i_pEntries, i_nofEntries, 3), i_pCmd}}
{
    QUARLO_ASSERT(true == isValid());
    // handleUserCmd walks m_entries up to m_nofEntries, so a longer table would index past the
    // array.
    QUARLO_ASSERT(i_nofEntries <= MAX_ENTRIES);
    clearDistance();
    getCodingData()->setCodePending(false);
    for (int i = 0; i < i_nofSoftkeys; ++i) {
        m_softkeys.addSoftkey(i_pSoftkeys[i], i_pCmd);
    }
}

bool COGOMenuDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void COGOBaseDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(className(), "handleKeyEvt", &COGOBaseDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void COGOBaseDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(className(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void COGOMenuDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A command already in io_rpCmd means that the key was answered before it got here.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_e->getCode();
    if (code == KeyEvtC::KC_ESC) {
        if (isSubMenu()) {
            cogAnswerDlg(new COGODlgC(m_appl), DlgCmdC::MD_REPLACE, io_rpCmd);
        }
        return;
    }
    // USER, FNC, MENU and their neighbours lead nowhere from a menu.
    if (code >= KeyEvtC::KC_USER && code <= KeyEvtC::KC_AUX_33) {
        olmetBeepAlarm();
        // The empty command marks the key as answered, so nothing else acts on it after the alarm.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void COGOMenuDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER)) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    SoftkeyIdT action = NO_ACTION;
    if (pSender == &m_softkeys) {
        action = m_softkeys.getLastSoftkeyId();
    } else {
        for (int i = 0; i < m_nofEntries; ++i) {
            // m_entries and m_pEntries run in parallel: the adget at index i was built from row i,
            // so its address leads to that row's action.
            if (pSender == &m_entries[i]) {
                action = m_pEntries[i].m_action;
            }
        }
    }
    // runAction knows the actions of all four menus, so the menu first checks that this one is its
    // own. Testing the entry rows covers their softkeys too, since the numbers are shared.
    bool bMine = false;
    for (int i = 0; i < m_nofEntries; ++i) {
        bMine = bMine || m_pEntries[i].m_action == action;
    }
    // Softkeys without an entry: the return of the inverse-traverse menu.
    bMine = bMine || (getId() == InvTraDlgC::DLG_ID && action == 11016);
    if (!bMine) {
        // The offset menu ignores a softkey it does not know.
        QUARLO_ASSERT(getId() == OffsetDlgC::DLG_ID && pSender == &m_softkeys);
        return;
    }
    runAction(m_appl, action, io_rpCmd);
}

bool COGOMenuDlgC::runAction(COGOApplC* i_pAppl, SoftkeyIdT i_action, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_pAppl)) {
        return false;
    }
    COGOApplC& appl = *i_pAppl;
    UserDialogAdgC* pDlg = nullptr;
    switch (i_action) {
    case 11006:
        pDlg = new InvTraDlgC(i_pAppl);
        break;
    case 11007:
        pDlg = new InterDlgC(i_pAppl);
        break;
    case 11008:
        pDlg = new OffsetDlgC(i_pAppl);
        break;
    case 11009:
        pDlg = new ExtenSetDlgC(i_pAppl);
        // The extension dialog shows the distance it is built with; the
        // task starts from none.
        appl.m_dDist = HUGE_VAL;
        break;
    case 11014:
        // HUGE_VAL stands for a value that is not set. Here, unlike 11009, the values are unset
        // before the dialog is built, so its constructor already finds them empty.
        appl.m_dInvAngle = HUGE_VAL;
        appl.m_dDist = HUGE_VAL;
        pDlg = new InvSetDlgC(i_pAppl);
        break;
    case 11015:
        appl.m_dBearing1 = HUGE_VAL;
        appl.m_dDist = HUGE_VAL;
        pDlg = new TraSetDlgC(i_pAppl);
        break;
    // 11034 is both an entry action and a softkey of the offset menu, while 11016 is a softkey
    // only; both lead back to the main menu.
    case 11016:
    case 11034:
        pDlg = new COGODlgC(i_pAppl);
        break;
    case 11023:
        appl.m_dBearing1 = HUGE_VAL;
        appl.m_dBearing2 = HUGE_VAL;
        pDlg = new BBSetDlgC(i_pAppl);
        break;
    case 11024:
        appl.m_dBearing1 = HUGE_VAL;
        appl.m_dDist2 = HUGE_VAL;
        pDlg = new BDSetDlgC(i_pAppl);
        break;
    case 11025:
        appl.m_dDist1 = HUGE_VAL;
        appl.m_dDist2 = HUGE_VAL;
        pDlg = new DDSetDlgC(i_pAppl);
        break;
    case 11026:
        pDlg = new FPSetDlgC(i_pAppl);
        break;
    case 11032:
        pDlg = new DOSetDlgC(i_pAppl);
        break;
    case 11033:
        appl.m_dDist = HUGE_VAL;
        appl.m_dOffset = HUGE_VAL;
        pDlg = new SPDOSetDlgC(i_pAppl);
        break;
    default:
        QUARLO_ASSERT(false);
        return false;
    }
    return cogAnswerDlg(pDlg, DlgCmdC::MD_REPLACE, io_rpCmd);
}

// std::size takes the counts from the tables, so a new row needs no number changed here, up to
// MAX_ENTRIES rows. A new action also needs its case in runAction.
COGODlgC::COGODlgC(COGOApplC* i_pAppl)
    : COGOMenuDlgC(DLG_ID, i_pAppl, 11005, MAIN_ENTRIES, static_cast<int>(std::size(MAIN_ENTRIES)), MAIN_SOFTKEYS,
                   static_cast<int>(std::size(MAIN_SOFTKEYS)), menuCmd<DLG_ID>())
{
}

COGODlgC::~COGODlgC() = default;

InvTraDlgC::InvTraDlgC(COGOApplC* i_pAppl)
    : COGOMenuDlgC(DLG_ID, i_pAppl, 11013, INV_TRA_ENTRIES, static_cast<int>(std::size(INV_TRA_ENTRIES)),
                   INV_TRA_SOFTKEYS, static_cast<int>(std::size(INV_TRA_SOFTKEYS)), menuCmd<DLG_ID>())
{
}

InvTraDlgC::~InvTraDlgC() = default;

InterDlgC::InterDlgC(COGOApplC* i_pAppl)
    : COGOMenuDlgC(DLG_ID, i_pAppl, 11022, INTER_ENTRIES, static_cast<int>(std::size(INTER_ENTRIES)), INTER_SOFTKEYS,
                   static_cast<int>(std::size(INTER_SOFTKEYS)), menuCmd<DLG_ID>())
{
}

InterDlgC::~InterDlgC() = default;

OffsetDlgC::OffsetDlgC(COGOApplC* i_pAppl)
    : COGOMenuDlgC(DLG_ID, i_pAppl, 11031, OFFSET_ENTRIES, static_cast<int>(std::size(OFFSET_ENTRIES)),
                   OFFSET_SOFTKEYS, static_cast<int>(std::size(OFFSET_SOFTKEYS)), menuCmd<DLG_ID>())
{
}

OffsetDlgC::~OffsetDlgC() = default;
