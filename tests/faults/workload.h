// A day in the field in the storage's own terms: the records the programs
// store, delete and erase, step by step, ending with the flash driven full.
// Each step does what its program does, the program's answer to a refusal
// included (a job whose second file cannot be made is deleted again, a
// point that could not be stored is measured again). The steps are the
// same on every run, so that a run with one flash call torn replays the
// undisturbed run up to that call.
#pragma once

#include <cstdint>
#include <string>

#include "faults/ledger.h"
#include "lib_fld/fs_item.h"

namespace faults {

class WorkloadC {
public:
    explicit WorkloadC(LedgerC& io_ledger) : m_ledger(io_ledger) {}

    // Runs the next step; false once the day is over.
    bool step();
    int stepsDone() const { return m_nStep; }
    // The job the last points went to: the place of the store after a restart.
    const char* currentJob() const { return m_job.c_str(); }

private:
    // Records carry a time stamp; the day's clock ticks once a record.
    DateTimeC tick();
    void stamp(FSRecordC& io_record, char i_applId, char i_subApplId);
    void createJob(const char* i_pName);
    void selectJob(const char* i_pName);
    void storeFixedPoint(const char* i_pId, double i_dEast, double i_dNorth, const char* i_pCode);
    void replaceFixedPoint(const char* i_pId, double i_dEast, double i_dNorth);
    void setUpStation(const char* i_pStation, const char* i_pBacksight);
    // The point code with its attributes first, then the measurement.
    bool measurePoint(const std::string& i_id, bool i_bWithAttributes);
    void writeCodeList();
    void occupyTraverseStation();
    void storeRoadElements();
    void storeCogoResults();
    void storeReferenceLineResults();
    void deleteMeasurement(const char* i_pId);
    // Measures points until the flash is full: one step a point.
    bool fillStep();

    LedgerC& m_ledger;
    int m_nStep = 0;
    std::uint32_t m_nSeconds = 0;
    std::string m_job;
    int m_nPoint = 0;
    int m_nFailedInARow = 0;
    bool m_bFull = false;
    bool m_bOver = false;
};

} // namespace faults
