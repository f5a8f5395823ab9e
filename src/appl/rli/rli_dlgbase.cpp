/*
 * Gives the measuring dialogs of the line and the arc their common handling of fields, keys and
 * softkeys. Confirmed field values go out to the instrument, and its changes come back as
 * pool-data events; either way a new reflector height triggers the derived dialog's refresh.
 * RLi_mayRecord and RLi_startPointSearch are free functions for steps that dialogs share.
 */
#include "appl/rli/rli_dlgbase.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/pse/ptsrchres.h"
#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_sysval.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

RLiMeasDlgC::RLiMeasDlgC(IdT i_dialogId, IdT i_softkeysId, int i_nofSoftkeys, CommandC* i_pCmd)
    : UserDialogAdgC(i_dialogId),
      m_pData(RLiDataC::getInstance()),
      m_ptIdAdg(static_cast<IdT>(i_dialogId + 1), &m_sPtId, i_pCmd),
      m_reflHeightAdg(static_cast<IdT>(i_dialogId + 2), &m_dReflHeight, i_pCmd),
      m_softkeys(i_softkeysId),
      m_firstSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(i_softkeysId + 1))
{
    for (int n = 0; n < i_nofSoftkeys; ++n) {
        // Softkey ids run on without gaps from the softkeys adget's id plus one; takeUserCmd
        // relies on this when it turns an id into an index.
        m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(m_firstSoftkey + n), i_pCmd);
    }
    // The data object can be null when its pool gave none. The constructor tolerates that, and
    // isValid then reports the dialog as unusable.
    if (m_pData != nullptr) {
        m_pData->m_station.reset();
    }
}

bool RLiMeasDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ptIdAdg.isValid() &&
           m_reflHeightAdg.isValid() && m_softkeys.isValid() && m_pData != nullptr;
}

void RLiMeasDlgC::onDeactivate()
{
    // Writes the id once more on leaving, so that one typed but not confirmed is kept too.
    RLi_writePointId(m_sPtId);
    UserDialogAdgC::onDeactivate();
}

void RLiMeasDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    RLi_handleMeasKeys(
        i_pEvt, io_rpCmd, [this] { measureDist(); }, [this] { return measureAndRecord(); });
}

void RLiMeasDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_POOLDATA);
    // An event that changed neither value is left unanswered, so io_rpCmd stays as it came.
    if (!RLi_takeChangedValue(*i_pEvt, m_sPtId, m_dReflHeight)) {
        return;
    }
    if (i_pEvt->getDataId() == SYS_REFLECTOR_HEIGHT) {
        refresh();
    }
    answerNop(io_rpCmd);
}

int RLiMeasDlgC::takeUserCmd(const CommandC* i_pCmd)
{
    QUARLO_ASSERT(i_pCmd && i_pCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = i_pCmd->getSender();
    if (pSender == &m_ptIdAdg) {
        RLi_writePointId(m_sPtId);
        return NO_SOFTKEY;
    }
    if (pSender == &m_reflHeightAdg) {
        RLi_writeReflectorHeight(m_dReflHeight);
        refresh();
        return NO_SOFTKEY;
    }
    // With a softkeys adget id of 100 the first softkey is 101, so pressing 103 returns 2.
    return pSender == &m_softkeys ? m_softkeys.getLastSoftkeyId() - m_firstSoftkey : NO_SOFTKEY;
}

bool RLiMeasDlgC::storeResult(const WStringC& i_ptId, double i_dAlong, double i_dOffset, double i_dHeightDiff) const
{
    FSRliResultC record;
    record.setPtId(NarrowTextS(i_ptId).m_sz);
    record.setValue1(m_dReflHeight);
    record.setValue2(i_dAlong);
    record.setValue3(i_dOffset);
    record.setValue4(i_dHeightDiff);
    return RLiDataC::storeRecord(record);
}

bool RLi_mayRecord(bool i_bMeasured)
{
    // The tilt is checked first, so a tilted instrument gets only that message, even when no
    // distance was measured either.
    if (!checkTilt(true)) {
        return false;
    }
    // Nothing measured, or the distance failed: the programs' common box
    // for a record that has nothing to take.
    if (!i_bMeasured) {
        ErrMsg6070C box;
        box.runModal();
        return false;
    }
    return true;
}

void RLi_startPointSearch(PtSrchResultC& io_search, CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntry)
{
    // The incoming command is deleted before the pointer is overwritten, as it would leak
    // otherwise.
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    io_search.startPointSearch(io_rpCmd, i_pattern, RefLineApplC::APPL_ID, true, PtSrchResultC::KIND_MEAS_HIDDEN,
                               i_bEntry);
}
