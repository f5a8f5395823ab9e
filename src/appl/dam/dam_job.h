// The jobs of the memory: the job list (7100) shows one job at a time with
// its header (name, operator, notes, creation date and time, its place in
// the list), LEFT and RIGHT on the name step through the jobs; its softkeys
// make a new job (7109), delete the shown one (7110) or make it the current
// job (7111). The new-job dialog (7120) takes name, operator and notes with
// a running clock and creates the job, which becomes current.
#pragma once

#include "appl/dam/dam_dlg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/wstring.h"

class KeyEvtC;
class TimerEvtC;

class DamEvd11DlgC : public DamKeyDlgC<DamEvd11DlgC> {
public:
    static constexpr IdT DLG_ID = 7100;
    static constexpr IdT ADG_JOB = 7101;
    static constexpr IdT ADG_SOFTKEYS = 7108;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 7109;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 7110;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SELECT = 7111;

    explicit DamEvd11DlgC(DamApplC* i_pAppl);
    ~DamEvd11DlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "DamEvd11DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamEvd11DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void fill();
    void showJob(const FSJobInfoC& i_job);
    void showNoJob();
    void deleteShownJob(CommandC*& io_rpCmd);
    void selectShownJob(CommandC*& io_rpCmd);

    WStringC m_jobName;
    WStringC m_position;
    WStringC m_operator;
    WStringC m_note1;
    WStringC m_note2;
    DateTimeC m_created;
    SelectionListAdgC m_jobAdg;
    StringAdgC m_positionAdg;
    StringAdgC m_operatorAdg;
    StringAdgC m_note1Adg;
    StringAdgC m_note2Adg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
    SoftkeysAdgC m_softkeys;
    FSJobIteratorC m_jobs;
    bool m_bRead = false;
};

static_assert(fitsDlgPool<DamEvd11DlgC>());

class DamEvd12DlgC : public DamKeyDlgC<DamEvd12DlgC> {
public:
    static constexpr IdT DLG_ID = 7120;
    static constexpr IdT ADG_JOB = 7121;
    static constexpr IdT ADG_SOFTKEYS = 7127;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 7128;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 7129;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 7130;
    static constexpr std::int32_t CLOCK_MS = 1000;
    // A job's name in storage.
    static constexpr int NAME_MAXLEN = 16;

    explicit DamEvd12DlgC(DamApplC* i_pAppl);
    ~DamEvd12DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "DamEvd12DlgC"; }

    // Tests type what the keypad cannot.
    friend struct DamTestAccess;

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamEvd12DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd);
    // Any of the four texts differs from what the dialog began with.
    bool isChanged() const;
    bool isNameValid() const;
    bool nameExists() const;
    void store(CommandC*& io_rpCmd);

    WStringC m_jobName;
    WStringC m_operator;
    WStringC m_note1;
    WStringC m_note2;
    DateTimeC m_now;
    StringAdgC m_jobNameAdg;
    StringAdgC m_operatorAdg;
    StringAdgC m_note1Adg;
    StringAdgC m_note2Adg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
    SoftkeysAdgC m_softkeys;
    WStringC m_savedTexts[4];
    TimerC m_timer;
};

static_assert(fitsDlgPool<DamEvd12DlgC>());
