// The new-job dialog (2920): name, operator and two notes of a new job, with
// the date and time running once a second. Storing makes the job current;
// the back softkey returns to the job list.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class JseApplC;
class TimerEvtC;

class JseJobEntryDlgC : public UserCmdDispatchC<JseJobEntryDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DLG_NEW_JOB = 2920;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 2928;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 2929;
    static constexpr std::int32_t CLOCK_MS = 1000;

    explicit JseJobEntryDlgC(JseApplC* i_pAppl);
    ~JseJobEntryDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void onActivate() override;
    void onDeactivate() override;
    bool isValid() const override;

    static const char* getClassName() { return "JseJobEntryDlgC"; }

private:
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    friend UserCmdDispatchC<JseJobEntryDlgC, UserDialogAdgC>;
    void handleUserCmd(CommandC*& io_rpCmd);
    // Stores the new job and makes it current.
    void acceptJob(CommandC*& io_rpCmd);

    WStringC m_jobName;
    WStringC m_operator;
    DateTimeC m_now;
    WStringC m_note1;
    WStringC m_note2;
    StringAdgC m_jobNameAdg;
    StringAdgC m_operatorAdg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
    StringAdgC m_note1Adg;
    StringAdgC m_note2Adg;
    SoftkeysAdgC m_softkeys;
    TimerC m_timer;
    JseApplC* m_pAppl;
};

static_assert(fitsDlgPool<JseJobEntryDlgC>());
