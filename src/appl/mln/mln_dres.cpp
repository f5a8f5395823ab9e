/*
 * Shows a computed line and leads on from it. The first activation has the shared line data
 * compute the results, copies them into the members the fields are bound to, derives the grade and
 * stores the record. After that the dialog only reacts: keys go through the question before
 * leaving, and user commands of the softkey bar reach the virtual handleSoftkey. There a subclass
 * takes its own softkeys and leaves the new line to the base, which replaces this dialog by the
 * first measuring dialog of the same mode.
 */
#include "appl/mln/mln_dres.h"

#include <cmath>

#include "appl/com/com_func.h"
#include "appl/com/com_prog.h"
#include "appl/mln/mln_appl.h"
#include "appl/mln/mln_dbas.h"
#include "appl/mln/mln_dp1.h"
#include "appl/mln/mln_dr1.h"
#include "appl/mln/mln_glob.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The softkeys of both result dialogs send copies of it.
UserCmdC s_applCmd(UserCmdC::CMD_USER, 0);

constexpr std::int16_t ANGLE_KIND_PLAIN = 0;

} // namespace

// Every id is an offset from i_dialogId: dialog 4750 gets the fields 4751 to 4758, the bar 4759
// and the softkeys 4760 to 4762. The fields hold pointers to this object's members, so filling the
// members is what supplies the values.
MlnResultBaseDlgC::MlnResultBaseDlgC(IdT i_dialogId, int i_nMode)
    : UserDialogAdgC(i_dialogId),
      m_pMlnData(MlnApplC::activeMlnData()),
      m_nMode(i_nMode),
      m_ptId1Adg(i_dialogId + FLD_POINT_1, &m_ptId1, nullptr),
      m_ptId2Adg(i_dialogId + FLD_POINT_2, &m_ptId2, nullptr),
      m_azimuthAdg(i_dialogId + FLD_AZIMUTH, &m_dAzimuth, nullptr, ANGLE_KIND_PLAIN),
      m_horizDistAdg(i_dialogId + FLD_HORIZ_DIST, &m_dHorizDist, nullptr),
      m_scaledHorizDistAdg(i_dialogId + FLD_SCALED_HORIZ_DIST, &m_dScaledHorizDist, nullptr),
      m_slopeDistAdg(i_dialogId + FLD_SLOPE_DIST, &m_dSlopeDist, nullptr),
      m_heightDiffAdg(i_dialogId + FLD_HEIGHT_DIFF, &m_dHeightDiff, nullptr),
      m_gradeAdg(i_dialogId + FLD_GRADE, &m_grade, nullptr),
      m_softkeys(i_dialogId + SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid ());
    // Runs over the ids 10, 11 and 12, so the three SK_ constants must stay consecutive. The last
    // two are registered here although only a subclass handles them.
    for (IdT softkey = SK_NEW_LINE; softkey <= SK_OTHER_MODE; ++softkey) {
        m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(i_dialogId + softkey), &s_applCmd);
    }
    QUARLO_ASSERT(NULL != m_pMlnData);
}

MlnResultBaseDlgC::~MlnResultBaseDlgC() = default;

bool MlnResultBaseDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_azimuthAdg.isValid() && m_horizDistAdg.isValid() &&
           m_scaledHorizDistAdg.isValid() && m_slopeDistAdg.isValid() && m_heightDiffAdg.isValid() &&
           m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void MlnResultBaseDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    if (!m_bFirstActivation) {
        return;
    }
    // Cleared before storeResult, which runs a modal box: a further activation meanwhile returns
    // early and cannot write the line twice.
    m_bFirstActivation = false;
    m_pMlnData->getResults(m_ptId1, m_ptId2, m_dAzimuth, m_dHorizDist, m_dScaledHorizDist, m_dSlopeDist,
                           m_dHeightDiff);
    // The grade follows the unscaled horizontal distance, like the slope distance. The height
    // difference is still HUGE_VAL here when a point has no height.
    formatGradePercent(m_dHorizDist, m_dHeightDiff, m_grade);
    m_pMlnData->storeResult();
}

void MlnResultBaseDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MlnResultBaseDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void MlnResultBaseDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    mlnAskBeforeLeaving(this, i_e, io_rpCmd);
}

void MlnResultBaseDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void MlnResultBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // A user command from another sender stays pending, untouched.
    if (io_rpCmd->getSender() == &m_softkeys) {
        handleSoftkey(m_softkeys.getLastSoftkeyId(), io_rpCmd);
    }
}

void MlnResultBaseDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkeyId, CommandC*& io_rpCmd)
{
    // A subclass must deal with its own two softkeys before it calls this, as any other id ends
    // here without an answer.
    if (!QUARLO_ASSERT(i_softkeyId == getId() + SK_NEW_LINE)) {
        return;
    }
    // The reset also sets the data's mode to invalid, so the choice below relies on m_nMode, the
    // copy kept since construction.
    m_pMlnData->reset();
    if (m_nMode == MlnDataC::MLN_MODE_POLYGONAL) {
        replaceBy(new MlnMeasPolygonal1DlgC(), io_rpCmd);
    } else {
        replaceBy(new MlnMeasRadial1DlgC(), io_rpCmd);
    }
}

void MlnResultBaseDlgC::replaceBy(UserDialogAdgC* i_pDlg, CommandC*& io_rpCmd)
{
    answerDlgCmd(i_pDlg, DlgCmdC::MD_REPLACE, io_rpCmd);
}
