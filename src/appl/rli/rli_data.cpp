/*
 * Keeps the reference-line program's base points and arc values in a single pooled object and
 * carries points between it, the job's records and the next point id. A point comes in from a
 * record (loadPoint, takeFoundPoint), as entered values (setAndStorePoint) or as a measurement
 * (storeMeasuredPoint). All of these but loadPoint also write a reference-line point record, and
 * there the next point id moves on only after the write succeeded. The distance checks, the arc
 * centre and the line measurement work on whatever the shared members hold, so the points they use
 * must be filled beforehand.
 */
#include "appl/rli/rli_data.h"

#include <cmath>
#include <new>
#include <type_traits>

#include "appl/com/com_angle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/rli_math.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "plat/debug.h"

namespace {

// Base points closer than this define no line, and an arc's centre, start
// and end must lie farther apart.
constexpr double MIN_POINT_DISTANCE = 0.01;
// Half the 4 mm by which centre-start and centre-end may differ.
constexpr double MAX_RADIUS_DEVIATION = 0.002;
// Keeps the chord's half angle defined for a zero radius.
constexpr double RADIUS_GUARD = 1e-9;

// Static storage for the pool's single chunk, so creating the object takes nothing from the heap.
// The alignment suits any ordinary type, as raw bytes alone would guarantee none.
alignas(std::max_align_t) unsigned char s_aucRLiDataChunks[MemoryManagerC::storageSize(
    sizeof(RLiDataC), RLiDataC::NOF_POOL_CHUNKS)];

// Guards the index into the three base points. The assertion also yields its condition, so callers
// can leave with a failure before m_aBasePt is touched.
bool isPtId(int i_ePtId)
{
    return QUARLO_ASSERT(i_ePtId == RLiDataC::PT1 || i_ePtId == RLiDataC::PT2 || i_ePtId == RLiDataC::PT3);
}

// Id, position and height of the record at the address; the code is only
// a fixed point's.
template <class RecordT>
bool copyPointRecord(FSAddressC i_address, RLiPointC& o_point)
{
    // The record type must match the item type at the address, which the switch in readPointRecord
    // ensures. Until restore succeeds o_point is untouched, so a failed read leaves the caller's
    // values as they were.
    RecordT record;
    if (!record.restore(i_address)) {
        return false;
    }
    o_point.setPtId(record.getPtId());
    if constexpr (std::is_same_v<RecordT, FSFixedPointC>) {
        o_point.setCode(record.getCode());
    }
    o_point.setEast(record.getEast());
    o_point.setNorth(record.getNorth());
    o_point.setHeight(record.getHeight());
    return true;
}

// A point record of the job: a fixed point, a measurement and, with
// i_bHiddenPoints, a hidden-point target. False for any other record, or
// one that cannot be read.
bool readPointRecord(FSAddressC i_address, bool i_bHiddenPoints, RLiPointC& o_point)
{
    switch (FSItemC::getItemType(i_address)) {
    case FSItemC::FS_FIXED_POINT:
        return copyPointRecord<FSFixedPointC>(i_address, o_point);
    case FSItemC::FS_MEASUREMENT:
        return copyPointRecord<FSMeasurementC>(i_address, o_point);
    case FSItemC::FS_HIDDENPOINT_TARGET:
        return i_bHiddenPoints && copyPointRecord<FSHiddenPointTargetC>(i_address, o_point);
    default:
        return false;
    }
}

void showPointTaken()
{
    AreMsg4995C box;
    box.runModal();
}

} // namespace

// constinit demands constant initialisation, so the pool's members are set before any dynamic
// initialiser runs and could ask for the object.
constinit ClassPoolC RLiDataC::s_pool{"RLiDataC", s_aucRLiDataChunks, static_cast<std::uint32_t>(sizeof(RLiDataC)),
                                      RLiDataC::NOF_POOL_CHUNKS};

RLiDataC* RLiDataC::s_pRLiData = nullptr;

RLiDataC* RLiDataC::getInstance()
{
    if (s_pRLiData == nullptr) {
        // A full pool makes the class's operator new return null; the constructor is then skipped,
        // s_pRLiData stays null and the next call tries again. Callers therefore have to reckon
        // with a null result.
        s_pRLiData = new RLiDataC();
        QUARLO_ASSERT(s_pRLiData != NULL);
    }
    return s_pRLiData;
}

