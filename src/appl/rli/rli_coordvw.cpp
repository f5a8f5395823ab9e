/*
 * Shows one stored point, read afresh at each activation. The adgets are bound to the dialog's
 * members by pointer, so onActivate resets these, fills them from the record if there is a
 * matching one, and only then activates the base dialog. The close softkey, ESC and ENTER all end
 * in answerClose, which swaps the current command for one that closes this dialog.
 */
#include "appl/rli/rli_coordvw.h"

#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Carried by the close command but not tested here; the handler goes by sender and softkey id.
constexpr std::int32_t CLOSE_VALUE = -1;

// E, N, H of the record into the view when its id is the one asked for.
template <class RecordT>
bool readPoint(RecordT& o_record, const FSAddressC& i_address, const WStringC& i_ptId, RliCoordViewDlgC& io_view)
{
    // The record must be restored before its id can be compared. On a failed read or a different
    // id the view keeps its reset values, so coordinates of another point are never shown under
    // the requested id.
    if (!o_record.restore(i_address) || WStringC(o_record.getPtId()) != i_ptId) {
        return false;
    }
    io_view.m_dEast = o_record.getEast();
    io_view.m_dNorth = o_record.getNorth();
    io_view.m_dHeight = o_record.getHeight();
    return true;
}

} // namespace

// Reads nothing yet, only remembers what to read. The date and time adgets share m_dateTime, so
// one time stamp fills both.
RliCoordViewDlgC::RliCoordViewDlgC(const WStringC& i_ptId, FSAddressC i_address, bool i_bFromRecord)
    : UserDialogAdgC(DIALOG_ID),
      m_sRequestedId(i_ptId),
      m_dateTime(-1),
      m_address(i_address),
      m_bFromRecord(i_bFromRecord),
      m_closeCmd(0, CLOSE_VALUE),
      m_ptIdAdg(ADG_POINT_ID, &m_sShownId, nullptr),
      m_kindAdg(ADG_KIND, &m_sKind, nullptr),
      m_eastAdg(ADG_EAST, &m_dEast, nullptr),
      m_northAdg(ADG_NORTH, &m_dNorth, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_dHeight, nullptr),
      m_dateAdg(ADG_DATE, &m_dateTime, nullptr),
      m_timeAdg(ADG_TIME, &m_dateTime, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    m_softkeys.addSoftkey(SK_CLOSE, &m_closeCmd);
    QUARLO_ASSERT(true == isValid());
}

bool RliCoordViewDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ptIdAdg.isValid() &&
           m_kindAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid() &&
           m_dateAdg.isValid() && m_timeAdg.isValid() && m_softkeys.isValid();
}

void RliCoordViewDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // Key events stop here and do not reach the base dialog; all other events do.
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &RliCoordViewDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void RliCoordViewDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleRliCoordViewDlgCmd", io_rpCmd);
        handleRliCoordViewDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void RliCoordViewDlgC::readRecord()
{
    // The item type decides which record class may be restored from the address. Any other type
    // leaves the kind empty and the coordinates at HUGE_VAL.
    switch (FSItemC::getItemType(m_address)) {
    case FSItemC::FS_FIXED_POINT: {
        FSFixedPointC record;
        if (readPoint(record, m_address, m_sRequestedId, *this)) {
            m_sKind = RStringC(TXT_FIXED_POINT);
        }
        break;
    }
    case FSItemC::FS_MEASUREMENT: {
        FSMeasurementC record;
        if (readPoint(record, m_address, m_sRequestedId, *this)) {
            m_sKind = RStringC(TXT_MEASUREMENT);
            // Set for measurements only; a fixed point keeps the -1 from onActivate.
            m_dateTime = record.getTimeStamp();
        }
        break;
    }
    default:
        break;
    }
}

void RliCoordViewDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    // Reset before reading, so a second activation whose read fails cannot show values of the
    // first.
    m_dEast = HUGE_VAL;
    m_dNorth = HUGE_VAL;
    m_dHeight = HUGE_VAL;
    m_sShownId = WStringC();
    m_sKind = WStringC();
    m_dateTime = DateTimeC(-1);
    if (m_bFromRecord && m_address.isValid()) {
        readRecord();
    }
    // The requested id is shown even when no record was read or matched.
    m_sShownId = m_sRequestedId;
    UserDialogAdgC::onActivate();
}

// Takes over the command slot: the old command is deleted and must not be used after this call. A
// null one is fine, since deleting null does nothing.
void RliCoordViewDlgC::answerClose(CommandC*& io_rpCmd)
{
    auto* const pDlgCmd = new DlgCmdC(0);
    delete io_rpCmd;
    io_rpCmd = pDlgCmd;
    if (QUARLO_ASSERT(NULL != pDlgCmd)) {
        pDlgCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    }
}

void RliCoordViewDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC || code == KeyEvtC::KC_ENTER) {
        answerClose(io_rpCmd);
    }
}

void RliCoordViewDlgC::handleRliCoordViewDlgCmd(CommandC*& io_rpCmd)
{
    // The last softkey id counts only if the softkeys sent the command, so the sender is tested
    // first; anything else gets a no-operation answer and the view stays open.
    if (io_rpCmd->getSender() == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_CLOSE) {
        answerClose(io_rpCmd);
        return;
    }
    answerNop(io_rpCmd);
}
