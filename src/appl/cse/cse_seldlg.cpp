/*
 * Turns the softkeys of the code selection into a result that the program can fetch with
 * getResult. The softkeys share one close command, so the handler tells them apart by the id of
 * the last softkey pressed. Result keys leave that command in the slot, while the page keys swap
 * it for a no-op and stay in the dialog. The attribute helpers pick the value fields the focus may
 * go to.
 */
#include "appl/cse/cse_seldlg.h"

#include "appl/com/cse_data.h"
#include "appl/com/cse_msg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

CseSelectDlgC::CseSelectDlgC() : CmdTableC(DIALOG_ID, DIALOG_ID, true), m_closeCmd(DIALOG_ID)
{
    m_closeCmd.setDlg(this, DlgCmdC::MD_CLOSE);
    // Relies on the softkey ids being consecutive, 9028 to 9034; a new id outside that range would
    // get no softkey.
    for (IdT softkey = SK_TAKE; softkey <= SK_ADD; ++softkey) {
        getSoftkeys().addSoftkey(softkey, &m_closeCmd);
    }
    // A pattern that found nothing is offered as a new code.
    CseDataC* const pData = getCseData();
    if (pData->getCodeText()[0] == '\0') {
        pData->setCodeText(pData->getSearchPattern());
    }
    QUARLO_ASSERT(true == isValid());
}

CseSelectDlgC::~CseSelectDlgC()
{
    destroyView();
}

bool CseSelectDlgC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

// The user command of the fields goes to the coding dialog's handling.
std::span<const CmdRouteS<CseSelectDlgC>> CseSelectDlgC::cmdRoutes()
{
    // Static, because the returned span refers to this table after the call has ended.
    static constexpr CmdRouteS<CseSelectDlgC> ROUTES[] = {
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &CseSelectDlgC::handleDlgCmd},
        {CommandC::CMD_USER, "CMD_USER", "handleUserCmd", &CseSelectDlgC::handleUserCmd},
    };
    return ROUTES;
}

void CseSelectDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    // Commands from other senders or with another id stay in the slot untouched.
    if (io_rpCmd->getId() != DIALOG_ID || io_rpCmd->getSender() != &getSoftkeys()) {
        return;
    }
    switch (getSoftkeys().getLastSoftkeyId()) {
    case SK_TAKE:
        if (!getCseData()->hasOpenMandatoryAttributes()) {
            CseMsg9150C box;
            box.runModal();
        }
        setResult(RESULT_TAKE);
        break;
    case SK_CANCEL: setResult(RESULT_CANCEL); break;
    case SK_CLEAR: setResult(RESULT_CLEAR); break;
    case SK_RECORD: setResult(RESULT_RECORD); break;
    case SK_ADD: setResult(RESULT_ADD); break;
    case SK_NEXT_PAGE:
    case SK_PREV_PAGE: {
        const bool bNext = getSoftkeys().getLastSoftkeyId() == SK_NEXT_PAGE;
        // Takes the close command out of the slot, which would otherwise end the dialog on a page
        // turn. No result is set.
        answerNop(io_rpCmd);
        DialogWdgC* const pWdg = getDialogWdg();
        if (pWdg == nullptr) {
            QUARLO_ASSERT(false);
        } else if (bNext) {
            pWdg->nextPage();
        } else {
            pWdg->prevPage();
        }
        break;
    }
    default: break;
    }
}

int CseSelectDlgC::getResult()
{
    // A result of 0 does not overwrite the remembered one: once 5 (record) has been fetched, later
    // calls still return 5 after the dialog's own result is back at 0.
    if (getDlgResult() != 0) {
        m_lastResult = getDlgResult();
    }
    return m_lastResult;
}

void CseSelectDlgC::onActivate()
{
    LiteCodingDlgC::onActivate();
}

void CseSelectDlgC::onDeactivate()
{
    LiteCodingDlgC::onDeactivate();
}

void CseSelectDlgC::markFixedAttributes()
{
    for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        // Sets the mark both ways, so a field becomes reachable again when the next code does not
        // fix it. Needs a new call after the code changes.
        valueField(i).setFocusSkipped(getCseData()->isAttributeFixed(i));
    }
}

StringAdgC* CseSelectDlgC::firstOpenAttributeField()
{
    for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        if (getCseData()->isAttributeOpen(i)) {
            return &valueField(i);
        }
    }
    return nullptr;
}

// Null when all eight attributes are fixed, so the caller has to check before setting the focus.
StringAdgC* CseSelectDlgC::firstEditableAttributeField()
{
    for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        if (!getCseData()->isAttributeFixed(i)) {
            return &valueField(i);
        }
    }
    return nullptr;
}
