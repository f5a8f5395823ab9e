/*
 * Stands between the operator, the measurement controller and the model that the fields show.
 * Events enter through handleEvent, which sorts them by type; the handlers do the work through
 * virtual methods a derived dialog may replace. Commands enter through handleCmd, where just the
 * end of an edit in the reflector height field leads to work here. The command reference passed
 * along is a shared answer slot: once it is filled, the key and measurement handlers leave the
 * event alone. The model's subscriber list ties the dialog to its data between onActivate and
 * onDeactivate.
 */
#include "appl/fst/fst_dmeas.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {


} // namespace

// The header declares m_pMeasMdl ahead of the fields, so it is already set when their initialisers
// test it. Each field is built on the address of its value in the model; a null controller gives
// null addresses, which the assertions in the body then report.
MeasDlgC::MeasDlgC(IdT i_dialogId, MeasCtrlC* i_pMeasCtrl)
    : LiteCodingDlgC(i_dialogId, CODE_FIELD_BASE, false), m_pMeasCtrl(i_pMeasCtrl),
      m_pMeasMdl(i_pMeasCtrl != nullptr ? i_pMeasCtrl->getMeasMdl() : nullptr),
      m_userCmd(UserCmdC::CMD_USER, USER_CMD_ID),
      m_reflHeightAdg(ADG_REFL_HEIGHT, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_reflHeight : nullptr, nullptr),
      m_hzCurAdg(ADG_HZ_CUR, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_hzCur : nullptr, nullptr, AngleAdgC::KIND_HZ),
      m_hzMeasAdg(ADG_HZ_MEAS, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_hzMeas : nullptr, nullptr, AngleAdgC::KIND_HZ),
      m_hzLastAdg(ADG_HZ_LAST, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_hzLast : nullptr, nullptr, AngleAdgC::KIND_HZ),
      m_vCurAdg(ADG_V_CUR, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_vCur : nullptr, nullptr, AngleAdgC::KIND_V),
      m_vMeasAdg(ADG_V_MEAS, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_vMeas : nullptr, nullptr, AngleAdgC::KIND_V),
      m_vLastAdg(ADG_V_LAST, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_vLast : nullptr, nullptr, AngleAdgC::KIND_V),
      m_sdCurAdg(ADG_SD_CUR, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_slopeDistCur : nullptr, nullptr),
      m_sdMeasAdg(ADG_SD_MEAS, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_slopeDistMeas : nullptr, nullptr),
      m_sdLastAdg(ADG_SD_LAST, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_slopeDistLast : nullptr, nullptr),
      m_hdMeasAdg(ADG_HD_MEAS, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_horDistMeas : nullptr, nullptr),
      m_hdLastAdg(ADG_HD_LAST, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_horDistLast : nullptr, nullptr),
      m_dhCurAdg(ADG_DH_CUR, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_heightDiffCur : nullptr, nullptr),
      m_dhMeasAdg(ADG_DH_MEAS, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_heightDiffMeas : nullptr, nullptr),
      m_dhLastAdg(ADG_DH_LAST, m_pMeasMdl != nullptr ? &m_pMeasMdl->m_heightDiffLast : nullptr, nullptr)
{
    QUARLO_ASSERT(NULL != m_pMeasCtrl && true == m_pMeasCtrl->isValid ());
    QUARLO_ASSERT(NULL != m_pMeasMdl && true == m_pMeasMdl->isValid ());
    // During construction this calls MeasDlgC's own isValid(), not an override, so members of a
    // derived dialog that do not exist yet are not touched.
    QUARLO_ASSERT(true == isValid ());
}

MeasDlgC::~MeasDlgC()
{
    // A dialog deleted while active must not stay in the model's list.
    if (m_pMeasMdl != nullptr) {
        // Runs after an ordinary onDeactivate() too, so unsubscribe() has to bear a dialog that
        // has already left the list.
        m_pMeasMdl->unsubscribe(this);
    }
}

bool MeasDlgC::isValid() const
{
    // The last condition ties the fields to the controller: they point into m_pMeasMdl, so a
    // controller that now returns another model makes the dialog invalid.
    return LiteCodingDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_userCmd.isValid() &&
           m_reflHeightAdg.isValid() && m_hzCurAdg.isValid() && m_hzMeasAdg.isValid() && m_hzLastAdg.isValid() &&
           m_vCurAdg.isValid() && m_vMeasAdg.isValid() && m_vLastAdg.isValid() && m_sdCurAdg.isValid() &&
           m_sdMeasAdg.isValid() && m_sdLastAdg.isValid() && m_hdMeasAdg.isValid() && m_hdLastAdg.isValid() &&
           m_dhCurAdg.isValid() && m_dhMeasAdg.isValid() && m_dhLastAdg.isValid() && m_pMeasCtrl != nullptr &&
           m_pMeasCtrl->isValid() && m_pMeasMdl != nullptr && m_pMeasMdl->isValid() &&
           m_pMeasCtrl->getMeasMdl() == m_pMeasMdl;
}

