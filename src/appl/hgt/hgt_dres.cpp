#include "appl/hgt/hgt_dres.h"

#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hgt/hgt_data.h"
#include "appl/hgt/hgt_msg.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STR_STATION_ID = 912;
constexpr std::uint16_t SYS_STATION_HEIGHT = 86;
constexpr std::int32_t UNIT_TYPE_NUMBER = 3;

} // namespace

HgtResultDlgC::HgtResultDlgC(HgtDataC* i_pHgtData) : UserDialogAdgC(DIALOG_ID), m_pHgtData(i_pHgtData)
{
    QUARLO_ASSERT(NULL != m_pHgtData);
}

HgtResultDlgC::~HgtResultDlgC() = default;

bool HgtResultDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pHgtData != nullptr;
}

bool HgtResultDlgC::storeStationHeight()
{
    bool bStored = m_pHgtData->storeResults();
    bStored = writeTextValue(STR_STATION_ID, NarrowTextS(m_pHgtData->m_procResult.getStationId()).m_sz) == RC_OK &&
              bStored;
    bStored = olmetSetSysDouble(SYS_STATION_HEIGHT, m_pHgtData->m_procResult.getHeight(), 0) == RC_OK && bStored;
    bStored = writeStationRecord(HgtDataC::APPL_ID, 0, false) && bStored;
    writeTempNumber(HgtApplC::TMP_HEIGHT_STORED, 1.0, UNIT_TYPE_NUMBER);
    if (m_pHgtData->m_startKind == HgtApplC::START_FROM_FUNCTION) {
        HgtMsg5145C().runModal();
    }
    return bStored;
}

void HgtResultDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &HgtResultDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void HgtResultDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    // ENTER stores whatever the page answered.
    if ((io_rpCmd != nullptr && code != KeyEvtC::KC_ENTER) || (code != KeyEvtC::KC_ENTER && code != KeyEvtC::KC_ESC)) {
        return;
    }
    delete io_rpCmd;
    io_rpCmd = nullptr;
    if (code == KeyEvtC::KC_ENTER) {
        storeStationHeight();
    }
    auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    pCmd->setSender(this);
    io_rpCmd = pCmd;
}
