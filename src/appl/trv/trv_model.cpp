/*
 * Keeps traverse measurements in memory and stores the adjusted results of a station as records of
 * the current job. TrvMeasC is a plain value object whose accessors check the whole object, and
 * TrvStnResultC is a single shared instance, taken from a pool, that holds an array of them. Its
 * save copies the numbered entries one after another into a reused record, asks whether all of
 * them fit, stores them, and only then deletes the earlier results for the same targets. Entries
 * need their difference flag set before negative angles are put in, since the flag decides the
 * permitted range.
 */
#include "lib_appl/Trv/trv_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "appl/com/com_func.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_geo.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint8_t TRV_APPL_ID = '|';
constexpr std::uint8_t TRV_SUB_APPL_ID = 0;

// HUGE_VAL passes as an angle that is not set; otherwise both limits are included. An angle of
// -0.1 fails with i_dLow 0.0 but passes with -TWO_PI.
bool isAngleWithin(double i_angle, double i_dLow)
{
    return i_angle == HUGE_VAL || (i_angle >= i_dLow && i_angle <= TWO_PI);
}

// Not negative; HUGE_VAL is positive.
bool isDistance(double i_dst)
{
    return i_dst >= 0.0;
}

// Raw bytes that hold the pool's objects, hence the strictest standard alignment.
alignas(std::max_align_t) unsigned char s_aucStnResultChunks[MemoryManagerC::storageSize(
    sizeof(TrvStnResultC), TrvStnResultC::NOF_POOL_CHUNKS)];

// Whether a stored observation is the station result of the target that
// i_record replaces.
bool isEarlierResult(const FSTrvMeasC& i_old, const FSTrvMeasC& i_record)
{
    // The job is not compared here; deleteEarlierResults starts its iterator with the job name of
    // i_record.
    return !i_old.isLogDeleted() && i_old.getTrvNo() == i_record.getTrvNo() &&
           i_old.getStnNo() == i_record.getStnNo() && i_old.getTgNo() == i_record.getTgNo() &&
           i_old.getMeasType() == TrvMeasC::MEAS_STN_ADJ_RES && i_old.getIsDifference();
}

// Deletes every earlier station result of the target of i_record in its
// job but the results just stored, reading them into io_scratch.
void deleteEarlierResults(const FSTrvMeasC& i_record, const std::vector<FSAddressC>& i_stored,
                          FSTrvMeasC& io_scratch)
{
    FSTrvMeasIteratorC it;
    it.start(i_record.getJobName(), true);
    // The number of steps is fixed before the first deletion, so the walk does not depend on what
    // deleting does to the total.
    const int nTotal = it.total();
    for (int i = 0; i < nTotal; ++i) {
        const FSAddressC address = it.current();
        // The order matters: new results are ruled out by address without being read, and
        // isEarlierResult looks at io_scratch only after restore has filled it.
        if (std::find(i_stored.begin(), i_stored.end(), address) == i_stored.end() && io_scratch.restore(address) &&
            isEarlierResult(io_scratch, i_record)) {
            io_scratch.logDelete();
        }
        it.prev();
    }
}

} // namespace

// The -1 numbers and HUGE_VAL values mean not set. Such an object is already valid, because
// HUGE_VAL passes both the angle and the distance test, so the first setter call can assert.
TrvMeasC::TrvMeasC()
    : m_strJobName{}, m_sTrvNo(-1), m_sStnNo(-1), m_sTgNo(-1), m_sFace(-1), m_sCycleNo(-1), m_measType(0),
      m_strPtId{}, m_angHz(HUGE_VAL), m_angV(HUGE_VAL), m_dstSlope(HUGE_VAL), m_dstHoriz(HUGE_VAL),
      m_dstReflHeight(HUGE_VAL), m_dEast(HUGE_VAL), m_dNorth(HUGE_VAL), m_dHeight(HUGE_VAL), m_bIsDifference(false)
{
}

// A plain measurement needs angles from 0 to TWO_PI and two distances that are not negative. A
// difference may have angles down to -TWO_PI; its slope distance is not tested, but its type must
// be one of the reduced ones.
bool TrvMeasC::isValid() const
{
    if (!m_bIsDifference) {
        return isAngleWithin(m_angHz, 0.0) && isAngleWithin(m_angV, 0.0) && isDistance(m_dstSlope) &&
               isDistance(m_dstHoriz);
    }
    // Type 0 is the constructor's default, so setIsDifference(true) on a new object passes before
    // setMeasType is called.
    const bool bReducedType =
        m_measType == 0 || m_measType == 3 || m_measType == MEAS_STN_ADJ_RES || m_measType == MEAS_TRV_ADJ_RES;
    return isAngleWithin(m_angHz, -TWO_PI) && isAngleWithin(m_angV, -TWO_PI) && isDistance(m_dstHoriz) &&
           bReducedType;
}

