/*
 * Guides the sighting of a backsight point and decides what follows it. The differences on display
 * compare the live reading with what the coordinates give, and are computed anew after each
 * measurement event. Keys and softkeys share the measuring methods, which put readings into the
 * common SorDataC and return a command for the dispatcher. A recorded sight passes through record,
 * takeMeasurement and addMeasurement; record then asks for another point or calls finish. Whoever
 * returns a close command sets the exit code first.
 */
#include "appl/sor/sor_meas.h"

#include <cstdio>

#include "appl/com/com_circle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/sor/sor_dlg.h"
#include "appl/sor/sor_msg.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t ANGLE_KIND_PLAIN = 0;
constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr int INSTRUMENT_CLASS_1 = 1;

// The answer for a key or softkey that has been dealt with while the dialog stays open. It is a
// new object on each call, because handleDlgCmd puts it in place of a command it deletes.
CommandC* nop()
{
    return new NopCmdC(CommandC::ID_UNKNOWN);
}

} // namespace

SorMeasureDlgC::SorMeasureDlgC(SorDataC* i_pSorData)
    : DispatchC(DIALOG_ID, i_pSorData),
      m_hzDifferenceAdg(ADG_HZ_DIFFERENCE, &m_hzDifference, nullptr),
      m_orientationAdg(ADG_ORIENTATION, &m_orientation, nullptr),
      m_bsAzimuthAdg(ADG_BACKSIGHT_AZIMUTH, &m_bsAzimuth, nullptr, ANGLE_KIND_PLAIN),
      m_distDifferenceAdg(ADG_DIST_DIFFERENCE, &m_distDifference, nullptr),
      m_faceTextAdg(ADG_FACE_TEXT, &m_faceText, nullptr),
      m_ptIdAdg(ADG_POINT_ID, &m_ptIdText, nullptr),
      m_closeCmd(DIALOG_ID),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(NULL != m_pSorData);
    m_closeCmd.setDlg(this, DlgCmdC::MD_CLOSE);
    // All softkeys share one command, and handleDlgCmd tells them apart by the last softkey id. A
    // key added here needs its case there too, or it ends in the assertion of the default branch.
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_MEASURE_ALL, SK_MEASURE_DIST, SK_RECORD, SK_EDM_SETTINGS, SK_HZ_ZERO}) {
        m_softkeys.addSoftkey(id, &m_closeCmd);
    }
    if (m_pSorData != nullptr) {
        m_pSorData->computeOrientation();
        // Copied after computeOrientation and assigned nowhere else in the class, so the field
        // keeps the azimuth of this moment for the dialog's life.
        m_bsAzimuth = m_pSorData->m_bsAzimuth;
    }
    resetMeasurement();
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
SorMeasureDlgC::~SorMeasureDlgC()
{
    destroyView();
}

bool SorMeasureDlgC::isValid() const
{
    return MeasureDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pSorData != nullptr;
}

void SorMeasureDlgC::onActivate()
{
    // A call that arrives while the first one still runs returns at once, so the point is not
    // loaded twice. An early return added further down would leave the flag set and block every
    // later activation.
    if (m_bActivating) {
        return;
    }
    m_bActivating = true;
    loadCurrentPoint();
    MeasureDlgC::onActivate();
    QUARLO_ASSERT(true == isValid());
    m_bActivating = false;
}

void SorMeasureDlgC::onDeactivate()
{
    MeasureDlgC::onDeactivate();
}

void SorMeasureDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // The base handles the event first, so the tests and differences below work on the state it
    // leaves.
    DispatchC::handleEvent(i_pEvt, io_rpCmd);
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
        // A sight without a distance of its own ends DIST's: its reading
        // would orient the circle by another target's direction.
        if (isDistanceOfAnotherSight() && m_pSorData->withdrawDistanceReading()) {
            // m_orientation is the dialog's own copy and does not follow m_oriMean by itself; each
            // change of the mean has to be copied over.
            m_orientation = m_pSorData->m_oriMean;
        }
        computeDifferences();
    }
}

void SorMeasureDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command set by an earlier handler stands. Overwriting the pointer here would lose that
    // object.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        io_rpCmd = quit();
        return;
    case KeyEvtC::KC_MEAS:
        io_rpCmd = measureDist();
        return;
    case KeyEvtC::KC_MEAS_REC:
        io_rpCmd = measureAll();
        return;
    default:
        return;
    }
}

void SorMeasureDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    // The id alone does not mark a softkey: the close commands made by closeCommand and quit carry
    // the same one. The sender tells them apart.
    if (io_rpCmd->getId() != DIALOG_ID || io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    CommandC* pResult = nullptr;
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MEASURE_ALL:
        pResult = measureAll();
        break;
    case SK_MEASURE_DIST:
        pResult = measureDist();
        break;
    case SK_RECORD:
        pResult = record();
        break;
    case SK_EDM_SETTINGS:
        pResult = newEdmSetupCommand();
        break;
    case SK_HZ_ZERO:
        setHzZero();
        pResult = nop();
        break;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    // The softkey's command is given up only after the action has run, and the result takes its
    // place. The default branch returns before this and leaves the command as it came.
    delete io_rpCmd;
    io_rpCmd = pResult;
}

CommandC* SorMeasureDlgC::closeCommand()
{
    auto* const pCmd = new DlgCmdC(DIALOG_ID);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    return pCmd;
}

bool SorMeasureDlgC::hasValidPointId() const
{
    return isPointIdValid(WStringC(m_currPt.getPtId()), false);
}

// --- display -------------------------------------------------------------------------------

void SorMeasureDlgC::loadCurrentPoint()
{
    const SorPointC* const pPoint = m_pSorData->getCurrTargPnt();
    // m_currPt is a copy, so selecting another point in the data shows here only after the next
    // load. Without a current target a default-made point is displayed.
    m_currPt = pPoint != nullptr ? *pPoint : SorPointC();
    updateDisplay();
}

void SorMeasureDlgC::updateDisplay()
{
    m_ptIdText = WStringC(m_currPt.getPtId());
    // Unset first, so that a value getPolarToPoint does not write reads as unset and not as the
    // previous point's.
    m_azimuth = HUGE_VAL;
    m_horDist = HUGE_VAL;
    m_heightDiff = HUGE_VAL;
    m_pSorData->getPolarToPoint(m_currPt, &m_azimuth, &m_horDist, &m_heightDiff);
    computeDifferences();
    updateFaceText();
    resetMeasurement();
}

double SorMeasureDlgC::hzDifference(double i_azimuth, double i_hz, double i_v, double i_oriRunning)
{
    if (!isSet(i_azimuth) || !isSet(i_hz) || !isSet(i_v) || !isSet(i_oriRunning)) {
        return HUGE_VAL;
    }
    // In face II the circle reads half a turn away from face I, which a vertical angle above pi
    // gives away. With azimuth 1.0, Hz 4.0, V 4.7 and orientation 0, d is -3.0, then -6.1416 after
    // taking off pi, and the steps below make it 0.1416.
    double d = i_azimuth - i_hz - i_oriRunning;
    if (i_v > sor::PI) {
        d -= sor::PI;
    }
    // fmod keeps the sign of its dividend, so two full turns are added to lift d above zero; this
    // holds for d down to -4 pi. For example -5.7 becomes 6.866 and then 0.583. A remainder above
    // pi is turned into the shorter, negative way round, while pi itself stays.
    d = std::fmod(d + sor::FOUR_PI, sor::TWO_PI);
    return d > sor::PI ? d - sor::TWO_PI : d;
}

double SorMeasureDlgC::distDifference(double i_coordDist, double i_horDist, double i_ppmFactor)
{
    if (!isSet(i_coordDist) || !isSet(i_horDist) || !isSet(i_ppmFactor)) {
        return HUGE_VAL;
    }
    // A positive result means that the coordinates put the point farther away than measured. With
    // 250.020 from the coordinates, 250.000 measured and a factor of 1.00002, it is 250.020 -
    // 250.005 = 0.015.
    return i_coordDist - i_ppmFactor * i_horDist;
}

