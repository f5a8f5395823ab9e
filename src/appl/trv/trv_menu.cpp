/*
 * Shows the traverse menu and reports which of its six choices was taken, without carrying any of
 * them out. Before activation loadTrv fills the members that the display fields point to; after
 * it, afterActivation moves the focus according to the traverse and station flags. A choice
 * arrives as the one command m_cmdMenu, sent by a softkey or by an entry, and handleTrvMenuDlgCmd
 * turns either into the same sub code and sends the command on in the dialog's name. The traverse
 * state is read through m_pTrvGlob, which comes from the application object.
 */
#include "appl/trv/trv_menu.h"

#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// The recommended entries.
constexpr AdgetC::IdT ENTRY_SETTINGS = 12426;
// These ids repeat ADG_FIRST_ENTRY + 1 to + 3 (12426 + 3 = 12429), so renumbering the entries
// means changing both places.
constexpr AdgetC::IdT ENTRY_OCCUPY = 12427;
constexpr AdgetC::IdT ENTRY_MEASURE = 12428;
constexpr AdgetC::IdT ENTRY_SIDESHOT = 12429;

// No text: the station state before loadTrv.
constexpr UIDescriptionC::TxtIdT TXT_NONE = UIDescriptionC::NO_TXT;

} // namespace

TrvMenuDlgC::TrvMenuDlgC(TraverseApplC* i_pTrvAppl)
    : GuardedActivationDlgC(DIALOG_ID), m_pTrvAppl(i_pTrvAppl), m_strStnState(TXT_NONE),
      m_cmdMenu(UserCmdC::CMD_TRV_MENU, 0),
      m_entries{{ADG_FIRST_ENTRY + 0, &m_cmdMenu}, {ADG_FIRST_ENTRY + 1, &m_cmdMenu},
                {ADG_FIRST_ENTRY + 2, &m_cmdMenu}, {ADG_FIRST_ENTRY + 3, &m_cmdMenu},
                {ADG_FIRST_ENTRY + 4, &m_cmdMenu}, {ADG_FIRST_ENTRY + 5, &m_cmdMenu}},
      m_softkeys(ADG_SOFTKEYS), m_trvIdAdg(ADG_TRV_ID, &m_strTrvId, nullptr),
      m_fstStnIdAdg(ADG_FST_STN_ID, &m_strFstStnId, nullptr), m_tol2XAdg(ADG_TOL_2X, &m_angTol2X, nullptr, 0),
      m_tolVCyclesAdg(ADG_TOL_V_CYCLES, &m_angTolVCycles, nullptr, 0),
      m_tolRoundAdg(ADG_TOL_ROUND, &m_angTolRound, nullptr, 0), m_tol2CAdg(ADG_TOL_2C, &m_angTol2C, nullptr, 0),
      m_tolCyclesAdg(ADG_TOL_CYCLES, &m_angTolCycles, nullptr, 0),
      m_stnStateAdg(ADG_STN_STATE, &m_strStnState, nullptr)
{
    m_cmdMenu.setSubCode(m_nSubCode);
    // With a null application the pointer stays null, and both assertions below fail.
    m_pTrvGlob = m_pTrvAppl != nullptr ? m_pTrvAppl->getTrvGlobal() : nullptr;
    // Softkeys 12420 to 12425 run in the same order as entries 12426 to 12431, so index i means
    // the same choice in both.
    for (int i = 0; i < NOF_ENTRIES; ++i) {
        m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(SK_FIRST + i), &m_cmdMenu);
    }
    QUARLO_ASSERT(NULL != m_pTrvGlob);
    QUARLO_ASSERT(true == isValid());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvMenuDlgC::~TrvMenuDlgC()
{
    destroyView();
}

bool TrvMenuDlgC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() &&
           m_trvIdAdg.isValid() && m_fstStnIdAdg.isValid() && m_stnStateAdg.isValid() && m_tol2XAdg.isValid() &&
           m_tolVCyclesAdg.isValid() && m_tolRoundAdg.isValid() && m_tol2CAdg.isValid() &&
           m_tolCyclesAdg.isValid() && m_pTrvAppl != nullptr;
}

