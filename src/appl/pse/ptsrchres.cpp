/*
 * Looks up known points by id for a program, either directly in the current job or by starting the
 * point-search application on this object's own members. Two iterators hold the candidates,
 * m_fpIter the fixed points and m_fbItemIter the file records, while m_pointType and
 * m_PtSrchResult tell which of the two the current candidate is in. evaluateCandidates chooses the
 * first current candidate; nextCandidate and prevCandidate then move across both iterators as one
 * ring. Outside the entry mode getPointId evaluates again and returns to the same candidate, which
 * settles the type by which getRecId picks the iterator and record class.
 */
#include "appl/pse/ptsrchres.h"

#include "appl/com/com_busy.h"
#include "appl/pse/ptsrch.h"
#include "lib_mmi/applcmd.h"

#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Measurements of these programs are no known points: the orientation and
// set-station sub-programs, height transfer and free station.

constexpr char TYPE_FIXED_POINT = FSItemC::FS_FIXED_POINT;

// The types that are stepped in m_fbItemIter. A fixed point and the initial type 0 are not among
// them, so with type 0 stepping to the next or previous candidate does nothing.
bool isFileRecordType(char i_type)
{
    return i_type == FSItemC::FS_MEASUREMENT || i_type == FSItemC::FS_STATION ||
           i_type == FSItemC::FS_HIDDENPOINT_TARGET;
}

// Records of an iterator that has a position; 0 otherwise.
template <class IterT>
int recordsOf(IterT& io_iter)
{
    const int total = io_iter.total();
    return io_iter.position() >= 1 && total > 0 ? total : 0;
}

// True when the address is valid, the record can be read as a RecordT and it is not marked
// deleted. The caller has to choose the RecordT that fits the address.
template <class RecordT>
bool restorable(const FSAddressC& i_address)
{
    RecordT record;
    return i_address.isValid() && record.restore(i_address) && !record.isLogDeleted();
}

} // namespace

// Tests i_done before each step and gives up after total + 1 steps, so 3 records allow at most 4
// steps. It does not report whether i_done was met; a caller that needs to know compares the
// current address afterwards.
template <class IterT, class DoneT>
void PtSrchResultC::stepUntil(IterT& io_iter, bool i_bForward, DoneT i_done)
{
    const int total = io_iter.total();
    for (int n = 0; n <= total && !i_done(); ++n) {
        if (i_bForward) {
            io_iter.next();
        } else {
            io_iter.prev();
        }
    }
}

template <class IterT>
void PtSrchResultC::stepToEnd(IterT& io_iter, bool i_bAtEnd)
{
    // Where the iterator has a place in a ring, the steps lead by way of the
    // other end to this one: it goes there at once.
    io_iter.total();
    if (io_iter.position() >= 1 && io_iter.isWrapping()) {
        io_iter.restart(i_bAtEnd);
        return;
    }
    // The end is sought backward and the beginning forward, so from the opposite end of a ring a
    // single step is enough.
    if (i_bAtEnd) {
        stepUntil(io_iter, false, [&] { return io_iter.isAtEnd(); });
    } else {
        stepUntil(io_iter, true, [&] { return io_iter.isAtBeginning(); });
    }
}

// Tries the remembered position first and searches backward only if placeAt refuses. If the
// address is no longer among the records, the iterator stays where the search left it, so
// getPointId compares the address again for file records.
template <class IterT>
void PtSrchResultC::stepBackTo(IterT& io_iter, const FSAddressC& i_address, int i_nPosition)
{
    if (!io_iter.placeAt(i_address, i_nPosition)) {
        stepUntil(io_iter, false, [&] { return io_iter.current() == i_address; });
    }
}

PtSrchResultC::PtSrchResultC()
    : m_PtSrchResult(SR_INVALID), m_pointType(0), m_entryMode(false), m_candidateCount(0), m_validMeasExist(false)
{
}