void SorMeasureDlgC::computeDifferences()
{
    m_hzDifference = hzDifference(m_azimuth, getHz(), getV(), m_pSorData->m_oriRunning);
    // Unset before the early return, so that a distance difference from an earlier reading does
    // not stay on display. The Hz difference needs no distance and is computed either way.
    m_distDifference = HUGE_VAL;
    const SorPointC* const pTarget = m_pSorData->getCurrTargPnt();
    if (pTarget == nullptr || !isDistanceValid()) {
        return;
    }
    const SorStationC& station = m_pSorData->m_station;
    const double dE = pTarget->getEast() - station.getEast();
    const double dN = pTarget->getNorth() - station.getNorth();
    const bool bCoordinates = isSet(pTarget->getEast()) && isSet(pTarget->getNorth()) && isSet(station.getEast()) &&
                              isSet(station.getNorth());
    // With one coordinate missing HUGE_VAL goes in for the root, and distDifference answers it
    // with an unset difference.
    m_distDifference = distDifference(bCoordinates ? std::sqrt(dE * dE + dN * dN) : HUGE_VAL, getHorizontalDistance(),
                                      ppmFactorOf(m_pSorData->m_ppm523, m_pSorData->m_ppm524));
}

void SorMeasureDlgC::updateFaceText()
{
    // Four places: the first is face I's, the second stays blank, the last two are face II's. With
    // a total of 2 and both faces read the text is "2/I II"; with face II alone the first place is
    // blank.
    char flags[5] = "    ";
    if (const SorTargDataC* const pTarget = m_pSorData->getCurrTargData()) {
        const SensorDataC* const pReadings = pTarget->m_measSet.m_sensorData;
        if (pReadings[MeasSetC::FIRST_FACE].isAnglesValid()) {
            flags[0] = 'I';
        }
        if (pReadings[MeasSetC::SECOND_FACE].isAnglesValid()) {
            flags[2] = 'I';
            flags[3] = 'I';
        }
    }
    char text[24] = {};
    std::snprintf(text, sizeof text, "%1d/%4s", m_pSorData->m_nPntsMeasTotal, flags);
    m_faceText = WStringC(text);
}

// --- measuring -----------------------------------------------------------------------------

CommandC* SorMeasureDlgC::measureAll()
{
    if (!hasValidPointId()) {
        SorMsgBox2160C box;
        box.runModal();
        return nop();
    }
    // The order matters: a point that fails the check is not measured at all. The values are not
    // handed on; record reads them from the system again.
    if (!checkPoint() || !MeasureDlgC::measureAll(nullptr)) {
        return nop();
    }
    return record();
}

bool SorMeasureDlgC::checkPoint()
{
    if (!isSet(m_currPt.getEast()) || !isSet(m_currPt.getNorth()) || m_currPt.getPtId()[0] == '\0') {
        olmetBeepAlarm();
        SorMsgBox2160C box;
        box.runModal();
        return false;
    }
    // A full run still takes an id it already holds, since measuring that point again needs no new
    // place.
    if (m_pSorData->m_nPntsMeas >= SorDataC::MAX_POINTS && m_pSorData->findPoint(m_ptIdText) == -1) {
        olmetBeepAlarm();
        return false;
    }
    return true;
}

CommandC* SorMeasureDlgC::measureDist()
{
    measureDistanceStep(nullptr);
    m_pSorData->readSystemValues();
    SorMeasValuesC values;
    // The result of the distance step is not looked at; whether there is something to use shows
    // here. Without readable values the readings already in the run stay untouched.
    if (!values.readFromSystem()) {
        return nop();
    }
    CorrFlagsC flags;
    flags.readFromSystem();
    m_pSorData->readSystemValues();
    // A second DIST replaces the first one's reading.
    m_pSorData->withdrawDistanceReading();
    // Has to stand between the withdrawal and putMeasurement: what is kept is then a state without
    // any DIST reading, to which a later withdrawal can return.
    m_pSorData->keepBeforeDistance();
    m_pSorData->putMeasurement(true, values, flags);
    m_pSorData->markCurrentPointMeasured();
    // The new reading must be in the data before these two run. Nothing is recorded here: the
    // reading counts until a record, another DIST, a sight without its own distance or a new
    // circle withdraws it.
    m_pSorData->updateRunningOrientation();
    m_pSorData->computeOrientation();
    m_orientation = m_pSorData->m_oriMean;
    computeDifferences();
    return nop();
}