void RLiDataC::deleteInstance()
{
    delete s_pRLiData;
    s_pRLiData = nullptr;
}

// Being noexcept matters: only then does the language check the returned pointer and skip
// construction on null instead of building the object at address zero.
void* RLiDataC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void RLiDataC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

RLiDataC::RLiDataC()
    : m_dRotation(0.0), m_dShiftAlong(0.0), m_dShiftAcross(0.0), m_dHeightOffset(0.0), m_dAlong(0.0),
      m_dOffset(0.0), m_dHeightDiff(0.0), m_bStakeValuesSet(false), m_bArcResultPending(true), m_dRadius(0.0),
      m_dSignedRadius(0.0), m_dStakePtValue(0.0), m_dStakeArcLength(0.0), m_dStakeChord(0.0), m_dStakeAngle(0.0),
      m_dStepEnd(0.0), m_dStepStart(0.0), m_dStepLast(0.0), m_dStepIncrement(0.0),
      m_sListText(RStringC(TXT_FIRST_DISTRIBUTION)), m_nStepCount(0), m_nCurrPt(PT1), m_nState(0),
      m_nArcDefMode(ARC_DEF_LINE), m_nStakeMethod(STAKE_NONE)
{
    for (RLiPointC& point : m_aBasePt) {
        point.RLiPointC::reset();
    }
    m_station.RLiPointC::reset();
}

RLiDataC::~RLiDataC() = default;

bool RLiDataC::isValid() const
{
    return s_pool.isInUse(this);
}

void RLiDataC::initJob()
{
    m_station.RLiPointC::reset();
}

bool RLiDataC::loadPoint(int i_ePtId, FSAddressC i_address, bool i_bTakeRecord)
{
    if (!isPtId(i_ePtId)) {
        return false;
    }
    RLiPointC& point = m_aBasePt[i_ePtId];
    point.RLiPointC::reset();
    // The point was cleared above, so a declined, invalid or unreadable record leaves it without a
    // position, and the one check below covers all these cases. The result of the read can
    // therefore be ignored.
    if (i_bTakeRecord && i_address.isValid()) {
        readPointRecord(i_address, true, point);
    }
    // Half a position defines no line nor arc either.
    if (!point.isPositionSet()) {
        point.RLiPointC::reset();
        return false;
    }
    showPointTaken();
    return true;
}

void RLiDataC::fillPointRecord(const RLiPointC& i_point, FSRefLinePointC& o_record)
{
    o_record.setPtId(i_point.getPtId());
    o_record.setValue1(i_point.getEast());
    o_record.setValue2(i_point.getNorth());
    o_record.setValue3(i_point.getHeight());
}

bool RLiDataC::storePoint(int i_ePtId)
{
    if (!isPtId(i_ePtId)) {
        return false;
    }
    const RLiPointC& point = m_aBasePt[i_ePtId];
    FSRefLinePointC record;
    fillPointRecord(point, record);
    setRecordHeader(record, SysTextS(SYS_CURRENT_JOB).m_sz, ApplIdRefLine, 0);
    // Asked for before it is written; refused or failed (box 6040), the id
    // moves on only past a point the job took.
    FSRecordC* const records[] = {&record};
    // The record goes to the job as a list of one, since storeRecordsWhole takes an array. The
    // base point is only read here, so a refusal leaves it unchanged.
    if (!storeRecordsWhole(records)) {
        return false;
    }
    return setNextPointId(WStringC(point.getPtId()));
}

RLiDataC::TakeE RLiDataC::takeFoundPoint(int i_ePtId, FSAddressC i_address)
{
    if (!isPtId(i_ePtId)) {
        return TAKE_NO_POINT;
    }
    // The record is read into a local point first. The base point can then be cleared when nothing
    // usable was found, yet keep its old values when the job refuses the new record.
    RLiPointC point;
    point.RLiPointC::reset();
    if (!i_address.isValid() || !readPointRecord(i_address, true, point) || !point.isPositionSet()) {
        m_aBasePt[i_ePtId].RLiPointC::reset();
        return TAKE_NO_POINT;
    }
    // The point becomes a base point only with its record in the job: the
    // record is asked for whole before it is written, and refused (box
    // 6040) the base point and the next point id stay as they were.
    FSRefLinePointC record;
    fillPointRecord(point, record);
    setRecordHeader(record, SysTextS(SYS_CURRENT_JOB).m_sz, ApplIdRefLine, 0);
    FSRecordC* const records[] = {&record};
    if (!storeRecordsWhole(records)) {
        return TAKE_REFUSED;
    }
    m_aBasePt[i_ePtId] = point;
    showPointTaken();
    setNextPointId(WStringC(point.getPtId()));
    return TAKE_TAKEN;
}

