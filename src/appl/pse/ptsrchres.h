// The point search as a program holds it: the wanted point id (a pattern
// that may contain '*'), and after a search the candidate records of the
// current job that carry a matching point. Fixed points always come before
// the records of the job's measurement file.
//
// This is the search without dialogs that the stake-out engine runs over
// the current job; the search application with its dialogs, the ring of
// candidates and the record kinds beyond measurements build on it.
#pragma once

#include <cstdint>

#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fsstream.h"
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

    static constexpr std::int16_t ADG_BUSY = 21;

    PtSrchResultC() = default;

    // Searches the current job (string 913) for i_pointId: the newest fixed
    // point, else the newest measurement that qualifies, becomes the current
    // candidate. Without any the result state stays as it was.
    void searchCurrentJob(WStringC i_pointId);
    // m_candidateCount := the records of both iterators.
    void countCandidates();
    // The searched id, when there is a result.
    void getPointId(WStringC& o_pointId) const;
    // The address of the current candidate's record; invalid without a
    // result or when the record cannot be restored.
    FSAddressC getRecId();

    // Replaces io_rpCmd (deleting what was there) by the start of the point
    // search over the current job for i_pointId; with i_bEntry the search
    // opens in its coordinate entry. The caller is activated again when the
    // search ends and reads the result from here. i_kinds: the field-book
    // records searched besides the fixed points.
    void startPointSearch(CommandC*& io_rpCmd, const WStringC& i_pointId, char i_applId, char i_applId2,
                          int i_kinds, bool i_bEntry);

    // A measurement that a program may take as a known point: with a
    // distance, and made neither by the orientation or set-station programs
    // nor by height transfer or free station.
    static bool isQualifyingMeasurement(const FSMeasurementC& i_meas);

    WStringC m_pointId;
    int m_PtSrchResult = SR_INVALID;
    char m_pointType = 0;
    bool m_entryMode = false;
    FSMeasIteratorC m_fbItemIter;
    int m_candidateCount = 0;
    FSAddressC m_recId;
    FSFixPtIteratorC m_fpIter;
    bool m_validMeasExist = false;

private:
    void evaluateCandidates();
};
