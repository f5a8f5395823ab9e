// The send-measurements dialog (8500): a job's records, or those of every
// job from it on, sent through the job measurement export.
#pragma once

#include "ioa/job/jobsndbs.h"
#include "ioa/jobmeas.h"

class JobSndMeaDlgC : public JobSndDlgBaseC {
public:
    static constexpr IdT DLG_ID = 8500;
    static constexpr IdT ADG_COUNT = 8501;
    static constexpr IdT ADG_JOB_NO = 8502;
    static constexpr IdT ADG_JOB_NAME = 8503;
    static constexpr IdT ADG_ABORT = 8504;

    // i_stepMsec 0: a line per request of the peer; i_remoteCaller 1: a
    // remote request opened it; i_closeOnEnd 1: its end closes only the
    // dialog, else it ends the running application.
    JobSndMeaDlgC(std::uint16_t i_job, std::uint8_t i_allJobs, std::uint16_t i_stepMsec, std::uint8_t i_remoteCaller,
                  std::uint8_t i_closeOnEnd);
    // Reply 1 when aborted, else reply 0 when the peer ended it.
    ~JobSndMeaDlgC() override;

    static const char* getClassName() { return "JobSndMeaDlgC"; }

private:
    bool createExport(const char* i_pJobName, bool i_bRemoteMode, bool i_bFirstJob) override;
    void deleteExport() override;
    bool startNamedJob() override;
    bool startNextJob() override;
    int step() override;
    std::int16_t countOf(std::int16_t i_job) const override;
    bool sendsFirstLineAtOnce() const override { return true; }
    void sendFailedStartEnd() override;
    bool isRequest(const char* i_pText, CommandC*& o_rpCmd) override;
};

static_assert(fitsDlgPool<JobSndMeaDlgC>());

// The export of the open send-measurements dialog.
extern JobMeasC* s_pTheJobMeas;