namespace {

// The caller's command starts the search; a search it cannot start goes
// back to the pool.
void handOver(PtSrchC* i_pPseAppl, CommandC* io_applCmd)
{
    QUARLO_ASSERT(NULL!=i_pPseAppl);
    // The cast below relies on this type check. Once setAppl has been called the command has the
    // search; in the other cases it is still ours to delete.
    if (io_applCmd != nullptr && i_pPseAppl != nullptr && io_applCmd->getType() == CommandC::CMD_APPL) {
        static_cast<ApplCmdC*>(io_applCmd)->setAppl(i_pPseAppl, ApplCmdC::MD_START);
    } else {
        delete i_pPseAppl;
    }
}

} // namespace

// The search receives pointers to members of this object, so this object must stay alive and at
// the same address until the search has ended.
void PtSrchResultC::startPointSearch(CommandC*& io_applCmd, WStringC i_pointId, char i_callerApplId,
                                     bool i_bCheckChosenId, int i_kind, bool i_bEntryMode)
{
    QUARLO_ASSERT(NULL!=io_applCmd);
    m_pointId = i_pointId;
    m_entryMode = i_bEntryMode;
    PtSrchC* const pPseAppl = new PtSrchC(&m_pointId, &m_fpIter, &m_fbItemIter, &m_PtSrchResult, &m_recId,
                                          i_callerApplId, i_bCheckChosenId, &m_entryMode);
    setTypeFilterKind(i_kind);
    handOver(pPseAppl, io_applCmd);
}

void PtSrchResultC::startPointSearchInDialog(CommandC*& io_applCmd, WStringC i_pointId, char i_callerApplId,
                                             bool i_bCheckChosenId, int i_kind, std::int16_t i_startDlgId)
{
    QUARLO_ASSERT(NULL!=io_applCmd);
    m_pointId = i_pointId;
    // This constructor is not given m_entryMode, so the flag is set here. Dialogs 8320, 8330 and
    // 8360 set it, and getPointId and getRecId then rely on the result state and m_recId instead
    // of the iterators. Any other dialog, such as the list 8300, clears it.
    m_entryMode = i_startDlgId == PtSrchC::DLG_COORD_ENTRY || i_startDlgId == PtSrchC::DLG_HEIGHT_ENTRY ||
                  i_startDlgId == PtSrchC::DLG_JOB_CHOICE;
    PtSrchC* const pPseAppl = new PtSrchC(&m_pointId, &m_fpIter, &m_fbItemIter, &m_PtSrchResult, &m_recId,
                                          i_callerApplId, i_bCheckChosenId, i_startDlgId);
    setTypeFilterKind(i_kind);
    handOver(pPseAppl, io_applCmd);
}

// An unknown kind leaves the filter that was set before in force.
void PtSrchResultC::setTypeFilterKind(int i_kind)
{
    switch (i_kind) {
    case KIND_MEAS:
        m_fbItemIter.setMeasFilter();
        return;
    case KIND_MEAS_STATION:
        m_fbItemIter.setMeasStationFilter();
        return;
    case KIND_MEAS_HIDDEN:
        m_fbItemIter.setMeasHiddenFilter();
        return;
    case KIND_MEAS_STATION_HIDDEN:
        m_fbItemIter.setMeasStationHiddenFilter();
        return;
    default:
        return;
    }
}

bool PtSrchResultC::qualifies(const FSAddressC& i_address)
{
    const char type = static_cast<char>(FSItemC::getItemType(i_address));
    if (type == FSItemC::FS_STATION || type == FSItemC::FS_HIDDENPOINT_TARGET) {
        return true;
    }
    if (type != FSItemC::FS_MEASUREMENT) {
        return false;
    }
    // Only measurements need their stored fields examined; the other admitted types were accepted
    // by type alone.
    return isQualifyingStoredMeasurement(i_address);
}

bool PtSrchResultC::isQualifyingStoredMeasurement(const FSAddressC& i_address)
{
    FSMeasurementC::SearchFieldsT fields;
    // The order matters: the fields are looked at only after they were read successfully, so an
    // unreadable record does not qualify.
    return FSMeasurementC::readSearchFields(i_address, fields) && !fields.bDeleted && isQualifyingMeasurement(fields);
}

