/*
 * Holds the instrument's one current code and decides which program's next point it goes with. A
 * code comes from the system values, the code list or typing; it passes through a working entry,
 * which keeps number and modes, into the current code, whose values the dialogs change and the
 * records copy. While it is pending, its owner is known by a snapshot of the application stack, so
 * that it can pass to a caller when its program ends. Both singletons live in pools of one object,
 * which must be started before first use and stopped after the objects are deleted.
 */
#include "appl/com/cse_data.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "appl/com/com_curjob.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_quick.h"
#include "ioa/pomu/pomuwrit.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

// A blank code's attributes are texts.
constexpr std::int32_t ATTRIBUTE_TEXT = 3;
// Modes live in the working entry: a fixed attribute is held to its default value, an open one
// counts as missing until closeAttribute makes it free.
constexpr std::int32_t MODE_FREE = 0;
constexpr std::int32_t MODE_FIXED = 1;
constexpr std::int32_t MODE_OPEN = 2;
// UI texts 59 .. 66 name the attributes of a blank code.
constexpr UIDescriptionC::TxtIdT TXT_FIRST_ATTRIBUTE_NAME = 59;

void writeText(std::uint16_t i_id, const char* i_pcText)
{
    const RcT rc = olmetSetSysString(i_id, i_pcText);
    QUARLO_ASSERT(RC_OK==rc);
}

// Keeps at most 17 characters; strncpy adds no terminator to a longer text, so the last byte stays
// zero from the memset. Null gives the empty text. The source must not lie in o_text, which is
// wiped before it is read.
void copyText(char (&o_text)[CseDataC::TEXT_SIZE], const char* i_pcText)
{
    std::memset(o_text, 0, sizeof o_text);
    if (i_pcText != nullptr) {
        std::strncpy(o_text, i_pcText, CseDataC::TEXT_SIZE - 1);
    }
}

void readText(std::uint16_t i_id, char (&o_text)[CseDataC::TEXT_SIZE])
{
    std::memset(o_text, 0, sizeof o_text);
    const RcT rc = olmetGetSysString(i_id, o_text);
    QUARLO_ASSERT(RC_OK==rc);
    o_text[CseDataC::TEXT_SIZE - 1] = '\0';
}

alignas(std::max_align_t) unsigned char s_aucCodingDataChunk[MemoryManagerC::storageSize(sizeof(CseDataC), 1)];
alignas(std::max_align_t) unsigned char
    s_aucSearchEngineChunk[MemoryManagerC::storageSize(sizeof(CseSearchEngineC), 1)];

} // namespace

// constinit has the pool set up before dynamic initialisation runs, so no static object's
// constructor can meet it half made.
constinit ClassPoolC CseDataC::s_pool{"CseDataC", s_aucCodingDataChunk, static_cast<std::uint32_t>(sizeof(CseDataC)),
                                      1};
CseDataC* CseDataC::s_pTheCodingData = nullptr;

constinit ClassPoolC CseSearchEngineC::s_pool{"CseSearchEngineC", s_aucSearchEngineChunk,
                                              static_cast<std::uint32_t>(sizeof(CseSearchEngineC)), 1};
CseSearchEngineC* CseSearchEngineC::s_pTheCseSearchEngine = nullptr;

// Must run before the first getInstance, which allocates from these pools. The asserts expect that
// no object is left from an earlier run.
void cseStartPools()
{
    QUARLO_ASSERT(0==CseDataC::s_pTheCodingData);
    QUARLO_ASSERT(0==CseSearchEngineC::s_pTheCseSearchEngine);
    CseDataC::s_pool.start();
    CseSearchEngineC::s_pool.start();
    CseQuickCodeC::s_pool.start();
    CseQuickCodeC::s_bMeasureAfterCoding = false;
}

