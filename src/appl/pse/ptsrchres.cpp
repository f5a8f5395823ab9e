#include "appl/pse/ptsrchres.h"

#include "lib_fld/fs_item.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t SYS_JOB_NAME = 913;
constexpr std::size_t TEXT_SIZE = 18;

// Records of an iterator that stands on one of them.
int recordsAtPosition(FSItemIteratorC& io_iter)
{
    if (io_iter.position() < 1) {
        return 0;
    }
    const int total = io_iter.total();
    return total > 0 ? total : 0;
}

} // namespace

bool PtSrchResultC::isQualifyingMeasurement(const FSMeasurementC& i_meas)
{
    return i_meas.getIsDistanceAvailable() && i_meas.getSubApplicationId() != ApplIdOrientation &&
           i_meas.getSubApplicationId() != ApplIdSetStation && i_meas.getApplicationId() != ApplIdHeightTransfer &&
           i_meas.getApplicationId() != ApplIdFreeStation;
}

void PtSrchResultC::searchCurrentJob(WStringC i_pointId)
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);

    m_pointId = i_pointId;
    char pattern[WStringC::MAXLEN + 1] = {};
    m_pointId.getString(pattern, sizeof pattern);
    char jobName[TEXT_SIZE] = {};
    const RcT rc = olmetGetSysString(SYS_JOB_NAME, jobName);
    QUARLO_ASSERT(RC_OK == rc);

    // Made afresh: an iterator holds on to the storage it was made with.
    m_fpIter = FSFixPtIteratorC();
    m_fpIter.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    m_fpIter.findPtId(jobName, pattern);
    m_fbItemIter = FSMeasIteratorC();
    m_fbItemIter.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    m_candidateCount = 0;
    m_fbItemIter.initPtId(jobName, pattern);
    evaluateCandidates();
}

void PtSrchResultC::evaluateCandidates()
{
    m_pointType = 0;
    m_validMeasExist = false;
    const int measurements = m_fbItemIter.total();
    if (measurements > 0) {
        // From the first record one step back is the last, the newest.
        m_fbItemIter.prev();
        FSMeasurementC meas;
        for (int i = 0; i < measurements; ++i) {
            if (meas.restore(m_fbItemIter.current()) && isQualifyingMeasurement(meas)) {
                m_validMeasExist = true;
                break;
            }
            m_fbItemIter.prev();
        }
    }
    if (m_fpIter.total() > 0) {
        m_pointType = static_cast<char>(FSItemC::FS_FIXED_POINT);
        m_fpIter.prev();
        m_PtSrchResult = SR_FIXPOINT;
    } else if (m_validMeasExist) {
        m_pointType = static_cast<char>(FSItemC::FS_MEASUREMENT);
        m_PtSrchResult = SR_MEASUREMENT;
    }
}

void PtSrchResultC::countCandidates()
{
    m_candidateCount = recordsAtPosition(m_fbItemIter) + recordsAtPosition(m_fpIter);
}

void PtSrchResultC::getPointId(WStringC& o_pointId) const
{
    if (m_PtSrchResult != SR_INVALID) {
        o_pointId = m_pointId;
    }
}

FSAddressC PtSrchResultC::getRecId()
{
    if (m_PtSrchResult == SR_INVALID) {
        return FSAddressC();
    }
    if (m_pointType == static_cast<char>(FSItemC::FS_FIXED_POINT)) {
        FSFixedPointC point;
        if (point.restore(m_fpIter.current())) {
            m_recId = point.getRecId();
            return m_recId;
        }
    } else if (m_pointType == static_cast<char>(FSItemC::FS_MEASUREMENT)) {
        QUARLO_ASSERT(m_validMeasExist==true);
        FSMeasurementC meas;
        if (meas.restore(m_fbItemIter.current())) {
            m_recId = meas.getRecId();
            return m_recId;
        }
    }
    return FSAddressC();
}
