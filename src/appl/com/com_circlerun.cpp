#include "appl/com/com_circlerun.h"

#include <cmath>
#include <numbers>

#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"
#include "mmii/usercmd.h"

namespace {

constexpr double FULL_CIRCLE = 2.0 * std::numbers::pi;

} // namespace

void fillCircleRun(const CircleRunS& i_run, FSOriTargetC& o_target, FSMeasurementC& o_sight,
                   FSOrientationResultC& o_result)
{
    const SysTextS job(SYS_CURRENT_JOB);
    const auto header = [&i_run, &job](FSRecordC& io_record) {
        setRecordHeader(io_record, job.m_sz, i_run.m_applId, ApplIdOrientation);
    };
    header(o_target);
    o_target.setPtId(i_run.m_pcTargetId);
    o_target.setEast(HUGE_VAL);
    o_target.setNorth(HUGE_VAL);
    o_target.setHeight(HUGE_VAL);

    header(o_sight);
    o_sight.setPtId(i_run.m_pcTargetId);
    o_sight.setHz(i_run.m_hz);
    // No reading of V belongs to the circle: a level sight tells the face.
    o_sight.setV(i_run.m_face == 0 ? std::numbers::pi / 2.0 : 3.0 * std::numbers::pi / 2.0);
    o_sight.setIsDistanceAvailable(false);
    o_sight.setSlopeDist(HUGE_VAL);
    o_sight.setReflectorHeight(i_run.m_reflHeight);
    o_sight.setMeasKind(0);
    fillCorrectionFlags(o_sight);

    // The result holds the Hz as the surveyor counts it; its sight's 171
    // flag tells how to count it back.
    header(o_result);
    o_result.setPtId(i_run.m_pcTargetId);
    o_result.setHzOrientation(o_sight.getCorrFlag171() ? i_run.m_hz
                                                       : std::fmod(2.0 * FULL_CIRCLE - i_run.m_hz, FULL_CIRCLE));
    o_result.setFace(i_run.m_face == 0);
    o_result.setValue2(1);
    o_result.setValue3(HUGE_VAL);
    o_result.setValue4(HUGE_VAL);
    o_result.setFlag(1);
}

bool recordCircleInForce(char i_applId)
{
    const SysTextS targetId(SYS_ORIENTATION_ID);
    CircleRunS run;
    run.m_applId = i_applId;
    run.m_pcTargetId = targetId.m_sz;
    run.m_hz = readDoubleValue(SYS_ORIENTATION, READ_MODE_STORED, HUGE_VAL);
    run.m_face = readStatusValue(STA_FACE_OF_ORIENTATION);
    run.m_reflHeight = readDoubleValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, HUGE_VAL);
    if (!std::isfinite(run.m_hz)) {
        return false;
    }
    FSOriTargetC target;
    FSMeasurementC sight;
    FSOrientationResultC result;
    fillCircleRun(run, target, sight, result);

    RecordingPlanC plan;
    plan.addStation(i_applId, 0);
    // The station goes in as a record of its own, not as the job's header:
    // a format sends it on its line like any station a program set.
    const bool bStation = !plan.lengths().empty();
    plan.setInJob();
    plan.addRecord(target);
    plan.addRecord(sight);
    plan.addRecord(result);
    return WholeRecordingC::run(plan, [&] {
        return (!bStation || writeStationRecord(i_applId, 0, false)) && target.store() && sight.store() &&
               result.store();
    });
}
