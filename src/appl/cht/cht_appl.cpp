#include "appl/cht/cht_appl.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "appl/cht/cht_d1.h"
#include "appl/com/com_angle.h"
#include "appl/com/com_sysval.h"
#include "appl/mln/mln_dres.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Temporary items of the two points.
constexpr std::uint16_t ITEM_NEWER_EAST = 1002;
constexpr std::uint16_t ITEM_OLDER_EAST = 1006;
constexpr std::int32_t UNIT_COORDINATE = 5;
constexpr std::int32_t UNIT_TEXT = 0;
constexpr std::uint8_t NO_FLAG = 255;

// The measured target.

constexpr int STORE_ATTEMPTS = 2;
constexpr int RESET_ATTEMPTS = 5;

// What counts as a direction or a length worth showing.
constexpr double MIN_AZIMUTH = 0.00001;
constexpr double MIN_LENGTH = 0.0001;

constexpr std::size_t ID_SIZE = 18; // 17 characters and the terminator

struct PointS {
    double m_coords[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    char m_id[ID_SIZE] = {};
};

bool writePoint(std::uint16_t i_firstItem, double i_dEast, double i_dNorth, double i_dHeight, const char* i_pcId)
{
    const double coords[] = {i_dEast, i_dNorth, i_dHeight};
    for (std::uint16_t i = 0; i < 3; ++i) {
        if (olmetSetTempValue(i_firstItem + i, nullptr, coords[i], UNIT_COORDINATE, NO_FLAG, 0) != RC_OK) {
            return false;
        }
    }
    return olmetSetTempValue(i_firstItem + 3, i_pcId != nullptr ? i_pcId : "", 0.0, UNIT_TEXT, NO_FLAG, 0) == RC_OK;
}

bool writePoints(const PointS& i_newer, const PointS& i_older)
{
    return chtWritePoints(i_newer.m_coords[0], i_newer.m_coords[1], i_newer.m_coords[2], i_newer.m_id,
                          i_older.m_coords[0], i_older.m_coords[1], i_older.m_coords[2], i_older.m_id);
}

// Writes both points; after a failure all temporary items are cleared and
// the write is tried again, up to i_attempts in all.
bool writePointsRetrying(const PointS& i_newer, const PointS& i_older, int i_attempts)
{
    bool bWritten = writePoints(i_newer, i_older);
    for (int attempt = 1; !bWritten && attempt < i_attempts; ++attempt) {
        olmetClearTempValues();
        bWritten = writePoints(i_newer, i_older);
    }
    QUARLO_ASSERT(bWritten);
    return bWritten;
}

// One point of the temporary items from its first item on: a coordinate
// whose item cannot be read stays unset, an id that is no text empty. False
// when any coordinate could not be read.
bool readStoredPoint(std::uint16_t i_firstItem, PointS& o_point)
{
    bool bRead = true;
    for (std::uint16_t i = 0; i < 3; ++i) {
        const char* pText = nullptr;
        double display = 0.0;
        double value = HUGE_VAL;
        std::int32_t unitType = 0;
        std::uint8_t flag = 0;
        if (olmetGetTempValue(i_firstItem + i, &pText, &display, &value, &unitType, &flag) == RC_OK) {
            o_point.m_coords[i] = value;
        } else {
            bRead = false;
        }
    }
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    std::int32_t unitType = -1;
    std::uint8_t flag = 0;
    if (olmetGetTempValue(i_firstItem + 3, &pText, &display, &value, &unitType, &flag) == RC_OK &&
        unitType == UNIT_TEXT && pText != nullptr) {
        std::snprintf(o_point.m_id, sizeof o_point.m_id, "%s", pText);
    }
    return bRead;
}

PointS readMeasuredTarget()
{
    PointS point;
    for (std::uint16_t i = 0; i < 3; ++i) {
        double display = 0.0;
        const RcT retval = olmetGetSysDouble(SYS_TARGET_EAST + i, READ_MODE_PLAIN, &display, &point.m_coords[i]);
        QUARLO_ASSERT(RC_OK == retval || TMC_ACCURACY_GUARANTEE == retval);
    }
    const RcT retval = olmetGetSysString(SYS_POINT_ID, point.m_id);
    QUARLO_ASSERT(RC_OK == retval);
    return point;
}

} // namespace

// The older point first: a write that fails half-way leaves the newer one
// as it was.
bool chtWritePoints(double i_dNewerEast, double i_dNewerNorth, double i_dNewerHeight, const char* i_pcNewerId,
                    double i_dOlderEast, double i_dOlderNorth, double i_dOlderHeight, const char* i_pcOlderId)
{
    return writePoint(ITEM_OLDER_EAST, i_dOlderEast, i_dOlderNorth, i_dOlderHeight, i_pcOlderId) &&
           writePoint(ITEM_NEWER_EAST, i_dNewerEast, i_dNewerNorth, i_dNewerHeight, i_pcNewerId);
}

bool chtStoreMeasuredPoint(char i_applId)
{
    PointS newer;
    PointS older;
    if (i_applId == ApplIdMeasRec || i_applId == ApplIdTacheometry) {
        readStoredPoint(ITEM_NEWER_EAST, older);
        newer = readMeasuredTarget();
    }
    return writePointsRetrying(newer, older, STORE_ATTEMPTS);
}

bool chtResetPoints()
{
    return writePointsRetrying(PointS(), PointS(), RESET_ATTEMPTS);
}

// ---------------------------------------------------------------------------
// The program

namespace {

double ppm(std::uint16_t i_id)
{
    double display = 0.0;
    double value = 0.0;
    const RcT rc = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    QUARLO_ASSERT(RC_OK == rc);
    return RC_OK == rc && std::isfinite(value) ? value : 0.0;
}

// A length worth showing; an unset one is not nothing.
bool notNothing(double i_dValue)
{
    return !(std::fabs(i_dValue) <= MIN_LENGTH);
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
    m_dHorizDist = std::sqrt(m_dDeltaNorth * m_dDeltaNorth + m_dDeltaEast * m_dDeltaEast);
    const double ppm2 = ppm(SYS_FIRST_SCALE_PPM);
    const double ppm1 = ppm(SYS_SECOND_SCALE_PPM);
    m_dScaledHorizDist = ((ppm1 + ppm2) * 1e-6 + 1.0) * m_dHorizDist;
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
    DialogAdgC* const pDlg = closeDlg();
    if (pDlg != nullptr && pDlg->isPoolObject()) {
        delete pDlg;
    }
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
        if (pDlg != nullptr && pDlg->isPoolObject()) {
            delete pDlg;
        }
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
