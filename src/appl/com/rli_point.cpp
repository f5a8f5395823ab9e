/*
 * Keeps a named point as two fixed-size texts and three coordinates, and reads such values from
 * two sources: the instrument's station values and the records of a job. The text setters all end
 * in one bounded copy, so an id or code is zero-terminated whatever is passed in. HUGE_VAL stands
 * for an unset coordinate from construction on. For a job record, the item type picks the record
 * class, and one template then does the reading for every supported type.
 */
#include "appl/com/rli_point.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"

namespace {

// The outputs are written after the restore has succeeded, so a failed read leaves the caller's
// values as they were.
template <class RecordT>
bool readPoint(const FSAddressC& i_address, WStringC& o_ptId, double& o_dEast, double& o_dNorth, double& o_dHeight)
{
    RecordT record;
    if (!record.restore(i_address)) {
        return false;
    }
    o_ptId = WStringC(record.getPtId());
    o_dEast = record.getEast();
    o_dNorth = record.getNorth();
    o_dHeight = record.getHeight();
    return true;
}

void copyText(char (&o_text)[RLiPointC::TEXT_SIZE], const char* i_pcText)
{
    // Clearing all 18 bytes and then copying at most 17 keeps the last one zero: a 20-character id
    // is cut to its first 17. Null leaves the text empty. The source must not lie in o_text, which
    // is cleared before the source is read.
    std::memset(o_text, 0, sizeof o_text);
    if (i_pcText != nullptr) {
        std::memcpy(o_text, i_pcText, strnlen(i_pcText, RLiPointC::TEXT_SIZE - 1));
    }
}

// A character that has no 8-bit form leaves the text empty rather than
// half converted.
void copyText(char (&o_text)[RLiPointC::TEXT_SIZE], const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    if (!i_text.getString(buffer, sizeof buffer)) {
        buffer[0] = '\0';
    }
    copyText(o_text, buffer);
}

} // namespace

RLiPointC::RLiPointC()
{
    // The qualified name states which reset runs here: a derived station point is built unset and
    // reads nothing from the instrument until its own reset is called.
    RLiPointC::reset();
}

// The members have no values yet when the assignment runs, so operator= has to cover every field;
// a new field belongs there and in reset().
RLiPointC::RLiPointC(const RLiPointC& i_other)
{
    *this = i_other;
}

RLiPointC& RLiPointC::operator=(const RLiPointC& i_other)
{
    std::memcpy(m_szPtId, i_other.m_szPtId, sizeof m_szPtId);
    std::memcpy(m_szCode, i_other.m_szCode, sizeof m_szCode);
    m_dEast = i_other.m_dEast;
    m_dNorth = i_other.m_dNorth;
    m_dHeight = i_other.m_dHeight;
    return *this;
}

RLiPointC::~RLiPointC() = default;

void RLiPointC::reset()
{
    std::memset(m_szPtId, 0, sizeof m_szPtId);
    std::memset(m_szCode, 0, sizeof m_szCode);
    m_dEast = HUGE_VAL;
    m_dNorth = HUGE_VAL;
    m_dHeight = HUGE_VAL;
}

bool RLiPointC::isPositionSet() const
{
    // The height is left out on purpose of the test: a point with E and N but no H still has a
    // position.
    return RLi_isSet(m_dEast) && RLi_isSet(m_dNorth);
}

void RLiPointC::setPtId(const char* i_pcPtId)
{
    copyText(m_szPtId, i_pcPtId);
}

void RLiPointC::setPtId(const WStringC& i_ptId)
{
    copyText(m_szPtId, i_ptId);
}

void RLiPointC::setCode(const char* i_pcCode)
{
    copyText(m_szCode, i_pcCode);
}

void RLiPointC::setCode(const WStringC& i_code)
{
    copyText(m_szCode, i_code);
}

// A value that cannot be read is unset.
void RLiStationPointC::reset()
{
    // Empties id and code as well; the three reads then replace the coordinates independently, so
    // one failed read unsets that coordinate alone.
    RLiPointC::reset();
    setEast(readDoubleValue(SYS_STATION_EAST, READ_MODE_STORED, HUGE_VAL));
    setNorth(readDoubleValue(SYS_STATION_NORTH, READ_MODE_STORED, HUGE_VAL));
    setHeight(readDoubleValue(SYS_STATION_HEIGHT, READ_MODE_STORED, HUGE_VAL));
}

bool RLi_readPointRecord(const FSAddressC& i_address, WStringC& o_ptId, double& o_dEast, double& o_dNorth,
                         double& o_dHeight)
{
    if (!i_address.isValid()) {
        return false;
    }
    switch (FSItemC::getItemType(i_address)) {
    case FSItemC::FS_FIXED_POINT:
        return readPoint<FSFixedPointC>(i_address, o_ptId, o_dEast, o_dNorth, o_dHeight);
    case FSItemC::FS_MEASUREMENT:
        return readPoint<FSMeasurementC>(i_address, o_ptId, o_dEast, o_dNorth, o_dHeight);
    case FSItemC::FS_HIDDENPOINT_TARGET:
        return readPoint<FSHiddenPointTargetC>(i_address, o_ptId, o_dEast, o_dNorth, o_dHeight);
    default:
        return false;
    }
}
