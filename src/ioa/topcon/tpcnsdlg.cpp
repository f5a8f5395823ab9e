/*
 * Runs a set-out dialog steered through pool data: a received direction sets the circle, and a
 * received distance is compared with the measured horizontal distance. The event handlers renew
 * the member values behind the fields and hand back a command in io_rpCmd. m_dTarget serves twice,
 * for the difference on display and as the offset topconSendRequested takes off the horizontal
 * distance it sends. HUGE_VAL in a value member means that there is no value.
 */
#include "ioa/topcon/tpcnsdlg.h"

#include <cmath>

#include "appl/com/com_circle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_keymeas.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "ioa/topcon/topcon.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::uint32_t POOL_STATUS = 0;
constexpr std::uint32_t POOL_SYSTEM = 1;
constexpr std::uint32_t POOL_TEMP = 2;

constexpr std::uint16_t TMP_DIRECTION = 24;
constexpr std::uint16_t TMP_DISTANCE = 34;

constexpr std::int16_t MEAS_PROGRAM_DISCARD = 3;
constexpr std::int16_t MEAS_MODE_DISCARD = 1;
constexpr std::int16_t MEAS_PROGRAM_STOP = 0;
constexpr std::int16_t MEAS_MODE_CONTINUOUS = 2;

constexpr char APPL_TOPCON = 100;
constexpr char SUB_APPL_SETOUT = 111;
// A set-out distance this close to zero means the point is reached.
constexpr double CLOSE_DISTANCE = 0.00005;

std::int16_t readShort(std::uint16_t i_id)
{
    std::int16_t value = 0;
    if (olmetGetSysShort(i_id, &value) != RC_OK) {
        return 0;
    }
    return value;
}

// The result of the read is not looked at: value keeps HUGE_VAL, the mark for no value, unless the
// call writes it.
double readStored(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = 0.0;
    double value = HUGE_VAL;
    readMeasuredValue(static_cast<std::int16_t>(i_id), i_mode, &display, &value);
    return value;
}

// The stored value of temporary item i_id; false when it cannot be read.
bool readTempValue(std::uint16_t i_id, double* o_pValue)
{
    const char* pText = nullptr;
    double display = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    return olmetGetTempValue(i_id, &pText, &display, o_pValue, &unitType, &flag) == RC_OK;
}

} // namespace

// Shared by the point id and reflector height fields; handleUserCmd tells them apart by the
// sender.
UserCmdC TopconSetoutDlgC::s_userCmd(UserCmdC::CMD_USER, 0);

TopconSetoutDlgC::TopconSetoutDlgC(ApplicationC* i_pAppl)
    : DispatchC(DLG_SETOUT),
      m_pAppl(i_pAppl),
      m_dHz(HUGE_VAL),
      m_dV(HUGE_VAL),
      m_dDiff(HUGE_VAL),
      m_dHd(HUGE_VAL),
      m_dTarget(HUGE_VAL),
      m_dReflHeight(HUGE_VAL),
      m_pointIdAdg(ADG_POINT_ID, &m_pointId, &s_userCmd),
      m_hzAdg(ADG_HZ, &m_dHz, nullptr, SYS_HZ),
      m_vAdg(ADG_V, &m_dV, nullptr, SYS_V),
      m_diffAdg(ADG_DIFFERENCE, &m_dDiff, nullptr),
      m_hdAdg(ADG_HORIZ_DIST, &m_dHd, nullptr),
      m_reflHeightAdg(ADG_REFLECTOR_HEIGHT, &m_dReflHeight, &s_userCmd)
{
    QUARLO_ASSERT(true == isValid());
    m_pointIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    // Starts without a distance from earlier work. A valid direction already in the temporary item
    // is then applied at once, with no pool event needed.
    olmetDoMeasure(MEAS_PROGRAM_DISCARD, MEAS_MODE_DISCARD);
    double direction = 0.0;
    if (readTempValue(TMP_DIRECTION, &direction) && isValidDmsAngle(direction)) {
        setDirection(direction);
    }
}

TopconSetoutDlgC::~TopconSetoutDlgC()
{
    clearParams216and217();
    // Called here while the fields and the values they point to still exist.
    destroyView();
}

bool TopconSetoutDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pointIdAdg.isValid() && m_hzAdg.isValid() && m_vAdg.isValid() &&
           m_diffAdg.isValid() && m_hdAdg.isValid() && m_reflHeightAdg.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG && m_pAppl != nullptr;
}

// Reloads the fields from the system values on each activation. olmetMeasStub comes before the
// distance and angle reads; an unreadable point id leaves the old one standing.
void TopconSetoutDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    char pointId[64] = "";
    if (olmetGetSysString(SYS_POINT_ID, pointId) == RC_OK) {
        m_pointId.format("%s", pointId);
    }
    m_dReflHeight = readStored(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    olmetMeasStub();
    refreshDistance();
    readAngles();
}