// The objects go first, because their memory is returned to the pools and the coding data's
// destructor still writes the current code out. The pointers are cleared so that a later
// getInstance makes new objects after a restart.
void cseStopPools()
{
    delete CseDataC::s_pTheCodingData;
    CseDataC::s_pTheCodingData = nullptr;
    delete CseSearchEngineC::s_pTheCseSearchEngine;
    CseSearchEngineC::s_pTheCseSearchEngine = nullptr;
    CseQuickCodeC::s_pool.stop();
    CseSearchEngineC::s_pool.stop();
    CseDataC::s_pool.stop();
}

CseDataC::CseDataC()
{
    importFromParams();
}

CseDataC::~CseDataC()
{
    exportToParams();
}

bool CseDataC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

// Being noexcept, a null from the pool makes the new expression give null without running the
// constructor; getInstance asserts on that.
void* CseDataC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void CseDataC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

CseDataC* CseDataC::getInstance()
{
    if (s_pTheCodingData == nullptr) {
        s_pTheCodingData = new CseDataC();
        QUARLO_ASSERT(s_pTheCodingData!=0);
    }
    return s_pTheCodingData;
}

// The values are loaded as defaults of a blank entry, and setCode then makes them the current
// ones. The system values hold no attribute names, types or modes, so after an import these are
// those of a blank code.
void CseDataC::importFromParams()
{
    refreshJobName();
    char text[TEXT_SIZE];
    initCodeRecord(m_entry);
    readText(SYS_CODE, text);
    m_entry.setCode(text);
    readText(SYS_DESCRIPTION, text);
    m_entry.setDescription(text);
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        readText(static_cast<std::uint16_t>(SYS_FIRST_ATTRIBUTE + i), text);
        m_entry.setAttributeDefault(i, text);
    }
    setCode(m_entry);
}

// Attribute i goes to value 42 + i, so the last one, i = 7, goes to 49.
void CseDataC::exportToParams() const
{
    writeText(SYS_CODE, m_code.getCode());
    writeText(SYS_DESCRIPTION, m_code.getDescription());
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        writeText(static_cast<std::uint16_t>(SYS_FIRST_ATTRIBUTE + i), m_code.getAttrib(i));
    }
}

void CseDataC::initCodeRecord(FSCodeListEntryC& o_entry)
{
    o_entry.setCode("");
    o_entry.setDescription("");
    // Without a UI description (serial transfers run before any is loaded)
    // the attributes have no names.
    const bool bTexts = MmiC::s_uiDesc.isValid();
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        o_entry.setAttributeName(
            i, bTexts ? toCharBuffer(RStringC(static_cast<UIDescriptionC::TxtIdT>(TXT_FIRST_ATTRIBUTE_NAME + i))) : "");
        o_entry.setAttributeDefault(i, "");
        o_entry.setAttributeType(i, ATTRIBUTE_TEXT);
        o_entry.setAttributeMode(i, MODE_FREE);
    }
}

// Modes are not taken over; a caller with a foreign entry adds them with setAttributeModes. The
// entry may be m_entry itself, as here in this class: the one thing written to it is the number
// just read from it.
void CseDataC::setCode(const FSCodeListEntryC& i_entry)
{
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        m_attributeNames.setAttribute(i, i_entry.getAttribName(i));
        m_code.setAttributeType(i, i_entry.getAttribType(i));
        m_code.setAttribute(i, i_entry.getAttribDefault(i));
    }
    m_code.setCode(i_entry.getCode());
    m_code.setDescription(i_entry.getDescription());
    m_entry.setShortcut(i_entry.getCodeNo());
}

void CseDataC::takeTypedCode(const char* i_pcCode)
{
    // The blank code's names are UI texts, which pass through the buffer
    // the typed text may be in.
    char code[TEXT_SIZE];
    copyText(code, i_pcCode);
    initCodeRecord(m_entry);
    m_entry.setShortcut(FSCodeListEntryC::NO_CODE_NO);
    setCode(m_entry);
    // Has to follow setCode, which has just put the blank entry's empty code into m_code.
    m_code.setCode(code);
}

void CseDataC::clearCode()
{
    initCodeRecord(m_entry);
    m_entry.setShortcut(FSCodeListEntryC::NO_CODE_NO);
    setCode(m_entry);
    setCodePending(false);
    // Comes after setCode, as it is m_code that gets written out; otherwise a later import would
    // bring the old code back.
    exportToParams();
}

