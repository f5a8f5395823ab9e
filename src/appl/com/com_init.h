// The start dialog of the measuring programs: whether a job, a station and
// an orientation are set up for the instrument's current values; entries
// that start the job selection, set station and set orientation over the
// program; and the program's own start, which first records whatever of
// the three is missing and then hands the program's start command on.
#pragma once

#include <cstdint>

#include "appl/com/com_boxdef.h"
#include "appl/com/com_inittab.h"
#include "appl/com/com_msg.h"
#include "lib_mmi/antxtadg.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;

class InitDlgC : public UserDialogAdgC {
public:
    // Bits of the status word.
    static constexpr int SETUP_JOB = 0x01;
    static constexpr int SETUP_STATION = 0x02;
    static constexpr int SETUP_ORIENTATION = 0x04;
    static constexpr int SETUP_STARTED = 0x08;
    static constexpr int SETUP_RECORDS_TO_JOB = 0x10;
    static constexpr int SETUP_TOLERANCE = 0x20;

    static constexpr IdT ADG_SOFTKEYS = 2409;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_JOB = 2410;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STATION = 2411;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ORIENTATION = 2412;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_2414 = 2414;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TOLERANCES = 2415;
    // The start softkey of every program.
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_START = 2413;

    // The caller keeps the title and the start command; the dialog refers
    // to them.
    InitDlgC(IdT i_dialogId, WStringC* i_pTitle, SoftkeysAdgC::SoftkeyIdT i_startSoftkeyId, CommandC* i_pStartCmd,
             char i_applId);
    ~InitDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // Every return from a started program refreshes the display.
    void onActivate() override;
    void onDeactivate() override;
    bool isValid() const override;

    int getSetupStatus() const { return m_status; }

    // The default job with its corrections, then the station and the
    // orientation; true when all were recorded.
    bool recordStartData();
    // The station, then the orientation.
    bool recordStationData();
    bool recordOrientationData();

    // What the display shows, checked against the job.
    static bool isJobSet();
    static bool isStationSet();
    static bool isOrientationSet();
    // What of the set-up the job holds now: SETUP_STATION, with
    // SETUP_ORIENTATION when the orientation belongs to it too. Programs note
    // it before the start dialog records what was missing.
    static int currentSetup();

    static const char* getClassName() { return "InitDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void refreshStatus();
    void updateStatusFlags();
    bool recordJobData();
    bool recordStationRecord();
    bool ensureJob();
    void selectJob(CommandC*& io_rpCmd);
    void setStation(CommandC*& io_rpCmd);
    void setOrientation(CommandC*& io_rpCmd);
    void setTolerances(CommandC*& io_rpCmd);
    void start(CommandC*& io_rpCmd);
    // The pending command becomes the start of i_pAppl, from this dialog.
    void startSubProgram(UserApplicationC* i_pAppl, CommandC*& io_rpCmd);

    ApplCmdC m_cmdTemplate;
    WStringC m_jobStatus;
    WStringC m_stationStatus;
    WStringC m_orientationStatus;
    WStringC m_jobName;
    WStringC m_stationId;
    WStringC m_backsightId;
    WStringC m_toleranceStatus;
    StringAdgC m_titleAdg;
    StringAdgC m_jobStatusAdg;
    StringAdgC m_stationStatusAdg;
    StringAdgC m_orientationStatusAdg;
    StringAdgC m_jobNameAdg;
    PointNoAdgC m_stationIdAdg;
    PointNoAdgC m_backsightIdAdg;
    StringAdgC m_toleranceStatusAdg;
    SoftkeysAdgC m_softkeys;
    AutoNumTextAdgC m_jobLine;
    AutoNumTextAdgC m_stationLine;
    AutoNumTextAdgC m_orientationLine;
    AutoNumTextAdgC m_startLine;
    AutoNumTextAdgC m_toleranceLine;
    int m_status;
    bool m_bSubProgramStarted;
    char m_applId;
    bool m_bJobSet;
    bool m_bStationSet;
    bool m_bOrientationSet;
    bool m_bToleranceCheck;
    SoftkeysAdgC::SoftkeyIdT m_startSoftkeyId;
};

static_assert(fitsDlgPool<InitDlgC>());

// The start dialog's information boxes, which nothing opens.

QUARLO_TABLE_BOX(initbox, InitMsg2465C, 2465);
QUARLO_TABLE_BOX(initbox, InitMsg2470C, 2470);
QUARLO_TABLE_BOX(initbox, InitMsg2475C, 2475);
QUARLO_TABLE_BOX(initbox, InitMsg2480C, 2480);
QUARLO_TABLE_BOX(initbox, InitMsg2485C, 2485);


// The start dialog passed its start on: i_pFirst, the program's first
// dialog, replaces it, and the program i_pAppl receives the command.
void replaceStartDlg(ApplicationC* i_pAppl, DialogAdgC* i_pFirst, CommandC*& io_rpCmd);