// A getter checks the whole object, so an invalid value in one field shows up when any other field
// is read.
#define TRV_MEAS_GETTER(TYPE, NAME, FIELD) \
    TYPE TrvMeasC::NAME() const            \
    {                                      \
        QUARLO_ASSERT(isValid());          \
        return FIELD;                      \
    }

// The check comes after the assignment, which makes the order of calls matter: setHz(-0.1) asserts
// on a plain measurement but passes once setIsDifference(true) has been called.
#define TRV_MEAS_SETTER(TYPE, NAME, FIELD) \
    void TrvMeasC::NAME(TYPE i_value)      \
    {                                      \
        FIELD = i_value;                   \
        QUARLO_ASSERT(isValid());          \
    }

TRV_MEAS_GETTER(const char*, getJobName, m_strJobName)
TRV_MEAS_GETTER(std::int16_t, getTrvNo, m_sTrvNo)
TRV_MEAS_GETTER(std::int16_t, getStnNo, m_sStnNo)
TRV_MEAS_GETTER(std::int16_t, getTgNo, m_sTgNo)
TRV_MEAS_GETTER(std::int16_t, getFace, m_sFace)
TRV_MEAS_GETTER(std::int16_t, getCycleNo, m_sCycleNo)
TRV_MEAS_GETTER(std::int32_t, getMeasType, m_measType)
TRV_MEAS_GETTER(const char*, getPtId, m_strPtId)
TRV_MEAS_GETTER(double, getHz, m_angHz)
TRV_MEAS_GETTER(double, getV, m_angV)
TRV_MEAS_GETTER(double, getSlopeDist, m_dstSlope)
TRV_MEAS_GETTER(double, getHorizDist, m_dstHoriz)
TRV_MEAS_GETTER(double, getReflectorHeight, m_dstReflHeight)
TRV_MEAS_GETTER(double, getEast, m_dEast)
TRV_MEAS_GETTER(double, getNorth, m_dNorth)
TRV_MEAS_GETTER(double, getHeight, m_dHeight)
TRV_MEAS_GETTER(bool, getIsDifference, m_bIsDifference)

TRV_MEAS_SETTER(std::int16_t, setTrvNo, m_sTrvNo)
TRV_MEAS_SETTER(std::int16_t, setStnNo, m_sStnNo)
TRV_MEAS_SETTER(std::int16_t, setTgNo, m_sTgNo)
TRV_MEAS_SETTER(std::int16_t, setFace, m_sFace)
TRV_MEAS_SETTER(std::int16_t, setCycleNo, m_sCycleNo)
TRV_MEAS_SETTER(std::int32_t, setMeasType, m_measType)
TRV_MEAS_SETTER(double, setHz, m_angHz)
TRV_MEAS_SETTER(double, setV, m_angV)
TRV_MEAS_SETTER(double, setSlopeDist, m_dstSlope)
TRV_MEAS_SETTER(double, setHorizDist, m_dstHoriz)
TRV_MEAS_SETTER(double, setReflectorHeight, m_dstReflHeight)
TRV_MEAS_SETTER(double, setEast, m_dEast)
TRV_MEAS_SETTER(double, setNorth, m_dNorth)
TRV_MEAS_SETTER(double, setHeight, m_dHeight)
TRV_MEAS_SETTER(bool, setIsDifference, m_bIsDifference)

#undef TRV_MEAS_GETTER
#undef TRV_MEAS_SETTER

void TrvMeasC::setJobName(const char* i_pJobName)
{
    FSItemC::copyText(m_strJobName, i_pJobName);
    QUARLO_ASSERT(isValid());
}

void TrvMeasC::setPtId(const char* i_pPtId)
{
    FSItemC::copyText(m_strPtId, i_pPtId);
    QUARLO_ASSERT(isValid());
}

// Constant initialisation makes the pool ready before any dynamic initialisation of static objects
// runs.
constinit ClassPoolC TrvStnResultC::s_pool{"TrvStnResultC", s_aucStnResultChunks,
                                           static_cast<std::uint32_t>(sizeof(TrvStnResultC)),
                                           TrvStnResultC::NOF_POOL_CHUNKS};

TrvStnResultC* TrvStnResultC::s_pInstance = nullptr;

TrvStnResultC::TrvStnResultC() : m_strJobName{}, m_sTrvNo(-1), m_sStnNo(-1), m_strStnId{}
{
    for (TrvMeasC& entry : m_MeasResult) {
        // Flag and type first: every later step keeps the entry valid.
        entry.setIsDifference(true);
        entry.setMeasType(TrvMeasC::MEAS_STN_ADJ_RES);
        // The traverse, station and target numbers stay -1, which is how save recognises an entry
        // that is not used.
        entry.setFace(0);
    }
}

