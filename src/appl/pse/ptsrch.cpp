/*
 * Searches the memory for a point id and picks the dialog that shows the outcome. Activation
 * settles the job, sets the fixed point and measurement iterators on the id, counts what qualifies
 * and opens the first dialog; deactivation closes the dialogs again. The caller's iterators, id,
 * result and record address are held by pointer, so they must outlive the search. Two free
 * functions decide whether a single record counts as a hit, one from its address and one from the
 * file index.
 */
#include "appl/pse/ptsrch.h"

#include <memory>

#include "appl/com/com_busy.h"
#include "appl/com/com_dlgstack.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/pse/pse_entry.h"
#include "appl/pse/pse_jobs.h"
#include "appl/pse/pse_list.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_index.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "plat/debug.h"

namespace {

// The job name that stands for every job.
constexpr std::uint16_t TXT_ALL_JOBS = 2;

// These dialogs open without a search: activate() then skips selectStartDialog(), so neither
// iterator is positioned and nothing is counted. The list is left out because it needs both, and
// an empty search must be able to replace it with a message box.
bool startsOwnDialog(std::int16_t i_dlgId)
{
    return i_dlgId == PtSrchC::DLG_COORD_ENTRY || i_dlgId == PtSrchC::DLG_HEIGHT_ENTRY ||
           i_dlgId == PtSrchC::DLG_JOB_CHOICE;
}

// The deleted mark is looked at only after restore() has succeeded, since it comes from the
// restored record.
template <class RecordT>
bool restorable(const FSAddressC& i_address)
{
    RecordT record;
    return record.restore(i_address) && !record.isLogDeleted();
}

} // namespace

PtSrchC::PtSrchC(WStringC* i_pPointId, FSFixPtIteratorC* i_pFpIter, PointIdFilter* i_pFbIter, int* i_pResult,
                 FSAddressC* i_pRecId, char i_callerApplId, bool i_bCheckChosenId, bool* i_pEntryMode)
    : PtSrchC(i_pPointId, i_pFpIter, i_pFbIter, i_pResult, i_pRecId, i_callerApplId, i_bCheckChosenId,
              i_pEntryMode != nullptr && *i_pEntryMode ? DLG_COORD_ENTRY : DLG_LIST)
{
    // Set in the body because the constructor delegated to has just cleared it.
    m_pEntryMode = i_pEntryMode;
}

PtSrchC::PtSrchC(WStringC* i_pPointId, FSFixPtIteratorC* i_pFpIter, PointIdFilter* i_pFbIter, int* i_pResult,
                 FSAddressC* i_pRecId, char /*i_callerApplId*/, bool i_bCheckChosenId, std::int16_t i_startDlgId)
    : m_pFpIter(i_pFpIter),
      m_pFbIter(i_pFbIter),
      m_pResult(i_pResult),
      m_pPointId(i_pPointId),
      m_pRecId(i_pRecId),
      m_checkChosenId(i_bCheckChosenId),
      m_pEntryMode(nullptr),
      m_startDlgId(i_startDlgId)
{
    // Tested here because the validity check comes only afterwards.
    if (m_pFbIter != nullptr) {
        m_pFbIter->setMeasFilter();
    }
    QUARLO_ASSERT(true == isValid());
}

PtSrchC::~PtSrchC() = default;

bool PtSrchC::isValid() const
{
    // The entry mode pointer is not required: it stays null when the caller names a start dialog.
    return ApplicationC::isValid() && m_pFpIter != nullptr && m_pFbIter != nullptr && m_pResult != nullptr &&
           m_pPointId != nullptr && m_pRecId != nullptr;
}

void PtSrchC::setEntryMode(bool i_bEntryMode)
{
    // Writes through to the caller's flag, which the first constructor reads: a search constructed
    // later with that flag set starts in coordinate entry.
    if (m_pEntryMode != nullptr) {
        *m_pEntryMode = i_bEntryMode;
    }
}

