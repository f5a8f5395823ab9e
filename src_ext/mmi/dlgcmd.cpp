/*
 * Carries a request to open, replace or close a dialog until execute() passes it to the
 * application. setDlg() and setReceiver() must come first, as a new command has neither mode nor
 * receiver. Dialogs that leave the stack go through dropClosed(), which frees those that are pool
 * objects.
 */
#include "lib_mmi/dlgcmd.h"

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "plat/debug.h"

namespace {

// A closed dialog is deleted when the stack owned it, unless it is on show
// again (a dialog replaced by itself).
void dropClosed(DialogAdgC* i_pClosed, const ApplicationC& i_appl)
{
    if (i_pClosed != nullptr && i_pClosed->isPoolObject() && i_pClosed != i_appl.getActiveDlg()) {
        delete i_pClosed;
    }
}

} // namespace

DlgCmdC::DlgCmdC(IdT i_id) : CommandC(CMD_DLG, i_id), m_receiver(nullptr), m_smode(MD_INVALID), m_dlg(nullptr)
{
    QUARLO_ASSERT(getType()==CMD_DLG && getId()==i_id);
    QUARLO_ASSERT(!m_receiver);
    QUARLO_ASSERT(m_smode==MD_INVALID);
    QUARLO_ASSERT(!m_dlg);
}

CommandC* DlgCmdC::clone() const
{
    return new DlgCmdC(*this);
}

bool DlgCmdC::execute()
{
    QUARLO_ASSERT(isValid());
    // isValid() does not cover the receiver, so it is tested here. Closing is the one mode that
    // works without a dialog.
    if (m_receiver == nullptr || (m_dlg == nullptr && m_smode != MD_CLOSE)) {
        return false;
    }
    switch (m_smode) {
    case MD_REPLACE: {
        DialogAdgC* const closed = m_receiver->replaceDlg(m_dlg);
        // Looked at before the closed dialog may go: it can be m_dlg itself.
        const bool opened = m_receiver->getActiveDlg() == m_dlg;
        dropClosed(closed, *m_receiver);
        return opened;
    }
    case MD_OPEN:
        return m_receiver->openDlg(m_dlg);
    case MD_CLOSE:
        // Closing reports success even if there was no dialog to close; dropClosed() takes the
        // null.
        dropClosed(m_receiver->closeDlg(), *m_receiver);
        return true;
    default:
        QUARLO_ASSERT(false);
        return false;
    }
}

bool DlgCmdC::isValid() const
{
    // A missing dialog is accepted for MD_CLOSE, which acts on whatever the receiver closes.
    return CommandC::isValid() && m_type == CMD_DLG && m_smode != MD_INVALID &&
           (m_dlg != nullptr || m_smode == MD_CLOSE);
}

void DlgCmdC::setDlg(DialogAdgC* i_dlg, ModeT i_smode)
{
    QUARLO_ASSERT(i_smode!=MD_INVALID && (i_dlg || i_smode==MD_CLOSE));
    m_dlg = i_dlg;
    m_smode = i_smode;
    QUARLO_ASSERT(m_dlg==i_dlg && m_smode==i_smode);
}

void DlgCmdC::setReceiver(ApplicationC* i_receiver)
{
    QUARLO_ASSERT(i_receiver);
    m_receiver = i_receiver;
    QUARLO_ASSERT(m_receiver == i_receiver);
}
