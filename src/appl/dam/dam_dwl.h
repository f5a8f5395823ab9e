// The data download (7750): a job or all jobs (the first entry), the kind of
// data (measurements or coordinates) and an output format, sent over the
// serial line by the send dialog of the kind, opened on top. The job
// current when the download opened is current again when it closes, and
// the serial protocol is off.
#pragma once

#include <cstdint>

#include "appl/dam/dam_dlg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/wstring.h"

class DamDwl1DlgC : public DamDlgC {
public:
    static constexpr IdT DLG_ID = 7750;
    static constexpr IdT ADG_JOBS = 7751;
    static constexpr IdT ADG_KIND = 7752;
    static constexpr IdT ADG_FORMATS = 7753;
    static constexpr IdT ADG_SOFTKEYS = 7754;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEND = 7755;
    static constexpr SelectionListAdgC::TxtIdT TXT_MEASUREMENTS = 7918;
    static constexpr SelectionListAdgC::TxtIdT TXT_COORDINATES = 7919;
    // Positions of the job list: all jobs, then numbers 1 to 25.
    static constexpr int NOF_JOB_ENTRIES = 26;
    // Zemf and the stored formats 2 to 5.
    static constexpr int NOF_FORMAT_ENTRIES = 6;
    // The job number of a position that holds no job.
    static constexpr std::int16_t NO_JOB = 99;
    // Milliseconds between two lines of the send dialog.
    static constexpr std::uint16_t STEP_MS = 50;

    explicit DamDwl1DlgC(DamApplC* i_pAppl);
    ~DamDwl1DlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "DamDwl1DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    void send(CommandC*& io_rpCmd);

    WStringC m_jobNames[NOF_JOB_ENTRIES];
    WStringC m_formatNames[NOF_FORMAT_ENTRIES];
    SoftkeysAdgC m_softkeys;
    SelectionListAdgC m_jobAdg;
    SelectionListAdgC m_kindAdg;
    SelectionListAdgC m_formatAdg;
    std::int16_t m_jobNumbers[NOF_JOB_ENTRIES] = {};
    std::int16_t m_formatNumbers[NOF_FORMAT_ENTRIES] = {};
    std::int16_t m_sCurrentJobNo = 0;
    bool m_bAllJobs = false;
};

static_assert(fitsDlgPool<DamDwl1DlgC>());
