// The job list (2900): one job at a time with its operator, creation date
// and time, position in the list and two notes. LEFT and RIGHT on the list
// step through the jobs; ENTER or the select softkey makes the shown job
// current; the new-job softkey opens the new-job dialog in its place.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class JseApplC;
class KeyEvtC;

class JseJobSrchDlgC : public KeyCmdDispatchC<JseJobSrchDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DLG_JOB_LIST = 2900;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW_JOB = 2909;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SELECT = 2910;

    explicit JseJobSrchDlgC(JseApplC* i_pAppl);
    ~JseJobSrchDlgC() override;

    // Shows the current job, else the first job with a header, else the
    // default job that a selection would make.
    void onActivate() override;
    bool isValid() const override;

    static const char* getClassName() { return "JseJobSrchDlgC"; }

private:
    friend KeyCmdDispatchC<JseJobSrchDlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void showJob(const FSJobInfoC& i_header);
    // Shows the iterator's job when it has a header; false otherwise.
    bool showCurrentJob();
    void selectJob(CommandC*& io_rpCmd);

    WStringC m_jobName;
    WStringC m_operator;
    DateTimeC m_created;
    WStringC m_position;
    WStringC m_note1;
    WStringC m_note2;
    SelectionListAdgC m_jobListAdg;
    StringAdgC m_operatorAdg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
    StringAdgC m_positionAdg;
    StringAdgC m_note1Adg;
    StringAdgC m_note2Adg;
    SoftkeysAdgC m_softkeys;
    FSJobIteratorC m_iter;
    JseApplC* m_pAppl;
};

static_assert(fitsDlgPool<JseJobSrchDlgC>());

// The job holds a corrections record (type 9).
bool jobHasCorrections(const char* i_pcJobName);
