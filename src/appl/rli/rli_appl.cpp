/*
 * Runs the reference line and arc program as a state machine: one state, held in the shared
 * RLiDataC instance, stands for one page, and m_pCurrentDialog points to that page. Keys and
 * softkeys arrive in handleEvent, handleKeyEvt and handleUserCmd, which choose a state to ask for
 * and pass it to changeState. That first leaves the old state, taking its point or storing its
 * values and possibly redirecting the request, and then enters the resulting state by building its
 * page. The handlers finish with answerCurrentDialog, which turns the pending command into one
 * that shows the current page. Point searches run while the program is deactivated, and activate
 * picks up their result when it returns.
 */
#include "appl/rli/rli_appl.h"

#include <initializer_list>

#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_init.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/com/rli_math.h"
#include "appl/rli/rli_choice.h"
#include "appl/rli/rli_dlgs.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_msg.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/skadg.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

// The data instance is fetched here and given up in the destructor, so the pages may use it for as
// long as the program exists. ST_CREATED lasts until the first activate sets ST_START.
RefLineApplC::RefLineApplC() : m_userCmd(UserCmdC::CMD_USER, 0), m_applName(TXT_APPL_NAME)
{
    QUARLO_ASSERT(true == isValid());
    m_pGlobalData = RLiDataC::getInstance();
    QUARLO_ASSERT(m_pGlobalData != 0);
    if (m_pGlobalData != nullptr) {
        m_pGlobalData->setState(ST_CREATED);
    }
    // No distance measured before the program started is taken for its points.
    olmetDoMeasure(3, 1);
    // These stake-out values are held behind free functions and not in this object, so a new
    // program object has to reset them itself.
    RLi_resetStakePosition();
    RLi_resetStakeHeight();
    RLi_resetLineOffsets();
    RLi_resetHeightDiff();
    RLi_setHeightMode(0);
}

// Empties the dialog stack before the data instance goes. The current dialog is skipped in the
// loop and deleted once afterwards, because it may be on the stack or, after deactivate, off it;
// deleting it in both places would free it twice.
RefLineApplC::~RefLineApplC()
{
    delete m_pPoppedDialog;
    while (DialogAdgC* const pDlg = closeDlg()) {
        if (pDlg != m_pCurrentDialog && pDlg->isPoolObject()) {
            delete pDlg;
        }
    }
    delete m_pCurrentDialog;
    RLiDataC::deleteInstance();
}

bool RefLineApplC::isValid() const
{
    return UserApplicationC::isValid();
}

// Builds the page for a state, or returns nullptr when the mode and the state do not belong
// together, which enterState treats as a refused change. The caller takes over the new dialog.
UserDialogAdgC* RefLineApplC::makeDialog(int i_nMode, int i_nNext)
{
    const bool bLine = i_nMode == MODE_LINE;
    const bool bArc = i_nMode == MODE_ARC;
    switch (i_nNext) {
    case ST_START:
        return bArc ? nullptr : new InitDlgC(DLG_START, &m_applName, InitDlgC::SK_START, &m_userCmd, APPL_ID);
    case ST_BASE_PT1:
        return bLine ? new RLiBasPt1DlgC() : nullptr;
    case ST_BASE_PT2:
        return bLine ? new RLiBasPt2DlgC() : nullptr;
    case ST_LINE_DEF:
        return bLine ? new RLiRefDefDlgC(m_pGlobalData) : nullptr;
    case ST_LINE_MEASURE:
        return bLine ? new RLiRefMeaDlgC() : nullptr;
    case ST_LINE_STAKE_DEF:
        return bLine ? new RLiStoDefDlgC() : nullptr;
    case ST_LINE_STAKE_MEASURE:
        return bLine ? new RLiStoMeaDlgC() : nullptr;
    case ST_CHOICE:
        return bLine ? new RliChoiceDlg(this) : nullptr;
    case ST_ARC_CHOICE:
        return bArc ? nullptr : new ArcChoiceDlg(this);
    case ST_ARC_CENTRE:
        // Modes 2 to 5 are the ways to define an arc, and each opens its own set of pages: 2 has
        // centre and radius, 3 centre and start, 4 centre, start and end, 5 start, end and radius.
        // The ranges here have to agree with the steps leaveArcState walks through and with the
        // checks in activate and takeRecordedPoint.
        return i_nMode >= 2 && i_nMode <= 4 ? new RarcCntPTDlgC() : nullptr;
    case ST_ARC_START:
        return i_nMode >= 3 && i_nMode <= 5 ? new RLiStartPtDlgC() : nullptr;
    case ST_ARC_END:
        return i_nMode >= 4 && i_nMode <= 5 ? new RLiEndPTDlgC() : nullptr;
    case ST_ARC_RADIUS:
        return i_nMode == 2 || i_nMode == 5 ? new RefArcRadiusDlgC(this) : nullptr;
    case ST_ARC_RESULT:
        return bLine ? nullptr : new RefArcResultDlgC(this);
    case ST_ARC_MEASURE:
        return bArc ? new RarcMeaDlgC(this) : nullptr;
    case ST_STAKE_CHOICE:
        return bArc ? new RefStakeChDlgC(this) : nullptr;
    case ST_STAKE_BY_POINT:
        return bArc ? new RefArcStakePTDlgC(this) : nullptr;
    case ST_STAKE_BY_ARC:
        return bArc ? new RefArcStakeARCDlgC(this) : nullptr;
    case ST_STAKE_BY_CHORD:
        return bArc ? new RefArcStakeCHORDDlgC(this) : nullptr;
    case ST_STAKE_BY_ANGLE:
        return bArc ? new RefArcStakeANGLEDlgC(this) : nullptr;
    case ST_ARC_STAKE_MEASURE:
        return bArc ? new RArcStoMeaDlgC(this) : nullptr;
    default:
        return nullptr;
    }
}