bool PtSrchResultC::isQualifyingMeasurement(const FSMeasurementC& i_meas)
{
    // Only the fields the shared test uses are copied. Deletion is not judged here;
    // isQualifyingStoredMeasurement checks it separately for stored records.
    FSMeasurementC::SearchFieldsT fields;
    fields.nApplicationId = i_meas.getApplicationId();
    fields.nSubApplicationId = i_meas.getSubApplicationId();
    fields.bDistanceAvailable = i_meas.getIsDistanceAvailable();
    return isQualifyingMeasurement(fields);
}

bool PtSrchResultC::isQualifyingMeasurement(const FSMeasurementC::SearchFieldsT& i_fields)
{
    // Orientation and set-station are recognised by the sub-application id, height transfer and
    // free station by the application id. A measurement with a distance is thus still refused when
    // its sub-application is ApplIdOrientation.
    return i_fields.bDistanceAvailable && i_fields.nSubApplicationId != ApplIdOrientation &&
           i_fields.nSubApplicationId != ApplIdSetStation && i_fields.nApplicationId != ApplIdHeightTransfer &&
           i_fields.nApplicationId != ApplIdFreeStation;
}

// For file record types only. A fixed point would fall into the default and come out as
// SR_HIDDENPOINT, so the code for fixed points sets SR_FIXPOINT itself.
int PtSrchResultC::resultOfType(char i_type)
{
    switch (i_type) {
    case FSItemC::FS_MEASUREMENT:
        return SR_MEASUREMENT;
    case FSItemC::FS_STATION:
        return SR_STATION;
    default:
        return SR_HIDDENPOINT;
    }
}

void PtSrchResultC::searchCurrentJob(WStringC i_pointId, int i_kind)
{
    LongBusyC busy;
    m_pointId = i_pointId;
    const NarrowTextS id(m_pointId);
    const SysTextS job(SYS_CURRENT_JOB);
    m_fpIter.invalidate();
    m_fpIter.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    m_fpIter.findPtId(job.m_sz, id.m_sz);
    m_fbItemIter.invalidate();
    m_fbItemIter.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    setTypeFilterKind(i_kind);
    // The count stays 0 after a search until countCandidates or locateCandidate works it out.
    m_candidateCount = 0;
    m_fbItemIter.selectPtId(job.m_sz, id.m_sz);
    evaluateCandidates();
}

// Fixed points take precedence over records. With 2 fixed points and 5 records of which the fourth
// is the newest that qualifies, the second fixed point becomes current, while m_fbItemIter waits
// on the fourth record and m_validMeasExist lets the stepping cross over to the records.
void PtSrchResultC::evaluateCandidates()
{
    m_pointType = 0;
    m_validMeasExist = false;
    char rememberedType = 0;
    // From the most recently stored record backward; the start counts the
    // records afresh, and that count is the only pass over the whole file.
    m_fbItemIter.start(true);
    const int records = m_fbItemIter.total();
    if (records > 0) {
        QUARLO_ASSERT(m_fbItemIter.isAtEnd());
        // The count bounds the walk, so if nothing qualifies each record is tested once and the
        // loop ends.
        for (int n = 0; n < records; ++n) {
            if (qualifies(m_fbItemIter.current())) {
                m_validMeasExist = true;
                rememberedType = static_cast<char>(FSItemC::getItemType(m_fbItemIter.current()));
                break;
            }
            m_fbItemIter.prev();
        }
    }
    if (m_fpIter.total() > 0) {
        m_pointType = TYPE_FIXED_POINT;
        stepToEnd(m_fpIter, true);
        m_PtSrchResult = SR_FIXPOINT;
    } else if (m_validMeasExist) {
        m_pointType = rememberedType;
        m_PtSrchResult = resultOfType(rememberedType);
    }
}

void PtSrchResultC::countCandidates()
{
    // An iterator without a position adds 0: 2 fixed points and 3 records give 5, but only 3 if
    // the fixed-point iterator has no position.
    m_candidateCount = recordsOf(m_fbItemIter) + recordsOf(m_fpIter);
}

