/*
 * Keeps an application's dialogs on a stack and shows the top one. The top dialog's widget is
 * linked as successor in the event handler chain, so the link has to be renewed whenever the top
 * or its view changes. Opening, closing and replacing follow one order: deactivate the old dialog
 * and destroy its view, then create the new view, link it and activate the dialog.
 */
#include "lib_mmi/appl.h"

#include "lib_mmi/adget.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {
// Incremented before use, so the first application gets number 1.
std::uint32_t s_lastInstanceNo = 0;
}

ApplicationC::ApplicationC() : m_instanceNo(++s_lastInstanceNo)
{
    QUARLO_ASSERT(true == isValid ());
}

ApplicationC::~ApplicationC()
{
    QUARLO_ASSERT(true == isValid ());
    setSuccessor(nullptr);
    // Only the top dialog is given its view here, as openDlg destroys the view of the dialog it
    // covers.
    DialogAdgC* const pActiveDlg = m_dlgStack.top();
    if (pActiveDlg != nullptr && pActiveDlg->getWidget() != nullptr) {
        pActiveDlg->onDeactivate();
        pActiveDlg->destroyView();
    }
    // Dialogs that are not pool objects are static or members of their
    // program: they are only unlinked.
    while (DialogAdgC* const pDlg = m_dlgStack.pop()) {
        if (pDlg->isPoolObject()) {
            delete pDlg;
        }
    }
}

void ApplicationC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_DLG) {
        traceCmd(getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    EventHandlerC::handleCmd(io_rpCmd);
}

// Does not carry the command out; it only enters this application as the receiver.
void ApplicationC::handleDlgCmd(CommandC* io_c)
{
    if (!QUARLO_ASSERT(io_c && io_c->getType()==CommandC::CMD_DLG)) {
        return;
    }
    DlgCmdC* const cmd = static_cast<DlgCmdC*>(io_c);
    cmd->setReceiver(this);
    QUARLO_ASSERT(cmd->getReceiver()==this);
}

// An empty stack counts as success. Otherwise the result tells whether the top dialog has a widget
// to link to.
bool ApplicationC::activate()
{
    DialogAdgC* const pActiveDlg = getActiveDlg();
    if (pActiveDlg == nullptr) {
        return true;
    }
    // The view survives a deactivation; only the link was cut.
    setSuccessor(pActiveDlg->getWidget());
    return pActiveDlg->getWidget() != nullptr;
}

bool ApplicationC::deactivate()
{
    DialogAdgC* const pActiveDlg = getActiveDlg();
    if (pActiveDlg != nullptr) {
        QUARLO_ASSERT(true == pActiveDlg->isValid ());
        setSuccessor(nullptr);
    }
    return true;
}

bool ApplicationC::isValid() const
{
    const DialogAdgC* const pActiveDlg = getActiveDlg();
    return pActiveDlg == nullptr || pActiveDlg->isValid();
}

// The new dialog goes on the stack only after its view could be created. On failure the previous
// dialog is shown again and the new one is neither kept nor deleted, so it stays with the caller.
bool ApplicationC::openDlg(DialogAdgC* i_pDlg)
{
    QUARLO_ASSERT(i_pDlg);
    QUARLO_ASSERT(i_pDlg == nullptr || i_pDlg->isValid());
    QUARLO_ASSERT(!m_dlgStack.isFull());
    // A dialog on the stack twice would be deleted twice.
    if (i_pDlg == nullptr || m_dlgStack.isFull() || !QUARLO_ASSERT(!m_dlgStack.contains(i_pDlg))) {
        return false;
    }
    DialogAdgC* const pActiveDlg = getActiveDlg();
    if (pActiveDlg != nullptr) {
        pActiveDlg->onDeactivate();
        pActiveDlg->destroyView();
    }
    if (i_pDlg->createView()) {
        m_dlgStack.push(i_pDlg);
        setSuccessor(i_pDlg->getWidget());
        i_pDlg->onActivate();
        return true;
    }
    if (pActiveDlg != nullptr) {
        showTop();
    }
    return false;
}

// Takes the top dialog off the stack and shows the one below, if there is one. The closed dialog
// is returned and not deleted, so the destructor no longer reaches it.
DialogAdgC* ApplicationC::closeDlg()
{
    DialogAdgC* const pClosed = getActiveDlg();
    if (pClosed == nullptr) {
        return nullptr;
    }
    pClosed->onDeactivate();
    m_dlgStack.pop();
    pClosed->destroyView();
    if (getActiveDlg() != nullptr) {
        showTop();
    } else {
        setSuccessor(nullptr);
    }
    return pClosed;
}

// Returns the closed dialog, or null if none was open. Whether the new one could be opened does
// not show in the result.
DialogAdgC* ApplicationC::replaceDlg(DialogAdgC* i_pDlg)
{
    DialogAdgC* const pClosed = closeDlg();
    if (i_pDlg != nullptr) {
        QUARLO_ASSERT(WidgetC::WDG_DIALOG == i_pDlg->getWidgetType());
        openDlg(i_pDlg);
    }
    return pClosed;
}

// Needs a dialog on the stack, which both callers check beforehand. The view is created anew
// because it was destroyed when the dialog was covered.
void ApplicationC::showTop()
{
    DialogAdgC* const pTop = getActiveDlg();
    pTop->createView();
    setSuccessor(pTop->getWidget());
    pTop->onActivate();
}
