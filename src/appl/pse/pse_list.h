// The list of what the point search found (8300): four rows of point id and
// kind of record with a position counter. It walks the ring of candidates
// (the qualifying records of the measurement files, then the fixed points)
// on the search's two iterators and leaves them on the chosen record.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class FSFixPtIteratorC;
class KeyEvtC;
class PointIdFilter;
class PtSrchC;

class PtSrch1DlgC : public KeyCmdDispatchC<PtSrch1DlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 8300;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ACCEPT = 8307;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_VIEW = 8308;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ENTRY = 8309;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_JOBS = 8310;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 8311;
    static constexpr int SIZE_OF_PTID_LIST_FIELD = 4;
    static constexpr int POINTTYPE_LEN = 5;

    explicit PtSrch1DlgC(PtSrchC* i_pAppl);
    ~PtSrch1DlgC() override;

    void onActivate() override;
    void onDeactivate() override;
    bool isValid() const override;

    // The record of the current candidate; invalid without one.
    FSAddressC getCurrentRecId() const;
    const WStringC& getRowText(int i_row) const { return m_strPt[i_row - 1]; }
    const WStringC& getCounterText() const { return m_counter; }
    const FSAddressC& getRowRecId(int i_row) const { return m_rowRecIds[i_row - 1]; }
    int getCurrentRow() const { return m_currentRow; }

    static const char* getClassName() { return "PtSrch1DlgC"; }

private:
    enum TypeT : std::uint8_t { TYPE_NONE, TYPE_MEAS, TYPE_STATION, TYPE_FIXPT };

    friend KeyCmdDispatchC<PtSrch1DlgC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    // Takes the current row (checked when the caller asks) and ends the search.
    void accept(CommandC*& io_rpCmd);
    void initialFill();
    // To the first or last fixed point of the search.
    void restartFixedPoints(bool i_bAtEnd);
    void fillRows();
    // One step round the ring, qualifying or not.
    void stepForward();
    void stepBack();
    // To the next (previous) qualifying candidate, counting its index.
    void nextValid();
    void prevValid();
    void scrollUp();
    void scrollDown();
    void redisplay(bool i_bReformat);
    // Moves the iterators onto the current row's record.
    void positionOnChosen();
    void commitChoice();
    void setTypeFromRecord();
    bool currentQualifies() const;
    int candidates() const { return m_fbItemIterTotal + m_fixIterTotal; }
    // The row whose field has the focus; 0 for none.
    int focusedRow() const;
    bool rowHasRecord(int i_row) const { return m_rowRecIds[i_row - 1].isValid(); }

    WStringC m_strPt[SIZE_OF_PTID_LIST_FIELD];
    WStringC m_counter;
    TypeT m_type = TYPE_NONE;
    StringAdgC m_rowAdgs[SIZE_OF_PTID_LIST_FIELD];
    StringAdgC m_counterAdg;
    SoftkeysAdgC m_softkeys;
    FSFixPtIteratorC* m_pFpIter = nullptr;
    PointIdFilter* m_pFbIter = nullptr;
    PtSrchC* m_pAppl;
    int* m_pResult = nullptr;
    FSAddressC* m_pRecId = nullptr;
    std::int16_t m_fbItemIterTotal = 0;
    std::int16_t m_fbIndex = 0;
    std::int16_t m_fixIterTotal = 0;
    std::int16_t m_fixIndex = 0;
    bool m_bFirstActivation = true;
    WStringC m_typeTexts[3];
    FSAddressC m_rowRecIds[SIZE_OF_PTID_LIST_FIELD];
    int m_currentRow = 255;
};

static_assert(fitsDlgPool<PtSrch1DlgC>());

// The data of the record the list chose (8340). The view owns the values
// its fields show; they stand ahead of the fields, which go first.
class PtSrchViewDataDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 8340;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 8352;

    explicit PtSrchViewDataDlgC(PtSrchC* i_pAppl);
    ~PtSrchViewDataDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    const WStringC& getJobName() const { return m_jobName; }
    const WStringC& getPointId() const { return m_pointId; }
    double getEast() const { return m_dEast; }
    double getNorth() const { return m_dNorth; }
    double getHeight() const { return m_dHeight; }
    const WStringC& getCode() const { return m_code; }
    const WStringC& getCodeText() const { return m_codeText; }
    const WStringC& getTypeText() const { return m_typeText; }
    const DateTimeC& getTimeStamp() const { return m_timeStamp; }

    static const char* getClassName() { return "PtSrchViewDataDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void load(const FSAddressC& i_recId);
    // Back to the list.
    void answerClose(CommandC*& io_rpCmd);

    WStringC m_jobName;
    WStringC m_pointId;
    double m_dEast;
    double m_dNorth;
    double m_dHeight;
    WStringC m_code;
    WStringC m_codeText;
    WStringC m_typeText;
    DateTimeC m_timeStamp;
    StringAdgC m_jobNameAdg;
    PointNoAdgC m_pointIdAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    StringAdgC m_codeAdg;
    StringAdgC m_codeTextAdg;
    StringAdgC m_typeTextAdg;
    DateAdgC m_dateAdg;
    TimeAdgC m_timeAdg;
    SoftkeysAdgC m_softkeys;
    PtSrchC* m_pAppl;
};

static_assert(fitsDlgPool<PtSrchViewDataDlgC>());
