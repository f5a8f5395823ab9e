// Set station: the station point from the job (through the point search),
// the instrument height typed or from a height transfer, and a short
// confirmation. The confirmation shows only when the job has room for the
// current code and the station record; when it closes they are stored, and
// only then are the station values written to the instrument. ESC before
// that, or a job that refuses them, leaves everything as it was.
//
// A state machine of six states; setState is the one place where its
// dialogs are made, shown, taken off and deleted.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_rec.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/pse/ptsrchres.h"
#include "appl/sst/sst_dlg.h"
#include "mmii/userappl.h"
#include "mmii/usermsg.h"

class KeyEvtC;
class RecordingPlanC;

// Box 3090: the station is set. No softkeys; it closes itself.
class SstConfirmMsgBoxC : public UserMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 3090;
    static constexpr int TIMEOUT_MS = 800;

    SstConfirmMsgBoxC();
    static const char* getClassName() { return "SstConfirmMsgBoxC"; }
};

class SetStationApplC : public KeyDispatchC<SetStationApplC, UserApplicationC> {
public:
    enum StateT {
        ST_READ = 0,
        ST_POINT = 1,
        ST_HEIGHT = 2,
        ST_CONFIRM = 3,
        ST_CONFIRM_AFTER_TRANSFER = 4,
        ST_END = 5,
    };
    static constexpr char APPL_ID_SET_STATION = 'f';
    static constexpr std::size_t TEXT_SIZE = 18;

    // i_callerApplId: the program whose set-up started set station; its id
    // goes into every record.
    explicit SetStationApplC(int i_callerApplId);
    ~SetStationApplC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;

    int getState() const { return m_state; }
    char getCallerApplId() const { return static_cast<char>(m_callerApplId & 0xFF); }

    static const char* getClassName() { return "SetStationApplC"; }

private:
    friend KeyDispatchC<SetStationApplC, UserApplicationC>;

    void setState(int i_newState);
    void exitState(int i_newState);
    void enterState(int i_newState);
    void readValues();
    // The point the search chose, when one was searched for: true when it
    // has E and N.
    bool takeSearchedPoint();
    bool loadStationPoint(const FSAddressC& i_address);
    void closeAndDeleteDialog();
    bool openDialog(DialogAdgC* i_pDlg);
    // The records the commit stores: the pending code (with its attributes
    // when no code record of the job holds them yet) and the station.
    struct CommitRecordsS;
    void makeCommitRecords(CommitRecordsS& o_records, RecordingPlanC& o_plan) const;
    void addCodeRecords(CommitRecordsS& io_records) const;
    // The job takes the commit's records: the confirmation is shown only
    // then. Refused: box 6040.
    bool commitFits();
    // The records, then, once all of them went in, the station values put in
    // force; false (nothing in force, box 6040) when the job refused them.
    bool commit();
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    // The confirmation closed: the commit, then the end; refused, back to
    // the height dialog.
    void finishConfirmed(CommandC*& io_rpCmd);
    void fillHeader(FSRecordC& io_record) const;

    int m_state = ST_READ;
    std::uint8_t m_bApplIsRunning = 0;
    DialogAdgC* m_currentDialog = nullptr;
    char m_jobName[TEXT_SIZE] = {};
    char m_stationId[TEXT_SIZE] = {};
    char m_stationCode[TEXT_SIZE] = {};
    double m_stationE = HUGE_VAL;
    double m_stationN = HUGE_VAL;
    double m_stationH = HUGE_VAL;
    double m_instrHeight = HUGE_VAL;
    double m_reflHeight = HUGE_VAL;
    int m_callerApplId;
    PtSrchResultC m_ptSrchResult;
    // The station being set, as a height transfer from the height dialog
    // works with it and hands it back.
    HgtStationSetupS m_heightTransfer;
    // The commit's records and their plan as the last check made them.
    std::unique_ptr<CommitRecordsS> m_pCommit;
    std::unique_ptr<RecordingPlanC> m_pCommitPlan;
};

static_assert(fitsApplPool<SetStationApplC>());
