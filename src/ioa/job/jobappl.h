// The job I/O applications: the job list, the sends of a job's
// measurements and coordinates, and the receive of coordinates into a job.
#pragma once

#include <cstdint>

#include "ioa/ioappl.h"

class JobConfListC : public IoListApplC {
public:
    JobConfListC();
    ~JobConfListC() override;

    bool activate() override;
    static const char* getClassName() { return "JobConfListC"; }

private:
    bool composeNextLine() override;
    // From io_n upwards, below the bound: the first number whose name the
    // job table gives; its counts are read.
    bool findNextJob(std::int16_t& io_n);
    void composeJobLine();

    SioSettingsGuardC m_guard;
    std::uint16_t m_sItemNo = 1;
    std::uint16_t m_sMeasCount = 0;
    std::uint16_t m_sFixCount = 0;
    char m_szName[18] = {};
    bool m_bOwnsJob = false;
};

// Sends the measurements (observations) of one job or of all jobs.
class JobSndMeaC : public IoTransferApplC {
public:
    explicit JobSndMeaC(std::uint8_t i_allJobs);
    bool activate() override;
    static const char* getClassName() { return "JobSndMeaC"; }

private:
    SioSettingsGuardC m_guard;
    std::uint8_t m_bAllJobs;
};

// Sends the fixed points (coordinates) of one job or of all jobs.
class JobSndCrdC : public IoTransferApplC {
public:
    explicit JobSndCrdC(std::uint8_t i_allJobs);
    bool activate() override;
    static const char* getClassName() { return "JobSndCrdC"; }

private:
    SioSettingsGuardC m_guard;
    std::uint8_t m_bAllJobs;
};

// Receives fixed points into a job.
class JobRcvCrdC : public IoTransferApplC {
public:
    JobRcvCrdC();
    // The plain line protocol is back.
    ~JobRcvCrdC() override;
    bool activate() override;
    static const char* getClassName() { return "JobRcvCrdC"; }

private:
    SioSettingsGuardC m_guard;
};

static_assert(fitsApplPool<JobConfListC>());
static_assert(fitsApplPool<JobSndMeaC>());
static_assert(fitsApplPool<JobSndCrdC>());
static_assert(fitsApplPool<JobRcvCrdC>());