namespace {

// Whether a dialog of the state stays when the same state is asked for
// again: the arc result only in the two modes that reach it from a point,
// the arc measurement and stake-out steps never.
bool isKept(int i_nMode, int i_nState)
{
    if (i_nState == RefLineApplC::ST_ARC_RESULT) {
        return i_nMode == 3 || i_nMode == 4;
    }
    // Compares state values, so it depends on the arc work states being numbered in one run from
    // ST_ARC_MEASURE to ST_STAKE_BY_ANGLE. A state inserted into that run is rebuilt on every
    // request.
    return i_nState < RefLineApplC::ST_ARC_MEASURE || i_nState > RefLineApplC::ST_STAKE_BY_ANGLE;
}

// The point a point state defines.
int pointOf(int i_nState)
{
    switch (i_nState) {
    case RefLineApplC::ST_BASE_PT2:
    case RefLineApplC::ST_ARC_START:
        return RLiDataC::PT2;
    case RefLineApplC::ST_ARC_END:
        return RLiDataC::PT3;
    default:
        return RLiDataC::PT1;
    }
}

} // namespace

// Makes i_nNext the current state: builds its page unless the present one can stay, then does what
// the state needs on entry. Leaving the old state is not done here; changeState has to call
// leaveState first where that is wanted.
void RefLineApplC::enterState(int i_nMode, int i_nNext)
{
    if (i_nNext == ST_END) {
        return;
    }
    // A leave step that closed the page has set the pointer to null, so asking for the same state
    // again then builds a fresh page. The state must be compared before setState below overwrites
    // it.
    const bool bKept = m_pCurrentDialog != nullptr && m_pGlobalData->getState() == i_nNext && isKept(i_nMode, i_nNext);
    if (!bKept) {
        UserDialogAdgC* const pNext = makeDialog(i_nMode, i_nNext);
        // On a refused combination the stored state is not advanced, so it still names the state
        // that was left.
        if (!QUARLO_ASSERT(NULL != pNext)) {
            return;
        }
        // The pointer moves on without a delete. Most leave steps have closed the old page
        // already; where they have not, as from the start or choice page, the old one can still be
        // on the dialog stack.
        m_pCurrentDialog = pNext;
        m_pGlobalData->setState(i_nNext);
        // A point page needs its slot chosen before takePoint runs, since takePoint stores into
        // the current slot. Clearing the search flag keeps activate from looking for a search
        // result this page never asked for.
        if (auto* const pPointDlg = dynamic_cast<RLiBasPtDlgC*>(pNext)) {
            m_pGlobalData->setCurrPt(pointOf(i_nNext));
            pPointDlg->clearSearchStarted();
        }
    }
    // Entry clears a measured distance so that one step's distance is not used in the next. The
    // choice and similar pages clear it only when newly built; the measuring states fall to the
    // default and keep it.
    switch (i_nNext) {
    case ST_BASE_PT1:
    case ST_BASE_PT2:
    case ST_LINE_DEF:
    case ST_LINE_STAKE_DEF:
        clearDistance();
        break;
    case ST_ARC_RESULT:
        // Reached from the definition steps, the page shows an arc just
        // defined, which gets a result record of its own; back from the
        // arc work it shows the arc already recorded.
        if (i_nMode != MODE_ARC && !bKept) {
            m_pGlobalData->m_bArcResultPending = true;
        }
        clearDistance();
        break;
    case ST_ARC_START:
    case ST_ARC_END:
        clearDistance();
        break;
    case ST_CHOICE:
    case ST_ARC_CHOICE:
    case ST_ARC_CENTRE:
    case ST_ARC_RADIUS:
    case ST_STAKE_CHOICE:
        if (!bKept) {
            clearDistance();
        }
        break;
    default:
        break;
    }
}

// Takes the page off the stack only when it is on top, since closeDlg removes the top dialog, but
// deletes it in either case. Pointers to the page held by a caller are dead afterwards, and the
// null pointer makes enterState build a new page.
void RefLineApplC::closeCurrentDialog()
{
    if (getActiveDlg() == m_pCurrentDialog) {
        closeDlg();
    }
    delete m_pCurrentDialog;
    m_pCurrentDialog = nullptr;
}

// Tells whether the current point page has delivered its point, either from a finished search or
// from its own recording. A search is looked at first, and its flag is cleared at once so that its
// result is used a single time.
bool RefLineApplC::takePoint()
{
    auto* const pDlg = dynamic_cast<RLiBasPtDlgC*>(m_pCurrentDialog);
    if (pDlg == nullptr) {
        return false;
    }
    const int nPt = m_pGlobalData->getCurrPt();
    if (pDlg->isSearchStarted()) {
        pDlg->clearSearchStarted();
        pDlg->m_ptSrchResult.getPointId(pDlg->m_sPtId);
        // Point type 0 means the search brought no point, so the step goes on without a message. A
        // record without usable point data is answered by box 5730, while a refused one returns
        // silently.
        if (pDlg->m_ptSrchResult.getPointType() == 0) {
            return false;
        }
        switch (m_pGlobalData->takeFoundPoint(nPt, pDlg->m_ptSrchResult.getRecId())) {
        case RLiDataC::TAKE_TAKEN:
            return true;
        case RLiDataC::TAKE_NO_POINT: {
            RLiMsg5730C box;
            box.runModal();
            return false;
        }
        case RLiDataC::TAKE_REFUSED:
            return false;
        }
        return false;
    }
    // The dialog stored a measured point with its record.
    return pDlg->isRecorded();
}

