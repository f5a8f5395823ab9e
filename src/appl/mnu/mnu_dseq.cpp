/*
 * Lets the user switch the replay of a key sequence on or off, record a new sequence or run the
 * stored one. The list and the softkeys share one user command, and handleUserCmd tells them apart
 * by the sender. A step of the list changes only m_bEnable; AutoexecC gets the choice when the
 * apply or the record softkey calls applyEnable. Recording and running each show a modal box,
 * answer with the end of the application and only then act on the sequence.
 */
#include "appl/mnu/mnu_dseq.h"

#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dmbx.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/autoexec.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

constexpr SelectionListAdgC::TxtIdT TXT_OFF = 1611;
constexpr SelectionListAdgC::TxtIdT TXT_ON = 1612;

} // namespace

MnuSeqDlgC::MnuSeqDlgC() : DispatchC(DIALOG_ID), m_adgLstEnable(ADG_ENABLE), m_softkeys(ADG_SOFTKEYS)
{
    m_adgLstEnable.addText(TXT_OFF, &s_userCmd);
    m_adgLstEnable.addText(TXT_ON, &s_userCmd);
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_RECORD, SK_RUN, SK_NOTHING, SK_APPLY}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
}

MnuSeqDlgC::~MnuSeqDlgC() = default;

void MnuSeqDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    // The state is read afresh at each activation, so a choice not yet applied gives way to what
    // AutoexecC reports.
    m_bEnable = m_bWasEnabled = AutoexecC::isEnabled();
    // Index 0 is off and 1 is on, the order in which the constructor added the texts.
    m_adgLstEnable.setIdx(m_bEnable ? 1 : 0);
}

void MnuSeqDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(EventC::EVT_KEY==i_e->getType());
    // ESC does not pass through applyEnable, so a changed list choice is dropped.
    if (i_e->getCode() == KeyEvtC::KC_ESC) {
        backToSystemSettings(io_rpCmd);
    }
}

void MnuSeqDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    if (io_rpCmd->getSender() == &m_adgLstEnable) {
        onEnableList();
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_RECORD:
        recordSequence(io_rpCmd);
        return;
    case SK_RUN:
        runSequence(io_rpCmd);
        return;
    case SK_NOTHING:
        answerNop(io_rpCmd);
        QUARLO_ASSERT(io_rpCmd);
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
        return;
    case SK_APPLY:
        applyEnable();
        backToSystemSettings(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void MnuSeqDlgC::onEnableList()
{
    switch (m_adgLstEnable.getCurrentText()) {
    case TXT_ON:
        m_bEnable = true;
        return;
    case TXT_OFF:
        m_bEnable = false;
        return;
    default:
        QUARLO_ASSERT(false);
        m_bEnable = false;
        return;
    }
}

void MnuSeqDlgC::applyEnable()
{
    if (m_bEnable) {
        AutoexecC::enable();
    } else {
        AutoexecC::disable();
    }
}

void MnuSeqDlgC::backToSystemSettings(CommandC*& io_rpCmd)
{
    answerMnuDialog(this, new MgrSysSettingDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void MnuSeqDlgC::recordSequence(CommandC*& io_rpCmd)
{
    applyEnable();
    MnuMsg1670C box;
    box.runModal();
    answerMnuApplEnd(this, ApplCmdC::MD_RESET, io_rpCmd);
    // The old sequence has to go before the recording starts; the other way round, clear would act
    // on the recording just begun.
    AutoexecC::clear();
    AutoexecC::startRecording();
}

void MnuSeqDlgC::runSequence(CommandC*& io_rpCmd)
{
    MnuMsg1680C box;
    box.runModal();
    answerMnuApplEnd(this, ApplCmdC::MD_RESET, io_rpCmd);
    // Running switches the replay on whatever the list shows; m_bEnable is not consulted here.
    AutoexecC::enable();
    AutoexecC::init();
    AutoexecC::resume();
}