void TopconSetoutDlgC::onDeactivate() {}

void TopconSetoutDlgC::readAngles()
{
    m_dHz = readStored(SYS_HZ, READ_MODE_STORED);
    m_dV = readStored(SYS_V, READ_MODE_STORED);
}

// Measured 20.350 against a target of 20.000 gives +0.350, so a positive difference means too far
// out. Without a distance both values are emptied, but m_dTarget stays for the next measurement.
void TopconSetoutDlgC::refreshDistance()
{
    if (readShort(STA_DISTANCE_AVAILABLE) != 1) {
        m_dDiff = HUGE_VAL;
        m_dHd = HUGE_VAL;
        return;
    }
    m_dHd = readStored(SYS_HORIZ_DIST, READ_MODE_PLAIN);
    // Before the first set-out distance there is nothing to compare with.
    const bool bComparable = std::isfinite(m_dHd) && std::isfinite(m_dTarget);
    // Both must be finite: two HUGE_VAL would subtract to NaN, a missing target alone to minus
    // infinity.
    m_dDiff = bComparable ? m_dHd - m_dTarget : HUGE_VAL;
}

// The distance is discarded first and stays so even if the circle is then not set. The angles are
// read again on every path, and the answer is true only if recordCircle returned true.
bool TopconSetoutDlgC::setDirection(double i_angle)
{
    olmetDoMeasure(MEAS_PROGRAM_DISCARD, MEAS_MODE_DISCARD);
    // The direction sets the circle on the sight in view as a typed Hz does:
    // recorded as a run under an id of its own (in the job whatever the
    // record destination), or not set at all. The conversion from the
    // display unit counts Hz the other way itself when status 171 says so.
    bool bTaken = false;
    std::int32_t unitType = 0;
    bool bMeasured = false;
    bool bAttr1 = false;
    bool bAttr2 = false;
    std::uint8_t attribute = 0;
    double hz = HUGE_VAL;
    CircleSightS sight;
    sight.m_targetId = nextCircleTargetId(true);
    if (sight.m_targetId.isEmpty()) {
        // Box 6020 told why.
    } else if (olmetGetSysDoubleInfo(SYS_HZ, &unitType, &bMeasured, &bAttr1, &bAttr2, &attribute) != RC_OK ||
               olmetConvertFromDisplay(SYS_HZ, i_angle, unitType, &hz) != RC_OK || !std::isfinite(hz)) {
        olmetBeepAlarm();
    } else {
        sight.m_applId = APPL_TOPCON;
        sight.m_reflHeight = m_dReflHeight;
        sight.m_hz = hz;
        bTaken = recordCircle(sight);
    }
    readAngles();
    return bTaken;
}

// Takes the decimals as minutes and seconds: 123.4530 is 123 degrees, 45 minutes, 30 seconds.
// 12.6000 fails because it has 60 minutes.
bool TopconSetoutDlgC::isValidDmsAngle(double i_value)
{
    if (!std::isfinite(i_value) || i_value < 0.0 || i_value >= 360.0) {
        return false;
    }
    const auto deg = static_cast<std::int16_t>(std::floor(i_value));
    const double fraction = i_value - deg;
    // The 0.2 makes up for decimals that binary cannot hold exactly: 0.44999999 would otherwise be
    // cut to 44 minutes instead of 45. For the seconds, 4530.2 is cut to 4530 and modulo 100
    // leaves 30.
    const auto min = static_cast<std::int16_t>(static_cast<std::int16_t>(fraction * 100.0 + 0.2) % 100);
    const auto sec = static_cast<std::int16_t>(static_cast<std::int16_t>(fraction * 10000.0 + 0.2) % 100);
    return deg >= 0 && deg < 360 && min >= 0 && min < 60 && sec >= 0 && sec < 60;
}

void TopconSetoutDlgC::measure()
{
    measureDistance(0);
    refreshDistance();
    readAngles();
}

// Records only after a successful measurement, but writes the field's point id to the system value
// either way.
void TopconSetoutDlgC::measureAndRecord()
{
    if (measureDistance(0)) {
        recordMeasurement(APPL_TOPCON, SUB_APPL_SETOUT, false, m_pointId, nullptr, false, true, true);
    }
    char pointId[64] = "";
    m_pointId.getString(pointId, sizeof(pointId));
    olmetSetSysString(SYS_POINT_ID, pointId);
    refreshDistance();
    readAngles();
}

// Before the first target, HUGE_VAL as offset would make the reduced distance infinite and the
// record would be dropped; 0.0 lets the distance go out as measured.
double TopconSetoutDlgC::recordOffset() const
{
    return std::isfinite(m_dTarget) ? m_dTarget : 0.0;
}