namespace {

// The state after a point state: i_nTaken when the point was taken;
// otherwise the point state again, unless the state asked for is one of
// i_ways (the ways back from the point).
int afterPoint(bool i_bTaken, int i_nTaken, int i_nOld, int i_nNext, std::initializer_list<int> i_ways)
{
    // A taken point wins over whatever was asked for. This is how a point is handed in: the caller
    // asks for the state it is already in, so ST_BASE_PT1 asked for from ST_BASE_PT1 gives
    // ST_BASE_PT2 with a point and ST_BASE_PT1 again without one.
    if (i_bTaken) {
        return i_nTaken;
    }
    for (const int nWay : i_ways) {
        if (i_nNext == nWay) {
            return i_nNext;
        }
    }
    return i_nOld;
}

// Box 11970 on arc points that define no arc: its first softkey goes back
// to i_nFirst, anything else to i_nOther.
int refuseArcPoints(int i_nFirst, int i_nOther)
{
    RLiMsg11970C box;
    return box.runModal() == 1 ? i_nFirst : i_nOther;
}

} // namespace

// Stores the definition as one record with its values in a fixed order: rotation, shift along,
// shift across, height offset. A false result stops the change of state in leaveLineDefinition.
bool RefLineApplC::storeLineDefinition()
{
    FSRliLineC record;
    record.setValue1(m_pGlobalData->m_dRotation);
    record.setValue2(m_pGlobalData->m_dShiftAlong);
    record.setValue3(m_pGlobalData->m_dShiftAcross);
    record.setValue4(m_pGlobalData->m_dHeightOffset);
    return RLiDataC::storeRecord(record);
}

RefLineApplC::LeaveE RefLineApplC::leaveLineDefinition(int i_nNext)
{
    auto* const pDlg = dynamic_cast<RLiRefDefDlgC*>(m_pCurrentDialog);
    // The values typed are taken over and recorded only on the way to measuring or staking out.
    // Going back to the base points drops them.
    if ((i_nNext == ST_LINE_MEASURE || i_nNext == ST_LINE_STAKE_DEF) && QUARLO_ASSERT(NULL != pDlg)) {
        m_pGlobalData->m_dRotation = pDlg->m_dRotation;
        m_pGlobalData->m_dShiftAlong = pDlg->m_dShiftAlong;
        m_pGlobalData->m_dShiftAcross = pDlg->m_dShiftAcross;
        m_pGlobalData->m_dHeightOffset = pDlg->m_dHeightOffset;
        if (!storeLineDefinition()) {
            // Returning before closeCurrentDialog keeps the page and its input alive, and
            // changeState then skips enterState, so the user is still in the definition.
            return LEAVE_FAILED;
        }
    }
    closeCurrentDialog();
    return LEAVE_DONE;
}

// Leaves the stake-out definition by one of two paths: back from a point search, or by a softkey
// or ESC with the values typed. It may change io_rnNext, and LEAVE_STAY keeps the page open.
RefLineApplC::LeaveE RefLineApplC::leaveStakeDefinition(int& io_rnNext)
{
    auto* const pDlg = dynamic_cast<RLiStoDefDlgC*>(m_pCurrentDialog);
    if (!QUARLO_ASSERT(NULL != pDlg)) {
        return LEAVE_DONE;
    }
    if (pDlg->isSearchStarted()) {
        pDlg->clearSearchStarted();
        pDlg->m_ptSrchResult.getPointId(pDlg->m_sPtId);
        if (pDlg->m_ptSrchResult.getPointType() != 0) {
            // activate asks for ST_LINE_STAKE_DEF again after a search, so without this redirect
            // the page would only be rebuilt. A point found and reduced to the line goes straight
            // to the stake-out measurement, and the typed values are then not copied over the
            // shared ones.
            if (m_pGlobalData->measureLineFromRecord(pDlg->m_ptSrchResult.getRecId(), true)) {
                io_rnNext = ST_LINE_STAKE_MEASURE;
            } else {
                RLiMsg5730C box;
                box.runModal();
            }
        }
        // Without a point to stake the page is built again: with the values
        // typed on it, not those of an earlier stake point or zeros.
        if (io_rnNext != ST_LINE_STAKE_MEASURE) {
            m_pGlobalData->m_dAlong = pDlg->m_dAlong;
            m_pGlobalData->m_dOffset = pDlg->m_dOffset;
            m_pGlobalData->m_dHeightDiff = pDlg->m_dHeightDiff;
            m_pGlobalData->m_bStakeValuesSet = true;
        }
    } else {
        if (io_rnNext == ST_LINE_STAKE_MEASURE) {
            // Nothing to stake out yet: the definition stays.
            if (!RLi_isSet(pDlg->m_dAlong) || !RLi_isSet(pDlg->m_dOffset)) {
                return LEAVE_STAY;
            }
            // Makes the id typed on this page the current point id before the measuring page is
            // built.
            const RcT retval = olmetSetSysString(SYS_POINT_ID, NarrowTextS(pDlg->m_sPtId).m_sz);
            QUARLO_ASSERT(RC_OK == retval);
        }
        m_pGlobalData->m_dAlong = pDlg->m_dAlong;
        m_pGlobalData->m_dOffset = pDlg->m_dOffset;
        m_pGlobalData->m_dHeightDiff = pDlg->m_dHeightDiff;
    }
    closeCurrentDialog();
    return LEAVE_DONE;
}

