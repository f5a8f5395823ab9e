/*
 * Shows the station of the transfer and lets the user correct its instrument height. Activation
 * picks the source of the values: the station being set up, construction's station without place,
 * or the system values of the station in force. Of the fields shown, only the instrument height is
 * written back, and only on SK_STORE; both softkeys close the dialog.
 */
#include "appl/hgt/hgt_dstat.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/hgt/hgt_appl.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

// A failed read gives HUGE_VAL, the mark for no value, whatever the call may have left in the
// variable.
double read(std::int16_t i_id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    if (!readMeasuredValue(i_id, READ_MODE_STORED, &display, &value)) {
        value = HUGE_VAL;
    }
    return value;
}

} // namespace

HgtStationDlgC::HgtStationDlgC()
    : UserDialogAdgC(DIALOG_ID), m_softkeys(ADG_SOFTKEYS), m_stationIdAdg(ADG_STATION_ID, &m_stationId, nullptr),
      m_instrHeightAdg(ADG_INSTR_HEIGHT, &m_instrHeight, &s_userCmd), m_eastAdg(ADG_EAST, &m_stationE, nullptr),
      m_northAdg(ADG_NORTH, &m_stationN, nullptr), m_heightAdg(ADG_HEIGHT, &m_stationH, nullptr),
      m_pHgtData(HgtApplC::findHgtData())
{
    m_softkeys.addSoftkey(SK_STORE, &s_userCmd);
    m_softkeys.addSoftkey(SK_CLOSE, &s_userCmd);
    QUARLO_ASSERT(NULL != m_pHgtData);
}

HgtStationDlgC::~HgtStationDlgC() = default;

// The data pointer is not part of this test, because onActivate and handleUserCmd check it for
// null and then work with the system values.
bool HgtStationDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid();
}

void HgtStationDlgC::onActivate()
{
    // The set-up is tested first, so its station is shown even if isStationWithoutPlace would hold
    // as well.
    if (m_pHgtData != nullptr && m_pHgtData->m_pStationSetup != nullptr) {
        // The station set station is setting up.
        m_instrHeight = m_pHgtData->m_procResult.getInstrumentHeight();
        m_stationE = m_pHgtData->m_stationEast;
        m_stationN = m_pHgtData->m_stationNorth;
        m_stationH = m_pHgtData->m_stationHeight;
        m_stationId = m_pHgtData->m_stationId;
        return;
    }
    if (m_pHgtData != nullptr && m_pHgtData->isStationWithoutPlace()) {
        // Construction's zeroed station: no place, and the instrument height
        // this computation takes.
        m_instrHeight = m_pHgtData->m_procResult.getInstrumentHeight();
        m_stationE = HUGE_VAL;
        m_stationN = HUGE_VAL;
        m_stationH = HUGE_VAL;
        m_stationId = m_pHgtData->m_stationId;
        return;
    }
    m_instrHeight = read(SYS_INSTRUMENT_HEIGHT);
    m_stationE = read(SYS_STATION_EAST);
    m_stationN = read(SYS_STATION_NORTH);
    m_stationH = read(SYS_STATION_HEIGHT);
    const SysTextS id(SYS_STATION_ID);
    m_stationId = WStringC(id.m_sz);
}

void HgtStationDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void HgtStationDlgC::handleCmd(CommandC*& io_rpCmd)
{
    // User commands are taken here and do not reach the base class; all others, and a null
    // command, are passed on to it.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void HgtStationDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // The instrument height field sends the same command object as the softkeys, so only the
    // sender tells them apart. Its command is answered without effect: the edited value waits in
    // m_instrHeight until SK_STORE.
    if (pSender == &m_instrHeightAdg) {
        answerNop(io_rpCmd);
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    // SK_CLOSE skips both writes, so an edited value is dropped. With SK_STORE a corrected 1.550
    // goes into the transfer's result data, and into the system value too when the transfer works
    // with an ordinary station in force. No height is recomputed in this handler.
    if (softkey == SK_STORE) {
        // The height is computed with the corrected instrument height; the
        // station being set keeps it until set station commits.
        if (m_pHgtData != nullptr) {
            m_pHgtData->m_procResult.setInstrumentHeight(m_instrHeight);
        }
        // Construction's zeroed station keeps its instrument height 0: the
        // corrected one serves this computation only.
        if (m_pHgtData == nullptr ||
            (m_pHgtData->m_pStationSetup == nullptr && !m_pHgtData->isStationWithoutPlace())) {
            const RcT rc = olmetSetSysDouble(SYS_INSTRUMENT_HEIGHT, m_instrHeight, 0);
            QUARLO_ASSERT(RC_OK == rc);
        }
    } else if (softkey != SK_CLOSE) {
        // An unknown softkey leaves the pending command as it is and the dialog open.
        QUARLO_ASSERT(false);
        return;
    }
    // The sender was copied out above, so the old command can go before the closing one takes its
    // place.
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    io_rpCmd = pCmd;
}
