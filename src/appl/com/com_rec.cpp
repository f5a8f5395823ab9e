#include "appl/com/com_rec.h"

#include <cstdint>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STA_RECORD_DESTINATION = 76; // 0 the job, 1 the interface
constexpr std::int16_t DESTINATION_JOB = 0;
constexpr std::uint16_t SYS_JOB_NAME = 913;
constexpr std::uint16_t STA_PRISM_TYPE = 130;
constexpr std::uint16_t STA_EDM_MODE = 161;

double stored(std::uint16_t i_id)
{
    return readDoubleValue(i_id, READ_MODE_STORED);
}

} // namespace

bool recordCorrections(char i_applId, char i_subApplId, bool i_bHeaderFlag)
{
    if (readStatusValue(STA_RECORD_DESTINATION) != DESTINATION_JOB) {
        return false;
    }
    FSJobIteratorC jobs;
    if (jobs.total() == 0) {
        return false;
    }
    char jobName[18] = {};
    const RcT retval = olmetGetSysString(SYS_JOB_NAME, jobName);
    QUARLO_ASSERT(RC_OK == retval);

    const double pressure = stored(531);
    const double temperature = stored(532);
    double atmValue1 = 0.0;
    double atmValue3 = 0.0;
    olmetComputeAtmValue1(pressure, &atmValue1);
    olmetComputeAtmValue3(pressure, stored(533), temperature, &atmValue3);
    // In the order of the record's values.
    const double values[FSCorrectionsC::NUM_VALUES] = {
        stored(522), stored(58),  pressure,    atmValue1,   temperature, stored(534), stored(535),
        stored(536), stored(524), stored(525), stored(523), stored(538), atmValue3,
    };
    FSCorrectionsC record;
    for (int i = 0; i < FSCorrectionsC::NUM_VALUES; ++i) {
        record.setValue(i + 1, values[i]);
    }
    record.setEdmMode(readStatusValue(STA_EDM_MODE));
    record.setPrismType(readStatusValue(STA_PRISM_TYPE));
    record.setDateTime(getCurrentDateTime());
    record.setApplicationId(static_cast<std::uint8_t>(i_applId));
    record.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
    record.setJobName(jobName);
    if (!record.store()) {
        ErrMsg6040C box;
        box.runModal();
        return false;
    }
    if (i_bHeaderFlag) {
        record.setFlag100(true);
    }
    return true;
}