// Leaves a state of the line branch. States without a case, such as the choice page, or arc states
// asked to leave in MODE_LINE, return at once with their page not closed and no point taken.
RefLineApplC::LeaveE RefLineApplC::leaveLineState(int i_nOld, int& io_rnNext)
{
    switch (i_nOld) {
    case ST_BASE_PT1:
        io_rnNext = afterPoint(takePoint(), ST_BASE_PT2, i_nOld, io_rnNext, {ST_START, ST_CHOICE});
        break;
    case ST_BASE_PT2:
        io_rnNext = afterPoint(takePoint(), ST_LINE_DEF, i_nOld, io_rnNext, {ST_START, ST_BASE_PT1});
        // ST_LINE_DEF can only come from a taken point here, so the distance between the two base
        // points is checked exactly when both are known. Coinciding points give no direction for a
        // line, and the second one is asked for again.
        if (io_rnNext == ST_LINE_DEF && !m_pGlobalData->areBasePointsApart()) {
            RLiMsg5720C box;
            box.runModal();
            m_pGlobalData->setState(ST_BASE_PT2);
            io_rnNext = ST_BASE_PT2;
        }
        break;
    case ST_LINE_DEF:
        return leaveLineDefinition(io_rnNext);
    case ST_LINE_STAKE_DEF:
        return leaveStakeDefinition(io_rnNext);
    case ST_LINE_MEASURE:
    case ST_LINE_STAKE_MEASURE:
        break;
    default:
        return LEAVE_DONE;
    }
    closeCurrentDialog();
    return LEAVE_DONE;
}

// Leaves a step of the arc definition and picks the next one from the definition mode. Each point
// is checked against the earlier ones as soon as it is taken, and a refusal sends the user back to
// one of the two points compared. States without a case keep their page and the state asked for.
void RefLineApplC::leaveArcState(int i_nMode, int i_nOld, int& io_rnNext)
{
    const int nNext = io_rnNext;
    switch (i_nOld) {
    case ST_ARC_CENTRE: {
        const int nTaken = i_nMode == RLiDataC::ARC_DEF_CENTRE_RADIUS ? ST_ARC_RADIUS : ST_ARC_START;
        io_rnNext = afterPoint(takePoint(), nTaken, i_nOld, nNext, {ST_START});
        break;
    }
    case ST_ARC_START:
        if (i_nMode == RLiDataC::ARC_DEF_START_END_RADIUS) {
            io_rnNext = afterPoint(takePoint(), ST_ARC_END, i_nOld, nNext, {ST_START, ST_ARC_CHOICE});
        } else if (i_nMode == RLiDataC::ARC_DEF_CENTRE_START) {
            const bool bTaken = takePoint();
            if (bTaken) {
                // With only centre and start given, the radius follows from these two points, so
                // it is set before the result page is built. It is set even when the check below
                // then refuses the points.
                m_pGlobalData->setRadiusFromPoints(1);
            }
            io_rnNext = afterPoint(bTaken, ST_ARC_RESULT, i_nOld, nNext, {ST_START, ST_ARC_CENTRE});
            if (io_rnNext == ST_ARC_RESULT && !m_pGlobalData->areBasePointsApart()) {
                io_rnNext = refuseArcPoints(ST_ARC_CENTRE, ST_ARC_START);
                // The state is moved to the point to be defined again. Because the page is closed
                // below, enterState builds a new one for it even when it is the same step as
                // before.
                m_pGlobalData->setState(io_rnNext);
            }
        } else {
            io_rnNext = afterPoint(takePoint(), ST_ARC_END, i_nOld, nNext, {ST_START, ST_ARC_CENTRE});
            if (io_rnNext == ST_ARC_END && !m_pGlobalData->areCentreStartApart()) {
                io_rnNext = refuseArcPoints(ST_ARC_CENTRE, ST_ARC_START);
                m_pGlobalData->setState(io_rnNext);
            }
        }
        break;
    case ST_ARC_END:
        if (i_nMode == RLiDataC::ARC_DEF_START_END_RADIUS) {
            // In this mode there is no centre point yet, so only start and end are compared. The
            // radius step comes last.
            io_rnNext = afterPoint(takePoint(), ST_ARC_RADIUS, i_nOld, nNext, {ST_START, ST_ARC_START});
            if (io_rnNext == ST_ARC_RADIUS && !m_pGlobalData->areStartEndApart()) {
                io_rnNext = refuseArcPoints(ST_ARC_START, ST_ARC_END);
                m_pGlobalData->setState(io_rnNext);
            }
        } else {
            io_rnNext = afterPoint(takePoint(), ST_ARC_RESULT, i_nOld, nNext, {ST_START, ST_ARC_CENTRE, ST_ARC_START});
            // The radius becomes the mean of the two even when the end
            // point is refused.
            if (io_rnNext == ST_ARC_RESULT &&
                !(m_pGlobalData->checkCentreStartEnd() && m_pGlobalData->areStartEndApart())) {
                io_rnNext = refuseArcPoints(ST_ARC_CENTRE, ST_ARC_END);
                m_pGlobalData->setState(io_rnNext);
            }
        }
        break;
    case ST_ARC_RADIUS: {
        const int nBack = i_nMode == RLiDataC::ARC_DEF_CENTRE_RADIUS ? ST_ARC_CENTRE : ST_ARC_END;
        // Only the step back is honoured; every other request goes on to the result. With centre
        // and radius, asking for ST_ARC_CENTRE goes back, while asking for ST_START still gives
        // ST_ARC_RESULT.
        if (nNext != nBack) {
            io_rnNext = ST_ARC_RESULT;
        }
        break;
    }
    default:
        return;
    }
    closeCurrentDialog();
}

