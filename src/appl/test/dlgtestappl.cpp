/*
 * Opens one dialog at a time by its id and swaps it when an event asks for another. Such an event
 * runs from handleEvent to handleOlmetEvt, which calls deactivate, stores the new id and calls
 * activate, in that order, because activate builds the dialog from m_sDialogId. Dialogs are
 * deleted in discard alone, which spares those that are not pool objects.
 */
#include "appl/test/dlgtestappl.h"

#include "appl/test/dlgtestdlg.h"
#include "lib_mmi/adget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// A triangle for the polygon box, built at start-up.
const PolyBoxAdgC::PointT POLYGON[] = {{1.0, 1.0, 0.0}, {-1.0, 1.0, 0.0}, {0.0, -1.0, 0.0}};
// The polygon adget is given the address of this count, so it has to be an object that lives as
// long as the program, not a literal.
const std::uint16_t POLYGON_POINTS = 3;

} // namespace

DlgTestApplC::DlgTestApplC(std::int16_t i_sDialogId)
    : m_sDialogId(i_sDialogId), m_polyBoxAdg(23, POLYGON, &POLYGON_POINTS)
{
    m_selectionListAdg.addString(&m_selection1, nullptr);
    m_selectionListAdg.addString(&m_selection2, nullptr);
    m_selectionListAdg.addString(&m_selection3, nullptr);
    m_selectionListAdg.setIdx(0);
    m_numericAdg.setRange(-1000.0, 1000.0);
    m_numericAdg.setPrecision(3);
    m_numericAdg.setSigned(true);
    QUARLO_ASSERT(true == isValid ());
}

void DlgTestApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_OLMET) {
        dispatchEvt(getClassName(), "handleOlmetEvt", &DlgTestApplC::handleOlmetEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

bool DlgTestApplC::isValid() const
{
    return m_date.isValid() && m_time.isValid() && m_notSetAdg.isValid() && m_angleAdg.isValid() &&
           m_angleDifferenceAdg.isValid() && m_distanceAdg.isValid() && m_pointNoAdg.isValid() &&
           m_buttonAdg.isValid() && m_selectionListAdg.isValid() && m_stringAdg.isValid() &&
           m_coordinateAdg.isValid() && m_numericAdg.isValid() && m_dateAdg.isValid() && m_timeAdg.isValid() &&
           m_polyBoxAdg.isValid() && ApplicationC::isValid();
}

void DlgTestApplC::discard(DialogAdgC* i_pDlg)
{
    // Null is accepted, so callers can hand in the result of closeDlg or a failed allocation
    // unchecked.
    if (i_pDlg != nullptr && i_pDlg->isPoolObject()) {
        delete i_pDlg;
    }
}

void DlgTestApplC::closeAndDeleteActiveDlg()
{
    discard(closeDlg());
}

bool DlgTestApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    DlgTestDlgC* const pDlg = new DlgTestDlgC(m_sDialogId);
    if (pDlg != nullptr && openDlg(pDlg)) {
        // The dialog is already open here, so a refusal by the base class has to close and delete
        // it again before reporting failure.
        if (!ApplicationC::activate()) {
            closeAndDeleteActiveDlg();
            return false;
        }
        return true;
    }
    // The package has no such dialog, or the pool is empty: the dialog that
    // was not opened goes back, and the waiting screen takes its place.
    discard(pDlg);
    DlgTestDlgC* const pWaiting = new DlgTestDlgC(DLG_WAITING);
    if (pWaiting != nullptr) {
        discard(replaceDlg(pWaiting));
        // Acceptance is read from the active dialog, since replaceDlg returns a dialog to dispose
        // of and not a success flag.
        if (getActiveDlg() != pWaiting) {
            discard(pWaiting);
        }
    }
    if (!ApplicationC::activate()) {
        closeAndDeleteActiveDlg();
    }
    return true;
}

bool DlgTestApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    // The base class unlinks first, while the dialog still exists; its result is kept and returned
    // after the deletion.
    const bool b = ApplicationC::deactivate();
    closeAndDeleteActiveDlg();
    return b;
}

void DlgTestApplC::handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getSubType()) {
    case OlmetEvtC::ST_UNKNOWN:
        QUARLO_ASSERT(false);
        return;
    case OlmetEvtC::ST_SHOW_DIALOG: {
        const auto adgId = static_cast<AdgetC::IdT>(i_pEvt->getParam());
        // An invalid id leaves the shown dialog open, yet the request is still answered below.
        if (QUARLO_ASSERT(AdgetC::ADG_INVALID != adgId)) {
            bool b = deactivate();
            QUARLO_ASSERT(true == b);
            QUARLO_ASSERT(NULL == getActiveDlg ());
            m_sDialogId = adgId;
            b = activate();
            QUARLO_ASSERT(true == b);
        }
        answerNopUnlessAnswered(io_rpCmd);
        return;
    }
    default:
        // Everything else is the root's.
        return;
    }
}
