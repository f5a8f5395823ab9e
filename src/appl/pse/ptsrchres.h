// What a program holds to find a known point: the wanted point id (a
// pattern that may contain '*'), the candidates of the current job (its
// fixed points first, then the records of its measurement file that carry
// the id) and the one chosen. A program searches the job directly with
// searchCurrentJob and steps through the candidates, or lets the
// point-search application choose; that application works on the members.
#pragma once

#include <cstdint>

#include "appl/pse/pse_filt.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/wstring.h"

class CommandC;

class PtSrchResultC {
public:
    // Result states.
    static constexpr int SR_INVALID = 0;
    static constexpr int SR_CHOSEN = 1;
    static constexpr int SR_MEASUREMENT = 2;
    static constexpr int SR_STATION = 3;
    static constexpr int SR_FIXPOINT = 4;
    static constexpr int SR_HIDDENPOINT = 5;

    // Record types admitted besides measurements, by kind: 0 none,
    // 1 stations, 2 hidden-point targets, 3 both.
    static constexpr int KIND_MEAS = 0;
    static constexpr int KIND_MEAS_STATION = 1;
    static constexpr int KIND_MEAS_HIDDEN = 2;
    static constexpr int KIND_MEAS_STATION_HIDDEN = 3;

    PtSrchResultC();

    // Sets io_applCmd (which the caller holds) to start the point search
    // for i_pointId: in the coordinate entry when i_bEntryMode is set,
    // otherwise on the search's own result.
    void startPointSearch(CommandC*& io_applCmd, WStringC i_pointId, char i_callerApplId, bool i_bCheckChosenId,
                          int i_kind, bool i_bEntryMode);
    // The same, starting in the dialog i_startDlgId when it is one of the
    // entries or the job choice.
    void startPointSearchInDialog(CommandC*& io_applCmd, WStringC i_pointId, char i_callerApplId,
                                  bool i_bCheckChosenId, int i_kind, std::int16_t i_startDlgId);

    // The candidates of the current job (text 913) for the point id; the
    // best becomes current: the last fixed point, else the newest record
    // that qualifies. Without a candidate the result state stays.
    void searchCurrentJob(WStringC i_pointId, int i_kind = KIND_MEAS);
    void countCandidates();
    int getCandidateCount() const { return m_candidateCount; }
    // One ring: the fixed points, then the records of the measurement file.
    void nextCandidate();
    void prevCandidate();
    // Makes the record at i_address current and sets the result state.
    void locateCandidate(char i_type, const FSAddressC& i_address);
    // The point id when something was found or chosen; brings the type of
    // the current candidate up to date. Call it before getRecId.
    void getPointId(WStringC& o_pointId);
    // The result record; invalid when nothing was found or it cannot be read.
    FSAddressC getRecId();
    void setTypeFilterKind(int i_kind);

    int getResult() const { return m_PtSrchResult; }
    char getPointType() const { return m_pointType; }

    // A measurement that a program may take as a known point: with a
    // distance, and made neither by the orientation or set-station programs
    // nor by height transfer or free station.
    static bool isQualifyingMeasurement(const FSMeasurementC& i_meas);
    static bool isQualifyingMeasurement(const FSMeasurementC::SearchFieldsT& i_fields);
    // A stored measurement that is not deleted and qualifies, read without
    // restoring it.
    static bool isQualifyingStoredMeasurement(const FSAddressC& i_address);

    WStringC m_pointId;
    int m_PtSrchResult;
    char m_pointType;
    bool m_entryMode;
    PointIdFilter m_fbItemIter;
    int m_candidateCount;
    FSAddressC m_recId;
    FSFixPtIteratorC m_fpIter;
    bool m_validMeasExist;

private:
    // A type-10 record by the full test; stations and hidden-point targets
    // as they are.
    static bool qualifies(const FSAddressC& i_address);
    static int resultOfType(char i_type);
    void evaluateCandidates();
    // Steps i_iter until i_done holds, at most one pass.
    template <class IterT, class DoneT>
    static void stepUntil(IterT& io_iter, bool i_bForward, DoneT i_done);
    // Steps i_iter round its ring to the last record (backward) or to the
    // first (forward), as stepUntil would.
    template <class IterT>
    static void stepToEnd(IterT& io_iter, bool i_bAtEnd);
    // Steps i_iter back from the last record to the one it stood on at that
    // position before, as stepUntil would.
    template <class IterT>
    static void stepBackTo(IterT& io_iter, const FSAddressC& i_address, int i_nPosition);
};
