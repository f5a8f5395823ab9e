// The point search: the application a program pushes when it needs a known
// point. It searches the current job (or another, or all jobs) for the id
// in the caller's result object, shows what it found or lets the user enter
// a point or choose another job, writes the outcome into the caller's
// result object through the pointers it was given, and ends.
#pragma once

#include <cstdint>

#include "appl/pse/ptsrchres.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;

class PtSrchC : public UserApplicationC {
public:
    static constexpr int SR_INVALID = PtSrchResultC::SR_INVALID;
    static constexpr int SR_CHOSEN = PtSrchResultC::SR_CHOSEN;
    static constexpr int SR_MEASUREMENT = PtSrchResultC::SR_MEASUREMENT;
    static constexpr int SR_STATION = PtSrchResultC::SR_STATION;
    static constexpr int SR_FIXPOINT = PtSrchResultC::SR_FIXPOINT;
    static constexpr int SR_HIDDENPOINT = PtSrchResultC::SR_HIDDENPOINT;

    static constexpr std::int16_t DLG_LIST = 8300;
    static constexpr std::int16_t DLG_COORD_ENTRY = 8320;
    static constexpr std::int16_t DLG_HEIGHT_ENTRY = 8330;
    static constexpr std::int16_t DLG_VIEW = 8340;
    static constexpr std::int16_t DLG_JOB_CHOICE = 8360;
    static constexpr std::int16_t DLG_NOTHING_FOUND = 8380;
    static constexpr std::int16_t DLG_NO_JOB = 8385;

    // For a search that starts in the coordinate entry (i_bEntryMode) or
    // in the list.
    PtSrchC(WStringC* i_pPointId, FSFixPtIteratorC* i_pFpIter, PointIdFilter* i_pFbIter, int* i_pResult,
            FSAddressC* i_pRecId, char i_callerApplId, bool i_bCheckChosenId, bool* i_pEntryMode);
    // For a search that starts in the given dialog.
    PtSrchC(WStringC* i_pPointId, FSFixPtIteratorC* i_pFpIter, PointIdFilter* i_pFbIter, int* i_pResult,
            FSAddressC* i_pRecId, char i_callerApplId, bool i_bCheckChosenId, std::int16_t i_startDlgId);
    ~PtSrchC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    // Searches and names the dialog to show: the list, nothing found, or no
    // job in memory.
    std::int16_t selectStartDialog();
    // A new dialog of the search, or none.
    UserDialogAdgC* createDlg(std::int16_t i_dlgId);

    const WStringC& getJobName() const { return m_jobName; }
    void setJobName(const WStringC& i_jobName) { m_jobName = i_jobName; }
    const WStringC& getPointId() const { return *m_pPointId; }
    void setPointId(const WStringC& i_pointId) { *m_pPointId = i_pointId; }
    int* getResultPtr() const { return m_pResult; }
    FSAddressC* getRecIdPtr() const { return m_pRecId; }
    void setEntryMode(bool i_bEntryMode);
    FSFixPtIteratorC* getFpIter() const { return m_pFpIter; }
    PointIdFilter* getFbIter() const { return m_pFbIter; }
    std::int16_t getMeasCount() const { return m_measCount; }
    std::int16_t getFixCount() const { return m_fixCount; }
    bool getCheckChosenId() const { return m_checkChosenId; }
    std::int16_t getStartDlgId() const { return m_startDlgId; }

    static const char* getClassName() { return "PtSrchC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void initJobName();
    void countQualifying();
    void dropDialogs();

    FSFixPtIteratorC* m_pFpIter;
    PointIdFilter* m_pFbIter;
    WStringC m_jobName;
    int* m_pResult;
    WStringC* m_pPointId;
    FSAddressC* m_pRecId;
    std::int16_t m_measCount = 0;
    std::int16_t m_fixCount = 0;
    bool m_checkChosenId;
    bool* m_pEntryMode;
    std::int16_t m_startDlgId;
};

static_assert(fitsApplPool<PtSrchC>());

// A record the search offers: a qualifying measurement, or a station,
// hidden-point target or fixed point that can be restored.
bool isPtSrchCandidate(const FSAddressC& i_address);
// The same from the job's index and the record's flags: 1 or 0, or -1 where
// the record must be read.
int isPtSrchCandidateFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags);
