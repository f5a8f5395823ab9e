/*
 * Holds traverse records: their empty state, validity rules and stream formats, along with the
 * iterator that walks them. HUGE_VAL marks a double as unset, and the validity tests let unset
 * values through. Each write has a read with the same field order, and both assert validity.
 * Information and closure records share a head with station and sight points, station records keep
 * a compact table of target ids, and the two observation kinds share one class that differs in
 * whether cycle and face are stored.
 */
#include "lib_fld/fs_trv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plat/debug.h"

namespace {

bool isSet(double i_dValue)
{
    // A NaN also counts as unset, since any comparison with it is false.
    return i_dValue < HUGE_VAL;
}

// Unset, or within the closed range.
bool unsetOrWithin(double i_dValue, double i_dLow, double i_dHigh)
{
    return !isSet(i_dValue) || (i_dValue >= i_dLow && i_dValue <= i_dHigh);
}

bool unsetOrNotNegative(double i_dValue)
{
    // For example 0 and HUGE_VAL pass, while -0.5 fails.
    return !isSet(i_dValue) || i_dValue >= 0;
}

// A point block flagged as holding known coordinates must have all three.
bool blockConsistent(bool i_bCrdValid, const FSPointDataC& i_point)
{
    // The test runs one way only: a block that has all three coordinates but no flag is still
    // consistent.
    return !i_bCrdValid || i_point.hasCoordinates();
}

} // namespace

// ---------------------------------------------------------------------------
// FSPointDataC

FSPointDataC::FSPointDataC() : m_dEast(HUGE_VAL), m_dNorth(HUGE_VAL), m_dHeight(HUGE_VAL) {}

// Traverse texts hold at most 16 characters like every record text.
void FSPointDataC::setPtId(const char* i_pPtId)
{
    FSItemC::copyText(m_szPtId, i_pPtId);
}

void FSPointDataC::setCode(const char* i_pCode)
{
    FSItemC::copyText(m_szCode, i_pCode);
}

// All three are required; a point with east and north but an unset height does not count as having
// coordinates.
bool FSPointDataC::hasCoordinates() const
{
    return isSet(m_dEast) && isSet(m_dNorth) && isSet(m_dHeight);
}

// Unset coordinates are written as HUGE_VAL like any other double, so the block has the same
// fields whether or not the point is known.
bool FSPointDataC::write(FSStreamC& io_stream) const
{
    return io_stream.putText(m_szPtId) && io_stream.putText(m_szCode) && io_stream.putDouble(m_dEast) &&
           io_stream.putDouble(m_dNorth) && io_stream.putDouble(m_dHeight);
}

bool FSPointDataC::read(FSStreamC& io_stream)
{
    return io_stream.getText(m_szPtId) && io_stream.getText(m_szCode) && io_stream.getDouble(m_dEast) &&
           io_stream.getDouble(m_dNorth) && io_stream.getDouble(m_dHeight);
}

// ---------------------------------------------------------------------------
// FSTrvRecordC

FSTrvRecordC::FSTrvRecordC(std::uint8_t i_nType) : FSRecordC(i_nType) {}

FSTrvRecordC::~FSTrvRecordC() = default;

// The functions that edit a record in place call this after a change, so that a broken rule shows
// up at the edit and not only at the next write.
void FSTrvRecordC::check() const
{
    QUARLO_ASSERT(isValid ());
}

// ---------------------------------------------------------------------------
// FSTrvEndRecordC

FSTrvEndRecordC::FSTrvEndRecordC(std::uint8_t i_nType) : FSTrvRecordC(i_nType) {}

FSTrvEndRecordC::~FSTrvEndRecordC() = default;

// Both flags go to false along with the coordinates. A flag left true over an unset point would
// make isValid fail.
void FSTrvEndRecordC::clearHead()
{
    m_sTrvNo = -1;
    copyText(m_szTrvId, nullptr);
    copyText(m_szOperator, nullptr);
    m_stationPt = FSPointDataC();
    m_sightPt = FSPointDataC();
    m_bStationCrdValid = false;
    m_bSightCrdValid = false;
}

// Adds to the base rules that a point flagged as valid must have full coordinates. With station
// flag true and station height unset, the record is invalid.
bool FSTrvEndRecordC::isValid() const
{
    return FSRecordC::isValid() && blockConsistent(m_bStationCrdValid, m_stationPt) &&
           blockConsistent(m_bSightCrdValid, m_sightPt);
}