bool RLiDataC::storeMeasuredPoint(int i_ePtId, const RLiPointC& i_point)
{
    if (!isPtId(i_ePtId)) {
        return false;
    }
    FSRefLinePointC record;
    fillPointRecord(i_point, record);
    // The base point is replaced only after the store, so a failure keeps the previous point and
    // its id. This path stamps the record through storeRecord and does not use storeRecordsWhole
    // as takeFoundPoint does.
    if (!storeRecord(record)) {
        return false;
    }
    m_aBasePt[i_ePtId] = i_point;
    return setNextPointId(WStringC(i_point.getPtId()));
}

bool RLiDataC::storeRecord(FSRecordC& io_record)
{
    io_record.setDateTime(getCurrentDateTime());
    io_record.setApplicationId(ApplIdRefLine);
    char jobName[RLiPointC::TEXT_SIZE] = {};
    // The job name is read at each store, so a record goes to the job that is current now, even if
    // the job was changed since the last one.
    const RcT rc = olmetGetSysString(SYS_CURRENT_JOB, jobName);
    QUARLO_ASSERT(RC_OK == rc);
    io_record.setJobName(jobName);
    return io_record.store();
}

bool RLiDataC::setAndStorePoint(int i_ePtId, WStringC i_ptId, double i_dEast, double i_dNorth, double i_dHeight)
{
    if (!isPtId(i_ePtId)) {
        return false;
    }
    RLiPointC& point = m_aBasePt[i_ePtId];
    // The base point is overwritten before the record is stored. When storePoint then fails, the
    // new values remain in place, unlike in takeFoundPoint, where the old ones survive.
    point.setPtId(i_ptId);
    point.setCode("");
    point.setEast(i_dEast);
    point.setNorth(i_dNorth);
    point.setHeight(i_dHeight);
    return storePoint(i_ePtId);
}

bool RLiDataC::setNextPointId(WStringC i_ptId)
{
    // The id was passed by value, so the increment changes only this copy; the caller's id stays
    // as it was.
    incrementPointId(i_ptId);
    char text[WStringC::MAXLEN + 1] = {};
    i_ptId.getString(text, sizeof text);
    const RcT retval = olmetSetSysString(SYS_POINT_ID, text);
    QUARLO_ASSERT(RC_OK == retval);
    return true;
}

bool RLiDataC::setDerivedPointId(WStringC i_ptId, RLiPointC* o_pPoint)
{
    // Two increments happen in all: one here for the point, one inside setNextPointId. With ids
    // that count up by one, 7 gives the point 8 and proposes 9.
    incrementPointId(i_ptId);
    o_pPoint->setPtId(i_ptId);
    return setNextPointId(i_ptId);
}

bool RLiDataC::measureLineFromRecord(FSAddressC i_address, bool i_bTakeRecord)
{
    // HUGE_VAL marks a value as unset. Setting all three first means that an early return leaves
    // no results of an earlier point behind.
    m_dAlong = HUGE_VAL;
    m_dOffset = HUGE_VAL;
    m_dHeightDiff = HUGE_VAL;
    RLiPointC point;
    if (!i_bTakeRecord || !i_address.isValid() || !readPointRecord(i_address, false, point)) {
        return false;
    }
    showPointTaken();
    RLi_calcLineOffsets(&m_aBasePt[PT1], point.getEast(), point.getNorth());
    RLi_calcHeightDiff(&m_aBasePt[PT1], &m_aBasePt[PT2], point.getHeight());
    // The getters fetch what the two calculations above left behind, so they must follow them.
    m_dOffset = RLi_getOffset();
    m_dAlong = RLi_getAlong();
    m_dHeightDiff = RLi_getHeightDiff();
    const bool bAlong = RLi_isSet(m_dAlong);
    const bool bOffset = RLi_isSet(m_dOffset);
    // Along-line value and offset count only as a pair: if just one of them is set the result is
    // false, even with a valid height difference.
    return (bAlong && bOffset) || (!bAlong && !bOffset && RLi_isSet(m_dHeightDiff));
}

