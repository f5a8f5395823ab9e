/*
 * Builds the data-manager menu and turns a choice in it into the dialog that takes its place.
 * Numbered lines and softkeys both end up in handleUserCmd, which reduces the sender to an entry
 * index from 0 to 5 and passes it to runEntry. The answer goes back through io_rpCmd, as a dialog,
 * nop or leave command. The find dialogs return here through damFindKey and damAnswerMenu.
 */
#include "appl/dam/dam_menu.h"

#include "appl/com/com_prog.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_code.h"
#include "appl/dam/dam_d80.h"
#include "appl/dam/dam_dlg.h"
#include "appl/dam/dam_fix.h"
#include "appl/dam/dam_job.h"
#include "appl/dam/dam_meas.h"
#include "appl/dam/dam_mem.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// The values are entry indices, so their order must match the lines from FIRST_ENTRY and the
// softkeys from FIRST_SOFTKEY.
enum EntryE { JOBS, FIXED_POINTS, MEASUREMENTS, CODES, INITIALISATION, STATISTICS };

bool memoryHoldsJob()
{
    FSJobIteratorC jobs;
    jobs.first(false);
    return jobs.total() != 0;
}

} // namespace

DamDMDlgC::DamDMDlgC(DamApplC* i_pAppl)
    : DamDlgC(DLG_ID, i_pAppl),
      m_softkeys(ADG_SOFTKEYS),
      m_entries{{FIRST_ENTRY, damCmd<DamDMDlgC>()},     {FIRST_ENTRY + 1, damCmd<DamDMDlgC>()},
                {FIRST_ENTRY + 2, damCmd<DamDMDlgC>()}, {FIRST_ENTRY + 3, damCmd<DamDMDlgC>()},
                {FIRST_ENTRY + 4, damCmd<DamDMDlgC>()}, {FIRST_ENTRY + 5, damCmd<DamDMDlgC>()}}
{
    QUARLO_ASSERT(true == isValid());
    // Softkeys 7888 to 7893 are the six entries and 7894 leaves, so the loop has to include
    // SK_LEAVE.
    for (SoftkeysAdgC::SoftkeyIdT id = FIRST_SOFTKEY; id <= SK_LEAVE; ++id) {
        m_softkeys.addSoftkey(id, damCmd<DamDMDlgC>());
    }
}

DamDMDlgC::~DamDMDlgC() = default;

bool DamDMDlgC::isValid() const
{
    return DamDlgC::isValid() && m_softkeys.isValid();
}

void DamDMDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_softkeys) {
        const SoftkeysAdgC::SoftkeyIdT id = m_softkeys.getLastSoftkeyId();
        if (id == SK_LEAVE) {
            damAnswerLeave(io_rpCmd);
            return;
        }
        if (!QUARLO_ASSERT(id >= FIRST_SOFTKEY && id < SK_LEAVE)) {
            return;
        }
        // Softkey 7890 gives 7890 - 7888 = 2, which is MEASUREMENTS.
        runEntry(id - FIRST_SOFTKEY, io_rpCmd);
        return;
    }
    for (int i = 0; i < NOF_ENTRIES; ++i) {
        if (pSender == &m_entries[i]) {
            runEntry(i, io_rpCmd);
            return;
        }
    }
}

void DamDMDlgC::runEntry(int i_entry, CommandC*& io_rpCmd)
{
    // Tested at each choice, before any dialog is created; the nop answer after the box keeps the
    // menu on display.
    if ((i_entry == FIXED_POINTS || i_entry == MEASUREMENTS) && !memoryHoldsJob()) {
        DamNoJobDlgC box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    UserDialogAdgC* pDlg = nullptr;
    switch (i_entry) {
    case JOBS:
        pDlg = new DamEvd11DlgC(m_pAppl);
        break;
    case FIXED_POINTS:
        // These fields belong to the application object and outlast the dialog, so they are reset
        // to no job name and the pattern "*" before the list opens.
        m_pAppl->m_szFixJobName[0] = '\0';
        m_pAppl->m_szFixPattern[0] = '*';
        m_pAppl->m_szFixPattern[1] = '\0';
        pDlg = new DamEvd21DlgC(m_pAppl, WStringC());
        break;
    case MEASUREMENTS:
        pDlg = new DamEvd31DlgC(m_pAppl);
        break;
    case CODES:
        pDlg = new DamEvd41DlgC(m_pAppl);
        break;
    case INITIALISATION:
        pDlg = new DamInit1DlgC(m_pAppl);
        break;
    case STATISTICS:
        pDlg = new DamSt1DlgC(m_pAppl);
        break;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    answerDlgCmd(pDlg, DlgCmdC::MD_REPLACE, io_rpCmd);
}

void damAnswerMenu(DamApplC* i_pAppl, CommandC*& io_rpCmd)
{
    answerDlgCmd(new DamDMDlgC(i_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void damFindKey(DamApplC* i_pAppl, const KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // The assertion yields its condition, so a null or non-key event never reaches getCode(). Keys
    // other than ESC leave io_rpCmd as it was.
    if (QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) && i_e->getCode() == KeyEvtC::KC_ESC) {
        damAnswerMenu(i_pAppl, io_rpCmd);
    }
}
