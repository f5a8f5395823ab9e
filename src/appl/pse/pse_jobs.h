// The point search when it finds nothing: the notice that says so (8380),
// the job choice (8360) where the user picks another job or all jobs,
// searches again, enters or stores the point or leaves, the notice of an
// empty memory (8385), and the boxes of a stored point (8390) and of an id
// that is a fixed point already (8375).
#pragma once

#include "appl/com/com_boxdef.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_msg.h"
#include "appl/pse/pse_msgtab.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class PtSrchC;
class TimerEvtC;

class PseJobSelDlgC : public KeyCmdDispatchC<PseJobSelDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 8360;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 8364;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ENTRY = 8365;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 8366;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 8367;

    explicit PseJobSelDlgC(PtSrchC* i_pAppl);
    ~PseJobSelDlgC() override;

    // Shows the search's job, or the first job with a header.
    void onActivate() override;
    bool isValid() const override;

    static const char* getClassName() { return "PseJobSelDlgC"; }

private:
    friend KeyCmdDispatchC<PseJobSelDlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    // Stores the id as a new fixed point of the job and ends the search.
    void storePoint(CommandC*& io_rpCmd);
    // The name in the header of the iterator's job, when it can be read.
    void takeIteratorJob();
    // The search takes the shown job and id.
    void handOver();

    WStringC m_jobName;
    WStringC m_pointId;
    SelectionListAdgC m_jobListAdg;
    PointNoAdgC m_pointIdAdg;
    SoftkeysAdgC m_softkeys;
    PtSrchC* m_pAppl;
    FSJobIteratorC m_jobs;
    bool m_bAllJobs;
};

class PseNoPntFndDlgC : public UserCmdDispatchC<PseNoPntFndDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 8380;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONTINUE = 8382;
    static constexpr std::int32_t SHOWN_MS = 800;

    explicit PseNoPntFndDlgC(PtSrchC* i_pAppl);
    ~PseNoPntFndDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "PseNoPntFndDlgC"; }

private:
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    friend UserCmdDispatchC<PseNoPntFndDlgC, UserDialogAdgC>;
    void handleUserCmd(CommandC*& io_rpCmd);
    // The job choice takes this notice's place.
    void toJobChoice(CommandC*& io_rpCmd);

    TimerC m_timer;
    SoftkeysAdgC m_softkeys;
    PtSrchC* m_pAppl;
};

class PseDataBaseEmtpyDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 8385;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_END = 8387;

    explicit PseDataBaseEmtpyDlgC(PtSrchC* i_pAppl);
    ~PseDataBaseEmtpyDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "PseDataBaseEmtpyDlgC"; }

private:
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<PseJobSelDlgC>() && fitsDlgPool<PseNoPntFndDlgC>() &&
              fitsDlgPool<PseDataBaseEmtpyDlgC>());


// The id is a fixed point of the job already.
QUARLO_TABLE_BOX(psebox, PseMsg8375C, 8375);
// The id was stored as a fixed point.
QUARLO_TABLE_BOX(psebox, PseMsg8390C, 8390);