// Both derived records put this head before their own fields, so a change here shifts the stored
// form of both. readHead has to follow the same order, with the two flags after both point blocks.
bool FSTrvEndRecordC::writeHead(FSStreamC& io_stream) const
{
    return FSRecordC::write(io_stream) && io_stream.good() && io_stream.putShort(m_sTrvNo) &&
           io_stream.putText(m_szTrvId) && io_stream.putText(m_szOperator) && m_stationPt.write(io_stream) &&
           m_sightPt.write(io_stream) && io_stream.putByte(m_bStationCrdValid ? 1 : 0) &&
           io_stream.putByte(m_bSightCrdValid ? 1 : 0);
}

bool FSTrvEndRecordC::readHead(FSStreamC& io_stream)
{
    return FSRecordC::read(io_stream) && io_stream.good() && io_stream.getShort(m_sTrvNo) &&
           io_stream.getText(m_szTrvId) && io_stream.getText(m_szOperator) && m_stationPt.read(io_stream) &&
           m_sightPt.read(io_stream) && io_stream.getFlag(m_bStationCrdValid) && io_stream.getFlag(m_bSightCrdValid);
}

// ---------------------------------------------------------------------------
// FSTrvInformationC

FSTrvInformationC::FSTrvInformationC() : FSTrvEndRecordC(FS_TRV_INFORMATION)
{
    // The constructor relies on clear for the starting values, so a new field must be given its
    // empty value there.
    clear();
}

FSTrvInformationC::~FSTrvInformationC() = default;

// Numbers start at -1 and angles and tolerances at HUGE_VAL, which sets them apart from a genuine
// 0.
void FSTrvInformationC::clear()
{
    clearHead();
    m_sNumCycles = -1;
    m_dStartAzimuth = HUGE_VAL;
    m_dTol2X = HUGE_VAL;
    m_dTolVCycles = HUGE_VAL;
    m_dTolRound = HUGE_VAL;
    m_dTol2C = HUGE_VAL;
    m_dTolCycles = HUGE_VAL;
}

bool FSTrvInformationC::write(FSStreamC& io_stream) const
{
    QUARLO_ASSERT(isValid());
    return writeHead(io_stream) && io_stream.putShort(m_sNumCycles) && io_stream.putDouble(m_dStartAzimuth) &&
           io_stream.putDouble(m_dTol2X) && io_stream.putDouble(m_dTolVCycles) && io_stream.putDouble(m_dTolRound) &&
           io_stream.putDouble(m_dTol2C) && io_stream.putDouble(m_dTolCycles);
}

bool FSTrvInformationC::read(FSStreamC& io_stream)
{
    // The result is kept so that the validity check can come before the return. Reading stops at
    // the first failure, and the fields after it keep what they held before.
    const bool ok = readHead(io_stream) && io_stream.getShort(m_sNumCycles) && io_stream.getDouble(m_dStartAzimuth) &&
                    io_stream.getDouble(m_dTol2X) && io_stream.getDouble(m_dTolVCycles) &&
                    io_stream.getDouble(m_dTolRound) && io_stream.getDouble(m_dTol2C) &&
                    io_stream.getDouble(m_dTolCycles);
    QUARLO_ASSERT(isValid());
    return ok;
}

// ---------------------------------------------------------------------------
// FSTrvClosureResultC

FSTrvClosureResultC::FSTrvClosureResultC() : FSTrvEndRecordC(FS_TRV_CLOSURE_RESULT)
{
    clear();
}

FSTrvClosureResultC::~FSTrvClosureResultC() = default;

// The two ratios are the exception to the unset marks: they are written with putLong and start at
// 0, while the number of stations starts at -1.
void FSTrvClosureResultC::clear()
{
    clearHead();
    m_dEndAzimuth = HUGE_VAL;
    m_sNumStations = -1;
    m_dTotalLength = HUGE_VAL;
    m_dAziMisCl = HUGE_VAL;
    m_dLinearMisCl = HUGE_VAL;
    m_dMisClE = HUGE_VAL;
    m_dMisClN = HUGE_VAL;
    m_dThirdMisCl = HUGE_VAL;
    m_nLinearRatio = 0;
    m_nThirdRatio = 0;
}

bool FSTrvClosureResultC::write(FSStreamC& io_stream) const
{
    QUARLO_ASSERT(isValid());
    // The linear misclosure goes before the E and N misclosures it is made of.
    return writeHead(io_stream) && io_stream.putDouble(m_dEndAzimuth) && io_stream.putShort(m_sNumStations) &&
           io_stream.putDouble(m_dTotalLength) && io_stream.putDouble(m_dAziMisCl) &&
           io_stream.putDouble(m_dLinearMisCl) && io_stream.putDouble(m_dMisClE) && io_stream.putDouble(m_dMisClN) &&
           io_stream.putDouble(m_dThirdMisCl) && io_stream.putLong(m_nLinearRatio) && io_stream.putLong(m_nThirdRatio);
}