// With three applications running, the snapshot holds three instance numbers and depth 3. Depth 0
// means that no stack is known; such an owner is never handed over, and isPendingFor then goes by
// the program id alone.
CseDataC::ProgramS CseDataC::ProgramS::onTop(char i_applId)
{
    ProgramS program;
    program.m_applId = i_applId;
    if (!YantelC::isUp()) {
        return program;
    }
    const YantelC* const pRoot = YantelC::getInstance();
    const int nofAppls = pRoot->getNofAppls();
    program.m_nDepth = nofAppls < MAX_DEPTH ? nofAppls : MAX_DEPTH;
    for (int i = 0; i < program.m_nDepth; ++i) {
        program.m_stack[i] = pRoot->getAppl(static_cast<std::int16_t>(i))->getInstanceNo();
    }
    // Deeper than is kept, the program is not told from its callers.
    if (nofAppls > MAX_DEPTH) {
        program.m_nDepth = 0;
    }
    return program;
}

void CseDataC::setApplId(char i_applId)
{
    m_applId = i_applId;
    m_owner = ProgramS::onTop(i_applId);
    m_bOffered = false;
}

// Keeps the old id for now, but marks the code as handed over, so that the next isPendingFor from
// the program on top replaces it with that program's id.
void CseDataC::takeForProgramOnTop()
{
    setApplId(m_applId);
    m_owner.m_bHandedOver = m_owner.m_nDepth > 0;
}

void CseDataC::setCodePending(bool i_bPending)
{
    m_bCodePending = i_bPending;
    if (!i_bPending) {
        m_bOffered = false;
        return;
    }
    // With an offer open, the code moves to the offered program only if its text differs from what
    // it was then. If it is the same, the offer stays open, and a later change can still move it.
    if (m_bOffered) {
        char code[SIGNATURE_SIZE];
        signature(code);
        if (std::strcmp(code, m_offeredCode) != 0) {
            m_applId = m_offer.m_applId;
            m_owner = m_offer;
            m_bOffered = false;
        }
    }
}

// The owner is settled first, so that a code whose program has ended is with its caller before the
// offer is noted. The signature is the text that setCodePending later compares with.
void CseDataC::offerToProgram(char i_applId)
{
    settleOwner();
    m_offer = ProgramS::onTop(i_applId);
    signature(m_offeredCode);
    m_bOffered = true;
}

// The separator keeps neighbouring texts apart: "AB" and "C" differ from "A" and "BC". Ten texts
// of 17 characters, nine separators and the terminator make 170 + 9 + 1 = 180, the buffer's size.
// snprintf returns the length it wanted, so the loop also ends when a text was cut.
void CseDataC::signature(char (&o_text)[SIGNATURE_SIZE]) const
{
    std::size_t used = static_cast<std::size_t>(
        std::snprintf(o_text, sizeof o_text, "%s\x1F%s", m_code.getCode(), m_code.getDescription()));
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES && used < sizeof o_text; ++i) {
        used += static_cast<std::size_t>(
            std::snprintf(o_text + used, sizeof o_text - used, "\x1F%s", m_code.getAttrib(i)));
    }
}

// Counts how many programs of the owner's snapshot still run, from the bottom up. If the snapshot
// is menu, A, B and the stack is now menu, A, X, two match: the depth becomes 2 and the code waits
// for A. Comparing instance numbers keeps X from passing for B.
void CseDataC::settleOwner()
{
    if (!m_bCodePending || m_owner.m_nDepth < 1 || !YantelC::isUp()) {
        return;
    }
    const YantelC* const pRoot = YantelC::getInstance();
    const int nofAppls = pRoot->getNofAppls();
    int alive = 0;
    while (alive < m_owner.m_nDepth && alive < nofAppls &&
           pRoot->getAppl(static_cast<std::int16_t>(alive))->getInstanceNo() == m_owner.m_stack[alive]) {
        ++alive;
    }
    // The bottom one is the main menu, which records no points.
    if (alive == m_owner.m_nDepth || alive < 2) {
        return;
    }
    m_owner.m_nDepth = alive;
    m_owner.m_bHandedOver = true;
}

