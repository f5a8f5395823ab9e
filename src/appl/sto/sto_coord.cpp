/*
 * Shows the target's coordinates and lets the operator type a target of his own. The view's fields
 * are bound straight to the engine's target, whereas the entry works on its own copies and writes
 * them to the engine when they are taken, so going back leaves the target unchanged. Both dialogs
 * answer the application with a stake-out command whose sub-command says how they were left.
 */
#include "appl/sto/sto_coord.h"

#include "appl/sto/sto_appl.h"
#include "appl/sto/sto_glob.h"
#include "appl/sto/sto_msg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Sent as sub-commands, by which the application chooses the next state; the numbers have to agree
// with its tables.
constexpr int REQ_BACK = 1;
constexpr int REQ_TAKE = 2;

} // namespace

// ---------------------------------------------------------------------------
// The view of the target

StoCoordViewDlgC::StoCoordViewDlgC(StakeOutApplC* i_pAppl)
    : UserDialogAdgC(DIALOG_ID), m_pointIdAdg(ADG_POINT_ID, &i_pAppl->getStoGlob()->m_targetPtId, nullptr),
      m_sourceAdg(ADG_SOURCE, &i_pAppl->getStoGlob()->m_targetSource, nullptr),
      m_eastAdg(ADG_EAST, &i_pAppl->getStoGlob()->m_targetE, nullptr),
      m_northAdg(ADG_NORTH, &i_pAppl->getStoGlob()->m_targetN, nullptr),
      m_heightAdg(ADG_HEIGHT, &i_pAppl->getStoGlob()->m_targetH, nullptr),
      m_dateAdg(ADG_DATE, &i_pAppl->getStoGlob()->m_targetTime, nullptr),
      m_timeAdg(ADG_TIME, &i_pAppl->getStoGlob()->m_targetTime, nullptr), m_softkeys(ADG_SOFTKEYS),
      m_cmd(UserCmdC::CMD_STO_COORD_VIEW, 0), m_pStoGlob(i_pAppl->getStoGlob())
{
    m_cmd.setSubCmd(m_request);
    m_softkeys.addSoftkey(SK_BACK, &m_cmd);
    QUARLO_ASSERT(true == isValid());
}

StoCoordViewDlgC::~StoCoordViewDlgC()
{
    // Runs before the members are destroyed, so the fields still exist while their view is taken
    // down.
    destroyView();
}

bool StoCoordViewDlgC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pointIdAdg.isValid() &&
           m_sourceAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid() &&
           m_dateAdg.isValid() && m_timeAdg.isValid() && m_softkeys.isValid();
}

void StoCoordViewDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &StoCoordViewDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

// ESC leads back like ENTER: the program has nowhere else to go from here,
// and the root would end it.
void StoCoordViewDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The two keys differ when a command is already present: ENTER replaces it and leads back,
    // while ESC counts as answered and is left alone.
    if (i_pEvt == nullptr || (i_pEvt->getCode() != KeyEvtC::KC_ENTER && i_pEvt->getCode() != KeyEvtC::KC_ESC) ||
        (i_pEvt->getCode() == KeyEvtC::KC_ESC && io_rpCmd != nullptr)) {
        return;
    }
    delete io_rpCmd;
    auto* const pCmd = new StoCmdC(UserCmdC::CMD_STO_COORD_VIEW, 0);
    io_rpCmd = pCmd;
    // Making the command can fail; the key then has no effect and leaves no command behind.
    if (pCmd == nullptr) {
        return;
    }
    // The command poses as one from the softkeys, because handleStoCoordViewDlgCmd answers other
    // senders with an empty command and the dialog would stay.
    pCmd->setSender(&m_softkeys);
    m_request = REQ_BACK;
    pCmd->setSubCmd(m_request);
}

void StoCoordViewDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_STO_COORD_VIEW) {
        traceCmd(getClassName(), "CMD_STO_COORD_VIEW", "handleStoCoordViewDlgCmd", io_rpCmd);
        handleStoCoordViewDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void StoCoordViewDlgC::handleStoCoordViewDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        answerNop(io_rpCmd);
        return;
    }
    // For a command made from a key the last softkey need not be this one; the request was then
    // already set by handleKeyEvt.
    if (m_softkeys.getLastSoftkeyId() == SK_BACK) {
        m_request = REQ_BACK;
    }
    // The sender is changed after the test above, which needs the original one.
    io_rpCmd->setSender(this);
    static_cast<StoCmdC*>(io_rpCmd)->setSubCmd(m_request);
}

