/*
 * Shows the outcome of a run, lets the surveyor store and set it, and pages through the residuals
 * of its points. Both dialogs work on one SorDataC, whose current point and point count drive the
 * paging, and tell the application by exit code where to go next. On the way to a set circle the
 * results are stored first, and a refusal by the job ends the attempt there. Escape in either
 * dialog goes through the same question, and other leaving keys are refused.
 */
#include "appl/sor/sor_res.h"

#include <cstdio>

#include "appl/com/com_leavekey.h"
#include "appl/com/com_setupkeep.h"
#include "appl/sor/sor_data.h"
#include "appl/sor/sor_msg.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t ANGLE_KIND_PLAIN = 0;
constexpr AdgetC::IdT ADG_BUSY = 21;

// Leaving before an orientation is stored asks first. Leaving, the command
// becomes a copy of the dialog's command and true is returned; staying, a
// no-op.
bool quitConfirmed(const SorDataC& i_data, const DlgCmdC& i_dlgCmd, EventHandlerC* i_pSender, CommandC*& io_rpCmd)
{
    // Once the orientation is stored nothing can be lost, and the dialog is left without a
    // question.
    if (i_data.isOriStored() == 0) {
        SorQuitMsgBoxC question;
        if (question.runModal() != 1) {
            answerNop(io_rpCmd);
            return false;
        }
    }
    // The command that came in is owned here and goes before its pointer is overwritten. A clone
    // is handed out because the dialog keeps its own command as a member.
    delete io_rpCmd;
    io_rpCmd = i_dlgCmd.clone();
    // With the dialog as sender, handleDlgCmd does not mistake the copy for a softkey's command,
    // though both carry the same id.
    io_rpCmd->setSender(i_pSender);
    return true;
}

} // namespace

// --- results -----------------------------------------------------------------------------

SorResultsDlgC::SorResultsDlgC(SorDataC* i_pSorData)
    : DispatchC(DIALOG_ID, i_pSorData),
      m_dlgCmd(DIALOG_ID),
      m_countAdg(ADG_COUNT, &m_countText, nullptr),
      m_stationAdg(ADG_STATION, &m_stationId, nullptr),
      m_orientationAdg(ADG_ORIENTATION, i_pSorData != nullptr ? &i_pSorData->m_oriMean : nullptr, nullptr,
                       ANGLE_KIND_PLAIN),
      m_sigmaAdg(ADG_SIGMA, i_pSorData != nullptr ? &i_pSorData->m_oriSigma : nullptr, nullptr, ANGLE_KIND_PLAIN),
      m_softkeys(ADG_SOFTKEYS)
{
    // The three keys share one command; handleDlgCmd goes by the last softkey id to tell which was
    // pressed.
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_RESIDUALS, SK_MEASURE, SK_SET}) {
        m_softkeys.addSoftkey(id, &m_dlgCmd);
    }
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
SorResultsDlgC::~SorResultsDlgC()
{
    destroyView();
}

bool SorResultsDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pSorData != nullptr && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SorResultsDlgC::onActivate()
{
    // Runs before the base activates, so that the texts are already those of the present run. The
    // two angle fields need no refresh, being bound to the data itself.
    refresh();
    DialogAdgC::onActivate();
}

void SorResultsDlgC::onDeactivate()
{
    UserDialogAdgC::onDeactivate();
}

void SorResultsDlgC::refresh()
{
    m_stationId = WStringC(m_pSorData->m_station.getPtId());
    char text[16] = {};
    std::snprintf(text, sizeof text, "%1d", m_pSorData->m_nPntsMeas);
    m_countText = WStringC(text);
}

void SorResultsDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command already made by an earlier handler is kept, even for escape. The residuals dialog
    // handles this differently.
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        quit(io_rpCmd);
    } else if (isLeavingKey(i_pEvt->getCode())) {
        // The other leaving keys do not get past this dialog: the alarm sounds and a no-op takes
        // the key's place, so the results are left by a softkey or by escape.
        olmetBeepAlarm();
        answerNop(io_rpCmd);
    }
}

void SorResultsDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getId() != DIALOG_ID || !QUARLO_ASSERT(io_rpCmd->getSender() != nullptr) ||
        io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_RESIDUALS:
        // Only the exit code is set; the softkey's command stays in place and travels on. The
        // branches that keep the dialog open replace it by a no-op instead.
        m_exitCode = EXIT_RESIDUALS;
        return;
    case SK_MEASURE:
        m_exitCode = EXIT_MEASURE;
        return;
    case SK_SET: {
        BusyStateAdgC busy(ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
        bool bRefused = false;
        // Stored before the circle is touched, because a refusal must leave the circle as it is.
        // The other order would leave a set circle without a stored result.
        const bool bStored = m_pSorData->storeResults(&bRefused);
        if (bRefused) {
            // The job could not take the run (its box was shown): the circle
            // stays as it was.
            answerNop(io_rpCmd);
            return;
        }
        // Also reached when storing failed without a refusal. The keeper is then told of the set
        // circle, yet the dialog stays open.
        const bool bSet = m_pSorData->setOrientation();
        if (bSet) {
            SetUpKeeperC::noteSetUpStored();
        }
        if (bStored && bSet) {
            m_exitCode = EXIT_SET;
            return;
        }
        // At least one of the two steps failed. The circle may already be set at this point, so
        // the alarm does not mean that nothing has changed.
        olmetBeepAlarm();
        answerNop(io_rpCmd);
        return;
    }
    default:
        return;
    }
}