void MeasDlgC::onActivate()
{
    // While the flag is up, a nested onActivate() or onDeactivate() returns at once, so the
    // subscription is neither doubled nor dropped halfway.
    if (m_bActivating) {
        return;
    }
    m_bActivating = true;
    // Comes before refresh(), which in this class notifies the subscribers: in the other order the
    // dialog would miss that first notification.
    m_pMeasMdl->subscribe(this);
    refresh();
    LiteCodingDlgC::onActivate();
    m_bActivating = false;
}

void MeasDlgC::onDeactivate()
{
    if (m_bActivating) {
        return;
    }
    // Leaves the list first, so a notification raised while the base class deactivates no longer
    // reaches this dialog.
    m_pMeasMdl->unsubscribe(this);
    LiteCodingDlgC::onDeactivate();
}

void MeasDlgC::refresh()
{
    m_pMeasMdl->notifySubscribers();
}

// The slot goes unused here, but an override may put its own answer in it; handleKeyEvt then keeps
// that answer.
void MeasDlgC::measureDist(CommandC*& /*io_rpCmd*/)
{
    m_pMeasCtrl->measureDist();
}

bool MeasDlgC::measureAll()
{
    return m_pMeasCtrl->measureAll();
}

// Angles, distances and settings are all read before the single notification, so subscribers see
// one complete sight and not a mix of old and new.
void MeasDlgC::readMeasurement()
{
    m_pMeasCtrl->readAngles(true);
    m_pMeasCtrl->readDistances(true);
    m_pMeasCtrl->readSettings();
    m_pMeasMdl->notifySubscribers();
}

// Returns true whatever the controller obtained. A caller that needs real angles tests the model
// afterwards, as recordAngles() of the measure dialog does with m_bAnglesValid.
bool MeasDlgC::readAngles()
{
    m_pMeasCtrl->measureAngles();
    m_pMeasCtrl->readSettings();
    m_pMeasMdl->notifySubscribers();
    return true;
}

void MeasDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MeasDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
        dispatchEvt(getClassName(), "handleMeasEvt", &MeasDlgC::handleMeasEvt, i_pEvt, io_rpCmd);
        return;
    }
    LiteCodingDlgC::handleEvent(i_pEvt, io_rpCmd);
}

void MeasDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The measure dialog relies on this return: it passes on ESC after filling the slot itself.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_MEAS:
        measureDist(io_rpCmd);
        break;
    case KeyEvtC::KC_MEAS_REC:
        // The result is dropped: the key counts as handled even when the measurement failed.
        measureAll();
        break;
    default:
        // Skips answerHandled(), so a key not known here stays unanswered.
        return;
    }
    answerHandled(io_rpCmd);
}

void MeasDlgC::handleMeasEvt(EventC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    if (isDistanceOfSight()) {
        readMeasurement();
    } else {
        // The sight brought no distance of its own: one measured before
        // (DIST, perhaps on another target) no longer belongs to it and
        // must not be recorded with these angles, though the instrument
        // still holds it.
        m_pMeasMdl->m_bDistValid = false;
        // The distance is marked invalid before this call because readAngles() ends by notifying
        // the subscribers, who would otherwise still find it valid.
        readAngles();
    }
    answerHandled(io_rpCmd);
}

void MeasDlgC::answerHandled(CommandC*& io_rpCmd) const
{
    if (io_rpCmd == nullptr) {
        // A clone, because the command in the slot may be deleted by whoever replaces it, while
        // m_userCmd lives as long as the dialog.
        io_rpCmd = m_userCmd.clone();
    }
}

void MeasDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
        traceCmd(getClassName(), "CMD_ED", "handleEdCmd", io_rpCmd);
        handleEdCmd(io_rpCmd);
        return;
    }
    LiteCodingDlgC::handleCmd(io_rpCmd);
}

void MeasDlgC::handleEdCmd(CommandC*& io_rpCmd)
{
    // The cast rests on handleCmd having tested for CMD_ED.
    const auto* const pEdCmd = static_cast<const EdCmdC*>(io_rpCmd);
    const bool bEnded = pEdCmd->getSubType() == EdCmdC::ED_ACCEPT || pEdCmd->getSubType() == EdCmdC::ED_DONE;
    if (pEdCmd->getSender() != &m_reflHeightAdg || !bEnded) {
        return;
    }
    // No height is handed over: the field was built on the address of the model's m_reflHeight.
    // The notification follows so that the views take up the change.
    m_pMeasCtrl->setReflectorHeight(nullptr);
    m_pMeasMdl->notifySubscribers();
}
