/*
 * Runs measurements through the instrument's OS calls, reads the results back as numbered system
 * values and keeps them in a model that dialogs can subscribe to. A controller operation triggers
 * or clears a measurement, then the read methods store the values and lower the validity flags
 * where one is missing. HUGE_VAL marks a value that could not be read, from the lowest helper up
 * to the model. Subscribers hear of new values when notifySubscribers is called, not through the
 * reads themselves. Model and controller live in static storage and exist between
 * fstBuildMeasModel and fstTearDownMeasModel.
 */
#include "appl/fst/fst_measmdl.h"

#include <new>

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t MEAS_PROGRAM_END = 0;
constexpr std::int16_t MEAS_MODE_END = 0;
constexpr std::int16_t MEAS_PROGRAM_CLEAR_DISTANCE = 3;
constexpr std::int16_t MEAS_PROGRAM_SIGNAL = 4;
constexpr std::int16_t MEAS_MODE_ONCE = 1;

// The distance routine's application id: the controller measures for no
// program of its own.
constexpr char NO_APPL_ID = 0;

// Signal strength an EDM mode needs: the reflectorless modes get by with a
// weak return.
constexpr double WEAK_SIGNAL_THRESHOLD = 1.0;
constexpr double PRISM_SIGNAL_THRESHOLD = 15.0;

// Written as a negated comparison so that NaN counts as unset as well as HUGE_VAL.
bool isUnset(double i_value)
{
    return !(i_value < HUGE_VAL);
}

// One attempt; HUGE_VAL unless the OS answers RC_OK.
double readOnce(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = 0.0;
    double value = HUGE_VAL;
    // The return code decides: whatever a failing call left in value is dropped. The display value
    // is demanded by the call and not used.
    if (distanceOs().m_pfnGetSysDouble(i_id, i_mode, &display, &value) != RC_OK) {
        return HUGE_VAL;
    }
    return value;
}

// Follows the same rule as readOnce but goes through getDoubleValueRetry, whose id is signed,
// hence the cast.
double readRetried(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = 0.0;
    double value = HUGE_VAL;
    if (getDoubleValueRetry(static_cast<std::int16_t>(i_id), i_mode, &display, &value) != RC_OK) {
        return HUGE_VAL;
    }
    return value;
}

// The mode-23 value into o_meas, and into o_last as well when it read and
// the caller keeps it.
void readMeasured(std::uint16_t i_id, bool i_keep, double& o_meas, double& o_last)
{
    // A failed read overwrites o_meas but leaves o_last alone: after 12.5 was read and kept, a
    // failure gives HUGE_VAL in o_meas and still 12.5 in o_last.
    o_meas = readOnce(i_id, READ_MODE_PLAIN);
    if (i_keep && !isUnset(o_meas)) {
        o_last = o_meas;
    }
}

bool readSettingFlag(std::uint16_t i_id)
{
    std::int16_t value = 0;
    const RcT rc = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(RC_OK == rc);
    return value != 0;
}

// The start-up list builds and destroys both objects here.
alignas(MeasMdlC) unsigned char s_aucMdlStorage[sizeof(MeasMdlC)];
alignas(MeasCtrlC) unsigned char s_aucCtrlStorage[sizeof(MeasCtrlC)];

} // namespace

// These references name storage, not yet an object; their members may be used only between
// building and tearing down.
MeasMdlC& g_MeasMdl = *reinterpret_cast<MeasMdlC*>(s_aucMdlStorage);
MeasCtrlC& g_MeasCtrl = *reinterpret_cast<MeasCtrlC*>(s_aucCtrlStorage);

// Placement new allocates nothing. A second call without a tear-down in between would build over
// living objects, and the new model's subscriber list would start empty.
void fstBuildMeasModel()
{
    ::new (static_cast<void*>(s_aucMdlStorage)) MeasMdlC();
    ::new (static_cast<void*>(s_aucCtrlStorage)) MeasCtrlC(&g_MeasMdl);
}

void fstTearDownMeasModel()
{
    // Destructors are called by hand because the storage is static and must not be given to
    // delete.
    g_MeasCtrl.~MeasCtrlC();
    g_MeasMdl.~MeasMdlC();
}

// --- subscriber list --------------------------------------------------------

bool SubscriberLstC::isValid() const
{
    return m_nrEntries <= MAXNUM_SUBSCRIBERS;
}

