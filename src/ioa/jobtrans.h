// The job-transfer base shared by the job export and the fixed-point
// transfer.
#pragma once

#include <cstdint>

#include "lib_fld/fs_job.h"

// Error word of the Pomu writer: the serial line sends nothing while it is
// set. The writer clears it at the start of a section and reports it at the
// end.
void pomuSetWriteError(std::int16_t i_value);
std::int16_t pomuGetWriteError();

// What the job export and the fixed-point transfer share: the records of
// the job being sent and whether the built-in CAD format (entry 7) is the
// active one, which switches the line to the transfer protocol.
class JobTransferC {
public:
    static constexpr std::int16_t CAD_FORMAT = 7;

    JobTransferC();
    virtual ~JobTransferC() = default;
    JobTransferC(const JobTransferC&) = delete;
    JobTransferC& operator=(const JobTransferC&) = delete;

    void setCadStep(std::int16_t i_step) { m_nCadStep = i_step; }
    std::int16_t getCadStep() const { return m_nCadStep; }
    bool isCadFormat() const { return m_bCadMode; }
    // Counts the measurements from the record after the iterator's position
    // up to the next station (or the job's end) into word 433; words 681
    // and 682 get the minute and hour of the last one counted.
    std::uint16_t countStationMeasurements(FSJobItemIteratorC i_records);
    std::uint16_t getCount() const { return m_unCount; }

protected:
    // System short 136.
    static std::int16_t readActiveFormatNo();

    std::int16_t m_nCadStep = 0;
    std::uint16_t m_unCount = 0;
    bool m_bCadMode = false;
};
