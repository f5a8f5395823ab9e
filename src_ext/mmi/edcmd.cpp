/*
 * Carries an editor event, with its editor and key event, to a receiving adget. execute() sends a
 * copy and frees whatever pool object comes back, so the command itself outlives the call.
 */
#include "lib_mmi/edcmd.h"

#include "lib_mmi/adget.h"
#include "lib_mmi/editori.h"
#include "plat/debug.h"

EdCmdC::EdCmdC(IdT i_id)
    : CommandC(CMD_ED, i_id), m_subType(ED_INVALID), m_pEditor(nullptr), m_pReceiver(nullptr), m_pKeyEvt(nullptr)
{
    QUARLO_ASSERT(getType () == CMD_ED);
    QUARLO_ASSERT(getId () == i_id);
    QUARLO_ASSERT(NULL == m_pReceiver);
    QUARLO_ASSERT(m_subType == ED_INVALID);
    QUARLO_ASSERT(NULL == m_pKeyEvt);
}

CommandC* EdCmdC::clone() const
{
    return new EdCmdC(*this);
}

bool EdCmdC::execute()
{
    QUARLO_ASSERT(true == isValid ());
    if (m_pReceiver == nullptr) {
        return false;
    }
    switch (m_subType) {
    // Nothing is left to pass on, yet a receiver must still be set for this to count as success.
    case ED_DONE:
        return true;
    case ED_FIRST:
    case ED_CHAR_ADD:
    case ED_CHAR_REPLACE:
    case ED_START:
    case ED_ACCEPT:
    case ED_CANCEL:
    case ED_CHAR_COMMIT:
        break;
    default:
        QUARLO_ASSERT(false);
        return false;
    }
    // The receiver may replace or consume what it is handed, so it gets a
    // copy and this command stays with the main loop that deletes it.
    CommandC* pCopy = clone();
    if (pCopy == nullptr) {
        return false;
    }
    m_pReceiver->handleCmd(pCopy);
    // handleCmd() can change the pointer, so this looks at what it holds now, which may be null or
    // another command.
    if (pCopy != nullptr && pCopy->isPoolObject()) {
        delete pCopy;
    }
    return true;
}

bool EdCmdC::isValid() const
{
    // An editor is optional, but one that is set must itself be valid.
    return CommandC::isValid() && m_subType != ED_INVALID && m_type == CMD_ED &&
           (m_pEditor == nullptr || m_pEditor->isValid());
}
