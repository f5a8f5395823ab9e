/*
 * Turns the action number of a remote request into the application that serves it, and gives the
 * list and transfer applications their common flow. A list answers one text at a time: a question
 * mark brings the next line or, once the list is over, the end line together with a terminate
 * command. A transfer leaves the exchange to a dialog that it opens on activation and deletes on
 * deactivation. List lines pass through the shared sioLineBuffer, so each must be sent before
 * another is composed.
 */
#include "ioa/ioappl.h"

#include "ioa/code/codeappl.h"
#include "ioa/format/formappl.h"
#include "ioa/job/jobappl.h"
#include "ioa/sioline.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/serilevt.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

// An exclusive bound: a walk that runs while the number is below 26 ends with job 25.
constexpr std::int16_t MAX_JOB_COUNT = 26;
constexpr int REPLY_NOT_STARTED = 3;
constexpr char END_OF_TEXT = 26;

} // namespace

std::int16_t getMaxJobCount()
{
    return MAX_JOB_COUNT;
}

void redrawDisplayNow()
{
    if (YantelC::isUp()) {
        YantelC::getInstance()->redraw();
    }
}

void IoListApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_SERIALIO) {
        dispatchEvt("IoListApplC", "handleSerialEvt", &IoListApplC::handleSerialEvt, i_pEvt, io_rpCmd);
        return;
    }
    SerialIOApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void IoListApplC::composeEndOfList()
{
    sioLineBuffer[0] = END_OF_TEXT;
    sioLineBuffer[1] = '\0';
}

void IoListApplC::handleSerialEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    const char* pText = i_pEvt->getMessage();
    if (pText != nullptr && pText[0] != '?' && SerialIOApplicationC::isRequest(pText)) {
        // A PC program that asks for the next thing before the list is over
        // is served: the event goes on to the root, which serves it as any
        // request, and its return to the main menu ends this list. The list
        // sends no reply of its own, so the request's answer is the only one.
        return;
    }
    auto* pEnd = new ApplCmdC(CommandC::ID_UNKNOWN);
    pEnd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    // A missing text, or one that is neither a question mark nor a request, ends the list early
    // with an OK.
    if (pText == nullptr || pText[0] != '?') {
        sioSendReply(SIO_REPLY_OK);
        io_rpCmd = pEnd;
        return;
    }
    if (composeNextLine()) {
        delete pEnd;
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    } else {
        composeEndOfList();
        io_rpCmd = pEnd;
    }
    sioSendBuffer();
}

bool IoTransferApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid());
    const bool bResult = UserApplicationC::deactivate();
    if (getActiveDlg() != nullptr) {
        delete closeDlg();
    }
    return bResult;
}

bool IoTransferApplC::activateWith(DialogAdgC* i_pDlg)
{
    if (i_pDlg == nullptr || !openDlg(i_pDlg)) {
        delete i_pDlg;
        return false;
    }
    if (getActiveDlg() == nullptr) {
        return false;
    }
    // The dialog is already open here, so a failed activation has to close and delete it again
    // after the reply.
    if (ApplicationC::activate()) {
        const bool bResult = hasActiveDlg();
        if (bResult) {
            redrawDisplayNow();
        }
        return bResult;
    }
    sioSendReply(REPLY_NOT_STARTED);
    delete closeDlg();
    return false;
}

// The caller owns the new application; an unknown action gives null. The argument of the two sends
// is their all-jobs flag: 20 may go on to later jobs, 22 stays with one.
ApplicationC* ioApplAction(std::int16_t i_action)
{
    switch (i_action) {
    case 3:
    case 8:
        return new CodeSndC();
    case 4:
    case 10:
        return new CodeRcvC();
    case 6:
        return new CodeConfListC();
    case 12:
    case 17:
        return new FormRcvC();
    case 13:
        return new FormConfListC();
    case 18:
    case 19:
    case 38:
        return new JobRcvCrdC();
    case 20:
        return new JobSndCrdC(1);
    case 21:
        return new JobSndMeaC(1);
    case 22:
        return new JobSndCrdC(0);
    case 23:
        return new JobSndMeaC(0);
    case 27:
        return new JobConfListC();
    default:
        return nullptr;
    }
}
