/*
 * Shows the coordinates, source text, date and time held for one point id, and closes on ESC,
 * ENTER or the close softkey. Activation copies the values from the shared height-transfer data
 * into members the fields are bound to by address. Both ways of closing end in the same
 * replacement of the command, and nothing is written back to the shared data.
 */
#include "appl/hgt/hgt_dview.h"

#include "appl/hgt/hgt_data.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

HgtCoordViewDlgC::HgtCoordViewDlgC(const WStringC& i_ptId, HgtDataC* i_pHgtData)
    : DispatchC(DIALOG_ID), m_ptId(i_ptId), m_ptIdAdg(ADG_POINT_ID, &m_ptIdShown, nullptr),
      m_textAdg(ADG_TEXT, &m_text, nullptr), m_eastAdg(ADG_EAST, &m_east, nullptr),
      m_northAdg(ADG_NORTH, &m_north, nullptr), m_heightAdg(ADG_HEIGHT, &m_height, nullptr),
      m_dateAdg(ADG_DATE, &m_dateTime, nullptr), m_timeAdg(ADG_TIME, &m_dateTime, nullptr), m_softkeys(ADG_SOFTKEYS),
      m_cmd(0, -1), m_pHgtData(i_pHgtData)
{
    m_softkeys.addSoftkey(SK_CLOSE, &m_cmd);
    QUARLO_ASSERT(NULL != m_pHgtData);
}

HgtCoordViewDlgC::~HgtCoordViewDlgC() = default;

bool HgtCoordViewDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() &&
           m_ptIdAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid();
}

void HgtCoordViewDlgC::onActivate()
{
    // The shared data holds one target, which need not be the id passed in: with "12" typed while
    // the data still holds "11", all values are shown unset rather than those of "11".
    if (m_pHgtData != nullptr && m_pHgtData->m_targetPtId == m_ptId) {
        m_east = m_pHgtData->m_targetEast;
        m_north = m_pHgtData->m_targetNorth;
        m_height = m_pHgtData->m_targetHeight;
        m_text = m_pHgtData->m_targetSource;
        m_dateTime = m_pHgtData->m_targetTime;
    } else {
        m_east = HUGE_VAL;
        m_north = HUGE_VAL;
        m_height = HUGE_VAL;
        m_text = WStringC("");
        m_dateTime = DateTimeC(DateTimeC::INVALID_TIME);
    }
    // The id is shown even when no values match it.
    m_ptIdShown = m_ptId;
    DialogAdgC::onActivate();
}

void HgtCoordViewDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC || code == KeyEvtC::KC_ENTER) {
        replaceByClose(io_rpCmd);
    }
}

void HgtCoordViewDlgC::handleCmd(CommandC*& io_rpCmd)
{
    // The null test here covers the handler below, which dereferences the command unchecked.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleHgtCoordViewDlgCmd", io_rpCmd);
        handleHgtCoordViewDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void HgtCoordViewDlgC::handleHgtCoordViewDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_softkeys) {
        if (m_softkeys.getLastSoftkeyId() == SK_CLOSE) {
            replaceByClose(io_rpCmd);
        }
        // Any other softkey id leaves the command as it came.
        return;
    }
    answerNop(io_rpCmd);
}

void HgtCoordViewDlgC::replaceByClose(CommandC*& io_rpCmd)
{
    // From a key event the command may be null, which delete accepts; the caller's pointer then
    // takes the close command.
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    pCmd->setSender(this);
    io_rpCmd = pCmd;
}