// ---------------------------------------------------------------------------
// The entry of a target

StoCoordEntryDlgC::StoCoordEntryDlgC(StakeOutApplC* i_pAppl)
    : UserDialogAdgC(DIALOG_ID), m_pointIdAdg(ADG_POINT_ID, &m_pointId, nullptr),
      m_eastAdg(ADG_EAST, &m_dEast, nullptr), m_northAdg(ADG_NORTH, &m_dNorth, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_dHeight, nullptr), m_softkeys(ADG_SOFTKEYS),
      m_cmd(UserCmdC::CMD_STO_COORD_ENTRY, 0), m_pStoGlob(i_pAppl->getStoGlob())
{
    // Until a target has been typed and taken, the fields keep their initial values. Later entries
    // start from the engine's current target, even if that one came from the job.
    if (!m_pStoGlob->m_firstCoordEntry) {
        m_pointId = m_pStoGlob->m_targetPtId;
        m_dEast = m_pStoGlob->m_targetE;
        m_dNorth = m_pStoGlob->m_targetN;
        m_dHeight = m_pStoGlob->m_targetH;
    }
    m_cmd.setSubCmd(m_request);
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_TAKE, SK_BACK, SK_CLEAR}) {
        m_softkeys.addSoftkey(softkey, &m_cmd);
    }
    QUARLO_ASSERT(true == isValid());
}

StoCoordEntryDlgC::~StoCoordEntryDlgC()
{
    destroyView();
}

bool StoCoordEntryDlgC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pointIdAdg.isValid() &&
           m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid() && m_softkeys.isValid();
}

void StoCoordEntryDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_STO_COORD_ENTRY) {
        traceCmd(getClassName(), "CMD_STO_COORD_ENTRY", "handleStoCoordEntryDlgCmd", io_rpCmd);
        handleStoCoordEntryDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

// An unset value is HUGE_VAL. Accepted are east and north together, with or without height, or a
// height alone. East 100 and north 200 pass, and so does height 50 by itself; east 100 with height
// 50 fails because the north is missing.
bool StoCoordEntryDlgC::isEntryValid() const
{
    const bool bEast = m_dEast < HUGE_VAL;
    const bool bNorth = m_dNorth < HUGE_VAL;
    return (bEast && bNorth) || (m_dHeight < HUGE_VAL && !bEast && !bNorth);
}

void StoCoordEntryDlgC::handleStoCoordEntryDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        answerNop(io_rpCmd);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_TAKE: {
        // Tested before anything is written, so a refused entry leaves the engine's target
        // untouched and the dialog open for correction.
        if (!isEntryValid()) {
            olmetBeepAlarm();
            StoMsg4300C box;
            box.runModal();
            answerNop(io_rpCmd);
            return;
        }
        m_request = REQ_TAKE;
        StoGlobalC& glob = *m_pStoGlob;
        // From now on the dialog opens with the current target filled in.
        glob.m_firstCoordEntry = false;
        // The id typed names the target in the job and the exports; only a
        // target typed without one shares the common name.
        glob.m_targetPtId = m_pointId.isEmpty() ? WStringC(TYPED_TARGET_ID) : m_pointId;
        // Emptied because the source shown in the view would otherwise still be that of the
        // previous target.
        glob.m_targetSource = WStringC();
        glob.m_targetE = m_dEast;
        glob.m_targetN = m_dNorth;
        glob.m_targetH = m_dHeight;
        // A typed point has no measurement time; the view would otherwise
        // show the one of the point loaded before.
        glob.m_targetTime = DateTimeC(DateTimeC::INVALID_TIME);
        break;
    }
    case SK_BACK:
        m_request = REQ_BACK;
        break;
    case SK_CLEAR:
        // Zero is a set value, unlike HUGE_VAL: after clearing, the entry counts as valid and
        // would be taken as the point 0, 0, 0. The id typed is kept.
        m_dEast = 0.0;
        m_dNorth = 0.0;
        m_dHeight = 0.0;
        answerNop(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    // Reached for take and back; clearing and a refused entry have returned with an empty command,
    // which keeps the dialog open.
    io_rpCmd->setSender(this);
    static_cast<StoCmdC*>(io_rpCmd)->setSubCmd(m_request);
}
