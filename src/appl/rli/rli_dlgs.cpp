/*
 * Builds the line and arc dialogs by giving each its layout id and its row of softkeys. Each
 * dialog class has one static command that all its softkeys share, so a receiver must ask the
 * softkeys adget which key was pressed.
 */
#include "appl/rli/rli_dlgs.h"

#include <initializer_list>

#include "mmii/usercmd.h"

namespace {

// The command that each dialog class gives to its softkeys; the softkeys
// that change the step reach the application with it.
UserCmdC s_refDefCmd(UserCmdC::CMD_USER, 0);
// These commands have static lifetime because the softkeys are handed bare pointers to them; a
// command local to a constructor would be gone once it returned.
UserCmdC s_refMeaCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_stoDefCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_stoMeaCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_arcStoMeaCmd(UserCmdC::CMD_USER, 0);

void addSoftkeys(SoftkeysAdgC& io_softkeys, std::initializer_list<SoftkeysAdgC::SoftkeyIdT> i_ids, CommandC* i_pCmd)
{
    for (const SoftkeysAdgC::SoftkeyIdT id : i_ids) {
        io_softkeys.addSoftkey(id, i_pCmd);
    }
}

} // namespace

RLiRefDefDlgC::RLiRefDefDlgC(RLiDataC* i_pData)
    : UserDialogAdgC(DIALOG_ID), m_pData(i_pData), m_softkeys(ADG_SOFTKEYS)
{
    addSoftkeys(m_softkeys, {SK_NEW_LINE, SK_MEASURE, SK_STAKE_OUT}, &s_refDefCmd);
}

RLiRefMeaDlgC::RLiRefMeaDlgC() : UserDialogAdgC(DIALOG_ID), m_softkeys(ADG_SOFTKEYS)
{
    addSoftkeys(m_softkeys, {SK_DEFINITION}, &s_refMeaCmd);
}

RLiStoDefDlgC::RLiStoDefDlgC() : UserDialogAdgC(DIALOG_ID), m_softkeys(ADG_SOFTKEYS)
{
    addSoftkeys(m_softkeys, {SK_DEFINITION, SK_MEASURE}, &s_stoDefCmd);
}

RLiStoMeaDlgC::RLiStoMeaDlgC() : UserDialogAdgC(DIALOG_ID), m_softkeys(ADG_SOFTKEYS)
{
    // Softkeys are added in list order, which here does not follow the numbering of the stake-out
    // keys.
    addSoftkeys(m_softkeys, {SK_STAKE_1, SK_STAKE_2, SK_DEFINITION, SK_STAKE_3}, &s_stoMeaCmd);
}

RArcStoMeaDlgC::RArcStoMeaDlgC(RefLineApplC* i_pAppl) : RLiArcDlgC(DIALOG_ID, i_pAppl), m_softkeys(ADG_SOFTKEYS)
{
    addSoftkeys(m_softkeys, {SK_STAKE_1, SK_STAKE_2, SK_RESULT, SK_STAKE_3}, &s_arcStoMeaCmd);
}
