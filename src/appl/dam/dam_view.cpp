/*
 * Implements what the record views share: the common fields, stepping between records and the two
 * standard softkeys. On activation the current record is loaded, the common fields are set from
 * it, and the derived view then adds its own through fillFields. Keys and softkeys come back as
 * commands, which either move to another record, replace the dialog or leave the data manager.
 */
#include "appl/dam/dam_view.h"

#include <memory>

#include "appl/com/com_func.h"
#include "appl/com/com_prog.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_dlg.h"
#include "appl/dam/dam_meas.h"
#include "lib_fld/fs_fact.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "plat/debug.h"

// All ids derive from the layout id: for layout 10770 the record number is 10771 and the softkey
// bar 10775. The date and time fields point to the same m_timeStamp.
DamEvd3XDlgC::DamEvd3XDlgC(IdT i_layoutId, DamApplC* i_pAppl, SoftkeysAdgC::SoftkeyIdT i_extraSoftkey)
    : DispatchC(i_layoutId, i_pAppl),
      m_softkeys(static_cast<IdT>(i_layoutId + 5)),
      m_recordNumberAdg(static_cast<IdT>(i_layoutId + 1)),
      m_applAdg(static_cast<IdT>(i_layoutId + 2), &m_applText, nullptr),
      m_dateAdg(static_cast<IdT>(i_layoutId + 3), &m_timeStamp, nullptr),
      m_timeAdg(static_cast<IdT>(i_layoutId + 4), &m_timeStamp, nullptr)
{
    damTextList<DamEvd3XDlgC>(m_recordNumberAdg, &m_recordNumber);
    QUARLO_ASSERT(true == isValid());
    m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(i_layoutId + 6), damCmd<DamEvd3XDlgC>());
    m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(i_layoutId + 7), damCmd<DamEvd3XDlgC>());
    if (i_extraSoftkey != NO_SOFTKEY) {
        m_softkeys.addSoftkey(i_extraSoftkey, damCmd<DamEvd3XDlgC>());
    }
}

bool DamEvd3XDlgC::isValid() const
{
    return DamDlgC::isValid() && m_applAdg.isValid() && m_recordNumberAdg.isValid() && m_dateAdg.isValid() &&
           m_timeAdg.isValid() && m_softkeys.isValid();
}

void DamEvd3XDlgC::onActivate()
{
    DamDlgC::onActivate();
    const FSAddressC address = m_pAppl->getCurrentRecord();
    // The factory's object is owned here and freed on return, so nothing may keep a pointer into
    // it.
    const std::unique_ptr<FSItemC> pItem(FSRecordFactoryC::create(address));
    const auto* const pRecord = dynamic_cast<const FSRecordC*>(pItem.get());
    // Without a usable record the common fields are emptied and fillFields is not called.
    if (!QUARLO_ASSERT(pRecord != nullptr)) {
        m_recordNumber = WStringC();
        m_applText = WStringC();
        m_timeStamp = DateTimeC();
        return;
    }
    m_recordNumber.format("%d", m_pAppl->getCurrentPosition());
    m_applText = getApplicationNameText(*pRecord);
    m_timeStamp = pRecord->getTimeStamp();
    fillFields(m_pAppl->getCurrentRecord());
}

void DamEvd3XDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    bool bForward = false;
    if (damListArrow(i_e, io_rpCmd, m_recordNumberAdg, bForward)) {
        // stepRecord takes the opposite sense of the arrow flag, hence the negation.
        m_pAppl->stepRecord(io_rpCmd, !bForward);
    }
}

SoftkeysAdgC::SoftkeyIdT DamEvd3XDlgC::pressedSoftkey(const CommandC* i_pCmd) const
{
    return i_pCmd != nullptr && i_pCmd->getSender() == &m_softkeys ? m_softkeys.getLastSoftkeyId() : 0;
}

void DamEvd3XDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const SoftkeysAdgC::SoftkeyIdT softkey = pressedSoftkey(io_rpCmd);
    if (softkey == 0) {
        return;
    }
    if (softkey == getId() + 6) {
        // A view with an extra softkey must handle it before calling this method, since an id
        // other than L + 6 or L + 7 fails the assertion.
        answerDlgCmd(new DamEvd31DlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
    } else if (QUARLO_ASSERT(softkey == getId() + 7)) {
        damAnswerLeave(io_rpCmd);
    }
}