void PtSrchC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &PtSrchC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void PtSrchC::handleCmd(CommandC*& io_rpCmd)
{
    UserApplicationC::handleCmd(io_rpCmd);
}

void PtSrchC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // ESC ends the search only while no command is pending, so an answer already given is not
    // replaced.
    if (i_e->getCode() == KeyEvtC::KC_ESC && io_rpCmd == nullptr) {
        answerTerminate(io_rpCmd);
        return;
    }
    const DialogAdgC* const pDlg = getActiveDlg();
    if (i_e->getCode() == KeyEvtC::KC_ENTER && pDlg != nullptr && pDlg->getId() == DLG_NO_JOB) {
        answerTerminate(io_rpCmd);
    }
}

void PtSrchC::initJobName()
{
    char job[64] = {};
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, job);
    QUARLO_ASSERT(RC_OK == retval);
    m_jobName = WStringC(job);
    // Loaded only to learn whether the current job exists; the header is freed on return.
    std::unique_ptr<FSJobInfoC> pHeader(FSJobC::loadJobInfo(job));
    if (pHeader == nullptr) {
        // The search runs in the first job of the memory instead.
        FSJobIteratorC jobs;
        jobs.first(false);
        // With no job in the memory the name becomes empty.
        m_jobName = WStringC(jobs.getName() != nullptr ? jobs.getName() : "");
    }
    *m_pResult = SR_INVALID;
}

bool PtSrchC::activate()
{
    // The job name must be settled before selectStartDialog(), which searches in that job.
    QUARLO_ASSERT(true == isValid());
    initJobName();
    const std::int16_t startDlgId = startsOwnDialog(m_startDlgId) ? m_startDlgId : selectStartDialog();
    if (getActiveDlg() == nullptr) {
        UserDialogAdgC* const pDlg = createDlg(startDlgId);
        // A dialog that was not opened still belongs to this method and is deleted here.
        if (pDlg != nullptr && !openDlg(pDlg)) {
            delete pDlg;
        }
    }
    if (!QUARLO_ASSERT(getActiveDlg() != NULL)) {
        return false;
    }
    if (!ApplicationC::activate()) {
        dropDialogs();
        return false;
    }
    // Asked again after the base class has activated, so success is reported only with a dialog
    // still open.
    return getActiveDlg() != nullptr;
}

bool PtSrchC::deactivate()
{
    const bool bDeactivated = UserApplicationC::deactivate();
    dropDialogs();
    return bDeactivated;
}

void PtSrchC::dropDialogs()
{
    closeAllDialogs(*this);
}

std::int16_t PtSrchC::selectStartDialog()
{
    LongBusyC busy;
    const NarrowTextS job(m_jobName);
    const NarrowTextS id(*m_pPointId);
    // Both iterators drop their old position and get the same deleted filter before the id is set,
    // so the count below rests on this search alone.
    for (FSItemIteratorC* pIter : {static_cast<FSItemIteratorC*>(m_pFpIter), static_cast<FSItemIteratorC*>(m_pFbIter)}) {
        pIter->invalidate();
        pIter->setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    }
    if (m_jobName == RStringC(TXT_ALL_JOBS)) {
        m_pFpIter->initPtId(id.m_sz);
        m_pFbIter->initPtId(id.m_sz);
    } else {
        m_pFpIter->findPtId(job.m_sz, id.m_sz);
        m_pFbIter->findPtId(job.m_sz, id.m_sz);
    }
    countQualifying();
    // One hit of either kind is enough: 0 fixed points and 1 measurement open the list. With 0 and
    // 0, the number of jobs decides between the two message boxes.
    if (m_fixCount > 0 || m_measCount >= 1) {
        return DLG_LIST;
    }
    FSJobIteratorC jobs;
    jobs.first(false);
    return jobs.total() > 0 ? DLG_NOTHING_FOUND : DLG_NO_JOB;
}