bool FSTrvClosureResultC::read(FSStreamC& io_stream)
{
    // Must mirror the order in write. Five doubles follow each other here, so swapping two would
    // still read without an error but put the values in the wrong fields.
    const bool ok = readHead(io_stream) && io_stream.getDouble(m_dEndAzimuth) && io_stream.getShort(m_sNumStations) &&
                    io_stream.getDouble(m_dTotalLength) && io_stream.getDouble(m_dAziMisCl) &&
                    io_stream.getDouble(m_dLinearMisCl) && io_stream.getDouble(m_dMisClE) &&
                    io_stream.getDouble(m_dMisClN) && io_stream.getDouble(m_dThirdMisCl) &&
                    io_stream.getLong(m_nLinearRatio) && io_stream.getLong(m_nThirdRatio);
    QUARLO_ASSERT(isValid());
    return ok;
}

// ---------------------------------------------------------------------------
// FSTrvStationInfoC

FSTrvStationInfoC::FSTrvStationInfoC()
    : FSTrvRecordC(FS_TRV_STATION_INFO), m_dStnEast(HUGE_VAL), m_dStnNorth(HUGE_VAL), m_dStnHeight(HUGE_VAL),
      m_dInstrHeight(HUGE_VAL)
{
}

FSTrvStationInfoC::~FSTrvStationInfoC() = default;

void FSTrvStationInfoC::clear()
{
    m_sTrvNo = -1;
    m_sStnNo = -1;
    copyText(m_szStnId, nullptr);
    copyText(m_szStnText, nullptr);
    // The count becomes 0, not -1. insertTgId and addTgId refuse a negative count, so this is what
    // lets ids be entered.
    m_sTgNum = 0;
    copyText(m_szBkSgtId, nullptr);
    copyText(m_szForeSgtId, nullptr);
    m_dStnEast = HUGE_VAL;
    m_dStnNorth = HUGE_VAL;
    m_dStnHeight = HUGE_VAL;
    m_dInstrHeight = HUGE_VAL;
    // Wipes the whole table and not just the entries in use, because write stores all of it.
    std::memset(m_szTgIds, 0, sizeof m_szTgIds);
}

bool FSTrvStationInfoC::write(FSStreamC& io_stream) const
{
    QUARLO_ASSERT(isValid());
    bool ok = FSRecordC::write(io_stream) && io_stream.good() && io_stream.putShort(m_sTrvNo) &&
              io_stream.putShort(m_sStnNo) && io_stream.putText(m_szStnId) && io_stream.putText(m_szStnText) &&
              io_stream.putShort(m_sTgNum) && io_stream.putText(m_szBkSgtId) && io_stream.putText(m_szForeSgtId) &&
              io_stream.putDouble(m_dStnEast) && io_stream.putDouble(m_dStnNorth) &&
              io_stream.putDouble(m_dStnHeight) && io_stream.putDouble(m_dInstrHeight);
    // The whole table, whatever the count.
    for (const char* pTgId : m_szTgIds) {
        // Once a put has failed, ok keeps the remaining ids from being written.
        ok = ok && io_stream.putText(pTgId);
    }
    return ok;
}

bool FSTrvStationInfoC::read(FSStreamC& io_stream)
{
    bool ok = FSRecordC::read(io_stream) && io_stream.good() && io_stream.getShort(m_sTrvNo) &&
              io_stream.getShort(m_sStnNo) && io_stream.getText(m_szStnId) && io_stream.getText(m_szStnText) &&
              io_stream.getShort(m_sTgNum) && io_stream.getText(m_szBkSgtId) && io_stream.getText(m_szForeSgtId) &&
              io_stream.getDouble(m_dStnEast) && io_stream.getDouble(m_dStnNorth) &&
              io_stream.getDouble(m_dStnHeight) && io_stream.getDouble(m_dInstrHeight);
    // The loop runs over the table itself, not over the count just read, so a stored count that is
    // too large cannot lead past its end.
    for (char* pTgId : m_szTgIds) {
        ok = ok && io_stream.getText(pTgId);
    }
    QUARLO_ASSERT(isValid());
    return ok;
}