bool SubscriberLstC::addSubscriber(MeasSubscriberIC* i_subscriberPtr)
{
    QUARLO_ASSERT(NULL != i_subscriberPtr);
    if (i_subscriberPtr == nullptr || m_nrEntries >= MAXNUM_SUBSCRIBERS) {
        return false;
    }
    // A second entry for the same subscriber would be updated twice in each notification and need
    // two removals.
    for (unsigned i = 0; i < m_nrEntries; ++i) {
        if (m_subscriber[i] == i_subscriberPtr) {
            return false;
        }
    }
    m_subscriber[m_nrEntries++] = i_subscriberPtr;
    return true;
}

bool SubscriberLstC::removeSubscriber(MeasSubscriberIC* i_subscriberPtr)
{
    for (unsigned i = 0; i < m_nrEntries; ++i) {
        if (m_subscriber[i] == i_subscriberPtr) {
            // Closes the gap and keeps the order: removing A from A, B, C leaves B, C and a null
            // slot, with the count at 2.
            for (unsigned k = i + 1; k < m_nrEntries; ++k) {
                m_subscriber[k - 1] = m_subscriber[k];
            }
            m_subscriber[--m_nrEntries] = nullptr;
            return true;
        }
    }
    return false;
}

bool SubscriberLstC::getNextSubscriber(MeasSubscriberIC* const*& io_rpPrevSubscriberPtr) const
{
    if (io_rpPrevSubscriberPtr == nullptr) {
        if (m_nrEntries == 0) {
            return false;
        }
        io_rpPrevSubscriberPtr = &m_subscriber[0];
        return true;
    }
    // Compared as addresses: only a slot of this list may come back.
    const auto slot = reinterpret_cast<std::uintptr_t>(io_rpPrevSubscriberPtr);
    const auto first = reinterpret_cast<std::uintptr_t>(&m_subscriber[0]);
    const auto end = reinterpret_cast<std::uintptr_t>(&m_subscriber[m_nrEntries]);
    // The offset must lie within the filled slots and on a slot boundary. With three entries and
    // 8-byte pointers, 0, 8 and 16 pass, while 4 and 24 fail.
    const bool bEntrySlot = slot >= first && slot < end && (slot - first) % sizeof(m_subscriber[0]) == 0;
    if (!QUARLO_ASSERT(bEntrySlot)) {
        io_rpPrevSubscriberPtr = nullptr;
        return false;
    }
    // Offset 8 is slot 1, so the next index is 2; with only two entries that ends the walk.
    const std::size_t index = (slot - first) / sizeof(m_subscriber[0]) + 1;
    if (index >= m_nrEntries) {
        io_rpPrevSubscriberPtr = nullptr;
        return false;
    }
    io_rpPrevSubscriberPtr = &m_subscriber[index];
    return true;
}

// --- model ------------------------------------------------------------------

void MeasMdlC::clearValues()
{
    // Both lists name the members one by one, so a new value or flag has to be added here or it
    // survives a reset.
    for (double* pValue : {&m_hzCur, &m_hzMeas, &m_hzLast, &m_vCur, &m_vMeas, &m_vLast, &m_slopeDistCur,
                           &m_slopeDistMeas, &m_slopeDistLast, &m_horDistMeas, &m_horDistLast, &m_heightDiffCur,
                           &m_heightDiffMeas, &m_heightDiffLast, &m_reflHeight}) {
        *pValue = HUGE_VAL;
    }
    for (bool* pFlag : {&m_bAnglesValid, &m_bDistValid, &m_bDistUnrecorded, &m_bCorr171, &m_bCorr179, &m_bComp173,
                        &m_bCorr178, &m_bCorr173, &m_bCorr176}) {
        *pFlag = false;
    }
    m_bChanged = true;
}

// This one is virtual; the constructor therefore calls clearValues directly.
void MeasMdlC::reset()
{
    clearValues();
}

// The list must stay unchanged while it is walked: a removal inside update moves the later entries
// down, and the walk would step over the one that took the current slot.
void MeasMdlC::notifySubscribers()
{
    unsigned nCalled = 0;
    MeasSubscriberIC* const* pSlot = nullptr;
    while (m_measSubLst.getNextSubscriber(pSlot)) {
        if (QUARLO_ASSERT(NULL != *pSlot)) {
            (*pSlot)->update(this);
        }
        ++nCalled;
    }
    QUARLO_ASSERT(nCalled == m_measSubLst.getNumEntries());
    // Cleared after the walk, so the subscribers still find the flag as it was before the
    // notification.
    m_bChanged = false;
}

bool MeasMdlC::subscribe(MeasSubscriberIC* i_pSubscriber)
{
    return i_pSubscriber != nullptr && m_measSubLst.addSubscriber(i_pSubscriber);
}

bool MeasMdlC::unsubscribe(MeasSubscriberIC* i_pSubscriber)
{
    return i_pSubscriber != nullptr && m_measSubLst.removeSubscriber(i_pSubscriber);
}