bool isPtSrchCandidate(const FSAddressC& i_address)
{
    // Most records of a job are measurements: their fields are read at once.
    FSMeasurementC::SearchFieldsT fields;
    if (FSMeasurementC::readSearchFields(i_address, fields)) {
        return !fields.bDeleted && PtSrchResultC::isQualifyingMeasurement(fields);
    }
    switch (FSItemC::getItemType(i_address)) {
    // Reached only when the search fields could not be read; such a measurement does not count.
    case FSItemC::FS_MEASUREMENT:
        return false;
    case FSItemC::FS_STATION:
        return restorable<FSStationC>(i_address);
    case FSItemC::FS_HIDDENPOINT_TARGET:
        return restorable<FSHiddenPointTargetC>(i_address);
    case FSItemC::FS_FIXED_POINT:
        return restorable<FSFixedPointC>(i_address);
    default:
        return false;
    }
}

int isPtSrchCandidateFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags)
{
    // A measurement's search fields are kept with the index; the other
    // records are restored.
    if (i_index.type(i_nOrdinal) != FSItemC::FS_MEASUREMENT) {
        // Neither yes nor no: the index alone can't decide for this type.
        return -1;
    }
    // Here the deleted state comes from the flags passed in, not from the fields as in
    // isPtSrchCandidate(). Unreadable fields give 0.
    FSMeasurementC::SearchFieldsT fields;
    return i_index.searchFields(i_nOrdinal, fields) && (i_nFlags & FlashBlockC::REC_DELETED) == 0 &&
                   PtSrchResultC::isQualifyingMeasurement(fields)
               ? 1
               : 0;
}

void PtSrchC::countQualifying()
{
    m_measCount = 0;
    m_fixCount = 0;
    // The list shows the count, so it is exact; the storage keeps it for
    // the job and reads only the records stored since it was asked last.
    const int kept = m_pFbIter->countKept("point search", isPtSrchCandidate, isPtSrchCandidateFromIndex);
    // A kept count of 0 is a valid answer and needs no walk; only a negative one leads to it.
    if (kept >= 0) {
        m_measCount = static_cast<std::int16_t>(kept);
    } else if (const int records = m_pFbIter->total(); records > 0) {
        // Every job's files: counted on a walk.
        m_pFbIter->start(false);
        // Each qualifying record adds 1: of 5 records with 3 qualifying, the count ends at 3.
        for (int n = 0; n < records; ++n, m_pFbIter->next()) {
            m_measCount += isPtSrchCandidate(m_pFbIter->current());
        }
    }
    const int fixed = m_pFpIter->total();
    // A total below zero is taken as no fixed points.
    m_fixCount = static_cast<std::int16_t>(fixed > 0 ? fixed : 0);
}

// The caller owns the new dialog until openDlg() accepts it. An unknown id trips the assertion and
// gives null, which activate() doesn't try to open.
UserDialogAdgC* PtSrchC::createDlg(std::int16_t i_dlgId)
{
    UserDialogAdgC* pDlg = nullptr;
    switch (i_dlgId) {
    case DLG_LIST:
        pDlg = new PtSrch1DlgC(this);
        break;
    case DLG_COORD_ENTRY:
        pDlg = new PtSrchCoordEntryDlgC(this);
        break;
    case DLG_HEIGHT_ENTRY:
        pDlg = new PtSrchHeightEntryDlgC(this);
        break;
    case DLG_VIEW:
        pDlg = new PtSrchViewDataDlgC(this);
        break;
    case DLG_JOB_CHOICE:
        pDlg = new PseJobSelDlgC(this);
        break;
    case DLG_NOTHING_FOUND:
        pDlg = new PseNoPntFndDlgC(this);
        break;
    case DLG_NO_JOB:
        pDlg = new PseDataBaseEmtpyDlgC(this);
        break;
    default:
        break;
    }
    QUARLO_ASSERT(NULL != pDlg);
    return pDlg;
}
