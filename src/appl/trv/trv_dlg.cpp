/*
 * Routes what reaches a traverse dialog: key events go to the derived dialog's key handler, a
 * command of the dialog's own type to its command handler, and the rest to the base class. The
 * working state is fetched from the application once, at construction. Target stepping writes the
 * current target number back into it, so dialog and application agree on the target shown.
 */
#include "appl/trv/trv_dlg.h"

#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_glob.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

TrvDialogC::TrvDialogC(IdT i_dialogId, TraverseApplC* i_pTrvAppl, CommandC::TypeT i_cmdType,
                       const TraceNamesS& i_names)
    : GuardedActivationDlgC(i_dialogId), m_pTrvAppl(i_pTrvAppl),
      m_pTrvGlob(i_pTrvAppl != nullptr ? i_pTrvAppl->getTrvGlobal() : nullptr), m_cmdType(i_cmdType),
      m_names(i_names)
{
    // stepShownTarget uses this pointer without a test of its own, so a dialog needs an
    // application that has a working state.
    QUARLO_ASSERT(NULL != m_pTrvGlob);
}

bool TrvDialogC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pTrvAppl != nullptr;
}

void TrvDialogC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(m_names.m_pcClassName, "handleKeyEvt", &TrvDialogC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void TrvDialogC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == m_cmdType) {
        traceCmd(m_names.m_pcClassName, m_names.m_pcCmdKind, m_names.m_pcCmdHandler, io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void TrvDialogC::setSubCode(CommandC* io_pCmd, std::int32_t i_nSubCode)
{
    m_nSubCode = i_nSubCode;
    io_pCmd->setSender(this);
    // The cast is not checked: the command passed in must really be a TrvCmdC.
    static_cast<TrvCmdC*>(io_pCmd)->setSubCode(i_nSubCode);
}

// Targets count from 0. With three of them the number runs from 0 to 2: a step on from 2 fails 2 <
// 2 and beeps, a step back from 0 beeps too.
void TrvDialogC::stepShownTarget(bool i_bBack, int i_nTargets, std::int16_t& io_sShownTgNo)
{
    if (i_bBack) {
        if (io_sShownTgNo < 1) {
            olmetBeepAlarm();
        } else {
            --io_sShownTgNo;
            m_pTrvGlob->m_sCurrTgNo = io_sShownTgNo;
        }
    } else if (io_sShownTgNo < i_nTargets - 1) {
        ++io_sShownTgNo;
        m_pTrvGlob->m_sCurrTgNo = io_sShownTgNo;
    } else {
        olmetBeepAlarm();
    }
}

// The ids, not the member order, place the fields: east takes offset 4 and north 5 although north
// is declared first. Without a working state each field gets a null value pointer.
TrvMeasFieldsS::TrvMeasFieldsS(AdgetC::IdT i_firstId, TrvGlobalC* i_pGlob)
    : m_hzAdg(i_firstId, i_pGlob != nullptr ? &i_pGlob->m_angHzCorrected : nullptr, nullptr, AngleAdgC::KIND_HZ),
      m_vAdg(i_firstId + 1, i_pGlob != nullptr ? &i_pGlob->m_angV : nullptr, nullptr),
      m_slopeAdg(i_firstId + 2, i_pGlob != nullptr ? &i_pGlob->m_dstSlope : nullptr, nullptr),
      m_horizAdg(i_firstId + 3, i_pGlob != nullptr ? &i_pGlob->m_dstHoriz : nullptr, nullptr),
      m_northAdg(i_firstId + 5, i_pGlob != nullptr ? &i_pGlob->m_dNorth : nullptr, nullptr),
      m_eastAdg(i_firstId + 4, i_pGlob != nullptr ? &i_pGlob->m_dEast : nullptr, nullptr),
      m_heightAdg(i_firstId + 6, i_pGlob != nullptr ? &i_pGlob->m_dHeight : nullptr, nullptr)
{
}

bool TrvMeasFieldsS::isValid() const
{
    return m_hzAdg.isValid() && m_vAdg.isValid() && m_slopeAdg.isValid() && m_horizAdg.isValid() &&
           m_northAdg.isValid() && m_eastAdg.isValid() && m_heightAdg.isValid();
}

// Each TrvTextS is a temporary that lives to the end of its statement, long enough for the setter
// call it feeds.
void trvFillStation(FSTrvStationInfoC& io_stn, const TrvGlobalC& i_glob, std::int16_t i_sStnNo,
                    const WStringC& i_stnId, const WStringC& i_stnText, const WStringC& i_foreSgtId,
                    const WStringC& i_bkSgtId)
{
    io_stn.setTrvNo(i_glob.m_sCurrTrvNr);
    io_stn.setStnId(TrvTextS(i_stnId).m_acText);
    io_stn.setStnNo(i_sStnNo);
    io_stn.setStnText(TrvTextS(i_stnText).m_acText);
    io_stn.setForeSgtId(TrvTextS(i_foreSgtId).m_acText);
    io_stn.setBkSgtId(TrvTextS(i_bkSgtId).m_acText);
    io_stn.setInstrHeight(i_glob.m_dstInstrHeight);
}
