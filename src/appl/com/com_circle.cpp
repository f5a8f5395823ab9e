#include "appl/com/com_circle.h"

#include <cmath>

#include "appl/com/com_angle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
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

} // namespace

WStringC nextCircleTargetId()
{
    WStringC id;
    id.format("%s", SysTextS(SYS_ORIENTATION_ID).m_sz);
    incrementPointId(id);
    return id;
}

bool recordCircle(const CircleSightS& i_sight)
{
    const SysTextS job(SYS_CURRENT_JOB);
    const NarrowTextS targetId(i_sight.m_targetId);
    const std::int16_t face = readStatusValue(STA_FACE);
    const bool bClockwise = readStatusValue(STA_HZ_DIRECTION) == 0;
    const auto header = [&i_sight, &job](FSRecordC& io_record) {
        setRecordHeader(io_record, job.m_sz, i_sight.m_applId, ApplIdOrientation);
    };

    FSOriTargetC target;
    header(target);
    target.setPtId(targetId.m_sz);
    target.setEast(HUGE_VAL);
    target.setNorth(HUGE_VAL);
    target.setHeight(HUGE_VAL);

    FSMeasurementC measurement;
    header(measurement);
    measurement.setPtId(targetId.m_sz);
    measurement.setHz(i_sight.m_hz);
    const bool bDistance = isDistanceOfSight();
    measurement.setIsDistanceAvailable(bDistance);
    measurement.setV(readOnce(SYS_V, bDistance ? READ_MODE_PLAIN : READ_MODE_STORED));
    measurement.setSlopeDist(bDistance ? readOnce(SYS_SLOPE_DIST, READ_MODE_PLAIN) : HUGE_VAL);
    measurement.setReflectorHeight(i_sight.m_reflHeight);
    measurement.setMeasKind(0);
    measurement.setCorrFlag173(readStatusValue(STA_COMPENSATOR) != 0);
    measurement.setCorrFlag178(readStatusValue(STA_COMPENSATOR_DUAL) != 0);
    measurement.setCorrFlag179(readStatusValue(STA_CORR_179) != 0);
    measurement.setCorrFlag176(readStatusValue(STA_CORR_176) != 0);
    measurement.setCorrFlag171(bClockwise);

    // The result holds the Hz as the surveyor counts it, as a typed Hz's
    // always has; its sight's 171 flag tells how to count it back.
    FSOrientationResultC result;
    header(result);
    result.setPtId(targetId.m_sz);
    result.setHzOrientation(bClockwise ? i_sight.m_hz : std::fmod(2.0 * TWO_PI - i_sight.m_hz, TWO_PI));
    result.setFace(face == 0);
    result.setValue2(1);
    result.setValue3(HUGE_VAL);
    result.setValue4(HUGE_VAL);
    result.setFlag(1);

    FSRecordC* const records[] = {&target, &measurement, &result};
    if (!storeRecordsWhole(records)) {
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
    writeStatusValue(STA_FACE_OF_ORIENTATION, face);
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
    clearDistance();
    olmetMeasStub();
    CircleSightS sight;
    sight.m_applId = i_applId;
    sight.m_targetId = nextCircleTargetId();
    sight.m_reflHeight = readDoubleValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, HUGE_VAL);
    sight.m_hz = i_hz;
    return recordCircle(sight);
}