// Not a pure query: the first matching call after a handover makes the asking program the owner
// under its own id, and later calls compare that id.
bool CseDataC::isPendingFor(char i_applId)
{
    if (!m_bCodePending) {
        return false;
    }
    settleOwner();
    if (!m_owner.m_bHandedOver) {
        return m_applId == i_applId;
    }
    const ApplicationC* const pActive = YantelC::isUp() ? YantelC::getInstance()->getActiveAppl() : nullptr;
    // A handed-over code has a depth of at least 1, which keeps this index valid. Another program
    // running above the caller gets false, and the code goes on waiting.
    if (pActive == nullptr || pActive->getInstanceNo() != m_owner.m_stack[m_owner.m_nDepth - 1]) {
        return false;
    }
    m_applId = i_applId;
    m_owner.m_applId = i_applId;
    m_owner.m_bHandedOver = false;
    return true;
}

void CseDataC::setAttributeModes(const FSCodeListEntryC& i_entry)
{
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        m_entry.setAttributeMode(i, i_entry.getAttribFlags(i));
    }
}

// The current values become the entry's defaults, the texts a fixed attribute is then compared
// with in the coding dialog.
void CseDataC::entryFromCurrentCode()
{
    m_entry.setCode(m_code.getCode());
    m_entry.setDescription(m_code.getDescription());
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        m_entry.setAttributeName(i, m_attributeNames.getAttrib(i));
        m_entry.setAttributeType(i, m_code.getAttribType(i));
        m_entry.setAttributeDefault(i, m_code.getAttrib(i));
    }
}

// Attribute numbers run from 0 to 7; the accessors taking an int check here before they cast it to
// unsigned.
void CseDataC::checkIndex(int i_nAttr)
{
    QUARLO_ASSERT(0<=i_nAttr && i_nAttr < NUM_OF_ATTRIBUTES);
}

bool CseDataC::hasOpenMandatoryAttributes() const
{
    for (int i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        if (isAttributeOpen(i)) {
            return true;
        }
    }
    return false;
}

bool CseDataC::isAttributeOpen(int i_nAttr) const
{
    checkIndex(i_nAttr);
    return m_entry.getAttribFlags(static_cast<unsigned>(i_nAttr)) == MODE_OPEN;
}

// Leaves a fixed attribute fixed, as only the open mode is turned into free.
void CseDataC::closeAttribute(int i_nAttr)
{
    if (isAttributeOpen(i_nAttr)) {
        m_entry.setAttributeMode(static_cast<unsigned>(i_nAttr), MODE_FREE);
    }
}

bool CseDataC::isAttributeFixed(int i_nAttr) const
{
    checkIndex(i_nAttr);
    return m_entry.getAttribFlags(static_cast<unsigned>(i_nAttr)) == MODE_FIXED;
}

const char* CseDataC::getAttributeName(int i_nAttr) const
{
    checkIndex(i_nAttr);
    return m_attributeNames.getAttrib(static_cast<unsigned>(i_nAttr));
}

const char* CseDataC::getAttributeValue(int i_nAttr) const
{
    checkIndex(i_nAttr);
    return m_code.getAttrib(static_cast<unsigned>(i_nAttr));
}

std::int32_t CseDataC::getAttributeType(int i_nAttr) const
{
    checkIndex(i_nAttr);
    return m_code.getAttribType(static_cast<unsigned>(i_nAttr));
}

void CseDataC::setAttributeValue(int i_nAttr, const char* i_pcValue)
{
    checkIndex(i_nAttr);
    m_code.setAttribute(static_cast<unsigned>(i_nAttr), i_pcValue);
}

void CseDataC::setSearchPattern(const char* i_pcPattern)
{
    copyText(m_searchPattern, i_pcPattern);
}

