#include "mmii/ptiditer.h"

#include <algorithm>
#include <cstring>

#include "lib_fld/blockman.h"
#include "lib_fld/fs_index.h"
#include "plat/debug.h"

FSPointIdIteratorC::FSPointIdIteratorC() = default;

FSPointIdIteratorC::~FSPointIdIteratorC() = default;

void FSPointIdIteratorC::start(bool i_bAtEnd)
{
    setFileType(FSItemC::MEASUREMENT);
    FSItemIteratorC::start(i_bAtEnd);
}

void FSPointIdIteratorC::setPointIdPattern(const char* i_pPattern)
{
    invalidate();
    const char* const pPattern = i_pPattern != nullptr ? i_pPattern : "";
    m_nPatternLength = static_cast<int>(strnlen(pPattern, PATTERN_MAXLEN));
    std::memset(m_szPattern, 0, sizeof m_szPattern);
    std::memcpy(m_szPattern, pPattern, static_cast<std::size_t>(m_nPatternLength));
    m_bPatternSet = m_nPatternLength > 0;
    m_bAnyId = std::strspn(m_szPattern, "*") == static_cast<std::size_t>(m_nPatternLength);
}

bool FSPointIdIteratorC::readPointId(const FSAddressC& i_address, char (&o_id)[PATTERN_MAXLEN + 1])
{
    std::memset(o_id, 0, sizeof o_id);
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const std::uint8_t* pData = nullptr;
    int length = 0;
    if (!QUARLO_ASSERT(pFBM != nullptr) || !pFBM->getRecord(i_address, pData, length)) {
        return false;
    }
    return readPointId(pData, length, o_id);
}

namespace {

// The terminator of the record's point id; none where the record ends before
// one, or holds more than 16 characters there: nothing beyond its own bytes
// is read.
const void* pointIdEnd(const std::uint8_t* i_pData, int i_nLength)
{
    static_assert(FSPointIdIteratorC::PATTERN_MAXLEN == FSItemC::MAX_TEXT);
    return FSFileIndexC::textEnd(i_pData, i_nLength, FSRecordC::HEADER_SIZE);
}

} // namespace

bool FSPointIdIteratorC::readPointId(const std::uint8_t* i_pData, int i_nLength, char (&o_id)[PATTERN_MAXLEN + 1])
{
    const void* const pEnd = pointIdEnd(i_pData, i_nLength);
    if (pEnd == nullptr) {
        std::memset(o_id, 0, sizeof o_id);
        return false;
    }
    const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(pEnd) - i_pData) -
                        static_cast<std::size_t>(FSRecordC::HEADER_SIZE);
    std::memcpy(o_id, i_pData + FSRecordC::HEADER_SIZE, length);
    std::memset(o_id + length, 0, sizeof o_id - length);
    return true;
}

bool FSPointIdIteratorC::accept(const FSAddressC& i_address) const
{
    if (!m_bPatternSet) {
        return FSItemIteratorC::accept(i_address);
    }
    // The record is read once for its type and its id: a search over a
    // full job calls this for every record of it.
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const std::uint8_t* pData = nullptr;
    int length = 0;
    std::uint16_t flags = 0;
    if (!QUARLO_ASSERT(pFBM != nullptr) || !pFBM->getRecord(i_address, pData, length, flags)) {
        return false;
    }
    const std::uint8_t type = FSItemC::isRecordType(pData[0]) ? pData[0] : 0;
    if (!acceptsType(type) || !acceptsState(flags)) {
        return false;
    }
    if (m_bAnyId) {
        return pointIdEnd(pData, length) != nullptr;
    }
    char id[PATTERN_MAXLEN + 1];
    return readPointId(pData, length, id) && matchId(m_szPattern, id, m_nPatternLength, 0) == 0;
}

int FSPointIdIteratorC::acceptFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags) const
{
    // accept's tests where the index holds what they read: the type, and for
    // a pattern of wildcards alone, whether the id is whole.
    if (m_bPatternSet && !m_bAnyId) {
        return -1;
    }
    const bool bAccepted = acceptsType(i_index.type(i_nOrdinal)) && acceptsState(i_nFlags) &&
                           (!m_bPatternSet || i_index.hasWholeId(i_nOrdinal));
    return bAccepted ? 1 : 0;
}

bool FSPointIdIteratorC::acceptKey(std::string& io_key) const
{
    // Matched over the pattern's length, as accept matches.
    io_key += 'P';
    io_key += m_bPatternSet ? std::string(m_szPattern, static_cast<std::size_t>(m_nPatternLength)) : std::string();
    return true;
}

bool FSPointIdIteratorC::candidateOrdinals(const FSFileIndexC& i_index, std::vector<int>& o_ordinals) const
{
    return m_bPatternSet && ordinalsWithText(i_index, FSRecordC::HEADER_SIZE, m_szPattern, o_ordinals);
}
