#include "appl/com/com_circle.h"

#include <cmath>
#include <cstring>

#include "appl/com/com_angle.h"
#include "appl/com/com_circlerun.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

double readOnce(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = 0.0;
    double value = HUGE_VAL;
    return olmetGetSysDouble(i_id, i_mode, &display, &value) == RC_OK ? value : HUGE_VAL;
}

// incrementPointId finds no room: the id would grow past 16 characters.
bool countsWithinLength(const WStringC& i_id)
{
    const int length = i_id.length();
    if (length == 0) {
        return false;
    }
    const std::uint16_t* const pChars = i_id.getBuffer();
    const auto isDigitChar = [](std::uint16_t i_c) { return i_c >= '0' && i_c <= '9'; };
    int runStart = length;
    while (runStart > 0 && pChars[runStart - 1] == '9') {
        --runStart;
    }
    const bool bGrows = !isDigitChar(pChars[length - 1]) || runStart == 0 || !isDigitChar(pChars[runStart - 1]);
    return !bGrows || length < POINT_ID_MAXLEN;
}

bool holdsExactly(FSItemIteratorC& io_iter, const char* i_pcId, const char* (*i_ptIdOf)(const FSAddressC&, char*))
{
    const int total = io_iter.total();
    for (int i = 0; i < total; ++i) {
        char text[FSItemC::TEXT_SIZE] = {};
        const char* const pcId = i_ptIdOf(io_iter.current(), text);
        if (pcId != nullptr && std::strcmp(pcId, i_pcId) == 0) {
            return true;
        }
        if (!io_iter.next()) {
            break;
        }
    }
    return false;
}

template <class RecordT>
const char* restoredPtId(const FSAddressC& i_address, char* o_pcText)
{
    RecordT record;
    if (!i_address.isValid() || !record.restore(i_address)) {
        return nullptr;
    }
    FSItemC::copyText(o_pcText, record.getPtId());
    return o_pcText;
}

} // namespace

bool jobHoldsPointId(const WStringC& i_id)
{
    const SysTextS job(SYS_CURRENT_JOB);
    const NarrowTextS id(i_id);
    if (job.m_sz[0] == '\0' || id.m_sz[0] == '\0') {
        return false;
    }
    FSFixPtIteratorC fixedPoints;
    fixedPoints.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    fixedPoints.setWrap(false);
    fixedPoints.findPtId(job.m_sz, id.m_sz);
    if (holdsExactly(fixedPoints, id.m_sz, &restoredPtId<FSFixedPointC>)) {
        return true;
    }
    FSMeasIteratorC measurements;
    measurements.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    measurements.setWrap(false);
    measurements.initPtId(job.m_sz, id.m_sz);
    if (holdsExactly(measurements, id.m_sz, &restoredPtId<FSMeasurementC>)) {
        return true;
    }
    for (const std::uint8_t type : {FSItemC::FS_STATION, FSItemC::FS_ORI_TARGET}) {
        FSItemIteratorC records;
        records.setFileType(FSItemC::MEASUREMENT);
        records.setJobName(job.m_sz);
        records.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
        records.setWrap(false);
        records.addTypeFilter(type);
        records.start(false);
        const auto ptIdOf = type == FSItemC::FS_STATION ? &restoredPtId<FSStationC> : &restoredPtId<FSOriTargetC>;
        if (holdsExactly(records, id.m_sz, ptIdOf)) {
            return true;
        }
    }
    return false;
}

bool countPastJobIds(WStringC& io_id, bool i_bCountFirst, bool i_bShowBox,
                     const std::function<bool(const WStringC&)>& i_alsoTaken)
{
    const auto isTaken = [&i_alsoTaken](const WStringC& i_id) {
        return (i_alsoTaken && i_alsoTaken(i_id)) || jobHoldsPointId(i_id);
    };
    WStringC id(io_id);
    for (bool bCount = i_bCountFirst; bCount || isTaken(id); bCount = false) {
        if (!countsWithinLength(id)) {
            if (i_bShowBox) {
                ErrMsg6020C box;
                box.runModal();
            }
            return false;
        }
        incrementPointId(id);
    }
    io_id = id;
    return true;
}

