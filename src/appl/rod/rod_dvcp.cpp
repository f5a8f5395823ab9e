/*
 * Pages through the live coordinate points of the current job. loadPoints() sets up the iterator
 * m_points and showPoint() copies the record it stands on into the members the widgets are bound
 * to; step() and deletePoint() work from the same iterator. The first activation loads the points
 * and a deletion loads them again. An empty m_pointId means that no point is shown, which both
 * paging and deletion test.
 */
#include "appl/rod/rod_dvcp.h"

#include "appl/com/com_sysval.h"
#include "appl/dam/dam_d80.h"
#include "appl/rod/rod_glob.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Longest position text that fits its field.
constexpr std::size_t MAX_POSITION_TEXT = 5;

} // namespace

RodVCPDlgC::RodVCPDlgC()
    : RodDlgC(DIALOG_ID),
      m_positionText("-/-"),
      m_dlgCmd(DIALOG_ID, -1),
      m_softkeys(ADG_SOFTKEYS),
      m_positionAdg(ADG_POSITION, &m_positionText, nullptr),
      m_pointList(ADG_POINT_ID),
      m_northAdg(ADG_NORTH, &m_north, nullptr),
      m_eastAdg(ADG_EAST, &m_east, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_height, nullptr),
      m_codeAdg(ADG_CODE, &m_code, nullptr)
{
    m_pointList.addString(&m_pointId, &m_dlgCmd);
    m_pointList.setIdx(0);
    m_softkeys.addSoftkey(SK_NEW, &m_dlgCmd);
    m_softkeys.addSoftkey(SK_DELETE, &m_dlgCmd);
    QUARLO_ASSERT(true == isValid());
}

RodVCPDlgC::~RodVCPDlgC() = default;

bool RodVCPDlgC::isValid() const
{
    return RodDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() &&
           m_positionAdg.isValid() && m_pointList.isValid() && m_northAdg.isValid() && m_eastAdg.isValid() &&
           m_heightAdg.isValid() && m_codeAdg.isValid();
}

void RodVCPDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    // A box that covered the viewer leaves the point shown.
    if (!m_bActivated) {
        m_bActivated = true;
        clearShown();
        char job[64] = {};
        const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, job);
        QUARLO_ASSERT(RC_OK == retval);
        // loadPoints() takes the job from m_jobName, so the name has to be set before the call.
        m_jobName = WStringC(job);
        loadPoints();
    }
    RodDlgC::onActivate();
}

void RodVCPDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onDeactivate();
}

// HUGE_VAL stands for "no value" in the numeric fields, and the empty point id blocks paging and
// deletion.
void RodVCPDlgC::clearShown()
{
    m_pointId = WStringC();
    m_code = WStringC();
    m_north = HUGE_VAL;
    m_east = HUGE_VAL;
    m_height = HUGE_VAL;
    m_positionText = WStringC("-/-");
}

void RodVCPDlgC::loadPoints()
{
    clearShown();
    char job[64] = {};
    // On the first load this is the system's current job; on a reload it is the job name of the
    // point last shown, as showPoint() rewrites m_jobName.
    m_jobName.getString(job, sizeof job);
    BusyStateAdgC busy(RoadDataC::ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    // A fresh iterator, so that nothing of the walk before a deletion carries over.
    m_points = FSFixPtIteratorC();
    // Positions and totals count the live points only.
    m_points.setDeletedFilter(FSItemIteratorC::HIDE_DELETED);
    // Wrap is what lets prev() go from the first point to the last one below, for example to the
    // fourth of four.
    m_points.setWrap(true);
    m_points.initJob(job);
    const int total = m_points.total();
    if (total <= 0) {
        return;
    }
    // Back from the first point: the newest.
    m_points.prev();
    // Goes on to older points until one can be shown. The count limits the walk, since with wrap
    // prev() alone would not end it; if no point can be shown, the fields stay blank.
    for (int i = 0; i < total; ++i) {
        if (showPoint() || !m_points.prev()) {
            return;
        }
    }
}

// Fails before any member is written, so the caller still has the previous contents on the page.
bool RodVCPDlgC::showPoint()
{
    FSFixedPointC point;
    if (!point.restore(m_points.current()) || point.isLogDeleted()) {
        return false;
    }
    m_pointId = WStringC(point.getPtId());
    m_code = WStringC(point.getCode());
    m_north = point.getNorth();
    m_east = point.getEast();
    m_height = point.getHeight();
    m_jobName = WStringC(point.getJobName());
    m_positionText = pageText(m_points.position(), m_points.total(), MAX_POSITION_TEXT);
    return true;
}

void RodVCPDlgC::step(bool i_bForward)
{
    const int total = m_points.total();
    for (int i = 0; i < total; ++i) {
        // Moves first and shows afterwards; a record that cannot be shown is skipped, for at most
        // one full round.
        if (!(i_bForward ? m_points.next() : m_points.prev()) || showPoint()) {
            return;
        }
    }
}

void RodVCPDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt == nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        // Answers with RES_BACK only while no other command is pending, so that one is not
        // overwritten.
        if (io_rpCmd == nullptr) {
            answerResult(RES_BACK, io_rpCmd);
        }
        return;
    }
    // LEFT and RIGHT page only while a command of the point list is pending and a point is shown;
    // otherwise the key is left alone here.
    if ((code != KeyEvtC::KC_LEFT && code != KeyEvtC::KC_RIGHT) || io_rpCmd == nullptr ||
        io_rpCmd->getSender() != &m_pointList || m_pointId.isEmpty()) {
        return;
    }
    if (code == KeyEvtC::KC_LEFT) {
        step(false);
    } else if (m_points.total() > 1) {
        step(true);
    }
}

void RodVCPDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == this) {
        return;
    }
    if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_NEW) {
        static_cast<UserDlgCmdC*>(io_rpCmd)->setValue(RES_NEW);
        // With the dialog as sender the command counts as its own result, and the check at the top
        // of this handler lets it through.
        io_rpCmd->setSender(this);
        return;
    }
    if (pSender == &m_softkeys) {
        QUARLO_ASSERT(SK_DELETE == m_softkeys.getLastSoftkeyId ());
        deletePoint();
    }
    // The point list's own command tells the application nothing.
    answerNop(io_rpCmd);
}

void RodVCPDlgC::deletePoint()
{
    if (m_pointId.isEmpty() || m_points.total() <= 0) {
        DamNoRecordDlgC box;
        box.runModal();
        return;
    }
    DamConfirmDeleteDlgC question;
    if (question.runModal() != 1) {
        return;
    }
    FSFixedPointC point;
    // The record is read again from the iterator's current address. If that fails, nothing is
    // deleted and no message appears.
    if (point.restore(m_points.current())) {
        point.logDelete();
        DamRecDeletedDlgC done;
        done.runModal();
        // The deleted point is now hidden from the iterator, so position and total must be built
        // anew; the page goes to the newest remaining point, not to a neighbour.
        loadPoints();
    }
}