// A step from the fixed points into the records, or back, takes the result
// state along: the id asked for next is that of the candidate stepped onto.
void PtSrchResultC::nextCandidate()
{
    // With fixed points F1, F2 and records R1, R2 the order is F1, F2, R1, R2 and then F1 again;
    // prevCandidate goes the other way round.
    if (m_pointType == TYPE_FIXED_POINT && m_fpIter.position() >= 1) {
        if (!m_fpIter.isAtEnd()) {
            m_fpIter.next();
        } else if (m_validMeasExist) {
            QUARLO_ASSERT(m_fbItemIter.total()>0);
            stepToEnd(m_fbItemIter, false);
            // The records are of mixed types, so the type is taken from the record just reached.
            m_pointType = static_cast<char>(FSItemC::getItemType(m_fbItemIter.current()));
            m_PtSrchResult = resultOfType(m_pointType);
        } else {
            QUARLO_ASSERT(m_fpIter.total()>0);
            stepToEnd(m_fpIter, false);
        }
        return;
    }
    if (isFileRecordType(m_pointType) && m_fbItemIter.position() >= 1) {
        if (!m_fbItemIter.isAtEnd()) {
            // Within the records only the iterator moves. The type and result state may still
            // describe the previous record until getPointId brings them up to date.
            m_fbItemIter.next();
        } else if (m_fpIter.total() > 0) {
            stepToEnd(m_fpIter, false);
            m_pointType = TYPE_FIXED_POINT;
            m_PtSrchResult = SR_FIXPOINT;
        } else {
            stepToEnd(m_fbItemIter, false);
            m_pointType = static_cast<char>(FSItemC::getItemType(m_fbItemIter.current()));
            QUARLO_ASSERT(FSItemC::FS_MEASUREMENT==m_pointType || FSItemC::FS_STATION==m_pointType || FSItemC::FS_HIDDENPOINT_TARGET==m_pointType);
        }
    }
}

void PtSrchResultC::prevCandidate()
{
    if (m_pointType == TYPE_FIXED_POINT && m_fpIter.position() >= 1) {
        if (!m_fpIter.isAtBeginning()) {
            m_fpIter.prev();
        } else if (m_validMeasExist) {
            // Going backward from the first fixed point leads to the last record, the mirror image
            // of nextCandidate.
            stepToEnd(m_fbItemIter, true);
            m_pointType = static_cast<char>(FSItemC::getItemType(m_fbItemIter.current()));
            m_PtSrchResult = resultOfType(m_pointType);
        } else {
            stepToEnd(m_fpIter, true);
        }
        return;
    }
    if (isFileRecordType(m_pointType) && m_fbItemIter.position() >= 1) {
        if (!m_fbItemIter.isAtBeginning()) {
            m_fbItemIter.prev();
        } else if (m_fpIter.total() > 0) {
            stepToEnd(m_fpIter, true);
            m_pointType = TYPE_FIXED_POINT;
            m_PtSrchResult = SR_FIXPOINT;
        } else {
            stepToEnd(m_fbItemIter, true);
            m_pointType = static_cast<char>(FSItemC::getItemType(m_fbItemIter.current()));
        }
    }
}

// Counts the candidates and moves the iterator that i_type selects. If the address is not found,
// the result state stays as it was. m_pointType is not set here; getPointId derives it from the
// result state and the iterator.
void PtSrchResultC::locateCandidate(char i_type, const FSAddressC& i_address)
{
    countCandidates();
    if (m_candidateCount == 0) {
        return;
    }
    LongBusyC busy;
    if (i_type == TYPE_FIXED_POINT) {
        stepUntil(m_fpIter, true, [&] { return m_fpIter.current() == i_address; });
        if (m_fpIter.current() == i_address) {
            m_PtSrchResult = SR_FIXPOINT;
        }
        return;
    }
    stepUntil(m_fbItemIter, true, [&] { return m_fbItemIter.current() == i_address; });
    if (m_fbItemIter.current() == i_address) {
        m_PtSrchResult = resultOfType(i_type);
    }
}

