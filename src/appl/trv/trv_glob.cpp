/*
 * Keeps the one working state of a traverse: the instrument's readings and settings, the current
 * traverse, station, target and cycle, and the record addresses of the raw sights. Readings go
 * into members and become unset when a read fails. Stations go to the instrument through
 * setStation, which notes what it wrote; exit uses that note to decide whether the set-up found
 * before goes back. The tolerance checks and reduceStation do not use the live readings: they
 * restore the recorded sights through m_measRecIds and take tolerances and number of cycles from
 * the traverse record, so a current traverse must be loaded first.
 */
#include "appl/trv/trv_glob.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "appl/com/com_circlerun.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_msg.h"
#include "appl/trv/trv_walk.h"
#include "mmii/usercmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// A measured value: unset, and false, when the instrument does not answer
// RC_OK.
bool readMeas(std::uint16_t i_id, std::int16_t i_mode, double& o_value)
{
    double display = 0.0;
    double value = HUGE_VAL;
    // The output is written on both paths, so a member filled here does not keep the value of an
    // earlier measurement when the instrument fails to answer.
    if (getDoubleValueRetry(static_cast<std::int16_t>(i_id), i_mode, &display, &value) != RC_OK) {
        o_value = HUGE_VAL;
        return false;
    }
    o_value = value;
    return true;
}

// A value that must be readable: a failure is a fault of the instrument.
void readRequired(std::uint16_t i_id, double& o_value)
{
    // The read itself sits inside the assertion, so this works only as long as QUARLO_ASSERT
    // evaluates its argument. On a failure the program goes on with an unset value.
    QUARLO_ASSERT(readMeas(i_id, READ_MODE_STORED, o_value));
}

std::int16_t readShort(std::uint16_t i_id, std::int16_t i_fallback)
{
    std::int16_t value = i_fallback;
    // The fallback is assigned again after a failure, so that whatever the failed call may have
    // left in the variable is not returned as a reading.
    if (!QUARLO_ASSERT(RC_OK == olmetGetSysShort(i_id, &value))) {
        value = i_fallback;
    }
    return value;
}

double oriented(double i_angHz, double i_angCorr)
{
    // trvNormAngle needs a set angle, so unset input is caught here. Otherwise the sum is brought
    // back into the circle: 350 degrees with a correction of 20 gives 10.
    if (!isSet(i_angHz) || !isSet(i_angCorr)) {
        return HUGE_VAL;
    }
    double angle = i_angHz + i_angCorr;
    trvNormAngle(&angle);
    return angle;
}

// Writes the point's E, N, H to three values; stops at the first failure.
RcT writeCoords(const FSPointDataC& i_point, std::uint16_t i_idE, std::uint16_t i_idN, std::uint16_t i_idH)
{
    const std::uint16_t ids[] = {i_idE, i_idN, i_idH};
    const double values[] = {i_point.getEast(), i_point.getNorth(), i_point.getHeight()};
    // There is no way back for values already written: if north is refused, the new east stands
    // beside the old north and height. The caller learns of it only through the returned code.
    for (int i = 0; i < 3; ++i) {
        const RcT rc = olmetSetSysDouble(ids[i], values[i], 0);
        QUARLO_ASSERT(RC_NOT_IMPL != rc);
        if (rc != RC_OK) {
            olmetBeepAlarm();
            return rc;
        }
    }
    return RC_OK;
}

RcT readCoords(FSPointDataC& o_point, std::uint16_t i_idE, std::uint16_t i_idN, std::uint16_t i_idH)
{
    const std::uint16_t ids[] = {i_idE, i_idN, i_idH};
    double values[] = {o_point.getEast(), o_point.getNorth(), o_point.getHeight()};
    RcT rc = RC_OK;
    // The loop ends at the first failure. The value that failed becomes unset, while those after
    // it keep what the point held on entry, so the result code must be looked at before the point
    // is used as a whole.
    for (int i = 0; i < 3 && rc == RC_OK; ++i) {
        double display = 0.0;
        rc = olmetGetSysDouble(ids[i], READ_MODE_STORED, &display, &values[i]);
        QUARLO_ASSERT(RC_NOT_IMPL != rc);
        if (rc != RC_OK) {
            olmetBeepAlarm();
            values[i] = HUGE_VAL;
        }
    }
    o_point.setEast(values[0]);
    o_point.setNorth(values[1]);
    o_point.setHeight(values[2]);
    return rc;
}

// Walks the live records of one type in the job from the newest back and
// restores each into io_record; the first that matches is the result.
template <class IteratorT, class RecordT, class MatchT>
bool findNewest(const char* i_pJobName, RecordT& io_record, FSAddressC& io_recId, MatchT i_matches)
{
    // io_record doubles as the buffer of the search. Without a match it is left with whatever the
    // last restore put there and io_recId is unchanged, so a caller must clear or replace the
    // record on false.
    IteratorT it;
    it.start(i_pJobName, true);
    const int nTotal = it.total();
    for (int i = 0; i < nTotal; ++i) {
        const FSAddressC address = it.current();
        if (io_record.restore(address) && !io_record.isLogDeleted() && i_matches(io_record)) {
            io_recId = address;
            return io_recId.isValid();
        }
        it.prev();
    }
    return false;
}

// The raw observation of a face: type 1 in face I, type 2 in face II.
bool isRawOfFace(const FSTrvMeasC& i_meas, std::int16_t i_sFace)
{
    return !i_meas.getIsDifference() && i_meas.getFace() == i_sFace &&
           ((i_meas.getMeasType() == TrvMeasC::MEAS_MEASURED_1 && i_sFace == 0) ||
            (i_meas.getMeasType() == TrvMeasC::MEAS_MEASURED_2 && i_sFace == 1));
}

// The result of the read can be dropped because readMeas leaves HUGE_VAL on failure; callers see
// the failure as an unset value.
double readStored(std::uint16_t i_id)
{
    double value = HUGE_VAL;
    readMeas(i_id, READ_MODE_STORED, value);
    return value;
}

// Fixed storage for the pool below, aligned for any type, because operator new hands its chunks
// out as TrvGlobalC objects.
alignas(std::max_align_t) unsigned char s_aucGlobalChunks[MemoryManagerC::storageSize(
    sizeof(TrvGlobalC), TrvGlobalC::NOF_POOL_CHUNKS)];

} // namespace

constinit ClassPoolC TrvGlobalC::s_pool{"TrvGlobalC", s_aucGlobalChunks, static_cast<std::uint32_t>(sizeof(TrvGlobalC)),
                                        TrvGlobalC::NOF_POOL_CHUNKS};

TrvGlobalC* TrvGlobalC::s_pInstance = nullptr;

TrvGlobalC::TrvGlobalC() : m_strSearchPattern("*")
{
    // Invalid addresses mark that nothing is loaded yet: loadCurrTrv then searches the job for a
    // traverse instead of restoring one by address.
    m_recIdCurrTrv.setInvalid();
    m_recIdCurrStn.setInvalid();
    m_recIdCurrTrvResult.setInvalid();
    clearCycleHzCorrs();
}

TrvGlobalC::~TrvGlobalC() = default;

TrvGlobalC* TrvGlobalC::getInstance()
{
    // The class's operator new is noexcept, so when the pool returns null no constructor runs and
    // null is returned. The pointer then stays null and the next call tries again.
    if (s_pInstance == nullptr) {
        s_pInstance = new TrvGlobalC();
    }
    return s_pInstance;
}