// Puts an id at a position and moves the later ones up by one. With A, B, C in use and room left,
// inserting X at 1 gives A, X, B, C and a count of 4. A full table still accepts the id: its last
// entry drops out and the count stays at MAX_TARGETS.
bool FSTrvStationInfoC::insertTgId(int i_nPosition, const char* i_pTgId)
{
    // A new record's table is not open yet (count -1); clear opens it. A
    // count set or read beyond the table is taken as a full table.
    if (i_nPosition < 0 || i_nPosition >= MAX_TARGETS || m_sTgNum < 0) {
        return false;
    }
    const int inUse = std::min<int>(m_sTgNum, MAX_TARGETS);
    // Behind the entries in use the text would be neither counted nor shown.
    const int position = std::min(i_nPosition, inUse);
    // Runs from the top down so that each entry is copied before it is overwritten. In a full
    // table it starts at the last slot, whose old id is lost.
    for (int i = std::min(inUse, MAX_TARGETS - 1); i > position; --i) {
        std::memcpy(m_szTgIds[i], m_szTgIds[i - 1], TEXT_SIZE);
    }
    copyText(m_szTgIds[position], i_pTgId);
    m_sTgNum = static_cast<std::int16_t>(std::min(inUse + 1, MAX_TARGETS));
    check();
    return true;
}

// Unlike insertTgId, this refuses a full table, so adding never pushes out an id.
bool FSTrvStationInfoC::addTgId(const char* i_pTgId)
{
    if (m_sTgNum < 0 || m_sTgNum >= MAX_TARGETS) {
        return false;
    }
    // The count is also the index of the first free entry, so nothing has to be moved.
    return insertTgId(m_sTgNum, i_pTgId);
}

// Removes one id and closes the gap. A position inside the table but behind the ids in use removes
// the last one, just as insertTgId appends in that case. An empty or unopened table returns false.
bool FSTrvStationInfoC::removeTgId(int i_nPosition)
{
    const int inUse = std::min<int>(m_sTgNum, MAX_TARGETS);
    if (i_nPosition < 0 || i_nPosition >= MAX_TARGETS || inUse <= 0) {
        return false;
    }
    const int position = std::min(i_nPosition, inUse - 1);
    // Runs upwards, the reverse of the insert, for the same reason. Removing position 0 from A, B,
    // C gives B, C, C, and the last copy is cleared below.
    for (int i = position; i < inUse - 1; ++i) {
        std::memcpy(m_szTgIds[i], m_szTgIds[i + 1], TEXT_SIZE);
    }
    // Without this the id just moved down would remain behind the count and still be stored, since
    // write puts out the whole table.
    std::memset(m_szTgIds[inUse - 1], 0, TEXT_SIZE);
    m_sTgNum = static_cast<std::int16_t>(inUse - 1);
    check();
    return true;
}