bool MeasMdlC::isValid() const
{
    return m_measSubLst.isValid() && m_measSubLst.getNumEntries() <= SubscriberLstC::MAXNUM_SUBSCRIBERS;
}

// --- controller ---------------------------------------------------------------

bool MeasCtrlC::isValid() const
{
    return m_pMeasMdl != nullptr && m_pMeasMdl->isValid();
}

bool MeasCtrlC::measureAngles()
{
    QUARLO_ASSERT(true == isValid ());
    // Raised before the read because readAngles can only lower it; otherwise one failed reading
    // would leave the angles invalid for good.
    m_pMeasMdl->m_bAnglesValid = true;
    return m_pMeasMdl->m_bAnglesValid = readAngles(true);
}

bool MeasCtrlC::measureDist()
{
    QUARLO_ASSERT(true == isValid ());
    // The outcome of the measurement is the starting value, and readDistances can only lower it. A
    // failed measurement thus stays invalid even if all the distance values can be read.
    m_pMeasMdl->m_bDistValid = measureDistance(NO_APPL_ID);
    return m_pMeasMdl->m_bDistValid = readDistances(true);
}

bool MeasCtrlC::measureAll()
{
    const bool bDist = measureDist();
    // Called on its own line rather than behind &&, so the angles are read even when the distance
    // failed.
    const bool bAngles = measureAngles();
    readSettings();
    return bDist && bAngles;
}

void MeasCtrlC::measureAuto()
{
    if (isSignalSufficient()) {
        measureDist();
    } else {
        refresh(false);
    }
    // Needed after refresh as well: refresh cannot raise the angle flag again, and with false it
    // keeps no Last values.
    measureAngles();
    readSettings();
}

void MeasCtrlC::refresh(bool i_keep)
{
    QUARLO_ASSERT(true == isValid ());
    // The old distance has to be cleared before the reads, or they could fetch it once more.
    const RcT rc = olmetDoMeasure(MEAS_PROGRAM_CLEAR_DISTANCE, MEAS_MODE_ONCE);
    QUARLO_ASSERT(RC_OK == rc);
    readAngles(i_keep);
    readDistances(i_keep);
    readSettings();
}

void MeasCtrlC::fillMeasurement(FSMeasurementC* i_pMeasurement) const
{
    QUARLO_ASSERT(true == isValid ());
    if (i_pMeasurement == nullptr) {
        return;
    }
    // Nothing is read from the instrument here; the record gets the values and corrections of the
    // latest reads.
    const MeasMdlC& mdl = *m_pMeasMdl;
    i_pMeasurement->setMeasKind(0);
    i_pMeasurement->setReflectorHeight(mdl.m_reflHeight);
    // Without a distance the angles of the measurement are those of the
    // moment.
    i_pMeasurement->setHz(mdl.m_bDistValid ? mdl.m_hzMeas : mdl.m_hzCur);
    i_pMeasurement->setV(mdl.m_bDistValid ? mdl.m_vMeas : mdl.m_vCur);
    // Passed on even without a valid distance and may then be HUGE_VAL; the availability flag set
    // next tells the two cases apart.
    i_pMeasurement->setSlopeDist(mdl.m_slopeDistMeas);
    i_pMeasurement->setIsDistanceAvailable(mdl.m_bDistValid);
    i_pMeasurement->setCorrFlag171(mdl.m_bCorr171);
    i_pMeasurement->setCorrFlag179(mdl.m_bCorr179);
    i_pMeasurement->setCorrFlag178(mdl.m_bCorr178);
    i_pMeasurement->setCorrFlag173(mdl.m_bCorr173);
    i_pMeasurement->setCorrFlag176(mdl.m_bCorr176);
}

bool MeasCtrlC::readAngles(bool i_keep)
{
    QUARLO_ASSERT(true == isValid ());
    MeasMdlC& mdl = *m_pMeasMdl;
    mdl.m_hzCur = readRetried(SYS_HZ, READ_MODE_STORED);
    readMeasured(SYS_HZ, i_keep, mdl.m_hzMeas, mdl.m_hzLast);
    mdl.m_vCur = readRetried(SYS_V, READ_MODE_STORED);
    // Last values are kept singly: if Hz reads and V does not, m_hzLast is new while m_vLast stems
    // from an earlier reading.
    readMeasured(SYS_V, i_keep, mdl.m_vMeas, mdl.m_vLast);
    mdl.m_bChanged = true;
    if (isUnset(mdl.m_hzCur) || isUnset(mdl.m_hzMeas) || isUnset(mdl.m_vCur) || isUnset(mdl.m_vMeas)) {
        mdl.m_bAnglesValid = false;
    }
    QUARLO_ASSERT(true == isValid ());
    return mdl.m_bAnglesValid;
}