// Does the work due on leaving i_nOld and may replace the state asked for through io_rnNext. From
// ST_CREATED every request becomes ST_START.
RefLineApplC::LeaveE RefLineApplC::leaveState(int i_nMode, int i_nOld, int& io_rnNext)
{
    if (i_nOld == ST_CREATED) {
        io_rnNext = ST_START;
        return LEAVE_DONE;
    }
    if (i_nOld == ST_START) {
        // The job data is set up on the way out of the start page, when the user has finished
        // choosing there. Staying on ST_START, as the first activate does, skips it; going to
        // ST_END does not.
        if (io_rnNext != ST_START) {
            m_pGlobalData->initJob();
        }
        return LEAVE_DONE;
    }
    if (i_nMode == MODE_LINE) {
        return leaveLineState(i_nOld, io_rnNext);
    }
    leaveArcState(i_nMode, i_nOld, io_rnNext);
    return LEAVE_DONE;
}

// The one way from state to state. It returns false only when a line definition could not be
// stored; a mode out of range, a page that stays and a page that could not be built all return
// true. The state reached can differ from i_nNext, so callers read it back from the data.
bool RefLineApplC::changeState(int i_nMode, int i_nNext)
{
    QUARLO_ASSERT(true == isValid());
    if (i_nMode > MODE_LAST || m_pGlobalData == nullptr) {
        return true;
    }
    // MODE_ARC, the work on a finished arc, has nothing to take or store on leaving, so it goes
    // directly to enterState. The old page is therefore not closed by this call.
    if (i_nMode != MODE_ARC) {
        switch (leaveState(i_nMode, m_pGlobalData->getState(), i_nNext)) {
        case LEAVE_FAILED:
            return false;
        case LEAVE_STAY:
            return true;
        case LEAVE_DONE:
            break;
        }
    }
    enterState(i_nMode, i_nNext);
    return true;
}

// Exchanges the pending command for one that replaces the active dialog by the current page. The
// old command is deleted, so a caller must have finished with it, its sender included. After
// LEAVE_STAY or a failed store this answers with the same page again.
void RefLineApplC::answerCurrentDialog(CommandC*& io_rpCmd)
{
    auto* const pDlgCmd = new DlgCmdC(0);
    if (!QUARLO_ASSERT(NULL != pDlgCmd)) {
        return;
    }
    pDlgCmd->setDlg(m_pCurrentDialog, DlgCmdC::MD_REPLACE);
    pDlgCmd->setReceiver(this);
    delete io_rpCmd;
    io_rpCmd = pDlgCmd;
}

// Starts with the start page on the first call, and on later calls reopens the page that
// deactivate left alive, after collecting a search result if that page had started one.
bool RefLineApplC::activate()
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(m_pGlobalData != NULL);
    bool bResult = true;
    if (m_pCurrentDialog == nullptr) {
        // Set before the change so that leaveState sees ST_START to ST_START, which leaves the job
        // data alone.
        m_pGlobalData->setState(ST_START);
        bResult = changeState(MODE_LINE, ST_START);
    } else {
        // Back from the point search: its result is taken by asking for
        // the same state again.
        const int nState = m_pGlobalData->getState();
        const int nMode = m_pGlobalData->getArcDefMode();
        const auto* const pPointDlg = dynamic_cast<const RLiBasPtDlgC*>(m_pCurrentDialog);
        const auto* const pStakeDlg = dynamic_cast<const RLiStoDefDlgC*>(m_pCurrentDialog);
        if (pPointDlg != nullptr && pPointDlg->isSearchStarted()) {
            if (nState == ST_BASE_PT1 || nState == ST_BASE_PT2) {
                bResult = changeState(MODE_LINE, nState);
            } else if ((nState == ST_ARC_CENTRE && nMode >= 2 && nMode <= 4) ||
                       (nState == ST_ARC_START && nMode >= 3 && nMode <= 5) ||
                       (nState == ST_ARC_END && nMode >= 4 && nMode <= 5)) {
                bResult = changeState(nMode, nState);
            }
        } else if (pStakeDlg != nullptr && pStakeDlg->isSearchStarted() && nState == ST_LINE_STAKE_DEF) {
            bResult = changeState(MODE_LINE, ST_LINE_STAKE_DEF);
        }
    }
    if (getActiveDlg() != m_pCurrentDialog && QUARLO_ASSERT(NULL != m_pCurrentDialog)) {
        // openDlg stands first in the condition so that the page is opened even when taking the
        // search result failed; the failure is still returned.
        bResult = openDlg(m_pCurrentDialog) && bResult;
    }
    return bResult;
}

// The base class is deactivated first and its result returned, then the stack is taken down to and
// including the current page. Dialogs above it are deleted if they are pool objects.
bool RefLineApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid());
    const bool bDone = UserApplicationC::deactivate();
    // Everything above the current dialog goes (the FNC menu, a view
    // opened over it); the current dialog stays alive for activate.
    while (DialogAdgC* const pActive = getActiveDlg()) {
        if (pActive == m_pCurrentDialog) {
            closeDlg();
            break;
        }
        closeDlg();
        if (pActive->isPoolObject()) {
            delete pActive;
        }
    }
    return bDone;
}

