// The send-coordinates dialog (8480): a job's fixed points, or those of
// every job from it on, sent through the fixed-point transfer.
#pragma once

#include "ioa/fixtrans.h"
#include "ioa/job/jobsndbs.h"

class JobSndCrdDlgC : public JobSndDlgBaseC {
public:
    static constexpr IdT DLG_ID = 8480;
    static constexpr IdT ADG_COUNT = 8481;
    static constexpr IdT ADG_JOB_NO = 8482;
    static constexpr IdT ADG_JOB_NAME = 8483;
    static constexpr IdT ADG_ABORT = 8484;

    // The arguments of the send-measurements dialog.
    JobSndCrdDlgC(std::uint16_t i_job, std::uint8_t i_allJobs, std::uint16_t i_stepMsec, std::uint8_t i_remoteCaller,
                  std::uint8_t i_closeOnEnd);
    // Reply 1 when aborted, and reply 0 when the peer ended it with "c".
    ~JobSndCrdDlgC() override;

    static const char* getClassName() { return "JobSndCrdDlgC"; }

private:
    bool createExport(const char* i_pJobName, bool i_bRemoteMode, bool i_bFirstJob) override;
    void deleteExport() override;
    bool startNamedJob() override;
    bool startNextJob() override;
    int step() override;
    std::int16_t countOf(std::int16_t i_job) const override;
    bool sendsFirstLineAtOnce() const override { return false; }
    void sendFailedStartEnd() override;
    bool isRequest(const char* i_pText, CommandC*& o_rpCmd) override;
};

static_assert(fitsDlgPool<JobSndCrdDlgC>());
