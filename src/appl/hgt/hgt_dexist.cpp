/*
 * Lets the user choose between the station height already in force and the one just computed.
 * HgtResultDlgC::store opens the dialog after the transfer's results have been stored, so the
 * choice concerns only the station height. Activation fills the fields from the shared transfer
 * data, and the softkeys then hand the new height or the mean to HgtResultDlgC's static steps,
 * leave the old height alone or return to the result.
 */
#include "appl/hgt/hgt_dexist.h"

#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hgt/hgt_data.h"
#include "appl/hgt/hgt_dres.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

} // namespace

HgtExistDlgC::HgtExistDlgC()
    : DispatchC(DIALOG_ID), m_softkeys(ADG_SOFTKEYS), m_stationIdAdg(ADG_STATION_ID, &m_stationId, nullptr),
      m_oldAdg(ADG_OLD, &m_oldHeight, nullptr), m_newAdg(ADG_NEW, &m_newHeight, nullptr),
      m_differenceAdg(ADG_DIFFERENCE, &m_difference, nullptr), m_pHgtData(HgtApplC::findHgtData())
{
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_NEW, SK_KEEP, SK_MEAN, SK_QUIT, SK_BACK}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
    QUARLO_ASSERT(NULL != m_pHgtData);
}

HgtExistDlgC::~HgtExistDlgC() = default;

bool HgtExistDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() &&
           m_pHgtData != nullptr;
}

void HgtExistDlgC::onActivate()
{
    m_oldHeight = m_pHgtData->stationHeightInForce();
    m_stationId = m_pHgtData->m_procResult.getStationId();
    m_newHeight = m_pHgtData->m_procResult.getHeight();
    // Positive when the new height is above the old: 400.000 old and 400.020 new give 0.020, and
    // SK_MEAN would then store 400.010.
    m_difference = m_newHeight - m_oldHeight;
    UserDialogAdgC::onActivate();
}

void HgtExistDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getCode() != KeyEvtC::KC_ESC) {
        return;
    }
    delete io_rpCmd;
    io_rpCmd = nullptr;
    // A confirmed ESC leads back to the result, not out of the program; a declined one leaves this
    // dialog open.
    if (InfoMsg6520C().runModal() != 0) {
        m_pHgtData->m_bShowNextTargetNo = true;
        m_pHgtData->m_bShowCurrentTarget = false;
        HgtResultDlgC::replaceBy(io_rpCmd, new HgtResultDlgC());
    } else {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        io_rpCmd->setSender(this);
    }
}

void HgtExistDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NEW:
        if (HgtResultDlgC::storeStationHeight(*m_pHgtData, m_newHeight, m_stationId)) {
            HgtResultDlgC::endProgram(io_rpCmd);
        } else {
            // A refused or failed store keeps the dialog open, so the user can choose again.
            answerNopFrom(this, io_rpCmd);
        }
        break;
    case SK_MEAN:
        if (HgtResultDlgC::storeStationHeight(*m_pHgtData, (m_oldHeight + m_newHeight) / 2.0, m_stationId)) {
            HgtResultDlgC::endProgram(io_rpCmd);
        } else {
            answerNopFrom(this, io_rpCmd);
        }
        break;
    // Both end the program without writing anything, so the old height stays and TMP_HEIGHT_STORED
    // is not set from here.
    case SK_KEEP:
    case SK_QUIT:
        HgtResultDlgC::endProgram(io_rpCmd);
        break;
    case SK_BACK:
        HgtResultDlgC::replaceBy(io_rpCmd, new HgtResultDlgC());
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}
