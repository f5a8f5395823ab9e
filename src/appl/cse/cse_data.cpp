/*
 * Holds the current code split over two records: m_code carries the code, description and
 * attribute values, m_attributeNames the names that go with them. A code enters through setCode,
 * either from the instrument's values (importFromParams) or from a code-list entry
 * (gotoCodeRecord). It leaves through recordCode, which stores the names first and then the code
 * record that points to them. Searches run on one shared iterator, so a new search replaces the
 * filter under whoever is still stepping through the previous one.
 */
#include "appl/cse/cse_data.h"

#include <cstdio>
#include <cstring>

#include "appl/com/com_curjob.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t SYS_JOB_NAME = 913;
constexpr std::uint16_t SYS_CODE = 41;
constexpr std::uint16_t SYS_FIRST_ATTRIBUTE = 42;
constexpr std::uint16_t SYS_DESCRIPTION = 75;
constexpr std::uint16_t STA_CODE_AFTER_MEASUREMENT = 138;
// A blank code's attributes are texts.
constexpr std::int32_t ATTRIBUTE_TEXT = 3;

// The array reference fixes the buffer size at compile time. Clearing before the read and forcing
// the last byte afterwards keep the text terminated even when the read fails in a build where the
// assertion does not stop.
void readText(std::uint16_t i_id, char (&o_text)[CseDataC::TEXT_SIZE])
{
    std::memset(o_text, 0, sizeof o_text);
    const RcT rc = olmetGetSysString(i_id, o_text);
    QUARLO_ASSERT(RC_OK==rc);
    o_text[CseDataC::TEXT_SIZE - 1] = '\0';
}

} // namespace

CseDataC::CseDataC()
{
    importFromParams();
}

CseDataC* CseDataC::getInstance()
{
    // The constructor reads the instrument's values on the first call; later changes to them need
    // another importFromParams.
    static CseDataC s_theCodingData;
    return &s_theCodingData;
}

void CseDataC::importFromParams()
{
    refreshJobName();
    char text[TEXT_SIZE];
    m_entry.setCode("");
    m_entry.setDescription("");
    for (unsigned i = 0; i < NUM_OF_ATTRIBUTES; ++i) {
        m_entry.setAttributeType(i, ATTRIBUTE_TEXT);
        m_entry.setAttributeMode(i, 0);
    }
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

// The entry's attribute defaults become the current values. On import i_entry is m_entry itself,
// so the write to m_entry has to stay last, after the entry has been read.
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

void CseDataC::setPointId(const char* i_pcPointId)
{
    std::memset(m_pointId, 0, sizeof m_pointId);
    if (i_pcPointId != nullptr) {
        // Copies at most 17 characters; the cleared 18th byte is the terminator. A 20-character id
        // keeps its first 17.
        std::strncpy(m_pointId, i_pcPointId, TEXT_SIZE - 1);
    }
}

void CseDataC::refreshJobName()
{
    readText(SYS_JOB_NAME, m_jobName);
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

bool CseDataC::recordCode(const DateTimeC& i_stamp, char i_applId, char i_subApplId, const char* i_pcPointId,
                          const char* i_pcJobName)
{
    if (i_pcJobName == nullptr || i_pcJobName[0] == '\0') {
        if (!ensureCurrentJob()) {
            selectDefaultJob(false);
        }
    }
    // Comes after the job selection above, which may have changed the current job.
    refreshJobName();
    const char* const pcJob = i_pcJobName != nullptr && i_pcJobName[0] != '\0' ? i_pcJobName : m_jobName;

    FSCodeAttributesC attributes;
    getAttributeNames(&attributes);
    // Replaces the m_jobName that getAttributeNames put in, since the caller may have named
    // another job.
    attributes.setJobName(pcJob);
    attributes.setDateTime(i_stamp);
    attributes.setApplicationId(static_cast<std::uint8_t>(i_applId));
    attributes.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
    // Has to be stored before the code record, which takes this record's id as its link. If it
    // fails, no code record is written.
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
    // Only null falls back to the kept point id; an empty text is used as it stands, unlike an
    // empty job name.
    code.setPtId(i_pcPointId != nullptr ? i_pcPointId : m_pointId);
    return code.store();
}

int CseDataC::searchCode(const char* i_pcPattern)
{
    std::memset(m_searchPattern, 0, sizeof m_searchPattern);
    if (i_pcPattern != nullptr) {
        std::strncpy(m_searchPattern, i_pcPattern, TEXT_SIZE - 1);
    }
    FSCodeIteratorC* const pIter = CseSearchEngineC::getInstance()->getIterator();
    pIter->initFilter(m_searchPattern);
    return pIter->total();
}

bool CseDataC::gotoCodeRecord(const FSAddressC& i_address)
{
    // Restored into a local entry first, so a failed read leaves the current code unchanged.
    FSCodeListEntryC entry;
    if (!entry.restore(i_address)) {
        return false;
    }
    setCode(entry);
    return true;
}

CseSearchEngineC* CseSearchEngineC::getInstance()
{
    static CseSearchEngineC s_theCseSearchEngine;
    return &s_theCseSearchEngine;
}