WStringC nextCircleTargetId(bool i_bShowBox)
{
    WStringC id;
    id.format("%s", SysTextS(SYS_ORIENTATION_ID).m_sz);
    if (!countPastJobIds(id, true, i_bShowBox)) {
        return WStringC();
    }
    return id;
}

bool recordCircle(const CircleSightS& i_sight)
{
    // A circle set before anything was recorded goes into the job a first
    // record makes, as measure & record's first point does.
    if (!ensureCurrentJob()) {
        return false;
    }
    const NarrowTextS targetId(i_sight.m_targetId);
    CircleRunS run;
    run.m_applId = i_sight.m_applId;
    run.m_pcTargetId = targetId.m_sz;
    run.m_hz = i_sight.m_hz;
    run.m_face = readStatusValue(STA_FACE);
    run.m_reflHeight = i_sight.m_reflHeight;
    FSOriTargetC target;
    FSMeasurementC measurement;
    FSOrientationResultC result;
    fillCircleRun(run, target, measurement, result);

    // The sight is the one in view: its own V, and its distance when it has
    // one of its own.
    const bool bDistance = isDistanceOfSight();
    measurement.setIsDistanceAvailable(bDistance);
    measurement.setV(readOnce(SYS_V, bDistance ? READ_MODE_PLAIN : READ_MODE_STORED));
    measurement.setSlopeDist(bDistance ? readOnce(SYS_SLOPE_DIST, READ_MODE_PLAIN) : HUGE_VAL);
    // This result has always counted an anticlockwise Hz back on the
    // programs' circle (TWO_PI), the run of a circle left in force on the
    // exact one; stored results keep the last digits where the two differ.
    if (!measurement.getCorrFlag171()) {
        result.setHzOrientation(std::fmod(2.0 * TWO_PI - i_sight.m_hz, TWO_PI));
    }

    // The circle's row goes in after the corrections and the station in
    // force, as a measured point's: in a job that holds no set-up yet a PC
    // would find it in none.
    const bool bStation = readStatusValue(STA_RECORD_DESTINATION) == 0;
    RecordingPlanC plan;
    plan.addCorrectionsInJob(i_sight.m_applId, 0);
    if (bStation) {
        plan.addStation(i_sight.m_applId, 0);
    }
    plan.setInJob();
    FSRecordC* const records[] = {&target, &measurement, &result};
    for (const FSRecordC* const pRecord : records) {
        plan.addRecord(*pRecord);
    }
    const bool bStored = WholeRecordingC::run(plan, [&] {
        FSAddressC station;
        if (!ensureCorrectionsRecordInJob(i_sight.m_applId, 0) ||
            (bStation && !ensureStationRecord(i_sight.m_applId, 0, station))) {
            return false;
        }
        for (FSRecordC* const pRecord : records) {
            if (!pRecord->store()) {
                return false;
            }
        }
        return true;
    });
    if (!bStored) {
        return false;
    }
    clearDistance();
    if (olmetSetSysDouble(SYS_HZ, i_sight.m_hz, 0) != RC_OK) {
        // The records would name a circle the instrument does not read.
        for (FSRecordC* const pRecord : records) {
            pRecord->logDelete();
        }
        olmetBeepAlarm();
        return false;
    }
    writeStatusValue(STA_FACE_OF_ORIENTATION, run.m_face);
    QUARLO_ASSERT(olmetSetSysString(SYS_ORIENTATION_ID, targetId.m_sz) == RC_OK);
    // The target has no code: the back sight's before it names it no more.
    QUARLO_ASSERT(olmetSetSysString(SYS_ORIENTATION_CODE, "") == RC_OK);
    QUARLO_ASSERT(olmetSetSysDouble(SYS_ORIENTATION, i_sight.m_hz, 0) == RC_OK);
    setSystemCoordinates(HUGE_VAL, HUGE_VAL, HUGE_VAL);
    SetUpKeeperC::noteSetUpStored();
    return true;
}

bool setCircleOnSight(char i_applId, double i_hz)
{
    CircleSightS sight;
    sight.m_targetId = nextCircleTargetId(true);
    if (sight.m_targetId.isEmpty()) {
        return false;
    }
    clearDistance();
    olmetMeasStub();
    sight.m_applId = i_applId;
    sight.m_reflHeight = readDoubleValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, HUGE_VAL);
    sight.m_hz = i_hz;
    return recordCircle(sight);
}