// Keeps the set-up status as it was before the start dialog handles a key, because that dialog may
// record missing data itself. startWork compares the two.
void RefLineApplC::noteSetupBefore()
{
    const DialogAdgC* const pActive = getActiveDlg();
    if (pActive == nullptr || pActive->getId() != DLG_START) {
        return;
    }
    m_nSetupBefore = InitDlgC::currentSetup();
}

void RefLineApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        // Has to run before the key is passed on below, or the status noted would already include
        // what the key changed.
        noteSetupBefore();
        auto* const pKey = static_cast<KeyEvtC*>(i_pEvt);
        if (pKey->getCode() == KeyEvtC::KC_FNC && m_pGlobalData != nullptr &&
            m_pGlobalData->getState() == ST_START) {
            // The shared start dialog refuses FNC; this program offers its
            // FNC menu there as in its point steps, so the dialog never
            // sees the key.
            handleKeyEvt(pKey, io_rpCmd);
            if (io_rpCmd != nullptr) {
                if (io_rpCmd->getSender() == nullptr) {
                    io_rpCmd->setSender(this);
                }
                handleCmd(io_rpCmd);
            }
            return;
        }
        dispatchEvt(getClassName(), "handleKeyEvt", &RefLineApplC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

// Moves on when the point page has recorded its point, by asking for the present state again so
// that leaveState takes the point. A point recorded in ST_BASE_PT1 thus leads to the ST_BASE_PT2
// page. The old page is deleted on the way, so pDlg must not be used after changeState.
bool RefLineApplC::takeRecordedPoint()
{
    const auto* const pDlg = dynamic_cast<const RLiBasPtDlgC*>(m_pCurrentDialog);
    if (pDlg == nullptr || !pDlg->isRecorded()) {
        return false;
    }
    const int nMode = m_pGlobalData->getArcDefMode();
    switch (m_pGlobalData->getState()) {
    case ST_ARC_CENTRE:
        return nMode >= 2 && nMode <= 4 && changeState(nMode, ST_ARC_CENTRE);
    case ST_ARC_END:
        return nMode >= 4 && nMode <= 5 && changeState(nMode, ST_ARC_END);
    case ST_ARC_START:
        return nMode >= 3 && nMode <= 5 && changeState(nMode, ST_ARC_START);
    case ST_BASE_PT1:
    case ST_BASE_PT2:
        return changeState(MODE_LINE, m_pGlobalData->getState());
    default:
        return false;
    }
}

namespace {

// The definition, choice, result and arc stake-out steps leave FNC and
// the USER key alone.
bool isPlainStep(int i_nState)
{
    switch (i_nState) {
    case RefLineApplC::ST_LINE_DEF:
    case RefLineApplC::ST_LINE_STAKE_DEF:
    case RefLineApplC::ST_CHOICE:
    case RefLineApplC::ST_ARC_CHOICE:
    case RefLineApplC::ST_ARC_RADIUS:
    case RefLineApplC::ST_ARC_RESULT:
        return true;
    default:
        // The stake-out choice and its methods are tested as a range, so their state values have
        // to stay together.
        return i_nState >= RefLineApplC::ST_STAKE_CHOICE && i_nState <= RefLineApplC::ST_STAKE_BY_ANGLE;
    }
}

// Function numbers from STA_USER_KEY: 0 is handled in handleUserKey, 1 to 9 go to
// runUserKeyFunction, and others only beep, as 10 would.
constexpr int USER_EDM_MODE = 0;
constexpr int USER_HIDDEN_POINT = 9;

} // namespace

void RefLineApplC::handleUserKey(CommandC*& io_rpCmd)
{
    std::int16_t function = 0;
    const RcT retval = olmetGetSysShort(STA_USER_KEY, &function);
    QUARLO_ASSERT(RC_OK == retval);
    if (function == USER_EDM_MODE) {
        // The dialog shows the values of the mode switched to.
        DialogAdgC* const pActive = getActiveDlg();
        if (pActive != nullptr) {
            // The active page is deactivated around the switch and activated after it, so that it
            // reads its values again in the new mode.
            pActive->onDeactivate();
        }
        fncSwitchEdmMode(APPL_ID, true, true);
        if (pActive != nullptr) {
            pActive->onActivate();
        }
    } else if (function < 0 || function > USER_HIDDEN_POINT ||
               !runUserKeyFunction(function, APPL_ID, io_rpCmd)) {
        olmetBeepAlarm();
    }
    // The key counts as answered even when it only beeped.
    answerNopUnlessAnswered(io_rpCmd);
}

// Handles a key after the dialogs. A command already present means a dialog has answered it, and
// it is then changed only if a recorded point moves the program on; otherwise the key is looked at
// here.
void RefLineApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid());
    if (!QUARLO_ASSERT(NULL != i_pEvt) || !QUARLO_ASSERT(true == i_pEvt->isValid()) ||
        !QUARLO_ASSERT(EventC::EVT_KEY == i_pEvt->getType())) {
        return;
    }
    if (io_rpCmd != nullptr) {
        // A point dialog that recorded its point hands it over at once.
        if (takeRecordedPoint()) {
            answerCurrentDialog(io_rpCmd);
        }
        return;
    }
    const int nState = m_pGlobalData->getState();
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        handleEscKey(io_rpCmd);
        break;
    case KeyEvtC::KC_USER:
        if (!isPlainStep(nState)) {
            handleUserKey(io_rpCmd);
        }
        break;
    case KeyEvtC::KC_MEAS_REC:
        // The stake-out measurement recorded the point on this key.
        if (nState == ST_LINE_STAKE_MEASURE) {
            changeState(MODE_LINE, ST_LINE_STAKE_DEF);
            answerCurrentDialog(io_rpCmd);
        }
        break;
    case KeyEvtC::KC_FNC: {
        if (isPlainStep(nState)) {
            // The key is used up without opening the menu, whereas the USER key in a plain step is
            // left with no command at all.
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            break;
        }
        auto* const pDlgCmd = new DlgCmdC(0);
        if (QUARLO_ASSERT(NULL != pDlgCmd)) {
            pDlgCmd->setDlg(new FncDlgC(APPL_ID, APPL_ID), DlgCmdC::MD_OPEN);
            pDlgCmd->setReceiver(this);
            io_rpCmd = pDlgCmd;
        }
        break;
    }
    default:
        break;
    }
}

