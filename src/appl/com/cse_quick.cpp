/*
 * Turns two digit keys into a code of the code list and gets the point measured with it. The first
 * digit waits in the object; the second completes a number, tried as a code number and then as a
 * place in the list. The entry found goes into the shared coding data. If it is complete, a
 * measure key is queued at once; if attributes are open, the coding program is started and a
 * static flag carries the measurement over, because this object may be deleted before the page is
 * active again.
 */
#include "appl/com/cse_quick.h"

#include <cstring>

#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_start.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_msg.h"
#include "lib_fld/fs_code.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr int LIST_POSITION_OF_00 = 100;

alignas(std::max_align_t) unsigned char s_aucQuickCodeChunk[MemoryManagerC::storageSize(sizeof(CseQuickCodeC), 1)];

std::int16_t notFound()
{
    CseMsg9165C box;
    box.runModal();
    return CseQuickCodeC::QC_BOX_SHOWN;
}

// The measuring pages measure and record the point on this key.
void postMeasureKey()
{
    EventQueueC* const pQueue = MmiC::getEventQueue();
    if (!QUARLO_ASSERT(NULL != pQueue)) {
        return;
    }
    KeyEvtC* const pEvt = new KeyEvtC(KeyEvtC::KC_MEAS_REC);
    // A queue that does not take the event leaves it with the caller, so it is deleted here.
    if (pEvt != nullptr && !pQueue->put(pEvt)) {
        delete pEvt;
    }
}

} // namespace

// Room for exactly one object: the old one must be deleted before another can be made. constinit
// has the pool ready before any dynamic initialisation runs.
constinit ClassPoolC CseQuickCodeC::s_pool{"CseQuickCodeC", s_aucQuickCodeChunk,
                                           static_cast<std::uint32_t>(sizeof(CseQuickCodeC)), 1};
bool CseQuickCodeC::s_bMeasureAfterCoding = false;

CseQuickCodeC::CseQuickCodeC() : m_pCseData(getCodingData()) {}

CseQuickCodeC::~CseQuickCodeC() = default;

bool CseQuickCodeC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

// As this is noexcept, a null from the pool makes the new expression yield null without running
// the constructor.
void* CseQuickCodeC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void CseQuickCodeC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

void CseQuickCodeC::handleKeyEvt(EventC* i_e, CommandC*& io_rpCmd, const char* i_pcPointId, char i_applId)
{
    QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY);
    if (io_rpCmd != nullptr || i_e == nullptr || i_e->getType() != EventC::EVT_KEY) {
        return;
    }
    const KeyEvtC::CodeT code = static_cast<KeyEvtC*>(i_e)->getCode();
    if (code == KeyEvtC::KC_AUX_13) {
        m_firstDigit = -1;
        answerNop(io_rpCmd);
        return;
    }
    // Other keys leave the command empty and do not drop a first digit already held.
    if (code < KeyEvtC::KC_0 || code > KeyEvtC::KC_9) {
        return;
    }
    const auto digit = static_cast<std::int16_t>(code - KeyEvtC::KC_0);
    if (m_firstDigit < 0) {
        m_firstDigit = digit;
        answerNop(io_rpCmd);
        return;
    }
    // 4 and then 7 give 47; the range is 0 to 99. The held digit is cleared before the number is
    // applied, so the next digit starts a new pair whatever the outcome.
    const auto n = static_cast<std::int16_t>(10 * m_firstDigit + digit);
    m_firstDigit = -1;
    std::memset(m_pointId, 0, sizeof m_pointId);
    if (i_pcPointId != nullptr) {
        std::strncpy(m_pointId, i_pcPointId, CseDataC::TEXT_SIZE - 1);
    } else {
        const RcT rc = olmetGetSysString(SYS_POINT_ID, m_pointId);
        QUARLO_ASSERT(RC_OK == rc);
        m_pointId[CseDataC::TEXT_SIZE - 1] = '\0';
    }
    switch (applyQuickCode(n, m_pointId, i_applId)) {
    case QC_NEEDS_APPL:
        // The flag is set only if the start command was really put in place. The return skips the
        // answer below, which would replace that command.
        if (answerApplCmd(makeCoding(CODING_MODE_QUICK_CODE), ApplCmdC::MD_START, io_rpCmd)) {
            s_bMeasureAfterCoding = true;
        }
        return;
    case QC_SET:
        postMeasureKey();
        break;
    default:
        break;
    }
    answerNop(io_rpCmd);
}

std::int16_t CseQuickCodeC::applyQuickCode(std::int16_t i_n, const char* i_pcPointId, char i_applId)
{
    FSCodeIteratorC iter;
    iter.setWrap(false);
    iter.start(false);
    const int count = iter.total();
    if (count <= 0) {
        return notFound();
    }
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);

    if (FSCodeListEntryC* const pEntry = FSCodeListC::loadCode(i_n); pEntry != nullptr) {
        // The result is kept in a variable because the entry belongs to this function and is
        // deleted before returning.
        const std::int16_t result = takeEntry(*pEntry, i_pcPointId, i_applId);
        delete pEntry;
        return result;
    }
    // No entry has the number: it is a place in the list instead.
    const int position = i_n == 0 ? LIST_POSITION_OF_00 : i_n;
    if (count < position) {
        return notFound();
    }
    // Place 1 needs no step, and place 3 takes two. With wrapping off, the walk cannot run round
    // to the start.
    for (int i = 1; i < position && iter.next(); ++i) {
    }
    FSCodeListEntryC entry;
    if (!entry.restore(iter.current())) {
        return QC_NEEDS_APPL;
    }
    // An entry with a code number of its own is not reachable by place. If place 5 holds code
    // number 12, then 05 shows the box and 12 picks the entry.
    if (entry.getCodeNo() >= 0) {
        return notFound();
    }
    return takeEntry(entry, i_pcPointId, i_applId);
}

std::int16_t CseQuickCodeC::takeEntry(const FSCodeListEntryC& i_entry, const char* i_pcPointId, char i_applId)
{
    m_pCseData->setAttributeModes(i_entry);
    m_pCseData->setCode(i_entry);
    m_pCseData->takeCodeNumber(i_entry);
    // With attributes open, the code is already the current one but is not marked pending, and
    // neither point nor program is set.
    if (m_pCseData->hasOpenMandatoryAttributes()) {
        return QC_NEEDS_APPL;
    }
    m_pCseData->setPointId(i_pcPointId);
    m_pCseData->setApplId(i_applId);
    m_pCseData->setCodePending(true);
    return QC_SET;
}

void CseQuickCodeC::postDeferredMeasure()
{
    if (s_bMeasureAfterCoding) {
        postMeasureKey();
    }
    // Cleared after use, so that a later activation does not measure again.
    s_bMeasureAfterCoding = false;
}