// Overwrites io_rpCmd unseen, so callers first check that it is empty. The new command passes to
// whoever takes io_rpCmd; nothing here deletes it.
void TopconSetoutDlgC::answerClose(CommandC*& io_rpCmd)
{
    auto* pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    io_rpCmd = pCmd;
}

void TopconSetoutDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        answerClose(io_rpCmd);
        return;
    case KeyEvtC::KC_USER:
    case KeyEvtC::KC_FNC:
        olmetBeepAlarm();
        answerNopUnlessAnswered(io_rpCmd);
        return;
    default:
        // The key code decides in measkey::handle which action runs, measuring alone or measuring
        // with recording.
        measkey::handle(i_pEvt->getCode(), [this] { measure(); }, [this] { measureAndRecord(); }, io_rpCmd);
        return;
    }
}

void TopconSetoutDlgC::handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_MEASUREMENT);
    readAngles();
    // 5 and 9 are the modes topconSetEdmMode picks for continuous measuring, where the distance
    // can change with an event. In other modes only the angles follow.
    const std::int16_t edmMode = readShort(STA_EDM_MODE);
    if (edmMode == 9 || edmMode == 5) {
        refreshDistance();
    }
    answerNopUnlessAnswered(io_rpCmd);
}

// Pool and id are tested together, since an id has meaning only within its pool. Data not handled
// here returns without an answer.
void TopconSetoutDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_POOLDATA);
    if (io_rpCmd != nullptr) {
        return;
    }
    const std::uint32_t poolId = i_pEvt->getPoolId();
    const std::uint16_t dataId = i_pEvt->getDataId();
    if (poolId == POOL_STATUS && dataId == STA_TOPCON_CODE) {
        // A new request code measures with sending off. The record goes out only when the request
        // flag reads 1, which runs the request again.
        if (topconSendRequested(false, recordOffset())) {
            refreshDistance();
        }
    } else if (poolId == POOL_STATUS && dataId == STA_TOPCON_REQUEST) {
        if (readShort(STA_TOPCON_REQUEST) == 1 && topconSendRequested(true, recordOffset())) {
            refreshDistance();
        }
    } else if (poolId == POOL_STATUS && dataId == STA_TOPCON_SETOUT) {
        // When the flag reads 0, a continuous measurement still running is stopped; any other
        // measuring status is left alone.
        if (readShort(STA_TOPCON_SETOUT) == 0 && readShort(STA_MEASURING) == MEAS_MODE_CONTINUOUS) {
            olmetDoMeasure(MEAS_PROGRAM_STOP, 0);
        }
    } else if (poolId == POOL_SYSTEM && dataId == SYS_POINT_ID) {
        // Normalized before it is read back, so the field shows the form now stored.
        normalizeNumericTextParam(SYS_POINT_ID);
        char pointId[64] = "";
        if (olmetGetSysString(SYS_POINT_ID, pointId) == RC_OK) {
            m_pointId.format("%s", pointId);
        }
    } else if (poolId == POOL_SYSTEM && dataId == SYS_REFLECTOR_HEIGHT) {
        m_dReflHeight = readStored(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        refreshDistance();
    } else if (poolId == POOL_TEMP && dataId == TMP_DIRECTION) {
        double direction = 0.0;
        if (readTempValue(TMP_DIRECTION, &direction) && isValidDmsAngle(direction)) {
            setDirection(direction);
        }
        // Also done when the direction was refused. After an accepted one the distance has been
        // discarded, so the distance fields must be renewed.
        readAngles();
        refreshDistance();
    } else if (poolId == POOL_TEMP && dataId == TMP_DISTANCE) {
        double distance = 0.0;
        if (readTempValue(TMP_DISTANCE, &distance)) {
            m_dTarget = distance;
            // 0.00004 m closes the dialog, 0.0001 m does not, and the sign does not matter. The
            // early return leaves the close command as the answer.
            if (std::fabs(distance) < CLOSE_DISTANCE) {
                answerClose(io_rpCmd);
                return;
            }
        }
        refreshDistance();
    } else {
        return;
    }
    answerNopUnlessAnswered(io_rpCmd);
}

// Passes the typed input from the member to the system value. io_rpCmd stays in place, and a
// command from another sender changes nothing.
void TopconSetoutDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    if (io_rpCmd->getSender() == &m_pointIdAdg) {
        char pointId[64] = "";
        m_pointId.getString(pointId, sizeof(pointId));
        olmetSetSysString(SYS_POINT_ID, pointId);
    } else if (io_rpCmd->getSender() == &m_reflHeightAdg) {
        olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight, 0);
        refreshDistance();
    }
}