bool MeasCtrlC::readDistances(bool i_keep)
{
    QUARLO_ASSERT(true == isValid ());
    MeasMdlC& mdl = *m_pMeasMdl;
    mdl.m_slopeDistCur = readRetried(SYS_SLOPE_DIST, READ_MODE_STORED);
    readMeasured(SYS_SLOPE_DIST, i_keep, mdl.m_slopeDistMeas, mdl.m_slopeDistLast);
    readMeasured(SYS_HORIZ_DIST, i_keep, mdl.m_horDistMeas, mdl.m_horDistLast);
    mdl.m_heightDiffCur = readRetried(SYS_HEIGHT_DIFF, READ_MODE_STORED);
    readMeasured(SYS_HEIGHT_DIFF, i_keep, mdl.m_heightDiffMeas, mdl.m_heightDiffLast);
    // A reflector height that cannot be read becomes HUGE_VAL but does not make the distance
    // invalid.
    readReflectorHeight();
    mdl.m_bChanged = true;
    if (isUnset(mdl.m_slopeDistCur) || isUnset(mdl.m_slopeDistMeas) || isUnset(mdl.m_horDistMeas) ||
        isUnset(mdl.m_heightDiffCur) || isUnset(mdl.m_heightDiffMeas)) {
        mdl.m_bDistValid = false;
    }
    QUARLO_ASSERT(true == isValid ());
    return mdl.m_bDistValid;
}

void MeasCtrlC::readSettings()
{
    QUARLO_ASSERT(true == isValid ());
    MeasMdlC& mdl = *m_pMeasMdl;
    // Inverted, unlike the other settings: a short of 0 gives true here.
    mdl.m_bCorr171 = !readSettingFlag(STA_HZ_DIRECTION);
    mdl.m_bComp173 = readSettingFlag(STA_COMPENSATOR);
    mdl.m_bCorr178 = mdl.m_bComp173;
    mdl.m_bCorr173 = mdl.m_bComp173;
    mdl.m_bCorr179 = readSettingFlag(STA_CORR_179);
    mdl.m_bCorr176 = readSettingFlag(STA_CORR_176);
}

void MeasCtrlC::readReflectorHeight()
{
    QUARLO_ASSERT(true == isValid ());
    m_pMeasMdl->m_reflHeight = readOnce(SYS_REFLECTOR_HEIGHT, READ_MODE_PLAIN);
    m_pMeasMdl->m_bChanged = true;
}

bool MeasCtrlC::setReflectorHeight(const double* i_pHeight)
{
    QUARLO_ASSERT(true == isValid ());
    const double height = i_pHeight != nullptr ? *i_pHeight : m_pMeasMdl->m_reflHeight;
    const bool bWritten = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, height, 0) == RC_OK;
    // After a refused write the model no longer claims a height: 1.5 becomes m_reflHeight if it
    // was accepted, HUGE_VAL if not.
    m_pMeasMdl->m_reflHeight = bWritten ? height : HUGE_VAL;
    return bWritten;
}

bool MeasCtrlC::isSignalSufficient() const
{
    std::int16_t edmMode = -1;
    const RcT rcMode = olmetGetSysShort(STA_EDM_MODE, &edmMode);
    QUARLO_ASSERT(RC_OK == rcMode);
    // HUGE_VAL stands for no usable EDM mode; the test below then skips the signal measurement and
    // the answer is false.
    double threshold = HUGE_VAL;
    switch (edmKindOf(edmMode)) {
    case EdmKindE::RL:
    case EdmKindE::RL_FAST:
        threshold = WEAK_SIGNAL_THRESHOLD;
        break;
    case EdmKindE::IR:
    case EdmKindE::IR_LONG_RANGE:
        threshold = PRISM_SIGNAL_THRESHOLD;
        break;
    case EdmKindE::NONE:
        break;
    }
    bool bSufficient = false;
    if (threshold < HUGE_VAL && olmetDoMeasure(MEAS_PROGRAM_SIGNAL, MEAS_MODE_ONCE) == RC_OK) {
        const double signal = readOnce(SYS_SIGNAL, READ_MODE_STORED);
        // The first comparison keeps a failed read, which is HUGE_VAL, from passing as a strong
        // signal. The threshold itself is not enough: in the IR modes 15.0 fails and 15.1 passes.
        bSufficient = signal < HUGE_VAL && signal > threshold;
    }
    // Reached on every path, also when no signal was measured, and placed after the signal has
    // been read.
    olmetDoMeasure(MEAS_PROGRAM_END, MEAS_MODE_END);
    return bSufficient;
}
