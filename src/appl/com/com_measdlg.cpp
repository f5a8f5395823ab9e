/*
 * Shows the instrument's live angles beside the distance measured last, and copies both into a
 * measurement record. Measurement events and activation refresh member variables to which the
 * input and display fields are bound; edits come back as user commands and are written to the
 * instrument. The distance flag m_bDistanceValid ties the steps together: measureDistanceStep sets
 * it, and the later steps use it to choose between the angles held with the distance and the live
 * ones. HUGE_VAL marks a value that could not be read.
 */
#include "appl/com/com_measdlg.h"

#include <cmath>

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t KIND_PLAIN = 0;
constexpr std::uint8_t MEAS_KIND_DISTANCE = 0;

// Indexes into m_bCorrFlags; its array size of 5 must follow any change here.
enum CorrFlagE { CORR_HZ, CORR_179, CORR_173, CORR_178_FROM_173, CORR_176 };

double retried(std::uint16_t i_id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    // A failed read may have written to value, so it is set back to HUGE_VAL.
    if (getDoubleValueRetry(static_cast<std::int16_t>(i_id), READ_MODE_STORED, &display, &value) != RC_OK) {
        value = HUGE_VAL;
    }
    return value;
}

// HUGE_VAL when the value cannot be read.
bool readPlain(std::uint16_t i_id, double* o_pValue)
{
    double display = 0.0;
    if (olmetGetSysDouble(i_id, READ_MODE_PLAIN, &display, o_pValue) != RC_OK) {
        *o_pValue = HUGE_VAL;
        return false;
    }
    return true;
}

} // namespace

// The fields keep working on the addresses of the value members and commands, which are declared
// before them and so are constructed earlier and destroyed later. Only reflector height and Hz get
// the edit command.
MeasureDlgC::MeasureDlgC(IdT i_dialogId)
    : LiteCodingDlgC(i_dialogId, LAYOUT_BASE, false),
      m_dDistanceV(HUGE_VAL),
      m_dSlopeDistance(HUGE_VAL),
      m_dHorizontalDistance(HUGE_VAL),
      m_dHeightDifference(HUGE_VAL),
      m_buttonCmd(UserCmdC::CMD_USER, i_dialogId),
      m_editCmd(UserCmdC::CMD_USER, i_dialogId),
      m_reflectorHeightAdg(ADG_REFLECTOR_HEIGHT, &m_dReflectorHeight, &m_editCmd),
      m_hzAdg(ADG_HZ, &m_dHz, &m_editCmd, AngleAdgC::KIND_HZ),
      m_vAdg(ADG_V, &m_dV, nullptr, AngleAdgC::KIND_V),
      m_distanceVAdg(ADG_DISTANCE_V, &m_dDistanceV, nullptr, KIND_PLAIN),
      m_slopeDistanceAdg(ADG_SLOPE_DISTANCE, &m_dSlopeDistance, nullptr),
      m_horizontalDistanceAdg(ADG_HORIZONTAL_DISTANCE, &m_dHorizontalDistance, nullptr),
      m_heightDifferenceAdg(ADG_HEIGHT_DIFFERENCE, &m_dHeightDifference, nullptr),
      m_buttonAdg(ADG_BUTTON, &m_buttonCmd)
{
    QUARLO_ASSERT(true == isValid());
}

// The fields go before the dialog drops its view: no widget may outlive them.
MeasureDlgC::~MeasureDlgC()
{
    destroyView();
}

bool MeasureDlgC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void MeasureDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
        dispatchEvt(getClassName(), "handleMeasurementEvt", &MeasureDlgC::handleMeasurementEvt, i_pEvt, io_rpCmd);
        return;
    }
    LiteCodingDlgC::handleEvent(i_pEvt, io_rpCmd);
}

void MeasureDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    // A sight that brought no distance of its own ends the one measured
    // before: the page no longer shows it with these angles.
    if (isDistanceOfAnotherSight()) {
        m_bDistanceValid = false;
    }
    updateValues();
    // The event is the dialog's: nothing further handles it.
    answerNopUnlessAnswered(io_rpCmd);
}

void MeasureDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    LiteCodingDlgC::handleCmd(io_rpCmd);
}

void MeasureDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // A user command with another id ends here and does not reach the base class.
    if (io_rpCmd == nullptr || io_rpCmd->getId() != getId()) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_hzAdg) {
        // The held distance belongs to the old direction, so it is discarded before the new Hz is
        // set. When the instrument refuses the Hz, the distance is already gone, but face and
        // orientation keep their values.
        clearDistance();
        if (olmetSetSysDouble(SYS_HZ, m_dHz, 0) != RC_OK) {
            olmetBeepAlarm();
            return;
        }
        // The direction typed in holds for the face in use.
        writeStatusValue(STA_FACE_OF_ORIENTATION, readStatusValue(STA_FACE));
        writeDoubleValue(SYS_ORIENTATION, m_dHz);
        return;
    }
    if (pSender == &m_reflectorHeightAdg) {
        writeDoubleValue(SYS_REFLECTOR_HEIGHT, m_dReflectorHeight);
        return;
    }
    LiteCodingDlgC::handleUserCmd(io_rpCmd);
}

void MeasureDlgC::onActivate()
{
    olmetMeasStub();
    updateValues();
    LiteCodingDlgC::onActivate();
}

void MeasureDlgC::onDeactivate()
{
    LiteCodingDlgC::onDeactivate();
}

bool MeasureDlgC::updateValues()
{
    readAngles();
    if (m_bDistanceValid) {
        readDistances();
    }
    readCorrectionFlags();
    return true;
}