void PtSrchResultC::getPointId(WStringC& o_pointId)
{
    // Without a result the caller's id is left untouched.
    if (m_PtSrchResult != SR_INVALID) {
        o_pointId = m_pointId;
    }
    // In the entry mode the iterators are not consulted; the type follows from the result state
    // alone.
    if (m_entryMode) {
        if (m_PtSrchResult == SR_FIXPOINT) {
            m_pointType = TYPE_FIXED_POINT;
        } else if (m_PtSrchResult == SR_MEASUREMENT) {
            m_pointType = FSItemC::FS_MEASUREMENT;
        } else {
            QUARLO_ASSERT(SR_INVALID==m_PtSrchResult);
        }
        return;
    }
    if (m_PtSrchResult == SR_MEASUREMENT || m_PtSrchResult == SR_STATION || m_PtSrchResult == SR_HIDDENPOINT) {
        const FSAddressC recIdOfCurrentElement = m_fbItemIter.current();
        // The evaluation moves the iterator to the newest qualifying record, so address and
        // position are noted first. Standing on record 2 of 4, it may go to record 4 and is then
        // put back on 2.
        const int position = m_fbItemIter.position();
        QUARLO_ASSERT(recIdOfCurrentElement.isValid()==true);
        evaluateCandidates();
        stepBackTo(m_fbItemIter, recIdOfCurrentElement, position);
        m_pointType = static_cast<char>(FSItemC::getItemType(m_fbItemIter.current()));
        // The evaluation renewed the state for the fixed points, if there are
        // any: the record stood on stays the result.
        if (m_fbItemIter.current() == recIdOfCurrentElement && isFileRecordType(m_pointType)) {
            m_PtSrchResult = resultOfType(m_pointType);
        }
        QUARLO_ASSERT(FSItemC::FS_MEASUREMENT==m_pointType || FSItemC::FS_STATION==m_pointType || FSItemC::FS_HIDDENPOINT_TARGET==m_pointType);
    } else if (m_PtSrchResult == SR_FIXPOINT) {
        // The same precaution for fixed points, as the evaluation goes to the last of them.
        const FSAddressC recIdOfCurrentElement = m_fpIter.current();
        const int position = m_fpIter.position();
        evaluateCandidates();
        stepBackTo(m_fpIter, recIdOfCurrentElement, position);
        m_pointType = TYPE_FIXED_POINT;
    }
}

FSAddressC PtSrchResultC::getRecId()
{
    if (m_PtSrchResult == SR_INVALID) {
        return FSAddressC();
    }
    if (m_entryMode) {
        if (m_pointType == TYPE_FIXED_POINT && m_PtSrchResult == SR_FIXPOINT) {
            return restorable<FSFixedPointC>(m_recId) ? m_recId : FSAddressC();
        }
        if (m_pointType == FSItemC::FS_MEASUREMENT && m_PtSrchResult == SR_MEASUREMENT) {
            return m_recId;
        }
        return FSAddressC();
    }
    FSAddressC address;
    bool bRestored = false;
    // Each type is restored with its own record class. A type outside these cases leaves bRestored
    // false and gives an invalid address.
    switch (m_pointType) {
    case TYPE_FIXED_POINT:
        address = m_fpIter.current();
        bRestored = restorable<FSFixedPointC>(address);
        break;
    case FSItemC::FS_MEASUREMENT:
        address = m_fbItemIter.current();
        QUARLO_ASSERT(m_validMeasExist==true);
        bRestored = restorable<FSMeasurementC>(address);
        break;
    case FSItemC::FS_STATION:
        address = m_fbItemIter.current();
        bRestored = restorable<FSStationC>(address);
        break;
    case FSItemC::FS_HIDDENPOINT_TARGET:
        address = m_fbItemIter.current();
        bRestored = restorable<FSHiddenPointTargetC>(address);
        break;
    default:
        break;
    }
    if (!bRestored) {
        return FSAddressC();
    }
    // Written only after a successful restore, so a failed one leaves the earlier m_recId in
    // place.
    m_recId = address;
    return m_recId;
}
