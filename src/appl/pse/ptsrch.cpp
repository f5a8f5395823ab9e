#include "appl/pse/ptsrch.h"

#include "appl/pse/ptsrchres.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The command of the take softkey; the dialog answers it itself.
UserCmdC s_takeCmd(UserCmdC::CMD_USER, PtSrchListDlgC::SK_TAKE);

} // namespace

void PtSrchResultC::startPointSearch(CommandC*& io_rpCmd, const WStringC& i_pointId, char /*i_applId*/,
                                     char /*i_applId2*/, int /*i_kinds*/, bool i_bEntry)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    m_pointId = i_pointId;
    m_entryMode = i_bEntry;
    m_PtSrchResult = SR_INVALID;
    ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (!QUARLO_ASSERT(pCmd)) {
        return;
    }
    pCmd->setAppl(new PtSrchC(this, i_bEntry), ApplCmdC::MD_START);
    io_rpCmd = pCmd;
}

PtSrchListDlgC::PtSrchListDlgC(PtSrchResultC* i_pResult)
    : UserDialogAdgC(DIALOG_ID), m_pResult(i_pResult), m_candidateAdg(ADG_POINT_ID, &m_candidate, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    if (m_pResult != nullptr) {
        m_pResult->getPointId(m_candidate);
    }
    m_candidateAdg.setReadOnly(true);
    m_softkeys.addSoftkey(SK_TAKE, &s_takeCmd);
    QUARLO_ASSERT(true == isValid ());
}

PtSrchListDlgC::~PtSrchListDlgC() = default;

bool PtSrchListDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pResult != nullptr && getWidgetType() == WidgetC::WDG_DIALOG;
}

void PtSrchListDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &PtSrchListDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void PtSrchListDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER && io_rpCmd->getSender() == &m_softkeys) {
        traceCmd(getClassName(), "CMD_USER", "finish", io_rpCmd);
        finish(true, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void PtSrchListDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The page answers ENTER with a no-operation: the list has no field to
    // move the focus to.
    if (io_rpCmd != nullptr && io_rpCmd->getType() != CommandC::CMD_NOP) {
        return;
    }
    if (i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        finish(false, io_rpCmd);
    } else if (i_pEvt->getCode() == KeyEvtC::KC_ENTER) {
        finish(true, io_rpCmd);
    }
}

void PtSrchListDlgC::finish(bool i_bTake, CommandC*& io_rpCmd)
{
    if (!i_bTake) {
        m_pResult->m_PtSrchResult = PtSrchResultC::SR_INVALID;
    }
    delete io_rpCmd;
    io_rpCmd = nullptr;
    ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (QUARLO_ASSERT(pCmd)) {
        pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        io_rpCmd = pCmd;
    }
}

PtSrchC::PtSrchC(PtSrchResultC* i_pResult, bool i_bEntry) : m_pResult(i_pResult), m_bEntry(i_bEntry) {}

PtSrchC::~PtSrchC() = default;

bool PtSrchC::activate()
{
    if (getActiveDlg() == nullptr && m_pResult != nullptr) {
        if (!m_bEntry) {
            m_pResult->searchCurrentJob(m_pResult->m_pointId);
        }
        PtSrchListDlgC* const pDlg = new PtSrchListDlgC(m_pResult);
        if (pDlg == nullptr || !openDlg(pDlg)) {
            delete pDlg;
            return false;
        }
    }
    return UserApplicationC::activate();
}