// Turns a softkey command into a change of state. io_rpCmd must not be null. The start page is
// recognised by being the active dialog, the others by the softkey block that sent the command;
// commands from other senders stay as they are.
void RefLineApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid());
    QUARLO_ASSERT(UserCmdC::CMD_USER == io_rpCmd->getType());
    DialogAdgC* const pActive = getActiveDlg();
    if (pActive != nullptr && pActive->getId() == DLG_START) {
        startWork(pActive, io_rpCmd);
        return;
    }
    auto* const pSoftkeys = dynamic_cast<SoftkeysAdgC*>(io_rpCmd->getSender());
    if (pSoftkeys == nullptr) {
        return;
    }
    // The softkey block decides the mode, and with it whether changeState runs the leave step.
    // These block ids, like the softkey ids in the switch below, come from several dialogs but
    // share one switch, so no two of them may have the same value.
    const int nMode = [&]() -> int {
        switch (pSoftkeys->getId()) {
        case RLiRefDefDlgC::ADG_SOFTKEYS:
        case RLiRefMeaDlgC::ADG_SOFTKEYS:
        case RLiStoDefDlgC::ADG_SOFTKEYS:
        case RLiStoMeaDlgC::ADG_SOFTKEYS:
            return MODE_LINE;
        case RArcStoMeaDlgC::ADG_SOFTKEYS:
            return MODE_ARC;
        default:
            return -1;
        }
    }();
    if (nMode < 0) {
        return;
    }
    int nNext = 0;
    switch (pSoftkeys->getLastSoftkeyId()) {
    case RLiRefDefDlgC::SK_NEW_LINE:
        nNext = ST_BASE_PT1;
        break;
    case RLiRefDefDlgC::SK_MEASURE:
        nNext = ST_LINE_MEASURE;
        break;
    case RLiRefDefDlgC::SK_STAKE_OUT:
        // From the line definition the stake-out page starts without earlier values. Coming back
        // from a stake-out measurement the flag is set, so that the values in use are shown again.
        m_pGlobalData->m_bStakeValuesSet = false;
        nNext = ST_LINE_STAKE_DEF;
        break;
    case RLiRefMeaDlgC::SK_DEFINITION:
    case RLiStoDefDlgC::SK_DEFINITION:
    case RLiStoMeaDlgC::SK_DEFINITION:
        nNext = ST_LINE_DEF;
        break;
    case RLiStoDefDlgC::SK_MEASURE:
        nNext = ST_LINE_STAKE_MEASURE;
        break;
    case RLiStoMeaDlgC::SK_STAKE_1:
    case RLiStoMeaDlgC::SK_STAKE_2:
    case RLiStoMeaDlgC::SK_STAKE_3:
        m_pGlobalData->m_bStakeValuesSet = true;
        nNext = ST_LINE_STAKE_DEF;
        break;
    case RArcStoMeaDlgC::SK_STAKE_1:
    case RArcStoMeaDlgC::SK_STAKE_2:
    case RArcStoMeaDlgC::SK_STAKE_3:
        m_pGlobalData->m_bStakeValuesSet = true;
        // The state is computed from the method, so the four method states must follow
        // ST_STAKE_CHOICE in the order of the method numbers. handleEscKey relies on the same
        // numbering.
        nNext = ST_STAKE_CHOICE + m_pGlobalData->getStakeMethod();
        break;
    case RArcStoMeaDlgC::SK_RESULT:
        nNext = ST_ARC_RESULT;
        break;
    default:
        // Handled by the dialog itself.
        return;
    }
    changeState(nMode, nNext);
    answerCurrentDialog(io_rpCmd);
}

// Moves from the start page to the choice of line or arc. Of job, station and orientation it
// records just the first one missing, then changes state whether or not the set-up is complete.
void RefLineApplC::startWork(DialogAdgC* i_pStartDlg, CommandC*& io_rpCmd)
{
    auto* const pInitDlg = dynamic_cast<InitDlgC*>(i_pStartDlg);
    if (!QUARLO_ASSERT(NULL != pInitDlg)) {
        return;
    }
    const int status = pInitDlg->getSetupStatus();
    if ((status & InitDlgC::SETUP_JOB) == 0) {
        pInitDlg->recordStartData();
    } else if ((status & InitDlgC::SETUP_STATION) == 0) {
        pInitDlg->recordStationData();
    } else if ((status & InitDlgC::SETUP_ORIENTATION) == 0) {
        pInitDlg->recordOrientationData();
    }
    // The start dialog has recorded what was missing before the command
    // came here; what it found missing was noted before it saw the key.
    const int setUp = status & m_nSetupBefore;
    if ((setUp & InitDlgC::SETUP_STATION) == 0 || (setUp & InitDlgC::SETUP_ORIENTATION) == 0) {
        InfoMsg6450C box;
        box.runModal();
    }
    changeState(MODE_LINE, ST_CHOICE);
    answerCurrentDialog(io_rpCmd);
}