CommandC* SorMeasureDlgC::record()
{
    if (!takeMeasurement()) {
        if (!m_bRecordFailed) {
            ErrMsg6070C box;
            box.runModal();
        }
        return nop();
    }
    // With another instrument class no question is run, and one recorded point leads straight to
    // finish.
    const bool bAsks = getInstrumentClass() == INSTRUMENT_CLASS_1;
    for (;;) {
        SorNextPointMsgBoxC question;
        const bool bAnother = bAsks && question.runModal() == 1;
        bool bEnds = !bAnother;
        // Wanting another point in a full run asks a second time. Answer 1 ends the run after all;
        // any other goes on, to measure a point already entered once more.
        if (!bEnds && m_pSorData->m_nPntsMeas >= SorDataC::MAX_POINTS) {
            bEnds = SorFullMsgBoxC().runModal() == 1;
        }
        if (!bEnds) {
            break;
        }
        // A job that cannot take the run's result (its box shown) changes
        // nothing: the question the surveyor answered stands again, as if it
        // had not been answered. One closed by a switch-off or a PC's request
        // is not asked again.
        bool bRefused = false;
        CommandC* const pCmd = finish(&bRefused);
        // The loop turns again only if there was a question and a key answered it. Without that
        // test a refusing job would be offered the same run without end.
        if (!bRefused || !bAsks || !question.answeredByKey()) {
            return pCmd;
        }
        delete pCmd;
    }
    // Another point, or with five an entered one measured again.
    m_exitCode = EXIT_NEXT_POINT;
    return closeCommand();
}

bool SorMeasureDlgC::takeMeasurement()
{
    if (!hasValidPointId()) {
        SorMsgBox2160C box;
        box.runModal();
        return false;
    }
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    if (!checkPoint()) {
        return false;
    }
    m_pSorData->readSystemValues();
    const bool bOk = addMeasurement();
    if (bOk) {
        olmetBeepLong();
    }
    // Done for a taken and for a failed sight alike. The live measurement goes first, so that the
    // differences and the face text show the state after it.
    resetMeasurement();
    computeDifferences();
    updateFaceText();
    return bOk;
}

bool SorMeasureDlgC::addMeasurement()
{
    // A failed point check or missing values leave this false, and record then shows its own box.
    // It turns true only where the recording has already shown one.
    m_bRecordFailed = false;
    if (!checkPoint()) {
        return false;
    }
    SorMeasValuesC values;
    if (!values.readFromSystem()) {
        return false;
    }
    CorrFlagsC flags;
    flags.readFromSystem();
    m_pSorData->readSystemValues();
    // Kept before DIST's reading is withdrawn, so that a refused record brings that reading back
    // too.
    const SorDataC::ReadingsS before = m_pSorData->keepReadings();
    // The record's reading takes the place of DIST's, which the running
    // orientation must not count a second time.
    m_pSorData->withdrawDistanceReading();
    m_pSorData->putMeasurement(true, values, flags);
    m_pSorData->markCurrentPointMeasured();
    // A false here does not stop the recording. It is held back and only makes the whole call fail
    // at the end.
    const bool bOk = m_pSorData->updateRunningOrientation();
    // A sight the job or the PC did not take (its box was shown) is no
    // sight of the run: no long beep, no next point, and the run as it was
    // before the key, so that REC or ALL takes it again.
    const bool bTaken =
        SorDataC::isRecordToInterface() ? sendToInterface() : m_pSorData->recordCurrentMeasurement();
    if (!bTaken) {
        m_bRecordFailed = true;
        m_pSorData->restoreReadings(before);
        m_orientation = m_pSorData->m_oriMean;
        return false;
    }
    // Disagreeing faces are not put back to the kept readings, as after a refused record: both
    // lose their validity, because the difference does not show which of them is wrong.
    const bool bFacesAgree = checkFaces();
    if (!bFacesAgree) {
        // Both faces of the point are to be measured again.
        m_pSorData->setFaceValid(MeasSetC::FIRST_FACE, false);
        m_pSorData->setFaceValid(MeasSetC::SECOND_FACE, false);
        m_pSorData->deleteFaceMeasurements();
    }
    return bOk && bFacesAgree && !m_bRecordFailed;
}

bool SorMeasureDlgC::sendToInterface()
{
    FSMeasurementC measurement;
    if (!m_pSorData->fillCurrentMeasurement(measurement)) {
        ErrMsg6070C box;
        box.runModal();
        return false;
    }
    // Filled in two steps, from the measurement and then from the current point; both must be done
    // before it is sent.
    RecordSightS sight = sightOf(measurement);
    m_pSorData->addCurrentPoint(sight);
    return sendMeasRecToInterface(measurement.getPtId(), sight);
}