// Removes the first exact match only; a second entry with the same id stays. Returns false for
// null, for no match and for a table not yet opened, where the loop does not run.
bool FSTrvStationInfoC::removeTgIdByName(const char* i_pTgId)
{
    if (i_pTgId == nullptr) {
        return false;
    }
    const int inUse = std::min<int>(m_sTgNum, MAX_TARGETS);
    for (int i = 0; i < inUse; ++i) {
        if (std::strcmp(m_szTgIds[i], i_pTgId) == 0) {
            return removeTgId(i);
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// FSTrvObservationC

FSTrvObservationC::FSTrvObservationC(std::uint8_t i_nType, bool i_bStoresCycleAndFace)
    : FSTrvRecordC(i_nType), m_bStoresCycleAndFace(i_bStoresCycleAndFace), m_dHz(HUGE_VAL), m_dV(HUGE_VAL),
      m_dHorizDist(HUGE_VAL), m_dSlopeDist(HUGE_VAL), m_dReflectorHeight(HUGE_VAL), m_dEast(HUGE_VAL),
      m_dNorth(HUGE_VAL), m_dHeight(HUGE_VAL)
{
}

FSTrvObservationC::~FSTrvObservationC() = default;

// A difference may have either sign, so its angles range over a full circle both ways and its
// slope distance is not tested. A horizontal angle of -0.01 is valid in a difference but not in a
// plain observation. The horizontal distance must not be negative in either case. Both ends of the
// ranges are allowed, and heights and coordinates are not checked.
bool FSTrvObservationC::isValid() const
{
    if (!FSRecordC::isValid() || !unsetOrNotNegative(m_dHorizDist)) {
        return false;
    }
    if (m_bIsDifference) {
        return unsetOrWithin(m_dHz, -FULL_CIRCLE, FULL_CIRCLE) && unsetOrWithin(m_dV, -FULL_CIRCLE, FULL_CIRCLE);
    }
    return unsetOrWithin(m_dHz, 0, FULL_CIRCLE) && unsetOrWithin(m_dV, 0, FULL_CIRCLE) &&
           unsetOrNotNegative(m_dSlopeDist);
}

bool FSTrvObservationC::write(FSStreamC& io_stream) const
{
    bool ok = FSRecordC::write(io_stream) && io_stream.good() && io_stream.putByte(m_bIsDifference ? 1 : 0) &&
              io_stream.putByte(m_cMeasType) && io_stream.putShort(m_sTrvNo) && io_stream.putShort(m_sStnNo) &&
              io_stream.putShort(m_sNumber);
    // Cycle and face stand between the number and the point id, and nothing in the stream tells
    // whether they are there. The flag is set by the constructor, so the record kind decides for
    // both write and read; with different settings everything from the point id on would be read
    // from the wrong place.
    if (m_bStoresCycleAndFace) {
        ok = ok && io_stream.putShort(m_sCycleNo) && io_stream.putShort(m_sFace);
    }
    QUARLO_ASSERT(isValid());
    return ok && io_stream.putText(m_szPtId) && io_stream.putDouble(m_dHz) && io_stream.putDouble(m_dV) &&
           io_stream.putDouble(m_dHorizDist) && io_stream.putDouble(m_dSlopeDist) &&
           io_stream.putDouble(m_dReflectorHeight) && io_stream.putDouble(m_dEast) && io_stream.putDouble(m_dNorth) &&
           io_stream.putDouble(m_dHeight);
}

bool FSTrvObservationC::read(FSStreamC& io_stream)
{
    char measType = 0;
    bool ok = FSRecordC::read(io_stream) && io_stream.good() && io_stream.getFlag(m_bIsDifference) &&
              io_stream.getByte(measType) && io_stream.getShort(m_sTrvNo) && io_stream.getShort(m_sStnNo) &&
              io_stream.getShort(m_sNumber);
    // Goes through a plain char because getByte delivers one; the cast restores the sign on
    // platforms where char is unsigned. If reading stopped earlier, the type becomes 0.
    m_cMeasType = static_cast<signed char>(measType);
    if (m_bStoresCycleAndFace) {
        ok = ok && io_stream.getShort(m_sCycleNo) && io_stream.getShort(m_sFace);
    }
    // Continues only if the head was read, so the texts and doubles are not taken from a wrong
    // position after a failure.
    ok = ok && io_stream.getText(m_szPtId) && io_stream.getDouble(m_dHz) && io_stream.getDouble(m_dV) &&
         io_stream.getDouble(m_dHorizDist) && io_stream.getDouble(m_dSlopeDist) &&
         io_stream.getDouble(m_dReflectorHeight) && io_stream.getDouble(m_dEast) && io_stream.getDouble(m_dNorth) &&
         io_stream.getDouble(m_dHeight);
    QUARLO_ASSERT(isValid());
    return ok;
}

FSTrvMeasC::FSTrvMeasC() : FSTrvObservationC(FS_TRV_MEAS, true) {}

FSTrvMeasC::~FSTrvMeasC() = default;

// Passes false, so side shots have no cycle or face in the stream; those members are neither
// written nor read for them.
FSTrvSideShotMeasC::FSTrvSideShotMeasC() : FSTrvObservationC(FS_TRV_SIDESHOT_MEAS, false) {}

FSTrvSideShotMeasC::~FSTrvSideShotMeasC() = default;

// ---------------------------------------------------------------------------
// FSTrvRecordIteratorC

FSTrvRecordIteratorC::FSTrvRecordIteratorC(std::uint8_t i_nType) : m_nType(i_nType) {}

FSTrvRecordIteratorC::~FSTrvRecordIteratorC() = default;

// Both start functions come through here before the walk begins, so each sees one record kind with
// deleted and marked records hidden.
void FSTrvRecordIteratorC::selectRecords()
{
    addTypeFilter(m_nType);
    setDeletedFilter(HIDE_DELETED_AND_MARKED);
}

// Clears the job name first, because one set by an earlier start for a single job would otherwise
// still restrict this walk.
void FSTrvRecordIteratorC::start(bool i_bAtEnd)
{
    clearJobName();
    selectRecords();
    // Names the base class because the plain call would be this function again.
    FSItemIteratorC::start(i_bAtEnd);
}

// Limits the walk to the named job. The name is passed on without a test for null; the overload
// without a name is the one for walking all jobs.
void FSTrvRecordIteratorC::start(const char* i_pJobName, bool i_bAtEnd)
{
    setJobName(i_pJobName);
    selectRecords();
    FSItemIteratorC::start(i_bAtEnd);
}