void SorResultsDlgC::quit(CommandC*& io_rpCmd)
{
    // The exit code changes only on a confirmed leave; after "stay" the command is a no-op and the
    // code keeps its value.
    if (quitConfirmed(*m_pSorData, m_dlgCmd, this, io_rpCmd)) {
        m_exitCode = EXIT_QUIT;
    }
}

// --- residuals ---------------------------------------------------------------------------

SorResidualsDlgC::SorResidualsDlgC(SorDataC* i_pSorData)
    : DispatchC(DIALOG_ID, i_pSorData),
      m_dlgCmd(DIALOG_ID),
      m_pageAdg(ADG_PAGE, &m_pageText, nullptr),
      m_pointList(ADG_POINT_LIST),
      m_codeAdg(ADG_CODE, &m_code, nullptr),
      m_hzAdg(ADG_HZ, &m_dHz, nullptr, ANGLE_KIND_PLAIN),
      m_distAdg(ADG_DISTANCE, &m_dDist, nullptr),
      m_lateralAdg(ADG_LATERAL, &m_dLateral, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_dHeight, nullptr),
      m_orientationAdg(ADG_ORIENTATION, i_pSorData != nullptr ? &i_pSorData->m_oriMean : nullptr, nullptr,
                       ANGLE_KIND_PLAIN),
      m_softkeys(ADG_SOFTKEYS)
{
    m_softkeys.addSoftkey(SK_RESULTS, &m_dlgCmd);
    // The list has this one entry, bound to the address of m_ptId. Paging changes the text behind
    // it and not the list.
    m_pointList.setEntry(0, &m_ptId);
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
SorResidualsDlgC::~SorResidualsDlgC()
{
    destroyView();
}

bool SorResidualsDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pSorData != nullptr && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SorResidualsDlgC::onActivate()
{
    refresh();
    DialogAdgC::onActivate();
}

void SorResidualsDlgC::onDeactivate()
{
    UserDialogAdgC::onDeactivate();
}

void SorResidualsDlgC::refresh()
{
    // Without a current target the values on display stay as they are; only the page text below is
    // written anew.
    if (const SorTargDataC* const pTarget = m_pSorData->getCurrTargData()) {
        m_ptId = WStringC(pTarget->m_targPnt.getPtId());
        m_code = WStringC(pTarget->m_targPnt.getCode());
        m_dHz = pTarget->m_residual.m_dHz;
        m_dDist = pTarget->m_residual.m_dDist;
        m_dLateral = pTarget->m_residual.m_dLateral;
        m_dHeight = pTarget->m_residual.m_dHeight;
    }
    char text[16] = {};
    // Current point, then the number measured: the second of three points gives "2/3".
    std::snprintf(text, sizeof text, "%1d/%1d", m_pSorData->m_nCurrPnt, m_pSorData->m_nPntsMeas);
    m_pageText = WStringC(text);
}

void SorResidualsDlgC::page(int i_step)
{
    // Emptied first, because refresh writes the id only when there is a current target; the old
    // point's id would otherwise stay.
    m_ptId = WStringC();
    const int n = m_pSorData->m_nPntsMeas;
    // Points are numbered from 1. With three points, a step of +1 from 3 gives 4 and wraps to 1,
    // and a step of -1 from 1 gives 0 and wraps to 3.
    int i = m_pSorData->m_nCurrPnt + i_step;
    if (i < 1 || i > n) {
        i = i_step > 0 ? 1 : n;
    }
    // Moves the current point in the shared data, which refresh reads back, so the selection must
    // come first.
    m_pSorData->selectPoint(i);
    refresh();
}

void SorResidualsDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    // Escape is taken even if a command is already there; on leaving, quitConfirmed deletes that
    // command before it puts in its own.
    if (code == KeyEvtC::KC_ESC) {
        quit(io_rpCmd);
        return;
    }
    if (code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT) {
        // Only the point list's answer to the key pages.
        if (io_rpCmd != nullptr && (io_rpCmd->getSender() == &m_pointList || m_pointList.hasFocus())) {
            page(code == KeyEvtC::KC_RIGHT ? 1 : -1);
        }
        // Arrow keys end here whether or not they paged, so they do not reach the leaving-key test
        // and cause no alarm.
        return;
    }
    if (isLeavingKey(code)) {
        olmetBeepAlarm();
        answerNop(io_rpCmd);
    }
}

void SorResidualsDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getId() != DIALOG_ID || !QUARLO_ASSERT(io_rpCmd->getSender() != nullptr) ||
        io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    // The command is left in place, as for the results dialog's plain exits; only the exit code
    // says where to go.
    if (m_softkeys.getLastSoftkeyId() == SK_RESULTS) {
        m_exitCode = EXIT_RESULTS;
    }
}

void SorResidualsDlgC::quit(CommandC*& io_rpCmd)
{
    if (quitConfirmed(*m_pSorData, m_dlgCmd, this, io_rpCmd)) {
        m_exitCode = EXIT_QUIT;
    }
}