bool SorMeasureDlgC::facesAgree(const SensorDataC& i_differences)
{
    // Written as "not greater", so a difference equal to its limit passes and so does one that is
    // not a number, while an infinite one fails. An Hz difference of 0.01 passes, a slope distance
    // difference of 0.3 does not.
    return !(std::fabs(i_differences.getHz()) > MAX_HZ_DIFFERENCE) &&
           !(std::fabs(i_differences.getV()) > MAX_V_DIFFERENCE) &&
           !(std::fabs(i_differences.getSlopeDist()) > MAX_SLOPE_DIST_DIFFERENCE) &&
           !(std::fabs(i_differences.getReflHeight()) > MAX_REFL_HEIGHT_DIFFERENCE);
}

bool SorMeasureDlgC::checkFaces()
{
    SorTargDataC* const pTarget = m_pSorData->getCurrTargData();
    // The assertion also yields its condition, so without a current target the check counts as
    // failed.
    if (!QUARLO_ASSERT(NULL != pTarget)) {
        return false;
    }
    SensorDataC* const pReadings = pTarget->m_measSet.m_sensorData;
    SensorDataC differences;
    differences.compareFaces(pReadings[MeasSetC::FIRST_FACE], pReadings[MeasSetC::SECOND_FACE]);
    return facesAgree(differences);
}

// --- finishing -----------------------------------------------------------------------------

CommandC* SorMeasureDlgC::finish(bool* o_pRefused)
{
    if (!checkFinish()) {
        return nop();
    }
    // A single averaged point leaves nothing to compare, so it is stored and set at once. More
    // points go to the results first. Zero does not get here, as checkFinish refuses it.
    if (m_pSorData->getNumPntsAveraged() == 1) {
        bool bRefused = false;
        const bool bStored = m_pSorData->storeResults(&bRefused);
        if (o_pRefused != nullptr) {
            *o_pRefused = bRefused;
        }
        if (bRefused) {
            // The job could not take the run (its box was shown): the circle
            // stays as it was.
            return nop();
        }
        // Tried even when bStored is false. The keeper is told as soon as the circle is set, but
        // the dialog closes only if both steps worked.
        const bool bSet = m_pSorData->setOrientation();
        if (bSet) {
            SetUpKeeperC::noteSetUpStored();
        }
        if (!bStored || !bSet) {
            return nop();
        }
        m_exitCode = EXIT_ORIENTED;
        return closeCommand();
    }
    m_exitCode = EXIT_RESULTS;
    return closeCommand();
}

bool SorMeasureDlgC::checkFinish()
{
    if (!checkTilt(true) || !isPointIdValid(m_ptIdText, true)) {
        return false;
    }
    // Computed before the count is read, so that the count belongs to the present readings.
    bool bOk = m_pSorData->computeOrientation();
    if (m_pSorData->getNumPntsAveraged() <= 0) {
        bOk = false;
    } else {
        // One averaged first-face point is enough for 1; 0 is passed only when there is none.
        m_pSorData->setFirstFace(m_pSorData->getNumPntsFirstFace() > 0 ? 1 : 0);
    }
    if (!bOk) {
        SorFinishErrMsgBoxC box;
        box.runModal();
    }
    return bOk;
}

CommandC* SorMeasureDlgC::quit()
{
    // Asked only when there is an averaged point to lose. Any answer but 1 keeps the dialog open
    // and the exit code as it was.
    if (m_pSorData->getNumPntsAveraged() >= 1) {
        SorQuitMsgBoxC question;
        if (question.runModal() != 1) {
            return nop();
        }
    }
    m_exitCode = EXIT_QUIT;
    return m_closeCmd.clone();
}

void SorMeasureDlgC::setHzZero()
{
    // The run's recorded sights were read on the circle in force: another
    // circle under them would mix two in one orientation.
    if (m_pSorData->holdsRecordedSight()) {
        olmetBeepAlarm();
        return;
    }
    InfoMsg6500C question;
    if (question.runModal() != 1) {
        return;
    }
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    setHz(0.0);
}

void SorMeasureDlgC::setHz(double i_value)
{
    if (!setCircleOnSight(m_pSorData->m_applId, i_value)) {
        return;
    }
    // A distance DIST took was read on the circle before.
    if (m_pSorData->withdrawDistanceReading()) {
        m_orientation = m_pSorData->m_oriMean;
    }
    // Needed even when no DIST reading was withdrawn, because the Hz reading itself enters the
    // difference and has changed with the circle.
    computeDifferences();
}
