// The memory as a whole. Initialisation (7700) erases the measurements,
// the fixed points or the whole of one job or of all jobs (the job field's
// stop between the last and the first job), or with 7704 the whole memory
// with the code list. Statistics (7800) shows how many jobs the memory
// holds and can still take, and the stations, fixed points and
// measurements of a chosen job.
#pragma once

#include "appl/dam/dam_dlg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class KeyEvtC;

class DamInit1DlgC : public DamKeyDlgC<DamInit1DlgC> {
public:
    static constexpr IdT DLG_ID = 7700;
    static constexpr IdT ADG_JOB = 7701;
    static constexpr IdT ADG_CHOICE = 7702;
    static constexpr IdT ADG_SOFTKEYS = 7703;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_INIT_MEMORY = 7704;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ERASE = 7705;
    // What to erase: the entries of 7702 in order.
    static constexpr SelectionListAdgC::TxtIdT TXT_MEASUREMENTS = 7918;
    static constexpr SelectionListAdgC::TxtIdT TXT_FIXED_POINTS = 7919;
    static constexpr SelectionListAdgC::TxtIdT TXT_JOB = 7920;

    explicit DamInit1DlgC(DamApplC* i_pAppl);
    ~DamInit1DlgC() override;

    bool isValid() const override;
    void onActivate() override;

    // The chosen data of the job erased; the box only for a single job.
    void deleteJobData(const char* i_pcJob, bool i_bSingle);
    void deleteSelection();

    static const char* getClassName() { return "DamInit1DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamInit1DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void stepJob(bool i_bForward);
    void showIteratorJob();
    void initMemory(CommandC*& io_rpCmd);
    // The file of the tag erased and begun again with the job record.
    static bool renewFile(FSJobInfoC& io_job, std::uint32_t i_tag);

    WStringC m_jobText;
    SelectionListAdgC m_jobAdg;
    SelectionListAdgC m_choiceAdg;
    SoftkeysAdgC m_softkeys;
    FSJobIteratorC m_jobs;
    bool m_bAllJobs = false;
    bool m_bRefresh = true;
};

static_assert(fitsDlgPool<DamInit1DlgC>());

class DamSt1DlgC : public DamKeyDlgC<DamSt1DlgC> {
public:
    static constexpr IdT DLG_ID = 7800;
    static constexpr IdT ADG_JOB = 7803;
    static constexpr IdT ADG_SOFTKEYS = 7807;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 7808;

    explicit DamSt1DlgC(DamApplC* i_pAppl);
    ~DamSt1DlgC() override;

    bool isValid() const override;
    void onActivate() override;
    // The job field and its three counts for the iterator's job.
    void refreshJobCounts();

    static const char* getClassName() { return "DamSt1DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamSt1DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    WStringC m_jobCount;
    WStringC m_freeJobs;
    WStringC m_jobName;
    WStringC m_stations;
    WStringC m_fixedPoints;
    WStringC m_measurements;
    StringAdgC m_jobCountAdg;
    StringAdgC m_freeJobsAdg;
    SelectionListAdgC m_jobAdg;
    StringAdgC m_stationsAdg;
    StringAdgC m_fixedPointsAdg;
    StringAdgC m_measurementsAdg;
    SoftkeysAdgC m_softkeys;
    FSJobIteratorC m_jobs;
};

static_assert(fitsDlgPool<DamSt1DlgC>());
