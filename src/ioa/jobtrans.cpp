/*
 * Tells a transfer whether the built-in CAD format is active and counts the measurements that
 * belong to one station. Constructing the base reads the active format once and, for CAD, switches
 * the serial line, so a later format change does not reach an existing object. The write error is
 * one variable for the whole program, not one per transfer.
 */
#include "ioa/jobtrans.h"

#include "appl/com/com_sysval.h"
#include "ioa/dataword.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

std::int16_t s_pomuWriteError = 0;

constexpr std::uint16_t WORD_MEAS_MINUTE = 681;
constexpr std::uint16_t WORD_MEAS_HOUR = 682;
constexpr std::uint16_t WORD_STATION_COUNT = 433;
constexpr std::uint32_t UNIT_NUMBER = 3;
// The CAD format's counters at a station block.
constexpr double CAD_RECORD_COUNTER = 9.0;
constexpr double CAD_LINE_COUNTER = 1.0;

} // namespace

void pomuSetWriteError(std::int16_t i_value)
{
    s_pomuWriteError = i_value;
}

std::int16_t pomuGetWriteError()
{
    return s_pomuWriteError;
}

JobTransferC::JobTransferC()
{
    if (readActiveFormatNo() == CAD_FORMAT) {
        m_nCadStep = 0;
        m_bCadMode = true;
        sioSetTransferProtocol();
    }
}

std::int16_t JobTransferC::readActiveFormatNo()
{
    // A failed read gives 0, which differs from CAD_FORMAT, so the line keeps its protocol.
    std::int16_t value = 0;
    return olmetGetSysShort(STA_ACTIVE_FORMAT, &value) == RC_OK ? value : 0;
}

std::uint16_t JobTransferC::countStationMeasurements(FSJobItemIteratorC i_records)
{
    m_unCount = 0;
    publishCounterWords(CAD_RECORD_COUNTER, CAD_LINE_COUNTER, DATAWORD_MODE_FRT);
    FSMeasurementC measurement;
    // next() runs before current(), so the record the iterator arrives on, normally the station
    // itself, is not examined and cannot end the count at once.
    while (!i_records.isAtEnd() && i_records.next()) {
        const FSAddressC address = i_records.current();
        const std::uint8_t type = FSItemC::getItemType(address);
        if (type == FSItemC::FS_STATION) {
            break;
        }
        if (type != FSItemC::FS_MEASUREMENT || !address.isValid() || !measurement.restore(address) ||
            measurement.getFlag100() || measurement.isLogDeleted()) {
            continue;
        }
        const DateTimeC stamp = measurement.getTimeStamp();
        setNumberWord(WORD_MEAS_MINUTE, stamp.getMinute(), UNIT_NUMBER, UNIT_NUMBER, DATAWORD_MODE_FRT);
        setNumberWord(WORD_MEAS_HOUR, stamp.getHour(), UNIT_NUMBER, UNIT_NUMBER, DATAWORD_MODE_FRT);
        ++m_unCount;
    }
    // Written even for a count of 0, whereas words 681 and 682 then keep their earlier values.
    setNumberWord(WORD_STATION_COUNT, m_unCount, UNIT_NUMBER, UNIT_NUMBER, DATAWORD_MODE_FRT);
    return m_unCount;
}