void CseDataC::setPointId(const char* i_pcPointId)
{
    copyText(m_pointId, i_pcPointId);
}

void CseDataC::refreshJobName()
{
    readText(SYS_CURRENT_JOB, m_jobName);
}

bool CseDataC::isParam138Clear()
{
    std::int16_t value = 0;
    const RcT rc = olmetGetSysShort(STA_CODE_AFTER_MEASUREMENT, &value);
    QUARLO_ASSERT(RC_OK==rc);
    return value == 0;
}

void CseDataC::getCode(FSCodeRecordC* o_pRecord) const
{
    if (o_pRecord == nullptr) {
        return;
    }
    o_pRecord->setCode(m_code.getCode());
    o_pRecord->setDescription(m_code.getDescription());
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        o_pRecord->setAttributeType(i, m_code.getAttribType(i));
        o_pRecord->setAttribute(i, m_code.getAttrib(i));
    }
    o_pRecord->setJobName(m_jobName);
}

void CseDataC::getAttributeNames(FSCodeAttributesC* o_pRecord) const
{
    if (o_pRecord == nullptr) {
        return;
    }
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        o_pRecord->setAttribute(i, m_attributeNames.getAttrib(i));
    }
    o_pRecord->setJobName(m_jobName);
}

// Stores two records with the same job, stamp and program ids. The attributes record goes first,
// because the code record needs its record id for the link; if it cannot be stored, no code record
// is tried.
bool CseDataC::recordCode(const DateTimeC& i_stamp, char i_applId, char i_subApplId, const char* i_pcPointId,
                          const char* i_pcJobName, FSCodeExtC::SideT i_side)
{
    if (i_pcJobName == nullptr || i_pcJobName[0] == '\0') {
        if (!ensureCurrentJob()) {
            selectDefaultJob(false);
        }
    }
    // Read again here because the step above may have changed the current job.
    refreshJobName();
    const char* const pcJob = i_pcJobName != nullptr && i_pcJobName[0] != '\0' ? i_pcJobName : m_jobName;

    FSCodeAttributesC attributes;
    getAttributeNames(&attributes);
    attributes.setJobName(pcJob);
    attributes.setDateTime(i_stamp);
    attributes.setApplicationId(static_cast<std::uint8_t>(i_applId));
    attributes.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
    if (!attributes.store()) {
        return false;
    }

    FSCodeExtC code;
    getCode(&code);
    code.setJobName(pcJob);
    code.setAttributesRecId(attributes.getRecId());
    code.setDateTime(i_stamp);
    code.setApplicationId(static_cast<std::uint8_t>(i_applId));
    code.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
    // Only null falls back to the id set by setPointId; an empty id is taken as given.
    code.setPtId(i_pcPointId != nullptr ? i_pcPointId : m_pointId);
    code.setMeasurementSide(i_side);
    return code.store();
}

// The filter gets the stored copy of the pattern, so at most 17 characters count. The current code
// is replaced even when nothing matches.
int CseDataC::searchCode(const char* i_pcPattern)
{
    setSearchPattern(i_pcPattern);
    FSCodeIteratorC* const pIter = CseSearchEngineC::getInstance()->getIterator();
    pIter->initFilter(m_searchPattern);
    const int count = pIter->total();
    loadCurrentFromList();
    return count;
}

// False leaves the current code as it was, when there is no second match to go to or the iterator
// stands on none.
bool CseDataC::stepCode(bool i_bBackward)
{
    FSCodeIteratorC* const pIter = CseSearchEngineC::getInstance()->getIterator();
    if (pIter->total() <= 1 || pIter->position() == 0) {
        return false;
    }
    if (i_bBackward) {
        pIter->prev();
    } else {
        pIter->next();
    }
    loadCurrentFromList();
    return true;
}