TrvStnResultC::~TrvStnResultC() = default;

// Creates the instance on first use. If operator new returns null, the caller gets null and the
// next call tries again.
TrvStnResultC* TrvStnResultC::getInstance()
{
    if (s_pInstance == nullptr) {
        s_pInstance = new TrvStnResultC();
    }
    return s_pInstance;
}

// Pointers obtained from getInstance are dangling after this. Resetting s_pInstance lets a later
// getInstance build a new object; calling this without an instance does nothing.
void TrvStnResultC::deleteInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool TrvStnResultC::isValid() const
{
    for (const TrvMeasC& entry : m_MeasResult) {
        if (!entry.getIsDifference() || entry.getMeasType() != TrvMeasC::MEAS_STN_ADJ_RES) {
            return false;
        }
    }
    return true;
}

bool TrvStnResultC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

// Being noexcept, a null return makes the whole new expression null and the constructor is not
// run.
void* TrvStnResultC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void TrvStnResultC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

// Returns false if a record object cannot be allocated, the results do not fit or a store fails;
// in each of these cases no earlier result has been deleted.
bool TrvStnResultC::save()
{
    QUARLO_ASSERT(isValid());
    char szJobName[SysTextS::SIZE] = {};
    QUARLO_ASSERT(RC_OK == olmetGetSysString(SYS_CURRENT_JOB, szJobName));

    // The record and the one that reads the earlier results, both before
    // anything is stored or deleted.
    const std::unique_ptr<FSTrvMeasC> pRecord(new FSTrvMeasC());
    // The second allocation is tried only if the first succeeded, so the one null check below
    // covers both.
    const std::unique_ptr<FSTrvMeasC> pScratch(pRecord != nullptr ? new FSTrvMeasC() : nullptr);
    if (pScratch == nullptr) {
        return false;
    }
    // A station with fewer targets leaves the entries it does not need
    // without numbers.
    const auto fill = [&](const TrvMeasC& i_entry) {
        // Copies one entry into the shared record and tells whether it is to be stored. An entry
        // left at the constructor's -1 for traverse and station gives false and is skipped in both
        // passes. Face and cycle number are not copied.
        QUARLO_ASSERT(i_entry.isValid());
        pRecord->setDateTime(getCurrentDateTime());
        pRecord->setApplicationId(TRV_APPL_ID);
        pRecord->setSubApplicationId(TRV_SUB_APPL_ID);
        pRecord->setJobName(szJobName);
        pRecord->setIsDifference(true);
        pRecord->setMeasType(TrvMeasC::MEAS_STN_ADJ_RES);
        pRecord->setTrvNo(i_entry.getTrvNo());
        pRecord->setStnNo(i_entry.getStnNo());
        pRecord->setTgNo(i_entry.getTgNo());
        pRecord->setPtId(i_entry.getPtId());
        pRecord->setHz(i_entry.getHz());
        pRecord->setV(i_entry.getV());
        pRecord->setSlopeDist(i_entry.getSlopeDist());
        pRecord->setHorizDist(i_entry.getHorizDist());
        pRecord->setReflectorHeight(i_entry.getReflectorHeight());
        pRecord->setEast(i_entry.getEast());
        pRecord->setNorth(i_entry.getNorth());
        pRecord->setHeight(i_entry.getHeight());
        QUARLO_ASSERT(pRecord->isValid());
        return pRecord->getTrvNo() >= 0 && pRecord->getStnNo() >= 0;
    };

    // The station's results go in whole or not at all: the job is asked for
    // all of them first, and the earlier results go only once every new one
    // is stored.
    RecordingPlanC plan;
    plan.setInJob();
    for (const TrvMeasC& entry : m_MeasResult) {
        if (fill(entry)) {
            plan.addRecord(*pRecord);
        }
    }
    // Nothing has been stored at this point, so a refusal leaves the job as it was.
    if (!refuseUnlessFits(plan)) {
        return false;
    }
    // Declared outside the block because the addresses are still needed after the recording object
    // is gone.
    std::vector<FSAddressC> stored;
    {
        WholeRecordingC recording;
        for (const TrvMeasC& entry : m_MeasResult) {
            // The record has to be filled again, since the planning pass left the last entry in
            // it.
            if (!fill(entry)) {
                continue;
            }
            if (!pRecord->store()) {
                return recording.failed();
            }
            // The address must be taken now, before the next entry reuses the record.
            stored.push_back(pRecord->getRecId());
        }
    }
    // Each new result is read back to supply the job, traverse, station and target numbers to
    // match. The complete list goes along so that the new results cannot delete one another. If
    // one cannot be read back, its earlier results stay and save still returns true.
    for (const FSAddressC& address : stored) {
        if (pRecord->restore(address)) {
            deleteEarlierResults(*pRecord, stored, *pScratch);
        }
    }
    return true;
}