double RLiDataC::distance(int i_eFrom, int i_eTo) const
{
    const RLiPointC& from = m_aBasePt[i_eFrom];
    const RLiPointC& to = m_aBasePt[i_eTo];
    return RLi_horizDistance(from.getEast(), from.getNorth(), to.getEast(), to.getNorth());
}

bool RLiDataC::areBasePointsApart() const
{
    // Exactly 0.01 m passes here, whereas the two arc checks below demand more than that.
    return distance(PT1, PT2) >= MIN_POINT_DISTANCE;
}

bool RLiDataC::areCentreStartApart() const
{
    return m_aBasePt[PT1].isPositionSet() && m_aBasePt[PT2].isPositionSet() &&
           distance(PT1, PT2) > MIN_POINT_DISTANCE;
}

bool RLiDataC::areStartEndApart() const
{
    return m_aBasePt[PT2].isPositionSet() && m_aBasePt[PT3].isPositionSet() &&
           distance(PT2, PT3) > MIN_POINT_DISTANCE;
}

bool RLiDataC::checkCentreStartEnd()
{
    for (const RLiPointC& point : m_aBasePt) {
        if (!point.isPositionSet()) {
            return false;
        }
    }
    const double toEnd = distance(PT1, PT3);
    // The deviation from the mean is half the difference of the two distances. With 10.000 and
    // 10.003 the mean is 10.0015 and the deviation 0.0015, which passes; 10.000 and 10.005 give
    // 0.0025, which fails. The radius is set to the mean in both cases, but stays unchanged if a
    // position is missing.
    m_dRadius = (distance(PT1, PT2) + toEnd) / 2.0;
    return std::fabs(m_dRadius - toEnd) < MAX_RADIUS_DEVIATION;
}

void RLiDataC::setRadiusFromPoints(int i_nWhich)
{
    switch (i_nWhich) {
    case 1:
        m_dRadius = distance(PT1, PT2);
        return;
    case 2:
        m_dRadius = distance(PT1, PT3);
        return;
    default:
        m_dRadius = 0.0;
        return;
    }
}

void RLiDataC::calcArcCentre(RLiPointC i_start, RLiPointC i_end, double i_dSignedRadius)
{
    const double radius = std::fabs(i_dSignedRadius);
    const double dE = i_end.getEast() - i_start.getEast();
    const double dN = i_end.getNorth() - i_start.getNorth();
    const double chord = std::sqrt(dE * dE + dN * dN);
    // gamma is half the angle the chord spans at the centre. tau below is the direction from start
    // to end, clockwise from north, because atan2 gets east before north.
    const double gamma = std::asin(chord / (2.0 * radius + RADIUS_GUARD));
    double tau = std::atan2(dE, dN);
    if (tau < 0.0) {
        tau += TWO_PI;
    }
    // mu is the direction from the start point to the centre. For start (0, 0), end 10 m north and
    // radius +10, gamma is 30 degrees, tau 0 and mu 60, so the centre lies at east 8.66, north 5.
    // Radius -10 gives -60, wrapped to 300 degrees, and east -8.66.
    double mu = i_dSignedRadius > 0.0 ? HALF_PI - gamma + tau : gamma + tau - HALF_PI;
    if (mu < 0.0) {
        mu += TWO_PI;
    }
    // A radius shorter than half the chord has no centre: asin gives NaN.
    const double east = i_start.getEast() + radius * std::sin(mu);
    const double north = i_start.getNorth() + radius * std::cos(mu);
    RLiPointC& centre = m_aBasePt[PT1];
    centre.setEast(RLi_isSet(east) ? east : HUGE_VAL);
    centre.setNorth(RLi_isSet(north) ? north : HUGE_VAL);
    centre.setHeight(i_start.getHeight());
}

RLiCmdC::RLiCmdC(TypeT i_type, IdT i_id) : UserCmdC(i_type, i_id)
{
    // Checks that the base class took over type and id unchanged.
    QUARLO_ASSERT(getType () == i_type && getId () == i_id);
}

bool RLiCmdC::isValid() const
{
    return CommandC::isValid();
}