bool CseDataC::gotoCodeRecord(const FSAddressC& i_address)
{
    FSCodeIteratorC* const pIter = CseSearchEngineC::getInstance()->getIterator();
    const int count = pIter->total();
    if (count < 2 || pIter->position() == 0) {
        return false;
    }
    // An entry deleted since the search is no longer among the matches: one
    // lap over them all is enough to know.
    for (int steps = 0; steps < count; ++steps) {
        if (pIter->current() == i_address) {
            loadCurrentFromList();
            return true;
        }
        pIter->next();
    }
    return false;
}

void CseDataC::getListPosition(int& o_position, int& o_count)
{
    FSCodeIteratorC* const pIter = CseSearchEngineC::getInstance()->getIterator();
    o_position = pIter->position();
    o_count = pIter->total();
}

// Restores straight into the working entry, then has setCode fill the current code from it.
bool CseDataC::loadCurrentFromList()
{
    const FSAddressC address = CseSearchEngineC::getInstance()->getIterator()->current();
    const bool bFound = address.isValid() && m_entry.restore(address);
    // A failed restore may leave the entry in any state, so it is blanked before setCode reads it.
    if (!bFound) {
        initCodeRecord(m_entry);
    }
    setCode(m_entry);
    return bFound;
}

CseSearchEngineC::CseSearchEngineC() : m_pManager(FlashBlockManagerC::get()) {}

FSCodeIteratorC* CseSearchEngineC::getIterator()
{
    // The iterator keeps the block manager it was made with; after a restart
    // of the storage it starts again on the new one, and the manager is made
    // before the iterator walks its blocks.
    const FlashBlockManagerC* const pManager = FlashBlockManagerC::get();
    if (pManager != m_pManager || !m_iter.isValid()) {
        // Assigned in place, so the pointer handed out stays the same. The last search pattern is
        // not applied to the new iterator here; searchCode does that.
        m_iter = FSCodeIteratorC();
        m_pManager = pManager;
    }
    return &m_iter;
}

CseSearchEngineC::~CseSearchEngineC() = default;

bool CseSearchEngineC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

void* CseSearchEngineC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void CseSearchEngineC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

CseSearchEngineC* CseSearchEngineC::getInstance()
{
    if (s_pTheCseSearchEngine == nullptr) {
        s_pTheCseSearchEngine = new CseSearchEngineC();
        QUARLO_ASSERT(s_pTheCseSearchEngine!=0);
    }
    return s_pTheCseSearchEngine;
}

// A text of 16 characters is converted, one of 17 gives the empty text. Since the buffer is
// shared, a result must be used or copied before the next call: two calls in one expression would
// both show the later text.
const char* toCharBuffer(const WStringC& i_text)
{
    static char s_buffer[FSItemC::TEXT_SIZE];
    s_buffer[0] = '\0';
    if (i_text.length() < CseDataC::TEXT_SIZE - 1 && !i_text.getString(s_buffer, sizeof s_buffer)) {
        s_buffer[0] = '\0';
    }
    return s_buffer;
}

// Goes through an 8-bit copy and writes the whole text back, replacing one character by one, so
// positions do not shift.
void replaceChars(WStringC& io_text, char i_from, char i_to)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    io_text.getString(buffer, sizeof buffer);
    for (char* pc = buffer; *pc != '\0'; ++pc) {
        if (*pc == i_from) {
            *pc = i_to;
        }
    }
    // The text is passed as an argument, not as the format, so a percent sign in it stays a plain
    // character.
    io_text.format("%s", buffer);
}

void beginCodeList()
{
    constexpr const char* CODE_LIST_NAME = "OrvexCodeList";
    constexpr std::uint16_t DEFAULT_CODE_LIST_TEMPLATE = 1000;
    // The empty record that keeps the list's block is deleted at once: it
    // does not count.
    FSItemIteratorC records;
    records.setFileType(FSItemC::CODELIST);
    records.start(false);
    // One counted record is enough to stop, so a list in use gets no second info record and keeps
    // its template.
    if (records.total() > 0) {
        return;
    }
    FSCodeListInfoC info;
    info.setName(CODE_LIST_NAME);
    info.store();
    setCodeListTemplateId(DEFAULT_CODE_LIST_TEMPLATE);
}