namespace {

// The question before a step back; true when the user leaves the step.
bool leaveStep()
{
    RLiQuitApplDlgC box;
    return box.runModal() == 1;
}

} // namespace

// Finds the step before the present one, asks for confirmation where entered data would be left,
// and changes state. On the start page it ends the program instead.
void RefLineApplC::handleEscKey(CommandC*& io_rpCmd)
{
    const int nMode = m_pGlobalData->getArcDefMode();
    const int nState = m_pGlobalData->getState();
    // The state to go back to, asked for in mode nBackMode; 0 stays.
    int nBackMode = MODE_LINE;
    int nBack = 0;
    bool bAsk = false;
    switch (nState) {
    case ST_START: {
        // ST_END builds no page, so this only runs the leave step; ending the program is the work
        // of the terminate command below.
        changeState(MODE_LINE, ST_END);
        auto* const pApplCmd = new ApplCmdC(0);
        if (QUARLO_ASSERT(NULL != pApplCmd)) {
            pApplCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
            delete io_rpCmd;
            io_rpCmd = pApplCmd;
        }
        return;
    }
    case ST_BASE_PT1:
    case ST_ARC_CHOICE:
        nBack = ST_CHOICE;
        break;
    case ST_BASE_PT2:
    case ST_LINE_DEF:
        bAsk = true;
        // Counts on the two base point states and the line definition having consecutive values:
        // from ST_LINE_DEF this gives ST_BASE_PT2, and from there ST_BASE_PT1.
        nBack = nState - 1;
        break;
    case ST_LINE_MEASURE:
    case ST_LINE_STAKE_DEF:
        nBack = ST_LINE_DEF;
        break;
    case ST_LINE_STAKE_MEASURE:
        nBack = ST_LINE_STAKE_DEF;
        break;
    case ST_CHOICE:
        nBack = ST_START;
        break;
    case ST_ARC_CENTRE:
        // nBackMode stays MODE_LINE here, so the leave step has no case for this state and no
        // point is taken on the way back.
        nBack = ST_ARC_CHOICE;
        break;
    case ST_ARC_START:
        // With start, end and radius the start point is the first step, so it returns to the arc
        // choice without a question. In the other modes the centre comes before it and the user is
        // asked.
        bAsk = nMode != RLiDataC::ARC_DEF_START_END_RADIUS;
        nBackMode = nMode;
        nBack = bAsk ? ST_ARC_CENTRE : ST_ARC_CHOICE;
        break;
    case ST_ARC_END:
        bAsk = true;
        nBackMode = nMode;
        nBack = ST_ARC_START;
        break;
    case ST_ARC_RADIUS:
        bAsk = true;
        nBackMode = nMode;
        nBack = nMode == RLiDataC::ARC_DEF_CENTRE_RADIUS ? ST_ARC_CENTRE : ST_ARC_END;
        break;
    case ST_ARC_RESULT:
        bAsk = true;
        nBackMode = nMode;
        // Goes back to the last page of the definition used: the start point for centre and start,
        // the end point for centre, start and end, and the radius page for the two modes that end
        // with a radius.
        nBack = nMode == RLiDataC::ARC_DEF_CENTRE_START ? ST_ARC_START
                : nMode == RLiDataC::ARC_DEF_CENTRE_START_END ? ST_ARC_END
                                                              : ST_ARC_RADIUS;
        break;
    case ST_ARC_MEASURE:
    case ST_STAKE_CHOICE:
        // The arc on show was recorded when its result page was left.
        m_pGlobalData->m_bArcResultPending = false;
        nBackMode = MODE_ARC;
        nBack = ST_ARC_RESULT;
        break;
    case ST_STAKE_BY_POINT:
    case ST_STAKE_BY_ARC:
    case ST_STAKE_BY_CHORD:
    case ST_STAKE_BY_ANGLE:
        // Clears the stepping values on leaving a method page, so that the method chosen next does
        // not continue with them.
        m_pGlobalData->m_nStepCount = 0;
        m_pGlobalData->m_dStepStart = 0.0;
        m_pGlobalData->m_dStakeArcLength = 0.0;
        m_pGlobalData->m_dStepIncrement = 0.0;
        nBackMode = MODE_ARC;
        nBack = ST_STAKE_CHOICE;
        break;
    case ST_ARC_STAKE_MEASURE:
        m_pGlobalData->m_bStakeValuesSet = true;
        nBackMode = MODE_ARC;
        nBack = ST_STAKE_CHOICE + m_pGlobalData->getStakeMethod();
        break;
    default:
        return;
    }
    // The cases that ask have changed no data above, so a refusal leaves the state and its values
    // as they were.
    if (bAsk && !leaveStep()) {
        // The dialog stays and the key is used up.
        answerNop(io_rpCmd);
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
        return;
    }
    changeState(nBackMode, nBack);
    answerCurrentDialog(io_rpCmd);
}