bool MeasureDlgC::readAngles()
{
    m_dReflectorHeight = readDoubleValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    m_dHz = retried(SYS_HZ);
    m_dV = retried(SYS_V);
    // One unreadable angle is enough to make the pair invalid.
    m_bAnglesValid = m_dHz < HUGE_VAL && m_dV < HUGE_VAL;
    return m_bAnglesValid;
}

// Returns the flag, not the success of the reads: it can clear the flag but never set it. With the
// flag already false, the members are still filled and the result stays false. Only the slope
// distance decides; another value that fails becomes HUGE_VAL and the distance remains valid.
bool MeasureDlgC::readDistances()
{
    if (!readPlain(SYS_SLOPE_DIST, &m_dSlopeDistance)) {
        m_bDistanceValid = false;
        m_dHorizontalDistance = HUGE_VAL;
        m_dHeightDifference = HUGE_VAL;
        m_dDistanceV = HUGE_VAL;
        return m_bDistanceValid;
    }
    readPlain(SYS_HORIZ_DIST, &m_dHorizontalDistance);
    readPlain(SYS_HEIGHT_DIFF, &m_dHeightDifference);
    readPlain(SYS_V, &m_dDistanceV);
    return m_bDistanceValid;
}

bool MeasureDlgC::readCorrectionFlags()
{
    // The sense is reversed here: status 0 gives true, while for the others a nonzero status does.
    m_bCorrFlags[CORR_HZ] = readStatusValue(STA_HZ_DIRECTION) == 0;
    m_bCorrFlags[CORR_179] = readStatusValue(STA_CORR_179) != 0;
    m_bCorrFlags[CORR_173] = readStatusValue(STA_COMPENSATOR) != 0;
    m_bCorrFlags[CORR_178_FROM_173] = m_bCorrFlags[CORR_173];
    m_bCorrFlags[CORR_176] = readStatusValue(STA_CORR_176) != 0;
    return true;
}

void MeasureDlgC::resetMeasurement()
{
    // Discarding comes first, so that the reads below see the instrument without the distance.
    clearDistance();
    readAngles();
    readDistances();
    readCorrectionFlags();
    m_bDistanceValid = false;
}

bool MeasureDlgC::measureDistanceStep(FSMeasurementC* io_pRecord)
{
    // Keeps the old distance out of the bound members while measureDistance waits or shows a box.
    m_dSlopeDistance = HUGE_VAL;
    m_dHorizontalDistance = HUGE_VAL;
    m_dHeightDifference = HUGE_VAL;
    m_dDistanceV = HUGE_VAL;
    m_bDistanceValid = measureDistance(0);
    // The flag must hold the outcome of measureDistance before this call, which returns it
    // unchanged or clears it when the slope distance cannot be read.
    m_bDistanceValid = readDistances();
    if (io_pRecord != nullptr) {
        io_pRecord->setMeasKind(MEAS_KIND_DISTANCE);
        io_pRecord->setIsDistanceAvailable(m_bDistanceValid);
        io_pRecord->setSlopeDist(m_dSlopeDistance);
    }
    return m_bDistanceValid;
}

bool MeasureDlgC::putAngles(FSMeasurementC* io_pRecord)
{
    readAngles();
    // The telescope may have turned since the distance: the angles come
    // with it.
    double hz = m_dHz;
    // Example: distance measured at Hz 1.2, telescope now at 1.5: the record gets 1.2, while m_dHz
    // stays 1.5. If this read fails, the record gets HUGE_VAL and the result is false.
    if (m_bDistanceValid && !readPlain(SYS_HZ, &hz)) {
        m_bAnglesValid = false;
    }
    if (io_pRecord != nullptr) {
        io_pRecord->setMeasKind(MEAS_KIND_DISTANCE);
        io_pRecord->setReflectorHeight(m_dReflectorHeight);
        io_pRecord->setHz(hz);
        io_pRecord->setV(m_bDistanceValid ? m_dDistanceV : m_dV);
        io_pRecord->setIsDistanceAvailable(m_bDistanceValid);
        io_pRecord->setSlopeDist(m_dSlopeDistance);
    }
    return m_bAnglesValid;
}

// Reads the held distance again without measuring. Without a valid one the record is left
// untouched, unlike in measureDistanceStep, which also enters a failure.
bool MeasureDlgC::putDistance(FSMeasurementC* io_pRecord)
{
    m_bDistanceValid = readDistances();
    if (io_pRecord != nullptr && m_bDistanceValid) {
        io_pRecord->setMeasKind(MEAS_KIND_DISTANCE);
        io_pRecord->setIsDistanceAvailable(true);
        io_pRecord->setSlopeDist(m_dSlopeDistance);
    }
    return m_bDistanceValid;
}

void MeasureDlgC::putCorrectionFlags(FSMeasurementC* io_pRecord)
{
    readCorrectionFlags();
    if (io_pRecord == nullptr) {
        return;
    }
    io_pRecord->setCorrFlag171(m_bCorrFlags[CORR_HZ]);
    io_pRecord->setCorrFlag179(m_bCorrFlags[CORR_179]);
    // The 178 flag follows status 173 here; the record layer takes it from
    // status 178.
    io_pRecord->setCorrFlag178(m_bCorrFlags[CORR_178_FROM_173]);
    io_pRecord->setCorrFlag173(m_bCorrFlags[CORR_173]);
    io_pRecord->setCorrFlag176(m_bCorrFlags[CORR_176]);
}

bool MeasureDlgC::measureAll(FSMeasurementC* io_pRecord)
{
    // The distance comes first because putAngles chooses its angles by the flag. Without a
    // distance putAngles is skipped and the record's angles stay as they were.
    const bool bMeasured = measureDistanceStep(io_pRecord) && putAngles(io_pRecord);
    putCorrectionFlags(io_pRecord);
    return bMeasured;
}