void TrvGlobalC::deleteInstance()
{
    // Resetting the pointer lets the next getInstance build a fresh state. A pointer taken
    // earlier, such as the one a TrvDialogC keeps, must not be used after this call.
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool TrvGlobalC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

void* TrvGlobalC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void TrvGlobalC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

void TrvGlobalC::init()
{
    QUARLO_ASSERT(readJobName());

    // The correction is the traverse's own and lives as long as the
    // orientation: a station oriented before another application came on
    // top keeps it when the traverse is active again.
    if (!m_bIsStnOriented) {
        m_angHzCorr = 0.0;
    }
    // Only the angles are read here. The distances are set to unset below, so a distance measured
    // before the traverse became active does not pass for one of its own sights.
    readMeas(SYS_HZ, READ_MODE_STORED, m_angHz);
    m_angHzCorrected = oriented(m_angHz, m_angHzCorr);
    readMeas(SYS_V, READ_MODE_STORED, m_angV);
    readMeas(SYS_HZ, READ_MODE_PLAIN, m_angHz2);
    for (double* pValue : {&m_angV2, &m_dstHoriz, &m_dstHoriz2, &m_dstHoriz2Copy, &m_dstSlope2, &m_dstSlope2Copy,
                           &m_dstSlope}) {
        *pValue = HUGE_VAL;
    }
    // Must run before the three assignments that follow: until something is measured, the current
    // point is the station itself.
    readStnValues();
    m_dEast = m_dStnEast;
    m_dNorth = m_dStnNorth;
    m_dHeight = m_dStnHeight;
    readSettings();
    // The height found is noted only the first time. A later call may meet a height the traverse
    // has set meanwhile, and giveReflHeightBack would then return that one instead of the
    // surveyor's.
    if (!m_bReflHeightFoundRead) {
        m_bReflHeightFoundRead = true;
        m_dstReflHeightFound = m_dstReflHeight;
    }

    // The face must be one of the two; it is read again with each
    // measurement.
    const std::int16_t face = readShort(STA_FACE, 0);
    if (face != 0 && face != 1) {
        QUARLO_ASSERT(false);
    }
    switch (readShort(STA_FACE_OF_ORIENTATION, 0)) {
    case 0:
        m_bIsHzDirDefault = true;
        break;
    case 1:
        m_bIsHzDirDefault = false;
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

void TrvGlobalC::reset()
{
    // Returns to the state without a traverse. The set-up keeper and the reflector height found
    // are left alone, so exit can still give back what was in force before. Target and cycle
    // number -1 mean none: readMeasValues then records no correction for a cycle, and currentTgId
    // gives an empty text.
    m_bIsTrvDefined = false;
    m_bIsTrvClosed = false;
    m_bIsTrvAdjusted = false;
    m_bIsStnOccupied = false;
    m_bIsNewStn = false;
    m_bIsStnOriented = false;
    m_bIsStnFinished = true;
    m_sCurrTgNo = -1;
    m_sCurrCycleNo = -1;
    m_sCycleNum = 0;
    clearAllMeasRecIds();
    clearCycleHzCorrs();
    clearHzCorr();
}

void TrvGlobalC::clearHzCorr()
{
    // The corrected direction is derived from the correction, so both change together. With a
    // correction of 0 it equals the instrument's reading, or is unset if that is.
    m_angHzCorr = 0.0;
    m_angHzCorrected = oriented(m_angHz, m_angHzCorr);
}

bool TrvGlobalC::readMeasValues()
{
    bool bOk = readMeas(SYS_HZ, READ_MODE_STORED, m_angHz);
    // The correction in force in this cycle; between traverses there is no
    // current cycle and nothing to record.
    if (m_sCurrCycleNo >= 0 && m_sCurrCycleNo < NOF_CYCLES) {
        m_angHzCorrOfCycle[m_sCurrCycleNo] = m_angHzCorr;
    }
    m_angHzCorrected = oriented(m_angHz, m_angHzCorr);
    // The read stands to the left of && on purpose: written the other way round, one failure would
    // skip all later reads and leave their members with values of an earlier sight. So each value
    // is read, and the result is true only if all reads succeeded.
    bOk = readMeas(SYS_V, READ_MODE_STORED, m_angV) && bOk;
    bOk = readMeas(SYS_SLOPE_DIST, READ_MODE_STORED, m_dstSlope) && bOk;
    bOk = readMeas(SYS_HZ, READ_MODE_PLAIN, m_angHz2) && bOk;
    bOk = readMeas(SYS_V, READ_MODE_PLAIN, m_angV2) && bOk;
    bOk = readMeas(SYS_SLOPE_DIST, READ_MODE_PLAIN, m_dstSlope2) && bOk;
    m_dstSlope2Copy = m_dstSlope2;
    bOk = readMeas(SYS_HORIZ_DIST, READ_MODE_STORED, m_dstHoriz) && bOk;
    bOk = readMeas(SYS_HORIZ_DIST, READ_MODE_PLAIN, m_dstHoriz2) && bOk;
    m_dstHoriz2Copy = m_dstHoriz2;
    bOk = readMeas(SYS_TARGET_EAST, READ_MODE_STORED, m_dEast) && bOk;
    bOk = readMeas(SYS_TARGET_NORTH, READ_MODE_STORED, m_dNorth) && bOk;
    bOk = readMeas(SYS_TARGET_HEIGHT, READ_MODE_STORED, m_dHeight) && bOk;
    return bOk;
}

void TrvGlobalC::readSettings()
{
    readRequired(SYS_REFLECTOR_HEIGHT, m_dstReflHeight);
    readRequired(SYS_TOTAL_PPM, m_dPpm);
    readRequired(SYS_EDM_PPM, m_dPpmTermA);
    readRequired(SYS_SCALE_PPM, m_dPpmTermB);
    readRequired(SYS_PRISM_CONSTANT, m_dstPrismConst);
    readRequired(SYS_REFRACTION, m_dRefrCoeff);
    m_sPrismType = readShort(STA_PRISM_TYPE, -1);
}

bool TrvGlobalC::readSettingValues()
{
    // The result is true even when a setting could not be read. Such a failure shows as an
    // assertion and as an unset value, or as the fallback for the short values.
    readSettings();
    m_bIsFaceI = readShort(STA_FACE, 0) == 0;
    m_bIsHzDirDefault = readShort(STA_FACE_OF_ORIENTATION, 0) == 0;
    return true;
}

bool TrvGlobalC::readSettingAndMeasValues()
{
    readSettingValues();
    return readMeasValues();
}

bool TrvGlobalC::readStnValues()
{
    readRequired(SYS_STATION_EAST, m_dStnEast);
    readRequired(SYS_STATION_NORTH, m_dStnNorth);
    readRequired(SYS_STATION_HEIGHT, m_dStnHeight);
    readRequired(SYS_INSTRUMENT_HEIGHT, m_dstInstrHeight);
    return true;
}

bool TrvGlobalC::readJobName()
{
    char szName[SysTextS::SIZE] = {};
    if (olmetGetSysString(SYS_CURRENT_JOB, szName) != RC_OK) {
        // An empty name replaces the old one, so that after a failure no search goes on in the job
        // that was current before.
        m_strJobName[0] = '\0';
        return false;
    }
    FSItemC::copyText(m_strJobName, szName);
    return true;
}

bool TrvGlobalC::refreshJobData(FSRecordC* io_pRec1, FSRecordC* io_pRec2, FSRecordC* io_pRec3)
{
    // The steps stop at the first failure: if the measurement cannot be read, settings and station
    // values keep their old contents. The records passed in still get the job name, which is empty
    // when that was what failed.
    bool bOk = QUARLO_ASSERT(readJobName());
    bOk = bOk && readMeasValues();
    bOk = bOk && readSettingValues();
    bOk = bOk && readStnValues();
    for (FSRecordC* pRecord : {io_pRec1, io_pRec2, io_pRec3}) {
        if (pRecord != nullptr) {
            pRecord->setJobName(m_strJobName);
        }
    }
    return bOk;
}

bool TrvGlobalC::isMeasValid() const
{
    // Distances are not asked for, so a sight with angles alone counts as valid.
    return isSet(m_angHzCorr) && isSet(m_angHzCorrected) && isSet(m_angHz) && isSet(m_angV);
}

RcT TrvGlobalC::setStnCoords(const FSPointDataC& i_point)
{
    return writeCoords(i_point, SYS_STATION_EAST, SYS_STATION_NORTH, SYS_STATION_HEIGHT);
}

// The order matters: keep the set-up found, forget the last station noted, write id and empty
// code, write the coordinates, and note the station last. A refusal returns its code at once, with
// the values before it already in the instrument but not noted as the traverse's station.
RcT TrvGlobalC::setStation(const FSPointDataC& i_point)
{
    // The settings' OK keeps the set-up found; a station written before it
    // (none is, today) must still have one to give back.
    if (!m_setUpKeeper.isFoundKept()) {
        m_setUpKeeper.keepFound();
    }
    // Nothing is the traverse's until every value is written.
    m_setUpKeeper.forgetWritten();
    // A program that records from the station (stake-out's station record)
    // takes its id with its coordinates: they must name the same point.
    for (const auto& [id, pcText] : {std::pair{SYS_STATION_ID, i_point.getPtId()}, {SYS_STATION_CODE, ""}}) {
        const RcT rc = writeTextValue(id, pcText);
        if (rc != RC_OK) {
            olmetBeepAlarm();
            return rc;
        }
    }
    const RcT rc = setStnCoords(i_point);
    if (rc == RC_OK) {
        m_setUpKeeper.noteWritten(i_point.getPtId(), i_point.getEast(), i_point.getNorth(), i_point.getHeight());
    }
    return rc;
}

RcT TrvGlobalC::setStationWithHeight(const FSPointDataC& i_point, double i_dstInstrHeight)
{
    const RcT rcStn = setStation(i_point);
    if (rcStn != RC_OK) {
        return rcStn;
    }
    // The member takes the new height before the instrument has accepted it, and RC_OK below
    // speaks for the station alone. A caller that depends on the height in the instrument has to
    // read it back.
    m_dstInstrHeight = i_dstInstrHeight;
    const RcT rc = olmetSetSysDouble(SYS_INSTRUMENT_HEIGHT, m_dstInstrHeight, 0);
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    if (rc != RC_OK) {
        olmetBeepAlarm();
    }
    // The station stands whether the height could follow or not.
    return RC_OK;
}

void TrvGlobalC::keepSetUpAtSettings(bool i_bNewTrv)
{
    if (i_bNewTrv && m_bOccupiedSinceKept) {
        // The old traverse ends as the program would: what it leaves in force
        // is what the new one found.
        giveSetUpBack();
        m_setUpKeeper.keepFound();
        m_bOccupiedSinceKept = false;
        return;
    }
    // A set-up is kept as found only if it is not the traverse's own station. Otherwise calling
    // this a second time would replace the surveyor's set-up with one the traverse wrote, and that
    // one would be given back at the end.
    if (!isOwnStationInForce()) {
        m_setUpKeeper.keepFound();
        m_bOccupiedSinceKept = false;
    }
}

void TrvGlobalC::takeSetUpAtStart()
{
    // Goes on only if a defined traverse has written a station and another set-up has been made
    // over it since. That other set-up becomes the one to give back, and the traverse's station is
    // then written again.
    if (!m_bIsTrvDefined || !m_setUpKeeper.isWritten() || isOwnStationInForce()) {
        return;
    }
    m_setUpKeeper.keepFound();
    FSTrvStationInfoC occupied;
    const bool bOccupied =
        m_bIsStnOccupied && findStationInfo(m_strJobName, m_sCurrTrvNr, m_sCurrStnNr, occupied);
    // The set-up just made is what the surveyor stands on until a station is
    // occupied again or a sight recorded on it.
    m_bOccupiedSinceKept = false;
    // The noted station is put into a local point first, because setStation begins by forgetting
    // what the keeper has noted.
    FSPointDataC stn;
    stn.setPtId(m_setUpKeeper.writtenStnId());
    stn.setEast(m_setUpKeeper.writtenEast());
    stn.setNorth(m_setUpKeeper.writtenNorth());
    stn.setHeight(m_setUpKeeper.writtenHeight());
    // The instrument height comes from the station's record when the station is occupied. Without
    // one the height now in force stays as the surveyor set it.
    if (bOccupied) {
        setStationWithHeight(stn, occupied.getInstrHeight());
    } else {
        setStation(stn);
    }
    // Brings the members back into line with the instrument, which setStation writes without
    // touching them.
    readStnValues();
}

bool TrvGlobalC::findStationPlace(const char* i_pcStnId, const FSTrvStationInfoC* i_pStored,
                                  FSPointDataC& o_place) const
{
    // Three sources are tried in order: the instrument, if its current station carries this id;
    // the stored station record; a fixed point of the job with E and N set. The height may come
    // out unset even on success. On false the place still carries the id, without coordinates from
    // any of them.
    o_place = FSPointDataC();
    o_place.setPtId(i_pcStnId);
    if (std::strcmp(SysTextS(SYS_STATION_ID).m_sz, i_pcStnId) == 0) {
        o_place.setEast(readStored(SYS_STATION_EAST));
        o_place.setNorth(readStored(SYS_STATION_NORTH));
        o_place.setHeight(readStored(SYS_STATION_HEIGHT));
        return true;
    }
    if (i_pStored != nullptr) {
        o_place.setEast(i_pStored->getStnEast());
        o_place.setNorth(i_pStored->getStnNorth());
        o_place.setHeight(i_pStored->getStnHeight());
        return true;
    }
    TrvPointS fixed;
    TrvRcT rcFixed = TRV_RC_OK;
    if (i_pcStnId[0] == '\0' || !trvFixedPoint(m_strJobName, i_pcStnId, fixed, rcFixed) ||
        !isSet(fixed.m_ad[TRV_E]) || !isSet(fixed.m_ad[TRV_N])) {
        return false;
    }
    o_place.setEast(fixed.m_ad[TRV_E]);
    o_place.setNorth(fixed.m_ad[TRV_N]);
    o_place.setHeight(fixed.m_ad[TRV_H]);
    return true;
}

bool TrvGlobalC::isLastStnOpen(std::int16_t i_sStnNo) const
{
    // Open means that the station is the last one of the traverse and no reduced sight to its fore
    // sight exists yet. Without any station the answer is false too.
    FSTrvStationInfoC last;
    FSTrvMeasC foreSgt;
    bool bEnded = false;
    return findLastStn(last, foreSgt, bEnded) && !bEnded && last.getStnNo() == i_sStnNo;
}

void TrvGlobalC::noteReflHeightTyped(double i_dstHeight)
{
    // A typed height replaces a zero the traverse may have set, so there is nothing left to undo.
    // If the traverse sets zero again later, giveReflHeightBack prefers this height to the one
    // found at the start.
    m_dstReflHeightTyped = i_dstHeight;
    m_bReflHeightZeroed = false;
}

RcT TrvGlobalC::setBkSgtCoords(const FSPointDataC& i_point)
{
    return writeCoords(i_point, SYS_BACKSIGHT_EAST, SYS_BACKSIGHT_NORTH, SYS_BACKSIGHT_HEIGHT);
}

namespace {

// The bearing from one point to another; unset where either has no place.
double azimuthBetween(const FSPointDataC& i_from, const FSPointDataC& i_to)
{
    const double adFrom[3] = {i_from.getEast(), i_from.getNorth(), i_from.getHeight()};
    const double adTo[3] = {i_to.getEast(), i_to.getNorth(), i_to.getHeight()};
    double angAzimuth = HUGE_VAL;
    double angZenith = HUGE_VAL;
    double dstSlope = HUGE_VAL;
    trvInverse(adFrom, adTo, &angAzimuth, &angZenith, &dstSlope);
    return angAzimuth;
}

} // namespace

// Turns the horizontal circle so that it reads the azimuth to the back sight. The azimuth comes
// from the coordinates in the instrument, so station and back sight must have been written before.
// The set-up found is kept first if that has not happened yet, since circle and orientation are
// about to change.
bool TrvGlobalC::setHzToBkSgtAzimuth()
{
    if (!m_setUpKeeper.isFoundKept()) {
        m_setUpKeeper.keepFound();
    }
    const auto failToOrient = []() {
        olmetBeepAlarm();
        trvShowBox<TrvFailToOrientDlgC>();
        return false;
    };
    FSPointDataC stn;
    FSPointDataC bkSgt;
    if (getStnCoords(stn) != RC_OK || getBkSgtCoords(bkSgt) != RC_OK) {
        olmetBeepAlarm();
        return false;
    }
    double angAzimuth = azimuthBetween(stn, bkSgt);
    if (!isSet(angAzimuth)) {
        const std::unique_ptr<FSTrvInformationC> pTrv(new FSTrvInformationC());
        if (pTrv == nullptr) {
            return false;
        }
        // The start azimuth stands in for missing coordinates only at station 0, the station it
        // was given for. At a later station there is no replacement and the orientation fails.
        if (m_sCurrStnNr != 0 || !pTrv->restore(m_recIdCurrTrv) || !isSet(pTrv->getStartAzimuth())) {
            return failToOrient();
        }
        angAzimuth = pTrv->getStartAzimuth();
    }
    // Read before the circle is set: the keeper needs the old reading together with the new one to
    // turn the circle back later.
    const double angBefore = readStored(SYS_HZ);
    const RcT rc = olmetSetSysDouble(SYS_HZ, angAzimuth, 0);
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    // Only a refused circle makes the orientation fail. Once it has turned, refusals of face,
    // names or orientation value are asserted but no longer change the result.
    if (rc != RC_OK) {
        return failToOrient();
    }
    m_setUpKeeper.noteCircleSet(angBefore, angAzimuth);
    // A circle an earlier set-up set for face II must not turn the sights
    // taken on this one.
    const RcT rcFace = olmetSetSysShort(STA_FACE_OF_ORIENTATION, 0);
    QUARLO_ASSERT(RC_OK == rcFace);
    nameBkSgt(m_fsCurrStn.getBkSgtId());
    const RcT rcOri = olmetSetSysDouble(SYS_ORIENTATION, angAzimuth, 0);
    QUARLO_ASSERT(RC_NOT_IMPL != rcOri);
    return true;
}

void TrvGlobalC::nameBkSgt(const char* i_pBkSgtId)
{
    // A null id is written as an empty text. The code is always written empty, so that no code of
    // an earlier back sight stays beside the new id.
    const RcT rcId = writeTextValue(SYS_ORIENTATION_ID, i_pBkSgtId != nullptr ? i_pBkSgtId : "");
    const RcT rcCode = writeTextValue(SYS_ORIENTATION_CODE, "");
    QUARLO_ASSERT(RC_OK == rcId && RC_OK == rcCode);
    FSPointDataC bkSgt;
    // The coordinates are read back from the instrument, so a caller has to write the back sight's
    // coordinates before naming it. If they cannot be read, only the names change.
    if (getBkSgtCoords(bkSgt) == RC_OK) {
        setSystemCoordinates(bkSgt.getEast(), bkSgt.getNorth(), bkSgt.getHeight());
    }
}

bool TrvGlobalC::findLastStn(FSTrvStationInfoC& o_stn, FSTrvMeasC& o_foreSgt, bool& o_bEnded) const
{
    o_bEnded = false;
    const std::int16_t sLast = getLastStationNo(m_strJobName, m_sCurrTrvNr);
    // No current traverse, no station in it and a station record that cannot be found all give
    // false.
    if (m_sCurrTrvNr < 0 || sLast < 0 || !findStationInfo(m_strJobName, m_sCurrTrvNr, sLast, o_stn)) {
        return false;
    }
    // A station is ended once a reduced sight to its fore sight is on record. True with o_bEnded
    // false is therefore an open station, and o_foreSgt is then not to be used.
    o_bEnded = findReducedMeasByPoint(m_strJobName, m_sCurrTrvNr, sLast, o_stn.getForeSgtId(), o_foreSgt);
    return true;
}

void TrvGlobalC::exit()
{
    // This comes first because it may write another station. The question below whether the
    // traverse's own station is in force must be asked of the set-up that remains.
    giveSetUpBack();
    // A circle the traverse set and leaves in force is one no record of the
    // job names: the next program's points would go to a PC on the set-up's
    // circle before it. Refused, the circle stays all the same.
    if (isOwnStationInForce() && m_setUpKeeper.isCircleTurned()) {
        recordCircleInForce(ApplIdTraverse);
    }
    giveReflHeightBack();
}

void TrvGlobalC::giveSetUpBack()
{
    // A set-up made since the traverse last wrote its station stays.
    if (!isOwnStationInForce()) {
        return;
    }
    if (!m_bOccupiedSinceKept) {
        // Only bookkeeping for Occupy, or a station nobody stood on since,
        // was written over the set-up found: it comes back whole.
        m_setUpKeeper.giveBack(SetUpKeeperC::PART_STATION | SetUpKeeperC::PART_INSTR_HEIGHT |
                               SetUpKeeperC::PART_BACKSIGHT);
        m_setUpKeeper.giveCircleBack();
        return;
    }
    FSTrvStationInfoC last;
    FSTrvMeasC foreSgt;
    bool bEnded = false;
    const bool bLast = m_bIsTrvDefined && findLastStn(last, foreSgt, bEnded);
    // Three cases from here on: nothing ended leaves the station and at most turns the circle
    // back; an occupied station that is still on record stays as it is; otherwise the last ended
    // station is put back in force.
    if (!bLast || !bEnded) {
        // Nothing ended: the circle the traverse turned goes back while the
        // height is still the one found and the circle the traverse's.
        if (m_setUpKeeper.isCircleTurned() && readShort(STA_FACE_OF_ORIENTATION, 0) == 0 &&
            m_setUpKeeper.isFoundKept() &&
            std::fabs(readStored(SYS_INSTRUMENT_HEIGHT) - m_setUpKeeper.found().m_dstInstrHeight) <= 0.00005) {
            // Reached only while the circle is still the traverse's, the orientation face is 0 and
            // the instrument height matches the one found within 0.00005, so 1.5 and 1.50004 count
            // as the same height. A greater difference shows a set-up changed since, whose circle
            // must stay.
            m_setUpKeeper.giveCircleBack();
            // The orientation naming the back sight goes with its circle.
            m_setUpKeeper.giveBack(SetUpKeeperC::PART_BACKSIGHT);
        }
        return;
    }
    // An occupied station is in force already, unless it was deleted since.
    FSTrvStationInfoC occupied;
    if (m_bIsStnOccupied && findStationInfo(m_strJobName, m_sCurrTrvNr, m_sCurrStnNr, occupied)) {
        return;
    }
    FSPointDataC stn;
    // The last station itself is written, not the fore sight that standOnLastStn moves on to when
    // the traverse continues.
    stn.setPtId(last.getStnId());
    stn.setEast(last.getStnEast());
    stn.setNorth(last.getStnNorth());
    stn.setHeight(last.getStnHeight());
    // A known or adjusted station is where the job has it.
    TrvPointS fixed;
    TrvRcT rcFixed = TRV_RC_OK;
    if (trvFixedPoint(m_strJobName, last.getStnId(), fixed, rcFixed) && isSet(fixed.m_ad[TRV_E]) &&
        isSet(fixed.m_ad[TRV_N])) {
        stn.setEast(fixed.m_ad[TRV_E]);
        stn.setNorth(fixed.m_ad[TRV_N]);
        // The fixed height is taken only if it is set. A point known in plan only keeps the height
        // of the station record beside the fixed E and N.
        if (isSet(fixed.m_ad[TRV_H])) {
            stn.setHeight(fixed.m_ad[TRV_H]);
        }
    }
    if (setStationWithHeight(stn, last.getInstrHeight()) != RC_OK) {
        return;
    }
    // A later station deleted since left the orientation of the deleted one,
    // which names the station now stood on as its back sight: that station
    // names its own, with the bearing to it, as its orientation wrote them.
    if (std::strcmp(SysTextS(SYS_ORIENTATION_ID).m_sz, last.getStnId()) == 0) {
        // The coordinates must be written before nameBkSgt reads them back. The bearing is written
        // only if the back sight got its place; otherwise it would be computed from coordinates
        // that do not belong to it.
        const bool bPlaced = setBkSgtOf(last);
        nameBkSgt(last.getBkSgtId());
        if (bPlaced) {
            writeBkSgtAzimuth();
        }
    }
}

void TrvGlobalC::giveReflHeightBack()
{
    // Acts only if the traverse itself set the height to 0 and it still is 0. Any other value was
    // set afterwards and stays.
    if (!m_bReflHeightZeroed || readStored(SYS_REFLECTOR_HEIGHT) != 0.0) {
        return;
    }
    // Found 1.60 and nothing typed gives 1.60 back; with 1.80 typed before the traverse set 0, it
    // is 1.80.
    const double dstBack = isSet(m_dstReflHeightTyped) ? m_dstReflHeightTyped : m_dstReflHeightFound;
    if (isSet(dstBack)) {
        setReflHeight(dstBack);
    }
    // Cleared last, because setReflHeight raises the flag again when the height given back is
    // itself 0.
    m_bReflHeightZeroed = false;
}

bool TrvGlobalC::resumeStation()
{
    FSTrvStationInfoC last;
    FSTrvMeasC foreSgt;
    bool bEnded = false;
    if (!findLastStn(last, foreSgt, bEnded)) {
        return false;
    }
    const char* pBkSgtId = nullptr;
    standOnLastStn(last, foreSgt, bEnded, true, pBkSgtId);
    // True says that a last station exists. Whether the instrument took its values is not passed
    // on.
    return true;
}

// Puts the instrument's station where work continues. After an ended station this is its fore
// sight, with the ended station as back sight; an open station is stood on again with its own back
// sight. The result tells whether the back sight got coordinates, which a caller needs to know
// before it writes a bearing.
bool TrvGlobalC::standOnLastStn(const FSTrvStationInfoC& i_last, const FSTrvMeasC& i_foreSgt, bool i_bEnded,
                                bool i_bWithHeight, const char*& o_pBkSgtId)
{
    const auto pointOf = [](const char* i_pId, double i_dEast, double i_dNorth, double i_dHeight) {
        FSPointDataC point;
        point.setPtId(i_pId);
        point.setEast(i_dEast);
        point.setNorth(i_dNorth);
        point.setHeight(i_dHeight);
        return point;
    };
    const auto stand = [&](const FSPointDataC& i_stn) {
        // Without i_bWithHeight the instrument height in force is left alone.
        return i_bWithHeight ? setStationWithHeight(i_stn, i_last.getInstrHeight()) : setStation(i_stn);
    };
    const FSPointDataC lastStn =
        pointOf(i_last.getStnId(), i_last.getStnEast(), i_last.getStnNorth(), i_last.getStnHeight());
    if (i_bEnded) {
        // Set before anything is written, so the caller has the id even after a refusal. The text
        // is handed out from i_last without being copied here, so it is to be used while i_last
        // lives.
        o_pBkSgtId = i_last.getStnId();
        if (stand(pointOf(i_foreSgt.getPtId(), i_foreSgt.getEast(), i_foreSgt.getNorth(), i_foreSgt.getHeight())) ==
            RC_OK) {
            return setBkSgtCoords(lastStn) == RC_OK;
        }
        return false;
    }
    o_pBkSgtId = i_last.getBkSgtId();
    if (stand(lastStn) != RC_OK) {
        return false;
    }
    return setBkSgtOf(i_last);
}

bool TrvGlobalC::setBkSgtOf(const FSTrvStationInfoC& i_stn)
{
    if (i_stn.getStnNo() == 0) {
        // The traverse's own back sight, as its settings wrote it.
        const std::unique_ptr<FSTrvInformationC> pTrv(new FSTrvInformationC());
        if (pTrv != nullptr && pTrv->restore(m_recIdCurrTrv)) {
            // If the settings gave no coordinates, a default point is written instead, and the
            // false returned below keeps the caller from computing a bearing to it.
            setBkSgtCoords(pTrv->isBkSgtCrdValid() ? pTrv->getBkSgtPt() : FSPointDataC());
            return pTrv->isBkSgtCrdValid();
        }
        return false;
    }
    FSTrvStationInfoC before;
    // From the second station on, the back sight is the station before: station 4 looks back to
    // station 3. If that record is missing, the coordinates in the instrument stay unchanged.
    if (findStationInfo(m_strJobName, m_sCurrTrvNr, static_cast<std::int16_t>(i_stn.getStnNo() - 1), before)) {
        FSPointDataC point;
        point.setPtId(before.getStnId());
        point.setEast(before.getStnEast());
        point.setNorth(before.getStnNorth());
        point.setHeight(before.getStnHeight());
        return setBkSgtCoords(point) == RC_OK;
    }
    return false;
}

void TrvGlobalC::writeBkSgtAzimuth()
{
    FSPointDataC stn;
    FSPointDataC bkSgt;
    if (getStnCoords(stn) != RC_OK || getBkSgtCoords(bkSgt) != RC_OK) {
        return;
    }
    const double angAzimuth = azimuthBetween(stn, bkSgt);
    // If no bearing can be computed, the orientation in the instrument is left as it stands; no
    // unset value is written over it.
    if (isSet(angAzimuth)) {
        const RcT rcOri = olmetSetSysDouble(SYS_ORIENTATION, angAzimuth, 0);
        QUARLO_ASSERT(RC_NOT_IMPL != rcOri);
    }
}

void TrvGlobalC::standAsBeforeLastStn()
{
    FSTrvStationInfoC last;
    FSTrvMeasC foreSgt;
    bool bEnded = false;
    // Meant to run after the last station has been deleted, so that the search finds the one that
    // is now last. The instrument height is not written in this path, as the false passed on below
    // says.
    if (findLastStn(last, foreSgt, bEnded)) {
        const char* pBkSgtId = nullptr;
        const bool bPlaced = standOnLastStn(last, foreSgt, bEnded, false, pBkSgtId);
        nameBkSgt(pBkSgtId);
        // 426 names the direction of the back sight 72 now names, not the
        // deleted station's.
        if (bPlaced) {
            writeBkSgtAzimuth();
        }
    } else {
        // No station left: where the settings put the traverse, and the end
        // gives back what it found as for a traverse with nothing occupied.
        const std::unique_ptr<FSTrvInformationC> pTrv(new FSTrvInformationC());
        if (pTrv != nullptr && m_bIsTrvDefined && pTrv->restore(m_recIdCurrTrv)) {
            FSPointDataC first = pTrv->getFstStnPt();
            // A first station without valid coordinates keeps its id and nothing else, so that
            // values the record may still hold are not written as a position.
            if (!pTrv->isFstStnCrdValid()) {
                FSPointDataC unknown;
                unknown.setPtId(first.getPtId());
                first = unknown;
            }
            if (setStation(first) == RC_OK) {
                setBkSgtCoords(pTrv->isBkSgtCrdValid() ? pTrv->getBkSgtPt() : FSPointDataC());
                nameBkSgt(pTrv->getBkSgtPt().getPtId());
                if (pTrv->isBkSgtCrdValid()) {
                    writeBkSgtAzimuth();
                }
            }
        }
        m_bOccupiedSinceKept = false;
    }
    // Correction and orientation belonged to the deleted station. The next station must be
    // occupied and oriented anew, and the corrections of the single cycles go as well.
    m_bIsStnOriented = false;
    clearHzCorr();
    clearCycleHzCorrs();
    // The observations of the deleted station are gone with it.
    clearAllMeasRecIds();
    m_bIsStnOccupied = false;
    m_bIsStnFinished = true;
}

void TrvGlobalC::setReflHeight(double i_dstHeight)
{
    m_dstReflHeight = i_dstHeight;
    const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, i_dstHeight, 0);
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    if (rc != RC_OK) {
        // After a refusal the height in force is not known here, so the member becomes unset
        // instead of keeping the height asked for.
        m_dstReflHeight = HUGE_VAL;
    }
    // The flag marks exactly one case, a zero the instrument accepted. Any other height, or a
    // refusal, clears it, and giveReflHeightBack then leaves the reflector height alone.
    m_bReflHeightZeroed = rc == RC_OK && i_dstHeight == 0.0;
}

RcT TrvGlobalC::getStnCoords(FSPointDataC& o_point)
{
    return readCoords(o_point, SYS_STATION_EAST, SYS_STATION_NORTH, SYS_STATION_HEIGHT);
}

RcT TrvGlobalC::getBkSgtCoords(FSPointDataC& o_point)
{
    return readCoords(o_point, SYS_BACKSIGHT_EAST, SYS_BACKSIGHT_NORTH, SYS_BACKSIGHT_HEIGHT);
}

void TrvGlobalC::loadCurrTrv(FSTrvInformationC& io_fsTrv)
{
    // A known address is restored directly. Without one the newest traverse of the job becomes the
    // current one. If the job has none, the number becomes -1, which findLastStn and extractStn
    // take as no traverse.
    if (m_sCurrTrvNr >= 0 && m_recIdCurrTrv.isValid()) {
        const bool bRestore = io_fsTrv.restore(m_recIdCurrTrv);
        QUARLO_ASSERT(true == bRestore);
    } else if (extractTrv(io_fsTrv, m_recIdCurrTrv, -1)) {
        m_sCurrTrvNr = io_fsTrv.getTrvNo();
    } else {
        clearTrv(io_fsTrv);
        m_recIdCurrTrv.setInvalid();
        m_sCurrTrvNr = -1;
    }
}

// With a number the matching traverse is looked for first; -1 asks for the newest straight away. A
// number that does not exist also ends with the newest and true: asking for 7 in a job with
// traverses 1 to 5 succeeds, so a caller who needs that very number must compare it.
bool TrvGlobalC::extractTrv(FSTrvInformationC& io_fsTrv, FSAddressC& io_recIdTrv, std::int16_t i_sTrvNo)
{
    FSTrvInformationIteratorC it;
    it.start(m_strJobName, true);
    if (it.total() <= 0) {
        return false;
    }
    if (i_sTrvNo >= 0 &&
        findNewest<FSTrvInformationIteratorC>(m_strJobName, io_fsTrv, io_recIdTrv,
                                              [i_sTrvNo](const FSTrvInformationC& i_trv) {
                                                  return i_trv.getTrvNo() == i_sTrvNo;
                                              })) {
        return true;
    }
    // No traverse of that number: the newest one.
    io_recIdTrv = it.current();
    // The iterator still stands where start put it, because findNewest walks with one of its own.
    // The restore also replaces whatever the failed search left in the record.
    QUARLO_ASSERT(io_recIdTrv.isValid());
    io_fsTrv.restore(io_recIdTrv);
    QUARLO_ASSERT(io_fsTrv.getItemType() == FSItemC::FS_TRV_INFORMATION);
    return io_recIdTrv.isValid();
}

bool TrvGlobalC::extractStn(FSTrvStationInfoC& io_fsStn, FSAddressC& io_recIdStn, std::int16_t i_sTrvNo,
                            std::int16_t i_sStnNo)
{
    if (i_sTrvNo < 0) {
        io_fsStn.clear();
        return false;
    }
    FSTrvStationInfoIteratorC it;
    it.start(m_strJobName, true);
    if (it.total() <= 0) {
        return false;
    }
    // An exact match is tried first. If it fails, the newest station of the same traverse is
    // taken, so true does not promise the station number asked for. A station of another traverse
    // is not returned.
    if (i_sStnNo >= 0 &&
        findNewest<FSTrvStationInfoIteratorC>(m_strJobName, io_fsStn, io_recIdStn,
                                              [i_sTrvNo, i_sStnNo](const FSTrvStationInfoC& i_stn) {
                                                  return i_stn.getTrvNo() == i_sTrvNo && i_stn.getStnNo() == i_sStnNo;
                                              })) {
        return true;
    }
    if (findNewest<FSTrvStationInfoIteratorC>(
            m_strJobName, io_fsStn, io_recIdStn,
            [i_sTrvNo](const FSTrvStationInfoC& i_stn) { return i_stn.getTrvNo() == i_sTrvNo; })) {
        return true;
    }
    // The searches used the record as their buffer, so it still holds a station that did not match
    // and must be emptied.
    io_fsStn.clear();
    return false;
}

bool TrvGlobalC::findStnAdjResult(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pPtId,
                                  FSTrvMeasC& io_meas, FSAddressC& io_recId)
{
    // The newest match wins, so when a station has been reduced again, the later result hides the
    // earlier one.
    return findNewest<FSTrvMeasIteratorC>(m_strJobName, io_meas, io_recId, [&](const FSTrvMeasC& i_meas) {
        return i_meas.getTrvNo() == i_sTrvNo && i_meas.getStnNo() == i_sStnNo &&
               std::strcmp(i_meas.getPtId(), i_pPtId) == 0 &&
               i_meas.getMeasType() == TrvMeasC::MEAS_STN_ADJ_RES && i_meas.getIsDifference();
    });
}

bool TrvGlobalC::findRawMeasByPtId(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, std::int16_t i_sCycleNo,
                                   std::int16_t i_sFace, const char* i_pPtId, FSTrvMeasC& io_meas,
                                   FSAddressC& io_recId)
{
    // The search goes by point id. If the same point is observed under two target numbers in one
    // cycle and face, the newer sight is returned; findRawMeasByTgNo can tell the two apart.
    return findNewest<FSTrvMeasIteratorC>(m_strJobName, io_meas, io_recId, [&](const FSTrvMeasC& i_meas) {
        return i_meas.getTrvNo() == i_sTrvNo && i_meas.getStnNo() == i_sStnNo &&
               i_meas.getCycleNo() == i_sCycleNo && std::strcmp(i_meas.getPtId(), i_pPtId) == 0 &&
               isRawOfFace(i_meas, i_sFace);
    });
}

bool TrvGlobalC::findRawMeasByTgNo(std::int16_t i_sTrvNo, std::int16_t i_sStnNo, std::int16_t i_sCycleNo,
                                   std::int16_t i_sFace, std::int16_t i_sTgNo, FSTrvMeasC& io_meas,
                                   FSAddressC& io_recId)
{
    // The target number separates sights to the same point, such as the first target observed
    // again at the end of a round, which checkRound compares with the first sight.
    return findNewest<FSTrvMeasIteratorC>(m_strJobName, io_meas, io_recId, [&](const FSTrvMeasC& i_meas) {
        return i_meas.getTrvNo() == i_sTrvNo && i_meas.getStnNo() == i_sStnNo &&
               i_meas.getCycleNo() == i_sCycleNo && i_meas.getTgNo() == i_sTgNo && isRawOfFace(i_meas, i_sFace);
    });
}

bool TrvGlobalC::findClosureResult(std::int16_t i_sTrvNo, FSTrvClosureResultC& io_result, FSAddressC& io_recId)
{
    return findNewest<FSTrvClosureResultIteratorC>(
        m_strJobName, io_result, io_recId,
        [i_sTrvNo](const FSTrvClosureResultC& i_result) { return i_result.getTrvNo() == i_sTrvNo; });
}

const char* TrvGlobalC::currentTgId() const
{
    // Without a current target the text is empty, not null, so it can go straight into setPtId or
    // a string comparison.
    if (m_sCurrTgNo < 0 || m_sCurrTgNo >= NOF_TARGETS) {
        return "";
    }
    return m_fsCurrStn.getTgId()[m_sCurrTgNo];
}

void TrvGlobalC::fillRawMeas(FSTrvMeasC& io_meas)
{
    // Reads the instrument again, so that the record holds this sight and not the members' last
    // state. A failed value goes into the record as unset. Current station and target must be
    // chosen before.
    readMeasValues();
    QUARLO_ASSERT(m_recIdCurrStn.isValid());
    QUARLO_ASSERT(m_sCurrTgNo >= 0 && m_sCurrTgNo < NOF_TARGETS);

    io_meas.setJobName(m_strJobName);
    io_meas.setIsDifference(false);
    io_meas.setTrvNo(m_sCurrTrvNr);
    io_meas.setStnNo(m_sCurrStnNr);
    io_meas.setTgNo(m_sCurrTgNo);
    io_meas.setCycleNo(m_sCurrCycleNo);
    io_meas.setFace(m_sCurrFace);
    io_meas.setPtId(currentTgId());
    // The telescope may have turned since the distance: the observation is
    // the distance's, with the angles and the point that came with it.
    const bool bDistance = isSet(m_dstSlope2);
    double point[3] = {m_dEast, m_dNorth, m_dHeight};
    if (bDistance) {
        for (std::uint16_t i = 0; i < 3; ++i) {
            // Counts on the ids for east, north and height following one another in this order,
            // the same order as in point.
            readMeas(static_cast<std::uint16_t>(SYS_TARGET_EAST + i), READ_MODE_PLAIN, point[i]);
        }
    }
    io_meas.setHz(bDistance ? oriented(m_angHz2, m_angHzCorr) : m_angHzCorrected);
    io_meas.setV(bDistance ? m_angV2 : m_angV);
    io_meas.setSlopeDist(m_dstSlope2);
    io_meas.setHorizDist(bDistance ? m_dstHoriz2 : m_dstHoriz);
    io_meas.setReflectorHeight(m_dstReflHeight);
    io_meas.setEast(point[0]);
    io_meas.setNorth(point[1]);
    io_meas.setHeight(point[2]);
    // Type and face have to agree: isRawOfFace accepts type 1 only with face 0 and type 2 only
    // with face 1, so a record that mixed them would not be found again by the raw searches.
    switch (m_sCurrFace) {
    case 0:
        io_meas.setMeasType(TrvMeasC::MEAS_MEASURED_1);
        break;
    case 1:
        io_meas.setMeasType(TrvMeasC::MEAS_MEASURED_2);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

void TrvGlobalC::clearStnResult(TrvStnResultC& io_result)
{
    io_result.m_strJobName[0] = '\0';
    io_result.m_strStnId[0] = '\0';
    io_result.m_sTrvNo = -1;
    io_result.m_sStnNo = -1;
    for (TrvMeasC& entry : io_result.m_MeasResult) {
        // Flag and type first, so that every later step keeps the entry valid.
        entry.setIsDifference(true);
        entry.setMeasType(TrvMeasC::MEAS_STN_ADJ_RES);
        entry.setCycleNo(-1);
        entry.setJobName("");
        entry.setTrvNo(-1);
        entry.setStnNo(-1);
        entry.setTgNo(-1);
        entry.setPtId("");
        for (void (TrvMeasC::*pSetter)(double) :
             {&TrvMeasC::setReflectorHeight, &TrvMeasC::setHz, &TrvMeasC::setV, &TrvMeasC::setHorizDist,
              &TrvMeasC::setSlopeDist, &TrvMeasC::setEast, &TrvMeasC::setNorth, &TrvMeasC::setHeight}) {
            (entry.*pSetter)(HUGE_VAL);
        }
        entry.setFace(0);
    }
}

void TrvGlobalC::clearCycleFaceRecIds(std::int16_t i_sCycleNo, std::int16_t i_sFace)
{
    if (!QUARLO_ASSERT(i_sCycleNo >= 0 && i_sCycleNo < NOF_CYCLES && i_sFace >= 0 && i_sFace < NOF_FACES)) {
        return;
    }
    for (TrvMeasRecIdC(&target)[NOF_FACES] : m_measRecIds[i_sCycleNo]) {
        // Both marks go together. The flag decides whether a sight is read at all, and a valid
        // address left behind would still lead readObservation to the old record.
        target[i_sFace].getRecId().setInvalid();
        target[i_sFace].setMeasured(false);
    }
}

void TrvGlobalC::clearCycleRecIds(std::int16_t i_sCycleNo)
{
    for (std::int16_t face = 0; face < NOF_FACES; ++face) {
        clearCycleFaceRecIds(i_sCycleNo, face);
    }
}

void TrvGlobalC::clearAllMeasRecIds()
{
    for (std::int16_t cycle = 0; cycle < NOF_CYCLES; ++cycle) {
        clearCycleRecIds(cycle);
    }
}

void TrvGlobalC::clearCycleHzCorr(std::int16_t i_sCycleNo)
{
    if (QUARLO_ASSERT(i_sCycleNo >= 0 && i_sCycleNo < NOF_CYCLES)) {
        m_angHzCorrOfCycle[i_sCycleNo] = HUGE_VAL;
    }
}

void TrvGlobalC::clearCycleHzCorrs()
{
    for (double& corr : m_angHzCorrOfCycle) {
        corr = HUGE_VAL;
    }
}

void TrvGlobalC::selectNewestTrv(FSTrvInformationC& io_fsTrv, FSAddressC& io_recIdTrv)
{
    // If the job has no traverse, only the passed record is emptied; the current number and
    // address keep their values, unlike in loadCurrTrv.
    if (extractTrv(io_fsTrv, io_recIdTrv, -1)) {
        m_recIdCurrTrv = io_recIdTrv;
        m_sCurrTrvNr = io_fsTrv.getTrvNo();
    } else {
        io_fsTrv.clear();
    }
}

double TrvGlobalC::getAngleDiff(double i_angA, double i_angB) const
{
    if (!isSet(i_angA) || !isSet(i_angB)) {
        return HUGE_VAL;
    }
    // Ten full circles added before the remainder would lose the last bits
    // of the difference: equal angles would come out a full circle apart.
    const double diff = std::fmod(i_angB - i_angA, TWO_PI);
    // The result runs from A clockwise to B and lies in [0, 2pi): from 350 to 10 degrees the
    // remainder is -340 and the result 20; from 10 to 350 it is 340.
    return diff < 0.0 ? diff + TWO_PI : diff;
}

void TrvGlobalC::clearClosureResult(FSTrvClosureResultC& io_result)
{
    io_result.clear();
    io_result.setNumStations(0);
    io_result.setLinearRatio(0);
    io_result.setThirdRatio(0);
}

void TrvGlobalC::fillStnCoords(FSTrvStationInfoC& io_fsStn)
{
    // Id, coordinates and instrument height are taken from the instrument, not from the current
    // station record. An id that cannot be read is stored as empty.
    readStnValues();
    char szStnId[SysTextS::SIZE] = {};
    if (olmetGetSysString(SYS_STATION_ID, szStnId) != RC_OK) {
        szStnId[0] = '\0';
    }
    io_fsStn.setStnId(szStnId);
    io_fsStn.setInstrHeight(m_dstInstrHeight);
    io_fsStn.setStnEast(m_dStnEast);
    io_fsStn.setStnNorth(m_dStnNorth);
    io_fsStn.setStnHeight(m_dStnHeight);
}

bool TrvGlobalC::isTgSameAsFirst(std::int16_t i_sTgNo) const
{
    if (!m_recIdCurrStn.isValid() || i_sTgNo < 0 || i_sTgNo >= NOF_TARGETS) {
        return false;
    }
    // Points are compared by id, not by number. Target 0 is equal to itself, and two targets with
    // empty ids count as equal too.
    return std::strcmp(m_fsCurrStn.getTgId()[i_sTgNo], m_fsCurrStn.getTgId()[0]) == 0;
}

bool TrvGlobalC::isStnDefined() const
{
    char szStnId[SysTextS::SIZE] = {};
    if (olmetGetSysString(SYS_STATION_ID, szStnId) != RC_OK || szStnId[0] == '\0') {
        return false;
    }
    // An id containing * or ? is a search pattern and names no single point. The id is read fresh,
    // but the coordinates are those of the last readStnValues, so that call has to come first. A
    // missing height does not matter.
    return std::strpbrk(szStnId, "*?") == nullptr && isSet(m_dStnEast) && isSet(m_dStnNorth);
}

// ---------------------------------------------------------------- observation tests

namespace {

constexpr int FACE_I = 0;
constexpr int FACE_II = 1;
// A face pair points in opposite directions within one degree.
constexpr double FACE_PAIR_MIN = PI * 179.0 / 180.0;
constexpr double FACE_PAIR_MAX = PI * 181.0 / 180.0;

// The face-II reading turned by half a circle.
double turned(double i_angHz)
{
    // 200 degrees becomes 20 and 20 becomes 200. A reading in [0, 2pi) stays in that range, with
    // exactly pi going to 0.
    return i_angHz - PI >= 0.0 ? i_angHz - PI : i_angHz + PI;
}

double normSmall(double i_angle)
{
    trvNormSmallAngle(&i_angle);
    return i_angle;
}

double norm(double i_angle)
{
    trvNormAngle(&i_angle);
    return i_angle;
}

// Running extremes of a test with the index where each was found.
struct SpreadS {
    // The bounds start the wrong way round, so a first value between -2pi and 2pi moves both of
    // them. With no value at all the spread is -4pi, below any tolerance from 0 up, and a test
    // without observations passes.
    double m_max = -TWO_PI;
    double m_min = TWO_PI;

    // True for each bound that i_value moves.
    std::pair<bool, bool> add(double i_value)
    {
        // The comparisons are strict, so of equal values the first keeps its index. Both are
        // evaluated before either bound changes, since one value can move both.
        const bool bMax = i_value > m_max;
        const bool bMin = i_value < m_min;
        m_max = bMax ? i_value : m_max;
        m_min = bMin ? i_value : m_min;
        return {bMax, bMin};
    }
    // A spread equal to the tolerance already fails.
    bool isWithin(double i_tol) const { return m_max - m_min < i_tol; }
};

// The spread over the cycles of a value of each target up to io_sTgNo, the
// cycles of its largest and smallest value in o_sCycleMax and o_sCycleMin;
// false, with the target in io_sTgNo, at the first target whose spread
// reaches i_tol. i_value(cycle, target, value) is false where a cycle has
// no value.
template <class ValueFn>
bool cyclesWithin(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMin, std::int16_t& o_sCycleMax, double i_tol,
                  ValueFn i_value)
{
    const std::int16_t sLast = std::min<std::int16_t>(io_sTgNo, TrvGlobalC::NOF_TARGETS - 1);
    for (std::int16_t tg = 0; tg <= sLast; ++tg) {
        // Each target starts with a fresh spread, whose first value sets both cycle numbers. On a
        // failure they therefore belong to the target reported in io_sTgNo and not to one tested
        // before. If no target fails, io_sTgNo keeps its value.
        SpreadS spread;
        for (std::int16_t cycle = 0; cycle < TrvGlobalC::NOF_CYCLES; ++cycle) {
            double value = HUGE_VAL;
            if (!i_value(cycle, tg, value)) {
                continue;
            }
            const auto [bMax, bMin] = spread.add(value);
            o_sCycleMax = bMax ? cycle : o_sCycleMax;
            o_sCycleMin = bMin ? cycle : o_sCycleMin;
        }
        if (!spread.isWithin(i_tol)) {
            io_sTgNo = tg;
            return false;
        }
    }
    return true;
}

} // namespace

bool TrvGlobalC::isMeasured(int i_cycle, int i_tg, int i_face) const
{
    // The indices are used as they come; the caller has to keep them within the number of cycles,
    // targets and faces.
    return m_measRecIds[i_cycle][i_tg][i_face].isMeasured();
}

bool TrvGlobalC::readObservation(int i_cycle, int i_tg, int i_face, ObservationS& o_obs) const
{
    const std::unique_ptr<FSTrvMeasC> pMeas(new FSTrvMeasC());
    // o_obs is filled only after the record has been restored, so on false it still holds what the
    // caller put into it.
    if (pMeas == nullptr || !pMeas->restore(m_measRecIds[i_cycle][i_tg][i_face].getRecId())) {
        return false;
    }
    o_obs.m_sTrvNo = pMeas->getTrvNo();
    o_obs.m_sStnNo = pMeas->getStnNo();
    o_obs.m_sTgNo = pMeas->getTgNo();
    FSItemC::copyText(o_obs.m_strPtId, pMeas->getPtId());
    o_obs.m_angHz = pMeas->getHz();
    o_obs.m_angV = pMeas->getV();
    o_obs.m_dstHoriz = pMeas->getHorizDist();
    o_obs.m_dstSlope = pMeas->getSlopeDist();
    o_obs.m_dstReflHeight = pMeas->getReflectorHeight();
    o_obs.m_dScale = trvPpmFactor(*pMeas);
    return true;
}

bool TrvGlobalC::readHz(int i_cycle, int i_tg, int i_face, double& o_angHz) const
{
    // Two outcomes are kept apart: true with an unset angle means not measured, false means marked
    // as measured but not readable. Checks let the first pass and fail on the second.
    o_angHz = HUGE_VAL;
    if (!isMeasured(i_cycle, i_tg, i_face)) {
        return true;
    }
    ObservationS obs;
    if (!readObservation(i_cycle, i_tg, i_face, obs)) {
        return false;
    }
    o_angHz = obs.m_angHz;
    return true;
}

bool TrvGlobalC::readTrvInfo(TrvInfoS& o_info) const
{
    const std::unique_ptr<FSTrvInformationC> pTrv(new FSTrvInformationC());
    if (!QUARLO_ASSERT(pTrv != nullptr && pTrv->restore(m_recIdCurrTrv))) {
        return false;
    }
    o_info.m_sNumCycles = pTrv->getNumCycles();
    o_info.m_angStartAzimuth = pTrv->getStartAzimuth();
    o_info.m_angTol2C = pTrv->getTol2C();
    o_info.m_angTol2X = pTrv->getTol2X();
    o_info.m_angTolRound = pTrv->getTolRound();
    o_info.m_angTolCycles = pTrv->getTolCycles();
    o_info.m_angTolVCycles = pTrv->getTolVCycles();
    return true;
}

bool TrvGlobalC::readStnInfo(std::int16_t& o_sTgNum, double& o_dstInstrHeight) const
{
    const std::unique_ptr<FSTrvStationInfoC> pStn(new FSTrvStationInfoC());
    if (pStn == nullptr || !pStn->restore(m_recIdCurrStn)) {
        return false;
    }
    o_sTgNum = pStn->getTgNum();
    o_dstInstrHeight = pStn->getInstrHeight();
    return true;
}

bool TrvGlobalC::checkFacePair(const std::int16_t& i_sTgNo, const std::int16_t& i_sCycleNo)
{
    if (!QUARLO_ASSERT(i_sTgNo >= 0 && i_sTgNo < NOF_TARGETS && i_sCycleNo >= 0 && i_sCycleNo < NOF_CYCLES)) {
        return false;
    }
    double angHzII = HUGE_VAL;
    return readHz(i_sCycleNo, i_sTgNo, FACE_II, angHzII) && checkFacePair(i_sTgNo, i_sCycleNo, angHzII);
}

bool TrvGlobalC::checkFacePair(const std::int16_t& i_sTgNo, const std::int16_t& i_sCycleNo, double i_angHzII)
{
    if (!QUARLO_ASSERT(i_sTgNo >= 0 && i_sTgNo < NOF_TARGETS && i_sCycleNo >= 0 && i_sCycleNo < NOF_CYCLES)) {
        return false;
    }
    double angHzI = HUGE_VAL;
    const double angHzII = i_angHzII;
    if (!readHz(i_sCycleNo, i_sTgNo, FACE_I, angHzI)) {
        return false;
    }
    // An incomplete pair cannot contradict itself, so it passes.
    if (!isSet(angHzI) || !isSet(angHzII)) {
        return true;
    }
    const double diffHz = std::fabs(angHzI - angHzII);
    // Readings of 10 and 190.5 degrees differ by 180.5 and pass; 10 and 192 differ by 182 and
    // fail. No wrap is needed at zero: 179.9 and 0.1 differ by 179.8, which lies within the same
    // degree either side of 180.
    return FACE_PAIR_MIN < diffHz && diffHz < FACE_PAIR_MAX;
}

bool TrvGlobalC::check2C(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMax, std::int16_t& o_sTgMin,
                         std::int16_t& o_sCycleMin)
{
    // One spread covers all targets and cycles together, unlike check2X, which starts a new one
    // for each target. The largest and smallest value may therefore come from different targets,
    // and each has its own target number in the output.
    SpreadS spread;
    // io_sTgNo serves as the start here and is overwritten below with the target of the largest
    // value. The loop has copied it by then, so this does not disturb the count.
    for (std::int16_t tg = std::max<std::int16_t>(io_sTgNo, 0); tg < NOF_TARGETS; ++tg) {
        for (std::int16_t cycle = 0; cycle < NOF_CYCLES; ++cycle) {
            if (!isMeasured(cycle, tg, FACE_I) || !isMeasured(cycle, tg, FACE_II)) {
                continue;
            }
            double angHzI = HUGE_VAL;
            double angHzII = HUGE_VAL;
            if (!QUARLO_ASSERT(readHz(cycle, tg, FACE_I, angHzI) && readHz(cycle, tg, FACE_II, angHzII))) {
                continue;
            }
            const double diffHz = angHzI - angHzII;
            const auto [bMax, bMin] = spread.add(diffHz > 0.0 ? diffHz - PI : diffHz + PI);
            if (bMax) {
                io_sTgNo = tg;
                o_sCycleMax = cycle;
            }
            if (bMin) {
                o_sTgMin = tg;
                o_sCycleMin = cycle;
            }
        }
    }
    // The tolerance is read after the walk, so the outputs name the extremes even when the check
    // fails.
    TrvInfoS info;
    return readTrvInfo(info) && spread.isWithin(info.m_angTol2C);
}

bool TrvGlobalC::check2X(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMax, std::int16_t& o_sCycleMin)
{
    TrvInfoS info;
    if (!readTrvInfo(info)) {
        return false;
    }
    for (std::int16_t tg = std::max<std::int16_t>(io_sTgNo, 0); tg < NOF_TARGETS; ++tg) {
        SpreadS spread;
        for (std::int16_t cycle = 0; cycle < NOF_CYCLES; ++cycle) {
            ObservationS faceI;
            ObservationS faceII;
            if (!isMeasured(cycle, tg, FACE_I) || !isMeasured(cycle, tg, FACE_II) ||
                !QUARLO_ASSERT(readObservation(cycle, tg, FACE_I, faceI) &&
                               readObservation(cycle, tg, FACE_II, faceII))) {
                continue;
            }
            // The two zenith readings of one target should add up to a full circle: 89 degrees 59
            // min 58 sec and 270 degrees 0 min 6 sec leave 4 seconds. The spread of these
            // remainders over the cycles is tested, not their size.
            const auto [bMax, bMin] = spread.add(faceI.m_angV + faceII.m_angV - TWO_PI);
            o_sCycleMax = bMax ? cycle : o_sCycleMax;
            o_sCycleMin = bMin ? cycle : o_sCycleMin;
        }
        if (!spread.isWithin(info.m_angTol2X)) {
            io_sTgNo = tg;
            return false;
        }
    }
    return true;
}

bool TrvGlobalC::checkRound(std::int16_t i_sCycleNo, std::int16_t i_sFace)
{
    TrvInfoS info;
    std::int16_t sTgNum = 0;
    double dstInstrHeight = HUGE_VAL;
    if (!readTrvInfo(info) || !readStnInfo(sTgNum, dstInstrHeight) || sTgNum < 1 || sTgNum > NOF_TARGETS ||
        i_sCycleNo < 0 || i_sCycleNo >= NOF_CYCLES || i_sFace < 0 || i_sFace >= NOF_FACES) {
        return false;
    }
    double angHzFirst = HUGE_VAL;
    double angHzLast = HUGE_VAL;
    // The round is closed by sighting the first point again as the last target, so the directions
    // of target 0 and target sTgNum - 1 are compared within one cycle and one face.
    if (!readHz(i_sCycleNo, 0, i_sFace, angHzFirst) || !readHz(i_sCycleNo, sTgNum - 1, i_sFace, angHzLast)) {
        return false;
    }
    if (!isSet(angHzFirst) || !isSet(angHzLast)) {
        return true;
    }
    // 359 degrees 59 min 58 sec and 0 degrees 0 min 3 sec differ by 359 degrees 59 min 55 sec,
    // which normSmall turns into -5 seconds. The outer fabs makes that 5; without it a negative
    // value would pass any tolerance.
    return std::fabs(normSmall(std::fabs(angHzFirst - angHzLast))) < info.m_angTolRound;
}

double TrvGlobalC::faceMeanHz(int i_cycle, int i_tg) const
{
    double angHzI = HUGE_VAL;
    double angHzII = HUGE_VAL;
    QUARLO_ASSERT(readHz(i_cycle, i_tg, FACE_I, angHzI) && readHz(i_cycle, i_tg, FACE_II, angHzII));
    // Face II is turned by half a circle so that it can be averaged with face I.
    if (isSet(angHzII)) {
        angHzII = norm(angHzII - PI);
    }
    if (isSet(angHzI) && isSet(angHzII)) {
        return (normSmall(angHzI) + normSmall(angHzII)) / 2.0;
    }
    // With a single face its direction stands alone; with neither the result is unset, and
    // checkCyclesHz skips the cycle.
    return isSet(angHzI) ? angHzI : angHzII;
}

bool TrvGlobalC::checkCyclesHz(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMin, std::int16_t& o_sCycleMax)
{
    TrvInfoS info;
    if (!readTrvInfo(info)) {
        return false;
    }
    return cyclesWithin(io_sTgNo, o_sCycleMin, o_sCycleMax, info.m_angTolCycles,
                        [this](std::int16_t i_cycle, std::int16_t i_tg, double& o_value) {
                            // Each cycle is referred to its own direction to target 0, so a circle
                            // set differently between cycles drops out. With the reference at 0
                            // and at 30 degrees, a target at 90 and at 120 degrees gives 90 both
                            // times. Target 0 itself always gives 0.
                            const double angRef = faceMeanHz(i_cycle, 0);
                            const double angTg = faceMeanHz(i_cycle, i_tg);
                            if (!isSet(angRef) || !isSet(angTg)) {
                                return false;
                            }
                            o_value = normSmall(norm(angTg) - norm(angRef));
                            return true;
                        });
}

bool TrvGlobalC::checkCyclesV(std::int16_t& io_sTgNo, std::int16_t& o_sCycleMin, std::int16_t& o_sCycleMax)
{
    TrvInfoS info;
    if (!readTrvInfo(info)) {
        return false;
    }
    return cyclesWithin(io_sTgNo, o_sCycleMin, o_sCycleMax, info.m_angTolVCycles,
                        [this](std::int16_t i_cycle, std::int16_t i_tg, double& o_value) {
                            ObservationS faceI;
                            ObservationS faceII;
                            if (!isMeasured(i_cycle, i_tg, FACE_I) || !isMeasured(i_cycle, i_tg, FACE_II) ||
                                !QUARLO_ASSERT(readObservation(i_cycle, i_tg, FACE_I, faceI) &&
                                               readObservation(i_cycle, i_tg, FACE_II, faceII))) {
                                return false;
                            }
                            // The mean zenith angle from both faces, in which an error common to
                            // both readings cancels: 90 degrees 0 min 2 sec and 270 degrees 0 min
                            // 4 sec give 179 degrees 59 min 58 sec, halved 89 degrees 59 min 59
                            // sec. Cycles without both faces are left out.
                            o_value = norm((faceI.m_angV - faceII.m_angV + TWO_PI) / 2.0);
                            return true;
                        });
}

// ---------------------------------------------------------------- station reduction

bool TrvGlobalC::reduceStation(TrvStnResultC& io_result, std::int16_t i_sTgNo)
{
    TrvInfoS info;
    if (!readTrvInfo(info) || !QUARLO_ASSERT(i_sTgNo >= 0 && i_sTgNo < NOF_TARGETS)) {
        return false;
    }
    // Without a number of cycles there is no mean.
    const std::int16_t sNumCycles = info.m_sNumCycles;
    if (sNumCycles < 1 || sNumCycles > NOF_CYCLES) {
        return false;
    }
    ObservationS first;
    if (!isMeasured(0, i_sTgNo, FACE_I) || !readObservation(0, i_sTgNo, FACE_I, first)) {
        return false;
    }
    const double dstReflHeight = first.m_dstReflHeight;

    double sumDir = 0.0;
    double sumV = 0.0;
    double sumHoriz = 0.0;
    double sumSlope = 0.0;
    for (int cycle = 0; cycle < sNumCycles; ++cycle) {
        // A mean needs full cycles: target and reference, each in both faces. One missing sight
        // ends the reduction with false, and io_result is still untouched because nothing is
        // entered before the loop is done.
        if (!isMeasured(cycle, 0, FACE_I) || !isMeasured(cycle, 0, FACE_II) || !isMeasured(cycle, i_sTgNo, FACE_I) ||
            !isMeasured(cycle, i_sTgNo, FACE_II)) {
            return false;
        }
        ObservationS refI;
        ObservationS refII;
        ObservationS obsI;
        ObservationS obsII;
        if (!QUARLO_ASSERT(readObservation(cycle, 0, FACE_I, refI) && readObservation(cycle, 0, FACE_II, refII) &&
                           readObservation(cycle, i_sTgNo, FACE_I, obsI) &&
                           readObservation(cycle, i_sTgNo, FACE_II, obsII))) {
            return false;
        }
        for (const ObservationS* pObs : {&obsI, &obsII}) {
            QUARLO_ASSERT(pObs->m_sTrvNo == m_sCurrTrvNr && pObs->m_sStnNo == m_sCurrStnNr &&
                          pObs->m_sTgNo == i_sTgNo && pObs->m_dstReflHeight == dstReflHeight);
        }
        if (!isSet(refI.m_angHz) || !isSet(refII.m_angHz) || !isSet(obsI.m_angHz) || !isSet(obsII.m_angHz) ||
            !isSet(obsI.m_angV) || !isSet(obsII.m_angV)) {
            return false;
        }
        // Each face is reduced to the reference on its own, and the two are
        // brought to the same side of the full circle before their mean:
        // after the back sight was oriented to 0 one face of a target may lie
        // just below a full circle and the other just above 0.
        const double angDirI = normSmall(norm(obsI.m_angHz) - norm(refI.m_angHz));
        double angDirII = normSmall(turned(norm(obsII.m_angHz)) - turned(norm(refII.m_angHz)));
        if (angDirII - angDirI > PI) {
            angDirII -= TWO_PI;
        } else if (angDirII - angDirI < -PI) {
            angDirII += TWO_PI;
        }
        sumDir += normSmall((angDirI + angDirII) / 2.0);
        sumV += normSmall((obsI.m_angV - obsII.m_angV + TWO_PI) / 2.0);
        if (isSet(obsI.m_dstHoriz) && isSet(obsII.m_dstHoriz)) {
            sumHoriz += (obsI.m_dstHoriz + obsII.m_dstHoriz) / 2.0;
        }
        if (isSet(obsI.m_dstSlope) && isSet(obsII.m_dstSlope)) {
            sumSlope += (obsI.m_dstSlope + obsII.m_dstSlope) / 2.0;
        }
    }

    // From here on the entry is written. Traverse and station number come from the current state,
    // which the assertions in the loop compared with the records.
    TrvMeasC& entry = io_result.m_MeasResult[i_sTgNo];
    entry.setTrvNo(m_sCurrTrvNr);
    entry.setStnNo(m_sCurrStnNr);
    entry.setTgNo(i_sTgNo);
    entry.setPtId(first.m_strPtId);
    entry.setIsDifference(true);
    entry.setMeasType(TrvMeasC::MEAS_STN_ADJ_RES);
    // The mean may be slightly negative, since normSmall lets directions just below a full circle
    // go negative: -2 seconds is entered as 359 degrees 59 min 58 sec.
    entry.setHz(norm(sumDir / sNumCycles));
    entry.setV(sumV / sNumCycles);
    entry.setHorizDist(sumHoriz / sNumCycles);
    entry.setSlopeDist(sumSlope / sNumCycles);
    entry.setReflectorHeight(dstReflHeight);

    FSPointDataC bkSgt;
    FSPointDataC stn;
    getBkSgtCoords(bkSgt);
    getStnCoords(stn);
    const double adBkSgt[3] = {bkSgt.getEast(), bkSgt.getNorth(), bkSgt.getHeight()};
    const double adStn[3] = {stn.getEast(), stn.getNorth(), stn.getHeight()};
    double angBkSgt = HUGE_VAL;
    double angZenith = HUGE_VAL;
    double dstSlope = HUGE_VAL;
    // The bearing to the back sight comes from the coordinates in the instrument, so the station's
    // set-up must be in force during the reduction.
    trvInverse(adStn, adBkSgt, &angBkSgt, &angZenith, &dstSlope);
    // As in setHzToBkSgtAzimuth, the start azimuth replaces missing coordinates only at station 0.
    // At other stations the azimuth stays unset, and so do E and N of the point.
    if (!isSet(angBkSgt) && m_sCurrStnNr == 0 && isSet(info.m_angStartAzimuth)) {
        angBkSgt = info.m_angStartAzimuth;
    }
    const double angHzTg = entry.getHz();
    // Target 0 has to be reduced before the others: its direction is the zero to which the back
    // sight's bearing belongs. When target 0 itself is reduced, this is the direction entered just
    // above.
    const double angHzRef = io_result.m_MeasResult[0].getHz();
    // With a direction of 90 degrees, a back sight bearing of 300 and a reference of 0 the azimuth
    // is 390, normalised to 30.
    const double angAzTg =
        isSet(angHzTg) && isSet(angBkSgt) && isSet(angHzRef) ? norm(angHzTg + angBkSgt - angHzRef) : HUGE_VAL;

    TrvPolarResultS polar;
    // A mean height of 0.0 makes the reduction to the reference surface a factor of 1, so only the
    // scale from the first sight's record changes the distance for E and N.
    trvPolarPoint(adStn, angAzTg, entry.getV(), entry.getSlopeDist(), 0.0, first.m_dScale, trvRefraction(), &polar);
    entry.setEast(polar.m_adPt[TRV_E]);
    entry.setNorth(polar.m_adPt[TRV_N]);
    if (polar.m_lIsHeight == 0) {
        entry.setHeight(HUGE_VAL);
    } else {
        std::int16_t sTgNum = 0;
        double dstInstrHeight = HUGE_VAL;
        if (readStnInfo(sTgNum, dstInstrHeight)) {
            // The polar height is that of the line of sight counted from the station point. The
            // instrument height goes on and the reflector height comes off: station 100,
            // difference 5, instrument 1.5 and reflector 1.7 give 104.8. If the station record
            // cannot be read, the entry's height keeps its earlier value.
            entry.setHeight(polar.m_adPt[TRV_H] + dstInstrHeight - entry.getReflectorHeight());
        }
    }
    return true;
}
