/*
 * Leads the user from the start dialog to the selection and on through the measuring dialogs of
 * the polygonal and the radial method. The data shared by these dialogs lives in the application,
 * where activeMlnData() finds it. When another application comes on top, deactivate() keeps the
 * current dialog in m_pDlg and activate() reopens it. If a point search was pending, its result is
 * taken in between, which can exchange the kept dialog for the next one.
 */
#include "appl/mln/mln_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_init.h"
#include "appl/com/com_keptdlg.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/mln/mln_dp1.h"
#include "appl/mln/mln_dp2.h"
#include "appl/mln/mln_dr1.h"
#include "appl/mln/mln_dr2.h"
#include "appl/mln/mln_drep.h"
#include "appl/mln/mln_drer.h"
#include "appl/mln/mln_dsel.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

struct FoundPointS {
    WStringC m_ptId;
    double m_dEast = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
};

// The record types are read through getters of the same names. When the restore fails, o_point is
// left unchanged.
template <class RecordT>
bool readPoint(const FSAddressC& i_address, FoundPointS& o_point)
{
    RecordT record;
    if (!record.restore(i_address)) {
        return false;
    }
    o_point.m_ptId = WStringC(record.getPtId());
    o_point.m_dEast = record.getEast();
    o_point.m_dNorth = record.getNorth();
    o_point.m_dHeight = record.getHeight();
    return true;
}

// The search of this program offers measurements, fixed points and
// hidden-point targets only.
bool readFoundPoint(const FSAddressC& i_address, FoundPointS& o_point)
{
    switch (FSItemC::getItemType(i_address)) {
    case FSItemC::FS_MEASUREMENT:
        return readPoint<FSMeasurementC>(i_address, o_point);
    case FSItemC::FS_FIXED_POINT:
        return readPoint<FSFixedPointC>(i_address, o_point);
    case FSItemC::FS_HIDDENPOINT_TARGET:
        return readPoint<FSHiddenPointTargetC>(i_address, o_point);
    default:
        return false;
    }
}

} // namespace

MlnApplC::MlnApplC() : m_title(TXT_APPL_NAME), m_applCmd(UserCmdC::CMD_USER, 0)
{
    // No distance of another program is taken for this one's points.
    olmetDoMeasure(3, 1);
    QUARLO_ASSERT(true == isValid ());
}

MlnApplC::~MlnApplC()
{
    // Both the open dialogs and the kept one must go here in the body, while m_title and
    // m_applCmd, whose addresses the start dialog was given, still exist.
    closeAllDialogs(*this);
    deleteIfPooled(m_pDlg);
    m_pDlg = nullptr;
    QUARLO_ASSERT(NULL == getActiveDlg());
}

bool MlnApplC::isValid() const
{
    return ApplicationC::isValid();
}

bool MlnApplC::hasActiveDlg() const
{
    QUARLO_ASSERT(true == isValid ());
    return getActiveDlg() != nullptr;
}

MlnDataC* MlnApplC::activeMlnData()
{
    // Gives null when another application is active, so callers have to test the result.
    auto* const pAppl = dynamic_cast<MlnApplC*>(YantelC::getInstance()->getActiveAppl());
    return QUARLO_ASSERT(NULL != pAppl) ? pAppl->getMlnData() : nullptr;
}

UserDialogAdgC* MlnApplC::newStartDlg()
{
    return new InitDlgC(DLG_START, &m_title, InitDlgC::SK_START, &m_applCmd, APPL_ID);
}

void MlnApplC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr ||
        i_e->getCode() != KeyEvtC::KC_ESC) {
        return;
    }
    answerDlgCmd(newStartDlg(), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void MlnApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    const DialogAdgC* const pActive = getActiveDlg();
    // Only the start dialog's command moves the program on; one from another dialog is left as it
    // is.
    if (!QUARLO_ASSERT(NULL != pActive) || pActive->getId() != DLG_START) {
        return;
    }
    // The start dialog has recorded whatever set-up was missing before it
    // passed the start on.
    replaceStartDlg(this, new MlnSelectDlgC(), io_rpCmd);
}

bool MlnApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    // This must come before the reopening, because it may put another dialog into m_pDlg. The flag
    // is cleared first so that one result is used once.
    if (m_pDlg != nullptr && m_mlnData.m_bPtSearchPending) {
        m_mlnData.m_bPtSearchPending = false;
        takePointSearchResult();
    }
    return reopenKeptDlg(*this, m_pDlg, [this] { return newStartDlg(); }) && hasActiveDlg();
}

bool MlnApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bDone = UserApplicationC::deactivate();
    m_pDlg = takeDlgToKeep(*this);
    return bDone;
}

void MlnApplC::takePointSearchResult()
{
    WStringC ptId;
    m_mlnData.m_ptSrchResult.getPointId(ptId);
    const FSAddressC address = m_mlnData.m_ptSrchResult.getRecId();
    // Without a valid record address the kept dialog simply reopens with its data unchanged.
    if (!address.isValid()) {
        return;
    }
    FoundPointS point;
    if (!QUARLO_ASSERT(readFoundPoint(address, point))) {
        return;
    }
    // All three coordinates are required: a point with east and north but no height is refused,
    // and the user returns to the same dialog.
    if (point.m_ptId.isEmpty() || !isSet(point.m_dEast) || !isSet(point.m_dNorth) || !isSet(point.m_dHeight)) {
        ErrMsg6060C box;
        box.runModal();
        return;
    }
    AreMsg4995C box;
    box.runModal();

    int which = 0;
    UserDialogAdgC* pNext = nullptr;
    // The kept dialog tells which point was searched for. From MlnMeasRadial1DlgC the result
    // becomes point 1 and MlnMeasRadial2DlgC follows; from there it becomes point 2 and the radial
    // result follows.
    switch (m_pDlg != nullptr ? m_pDlg->getId() : 0) {
    case MlnMeasPolygonal1DlgC::DIALOG_ID:
        which = 1;
        pNext = new MlnMeasPolygonal2DlgC();
        break;
    case MlnMeasPolygonal2DlgC::DIALOG_ID:
        which = 2;
        pNext = new MlnPolyResultDlgC();
        break;
    case MlnMeasRadial1DlgC::DIALOG_ID:
        which = 1;
        pNext = new MlnMeasRadial2DlgC();
        break;
    case MlnMeasRadial2DlgC::DIALOG_ID:
        which = 2;
        pNext = new MlnRadialResultDlgC();
        break;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    // The next dialog is already constructed here, so its constructor runs before the new point is
    // in the data.
    m_mlnData.setPoint(which, point.m_ptId, point.m_dEast, point.m_dNorth, point.m_dHeight);
    if (!QUARLO_ASSERT(NULL != pNext)) {
        return;
    }
    // Only a pool object may be deleted; m_pDlg is not null here, since a null pointer ends in the
    // default case above.
    if (m_pDlg->isPoolObject()) {
        delete m_pDlg;
    }
    m_pDlg = pNext;
}