// HUGE_VAL marks a value that is not set; one such value among the four makes the result false.
bool TrvMenuDlgC::checkValues() const
{
    return m_pTrvGlob->m_dStnEast != HUGE_VAL && m_pTrvGlob->m_dStnHeight != HUGE_VAL &&
           m_pTrvGlob->m_dEast != HUGE_VAL && m_pTrvGlob->m_dHeight != HUGE_VAL;
}

void TrvMenuDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &TrvMenuDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void TrvMenuDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == UserCmdC::CMD_TRV_MENU) {
        traceCmd(getClassName(), "CMD_TRV_MENU", "handleTrvMenuDlgCmd", io_rpCmd);
        handleTrvMenuDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void TrvMenuDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY);
    // A command that is already pending takes precedence, and the key is then left alone.
    if (io_rpCmd != nullptr || i_pEvt == nullptr) {
        return;
    }
    trvRefuseKey(i_pEvt, io_rpCmd);
}

// All entries and softkeys share m_cmdMenu, so only the sender tells which choice was made.
// Softkey 12422 gives 12422 - 12420 + 1 = 3, and so does the third entry, where i is 2.
void TrvMenuDlgC::handleTrvMenuDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    QUARLO_ASSERT(UserCmdC::CMD_TRV_MENU == io_rpCmd->getType ());
    SoftkeysAdgC::SoftkeyIdT softkey = 0;
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_softkeys) {
        softkey = m_softkeys.getLastSoftkeyId();
    }
    for (int i = 0; i < NOF_ENTRIES; ++i) {
        if (pSender == &m_entries[i]) {
            softkey = static_cast<SoftkeysAdgC::SoftkeyIdT>(SK_FIRST + i);
        }
    }
    // A sender that is neither the softkey bar nor an entry leaves softkey at 0, and the command
    // then goes on unchanged.
    if (!QUARLO_ASSERT(softkey >= SK_FIRST && softkey < SK_FIRST + NOF_ENTRIES)) {
        return;
    }
    m_nSubCode = softkey - SK_FIRST + 1;
    // The sender must be read before this line: once it is the dialog, the choice can no longer be
    // derived from it.
    io_rpCmd->setSender(this);
    static_cast<TrvCmdC*>(io_rpCmd)->setSubCode(m_nSubCode);
}

// A station that is neither occupied nor finished matches no branch; focus stays 0 and the
// selection is left as it is.
void TrvMenuDlgC::afterActivation()
{
    const TrvGlobalC& glob = *m_pTrvGlob;
    IdT focus = 0;
    if (!glob.m_bIsTrvDefined) {
        focus = ENTRY_SETTINGS;
    } else if (!glob.m_bIsStnOccupied && glob.m_bIsStnFinished) {
        focus = ENTRY_OCCUPY;
    } else if (glob.m_bIsStnOccupied && !glob.m_bIsStnFinished) {
        focus = ENTRY_MEASURE;
    } else if (glob.m_bIsStnOccupied && glob.m_bIsStnFinished) {
        focus = ENTRY_SIDESHOT;
    }
    if (focus != 0) {
        selectPage(focus);
    }
}

// The station state and the job data are refreshed before each activation, but the id, first
// station and tolerances are read only once, because m_bLoadTrv is cleared at the end.
void TrvMenuDlgC::loadTrv()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    m_strStnState.setTxtId(glob.m_bIsStnFinished ? TXT_STN_FINISHED : TXT_STN_OPEN);
    refreshJob();
    if (!m_bLoadTrv) {
        return;
    }
    QUARLO_ASSERT(m_pTrvGlob);
    glob.loadCurrTrv(m_fsCurrTrv);
    m_strTrvId = WStringC(m_fsCurrTrv.getTrvId());
    m_strFstStnId = WStringC(m_fsCurrTrv.getFstStnPt().getPtId());
    m_angTol2X = m_fsCurrTrv.getTol2X();
    m_angTolVCycles = m_fsCurrTrv.getTolVCycles();
    m_angTolRound = m_fsCurrTrv.getTolRound();
    m_angTol2C = m_fsCurrTrv.getTol2C();
    m_angTolCycles = m_fsCurrTrv.getTolCycles();
    m_bLoadTrv = false;
}

void TrvMenuDlgC::refreshJob()
{
    m_pTrvGlob->refreshJobData(&m_fsCurrTrv);
}
