#include "appl/cht/cht_appl.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "appl/cht/cht_d1.h"
#include "appl/com/com_angle.h"
#include "appl/com/com_dlgstack.h"
#include "appl/com/com_func.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

using chtpoints::ITEM_NEWER_EAST;
using chtpoints::ITEM_OLDER_EAST;
using chtpoints::PointS;
using chtpoints::readStoredPoint;

// What counts as a direction or a length worth showing.
constexpr double MIN_AZIMUTH = 0.00001;
constexpr double MIN_LENGTH = 0.0001;


// A length worth showing: set and more than nothing. Points without heights
// leave dH and the slope distance unset, which shows nothing either.
bool notNothing(double i_dValue)
{
    return std::fabs(i_dValue) > MIN_LENGTH && i_dValue < HUGE_VAL;
}

} // namespace

CheckTieApplC::CheckTieApplC(int i_nMode) : m_nMode(i_nMode)
{
    QUARLO_ASSERT(true == isValid ());
}

CheckTieApplC::~CheckTieApplC() = default;

bool CheckTieApplC::isValid() const
{
    return ApplicationC::isValid();
}

void CheckTieApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void CheckTieApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
        traceCmd(getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void CheckTieApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==CommandC::CMD_DLG)) {
        return;
    }
    DlgCmdC* const pDlgCmd = static_cast<DlgCmdC*>(io_rpCmd);
    const DialogAdgC* const pActive = getActiveDlg();
    const bool bFromBox = pActive != nullptr && pDlgCmd->getSender() == pActive &&
                          (pActive->getId() == ChtMsg8220C::DIALOG_ID || pActive->getId() == ChtMsg8230C::DIALOG_ID);
    if (bFromBox && pDlgCmd->getMode() == DlgCmdC::MD_CLOSE) {
        chtAnswerTerminate(io_rpCmd);
        return;
    }
    if (pDlgCmd->getReceiver() == nullptr) {
        pDlgCmd->setReceiver(this);
    }
    QUARLO_ASSERT(pDlgCmd->getReceiver() != NULL);
}

bool CheckTieApplC::calculate()
{
    m_dDeltaEast = m_dDeltaNorth = m_dDeltaHeight = HUGE_VAL;
    m_dAzimuth = m_dHorizDist = m_dScaledHorizDist = m_dSlopeDist = HUGE_VAL;
    m_ptIdA = WStringC();
    m_ptIdB = WStringC();
    m_grade = WStringC();

    PointS a;
    PointS b;
    const bool bReadA = readStoredPoint(ITEM_NEWER_EAST, a);
    const bool bReadB = readStoredPoint(ITEM_OLDER_EAST, b);
    m_ptIdA = WStringC(a.m_id);
    m_ptIdB = WStringC(b.m_id);
    if (!bReadA || !bReadB) {
        return false;
    }
    m_dDeltaEast = a.m_coords[0] - b.m_coords[0];
    m_dDeltaNorth = a.m_coords[1] - b.m_coords[1];
    if (!std::isfinite(m_dDeltaEast) || !std::isfinite(m_dDeltaNorth)) {
        m_dDeltaEast = m_dDeltaNorth = HUGE_VAL;
        return false;
    }
    // A point without height gives no height difference and so no slope
    // distance, rather than an infinite one.
    const double dH = a.m_coords[2] - b.m_coords[2];
    const bool bHeights = std::isfinite(dH);
    m_dDeltaHeight = bHeights ? dH : HUGE_VAL;

    // Coincident points give atan2 (0, 0) = 0: no guard as in missing line.
    m_dAzimuth = std::fmod(std::atan2(m_dDeltaEast, m_dDeltaNorth) + TWO_PI, TWO_PI);
    // The points are on the grid (measured points carry the ppm, fixed
    // points are grid): their distance is the scaled one, and the distance
    // the instrument would measure is that without the ppm in force.
    const double dFactor = ppmFactorInForce();
    m_dScaledHorizDist = std::sqrt(m_dDeltaNorth * m_dDeltaNorth + m_dDeltaEast * m_dDeltaEast);
    m_dHorizDist = isSet(dFactor) && dFactor > 0.0 ? m_dScaledHorizDist / dFactor : m_dScaledHorizDist;
    m_dSlopeDist = bHeights ? std::sqrt(m_dHorizDist * m_dHorizDist + dH * dH) : HUGE_VAL;
    formatGradePercent(m_dHorizDist, m_dDeltaHeight, m_grade);
    return true;
}

bool CheckTieApplC::hasCheckTieResult()
{
    if (!calculate()) {
        return false;
    }
    return std::fabs(m_dAzimuth) > MIN_AZIMUTH || notNothing(m_dDeltaEast) || notNothing(m_dDeltaNorth) ||
           notNothing(m_dDeltaHeight) || notNothing(m_dHorizDist) || notNothing(m_dScaledHorizDist) ||
           notNothing(m_dSlopeDist) || m_ptIdA != m_ptIdB;
}

void CheckTieApplC::closeAndDeleteActiveDlg()
{
    closeAndDeleteTopDialog(*this);
}

bool CheckTieApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    olmetMeasStub();
    olmetMeasStub();

    DialogAdgC* pDlg = nullptr;
    if (m_nMode == ApplIdMeasRec || m_nMode == ApplIdTacheometry) {
        if (hasCheckTieResult()) {
            pDlg = new ChtDataDlgC(*this);
        } else {
            pDlg = new ChtMsg8230C();
        }
    } else {
        pDlg = new ChtMsg8220C();
    }
    if (pDlg == nullptr || !openDlg(pDlg)) {
        // The dialog stays with its maker when it cannot be shown.
        deleteIfPooled(pDlg);
        return false;
    }
    if (!ApplicationC::activate()) {
        closeAndDeleteActiveDlg();
        return false;
    }
    return getActiveDlg() != nullptr;
}

bool CheckTieApplC::deactivate()
{
    const bool b = UserApplicationC::deactivate();
    closeAndDeleteActiveDlg();
    return b;
}
