#include "lib_fld/fs_index.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <limits>

#include "lib_fld/blockman.h"
#include "plat/debug.h"

namespace {

const std::vector<int> NO_ORDINALS;

} // namespace

FSFileIndexC::FSFileIndexC(const char* i_pName, std::uint32_t i_nTag)
{
    setFile(i_pName, i_nTag);
}

bool FSFileIndexC::isValid() const
{
    return m_addresses.size() == m_keys.size() && m_addresses.size() == m_types.size() &&
           m_addresses.size() == m_facts.size();
}

void FSFileIndexC::setFile(const char* i_pName, std::uint32_t i_nTag)
{
    if (isFile(i_pName, i_nTag)) {
        return;
    }
    std::memset(m_szName, 0, sizeof m_szName);
    if (i_pName != nullptr) {
        std::strncpy(m_szName, i_pName, FlashBlockC::MAX_NAME);
    }
    m_nTag = i_nTag;
    clear();
}

bool FSFileIndexC::isFile(const char* i_pName, std::uint32_t i_nTag) const
{
    return m_nTag == i_nTag && std::strncmp(m_szName, i_pName != nullptr ? i_pName : "", FlashBlockC::MAX_NAME) == 0;
}

void FSFileIndexC::clear()
{
    m_bBuilt = false;
    m_nLastOrdinal = -1;
    m_addresses.clear();
    m_keys.clear();
    m_types.clear();
    m_facts.clear();
    for (std::vector<int>& ordinals : m_byType) {
        ordinals.clear();
    }
    m_byText.clear();
}

namespace {

const FlashBlockC* blockAt(const FSAddressC& i_address)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    return pFBM != nullptr ? pFBM->getBlock(i_address.getBlock()) : nullptr;
}

} // namespace

std::uint32_t FSFileIndexC::walkKey(const FSAddressC& i_address)
{
    return walkKey(i_address, blockAt(i_address));
}

std::uint32_t FSFileIndexC::walkKey(const FSAddressC& i_address, const FlashBlockC* i_pBlock)
{
    if (i_pBlock == nullptr || !i_address.isValid()) {
        return 0;
    }
    return (std::uint32_t{i_pBlock->getSequence()} << 16) | static_cast<std::uint16_t>(i_address.getIndex());
}

const void* FSFileIndexC::textEnd(const std::uint8_t* i_pData, int i_nLength, int i_nOffset)
{
    const int room = std::min(i_nLength - i_nOffset, FSItemC::MAX_TEXT + 1);
    return i_pData != nullptr && room > 0 ? std::memchr(i_pData + i_nOffset, 0, static_cast<std::size_t>(room))
                                          : nullptr;
}

void FSFileIndexC::add(const FSAddressC& i_address, std::uint32_t i_nKey, const std::uint8_t* i_pData, int i_nLength)
{
    const std::uint8_t nType = i_pData != nullptr && FSItemC::isRecordType(i_pData[0]) ? i_pData[0] : 0;
    const int ordinal = size();
    m_addresses.push_back(i_address);
    m_keys.push_back(i_nKey);
    m_types.push_back(nType);
    FactsT facts{textEnd(i_pData, i_nLength, FSRecordC::HEADER_SIZE) != nullptr ? FACT_WHOLE_ID : std::uint8_t{0}, 0,
                 0};
    facts.nBits |= textEnd(i_pData, i_nLength, 1) != nullptr ? FACT_TEXT_AT_1 : 0;
    FSMeasurementC::SearchFieldsT fields;
    if (nType == FSItemC::FS_MEASUREMENT && FSMeasurementC::searchFieldsOf(i_pData, i_nLength, fields)) {
        facts.nBits |= FACT_SEARCH_FIELDS | (fields.bDistanceAvailable ? FACT_DISTANCE : 0);
        facts.nApplicationId = fields.nApplicationId;
        facts.nSubApplicationId = fields.nSubApplicationId;
    }
    m_facts.push_back(facts);
    m_byType[nType].push_back(ordinal);
    if (m_nTag == FSItemC::MEASUREMENT) {
        // A job's point ids are looked up by every program: hashed as the
        // records come, so that the first lookup finds them hashed.
        m_byText.try_emplace({nType, FSRecordC::HEADER_SIZE});
    }
    for (auto& [typeOffset, texts] : m_byText) {
        if (typeOffset.first == nType) {
            addText(texts, typeOffset.second, i_pData, i_nLength, ordinal, nullptr);
        }
    }
}

namespace {

// FNV-1a over the text's letters in upper case: a point id pattern compares
// them in either case.
constexpr std::uint32_t HASH_START = 2166136261U;
constexpr std::uint32_t HASH_PRIME = 16777619U;
std::uint32_t hashStepUpper(std::uint32_t i_nHash, unsigned char i_upper)
{
    return (i_nHash ^ i_upper) * HASH_PRIME;
}
std::uint32_t hashStep(std::uint32_t i_nHash, unsigned char i_c)
{
    return hashStepUpper(i_nHash, static_cast<unsigned char>(std::toupper(i_c)));
}

std::uint32_t hashOf(const char* i_pText)
{
    std::uint32_t hash = HASH_START;
    for (const char* p = i_pText != nullptr ? i_pText : ""; *p != '\0'; ++p) {
        hash = hashStep(hash, static_cast<unsigned char>(*p));
    }
    return hash;
}

} // namespace

// The C library's upper case of every byte: the same letters as hashStep,
// without a call per letter.
struct FSFileIndexC::UpperCaseT {
    std::array<unsigned char, 256> of{};
    UpperCaseT()
    {
        for (std::size_t c = 0; c < of.size(); ++c) {
            of[c] = static_cast<unsigned char>(std::toupper(static_cast<int>(c)));
        }
    }
};

namespace {

bool recordBytes(const FSAddressC& i_address, const std::uint8_t*& o_pData, int& o_nLength)
{
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    return pFBM != nullptr && pFBM->getRecord(i_address, o_pData, o_nLength);
}

// The hash of the text at the offset up to its terminator; false when the
// record ends first or the text is longer than a stored text may be.
bool hashTextAt(const std::uint8_t* i_pData, int i_nLength, int i_nOffset, std::uint32_t& o_nHash,
                const unsigned char* i_pUpper)
{
    const void* const pEnd = FSFileIndexC::textEnd(i_pData, i_nLength, i_nOffset);
    if (pEnd == nullptr) {
        return false;
    }
    std::uint32_t hash = HASH_START;
    for (const std::uint8_t* p = i_pData + i_nOffset; p != pEnd; ++p) {
        hash = i_pUpper != nullptr ? hashStepUpper(hash, i_pUpper[*p]) : hashStep(hash, *p);
    }
    o_nHash = hash;
    return true;
}

// The whole text at the offset is the given one, letters in either case:
// what tells a record of the id from one whose id only shares its hash.
bool textAtIs(const FSAddressC& i_address, int i_nOffset, const char* i_pText)
{
    const std::uint8_t* pData = nullptr;
    int length = 0;
    if (!recordBytes(i_address, pData, length)) {
        return false;
    }
    for (int k = 0; k <= FSItemC::MAX_TEXT && i_nOffset + k < length; ++k) {
        const unsigned char stored = pData[i_nOffset + k];
        const auto asked = static_cast<unsigned char>(i_pText[k]);
        if (stored == 0) {
            return asked == 0;
        }
        if (std::toupper(stored) != std::toupper(asked)) {
            return false;
        }
    }
    return false;
}

} // namespace

void FSFileIndexC::addText(TextHashesT& io_texts, int i_nOffset, const std::uint8_t* i_pData, int i_nLength,
                           int i_nOrdinal, const UpperCaseT* i_pUpper)
{
    std::uint32_t hash = 0;
    if (hashTextAt(i_pData, i_nLength, i_nOffset, hash, i_pUpper != nullptr ? i_pUpper->of.data() : nullptr)) {
        io_texts.recent.push_back({hash, static_cast<std::int32_t>(i_nOrdinal)});
    }
}

void FSFileIndexC::sortByHash(std::vector<HashedOrdinalT>& io_items, std::vector<HashedOrdinalT>& io_buffer)
{
    // A byte of the hash a pass, each pass stable: items of one hash keep
    // the order they came in.
    io_buffer.resize(io_items.size());
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<std::size_t, 257> starts{};
        for (const HashedOrdinalT& item : io_items) {
            ++starts[((item.nHash >> shift) & 0xFFU) + 1];
        }
        for (std::size_t b = 1; b < starts.size(); ++b) {
            starts[b] += starts[b - 1];
        }
        for (const HashedOrdinalT& item : io_items) {
            io_buffer[starts[(item.nHash >> shift) & 0xFFU]++] = item;
        }
        io_items.swap(io_buffer);
    }
}

void FSFileIndexC::settle(TextHashesT& io_texts, bool i_bAll)
{
    // A lookup reads the waiting ones one by one: a batch of them is merged
    // in once it grows past a small share of the rest.
    if (io_texts.recent.empty() || (!i_bAll && io_texts.recent.size() < 64 + io_texts.sorted.size() / 32)) {
        return;
    }
    if (io_texts.sorted.empty()) {
        // The first batch, often every record of a job. The waiting ones are
        // in ordinal order, so sorting by hash alone gives (hash, ordinal)
        // order; the empty sorted list serves as the buffer.
        sortByHash(io_texts.recent, io_texts.sorted);
        io_texts.sorted.swap(io_texts.recent);
        io_texts.recent.clear();
        return;
    }
    std::sort(io_texts.recent.begin(), io_texts.recent.end());
    const auto middle = static_cast<std::ptrdiff_t>(io_texts.sorted.size());
    io_texts.sorted.insert(io_texts.sorted.end(), io_texts.recent.begin(), io_texts.recent.end());
    std::inplace_merge(io_texts.sorted.begin(), io_texts.sorted.begin() + middle, io_texts.sorted.end());
    io_texts.recent.clear();
}

void FSFileIndexC::withText(std::uint8_t i_nType, int i_nOffset, const char* i_pText,
                            std::vector<int>& o_ordinals) const
{
    o_ordinals.clear();
    if (i_nType > FSItemC::FS_LAST_TYPE || i_nOffset < 0 || i_pText == nullptr) {
        return;
    }
    const auto [found, bNew] = m_byText.try_emplace({i_nType, i_nOffset});
    TextHashesT& texts = found->second;
    if (bNew) {
        texts.recent.reserve(m_byType[i_nType].size());
        const UpperCaseT upper;
        // The records come block by block: each block is looked up once.
        const FlashBlockC* pBlock = nullptr;
        int nBlock = -1;
        for (const int ordinal : m_byType[i_nType]) {
            const FSAddressC address = m_addresses[static_cast<std::size_t>(ordinal)];
            if (address.getBlock() != nBlock) {
                nBlock = address.getBlock();
                pBlock = blockAt(address);
            }
            const std::uint8_t* pData = nullptr;
            int length = 0;
            if (pBlock != nullptr && pBlock->isAttached() && pBlock->getRecord(address.getIndex(), pData, length)) {
                addText(texts, i_nOffset, pData, length, ordinal, &upper);
            }
        }
        settle(texts, true);
        texts.sorted.shrink_to_fit();
        texts.recent.shrink_to_fit();
    }
    const std::uint32_t hash = hashOf(i_pText);
    // The sorted ones first: their ordinals are all below those waiting.
    const auto from = std::lower_bound(texts.sorted.begin(), texts.sorted.end(),
                                       HashedOrdinalT{hash, std::numeric_limits<std::int32_t>::min()});
    for (auto it = from; it != texts.sorted.end() && it->nHash == hash; ++it) {
        if (textAtIs(m_addresses[static_cast<std::size_t>(it->nOrdinal)], i_nOffset, i_pText)) {
            o_ordinals.push_back(it->nOrdinal);
        }
    }
    for (const HashedOrdinalT& waiting : texts.recent) {
        if (waiting.nHash == hash && textAtIs(m_addresses[static_cast<std::size_t>(waiting.nOrdinal)], i_nOffset, i_pText)) {
            o_ordinals.push_back(waiting.nOrdinal);
        }
    }
}

std::size_t FSFileIndexC::textBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [typeOffset, texts] : m_byText) {
        bytes += (texts.sorted.capacity() + texts.recent.capacity()) * sizeof(HashedOrdinalT);
    }
    return bytes;
}

void FSFileIndexC::reserveFor(FlashFileBlockIteratorC& io_blocks)
{
    // Room for every entry of the file at once: a full job's index is
    // allocated once, not grown step by step. Records added later grow it.
    std::size_t entries = 0;
    for (const FlashBlockC* pBlock = io_blocks.first(); pBlock != nullptr; pBlock = io_blocks.next()) {
        entries += static_cast<std::size_t>(pBlock->getRecordCount());
    }
    m_addresses.reserve(entries);
    m_keys.reserve(entries);
    m_types.reserve(entries);
    m_facts.reserve(entries);
}

bool FSFileIndexC::refresh()
{
    const std::uint32_t changes = FlashBlockManagerC::changeCount();
    const std::uint32_t rewrites = FlashBlockManagerC::rewriteCount();
    if (m_bBuilt && changes == m_nChanges) {
        return false;
    }
    const bool bAnew = !m_bBuilt || rewrites != m_nRewrites;
    if (bAnew) {
        clear();
        ++m_nBuilds;
    }
    // Block by block in sequence order, each block's records in one pass
    // over its entries: from the file's first block, or (only records added
    // at the file's end) on after the last record known.
    FlashFileBlockIteratorC blocks;
    blocks.setNameFilter(m_szName);
    blocks.setTagFilter(m_nTag);
    FlashBlockC* pBlock = nullptr;
    int from = 0;
    if (m_addresses.empty()) {
        reserveFor(blocks);
        pBlock = blocks.first();
    } else {
        const FSAddressC last = m_addresses.back();
        FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
        pBlock = pFBM != nullptr ? pFBM->getBlock(last.getBlock()) : nullptr;
        pBlock = pBlock != nullptr && blocks.setTo(pBlock) ? pBlock : nullptr;
        from = last.getIndex() + 1;
    }
    for (; pBlock != nullptr; pBlock = blocks.next(), from = 0) {
        const auto nBlock = static_cast<std::int16_t>(blocks.currentNumber());
        pBlock->visitWritten(from, [&](int i_nIndex, const std::uint8_t* i_pData, int i_nLength) {
            const FSAddressC address(nBlock, static_cast<std::int16_t>(i_nIndex));
            add(address, walkKey(address, pBlock), i_pData, i_nLength);
        });
    }
    for (auto& [typeOffset, texts] : m_byText) {
        // Built anew: all sorted at once, and no room kept beyond them.
        settle(texts, bAnew);
        if (bAnew) {
            texts.sorted.shrink_to_fit();
            texts.recent.shrink_to_fit();
        }
    }
    m_bBuilt = true;
    m_nChanges = FlashBlockManagerC::changeCount();
    m_nRewrites = FlashBlockManagerC::rewriteCount();
    return bAnew;
}

int FSFileIndexC::ordinalOf(const FSAddressC& i_address) const
{
    if (!i_address.isValid()) {
        return -1;
    }
    // A record's related records are looked up one after another.
    if (m_nLastOrdinal >= 0 && m_nLastOrdinal < size() && m_addresses[static_cast<std::size_t>(m_nLastOrdinal)] == i_address) {
        return m_nLastOrdinal;
    }
    const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), walkKey(i_address));
    if (found == m_keys.end() || m_addresses[static_cast<std::size_t>(found - m_keys.begin())] != i_address) {
        return -1;
    }
    m_nLastOrdinal = static_cast<int>(found - m_keys.begin());
    return m_nLastOrdinal;
}

const std::vector<int>& FSFileIndexC::ofType(std::uint8_t i_nType) const
{
    return i_nType <= FSItemC::FS_LAST_TYPE ? m_byType[i_nType] : NO_ORDINALS;
}

int FSFileIndexC::lastOfTypeBefore(std::uint8_t i_nType, int i_nOrdinal) const
{
    const std::vector<int>& ordinals = ofType(i_nType);
    const auto found = std::lower_bound(ordinals.begin(), ordinals.end(), i_nOrdinal);
    return found == ordinals.begin() ? -1 : *(found - 1);
}

int FSFileIndexC::firstOfTypeFrom(std::uint8_t i_nType, int i_nOrdinal) const
{
    const std::vector<int>& ordinals = ofType(i_nType);
    const auto found = std::lower_bound(ordinals.begin(), ordinals.end(), i_nOrdinal);
    return found == ordinals.end() ? -1 : *found;
}

bool FSFileIndexC::isDeleted(const FSAddressC& i_address)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    std::uint16_t flags = 0;
    return pFBM == nullptr || !pFBM->getRecordFlags(i_address, flags) || (flags & FlashBlockC::REC_DELETED) != 0;
}

int FSFileIndexC::hasWholeText(int i_nOrdinal, int i_nOffset) const
{
    if (i_nOffset == FSRecordC::HEADER_SIZE) {
        return hasWholeId(i_nOrdinal) ? 1 : 0;
    }
    if (i_nOffset != 1) {
        return -1;
    }
    return i_nOrdinal >= 0 && i_nOrdinal < size() &&
                   (m_facts[static_cast<std::size_t>(i_nOrdinal)].nBits & FACT_TEXT_AT_1) != 0
               ? 1
               : 0;
}

bool FSFileIndexC::searchFields(int i_nOrdinal, FSMeasurementC::SearchFieldsT& o_fields) const
{
    o_fields = FSMeasurementC::SearchFieldsT();
    if (i_nOrdinal < 0 || i_nOrdinal >= size()) {
        return false;
    }
    const FactsT& facts = m_facts[static_cast<std::size_t>(i_nOrdinal)];
    if ((facts.nBits & FACT_SEARCH_FIELDS) == 0) {
        return false;
    }
    o_fields.nApplicationId = facts.nApplicationId;
    o_fields.nSubApplicationId = facts.nSubApplicationId;
    o_fields.bDistanceAvailable = (facts.nBits & FACT_DISTANCE) != 0;
    return true;
}

FSAddressC FSFileIndexC::lastLive(std::uint8_t i_nType) const
{
    const std::vector<int>& ordinals = ofType(i_nType);
    for (auto it = ordinals.rbegin(); it != ordinals.rend(); ++it) {
        const FSAddressC found = m_addresses[static_cast<std::size_t>(*it)];
        if (!isDeleted(found)) {
            return found;
        }
    }
    return FSAddressC();
}

void FSFileIndexC::keepUp(const char* i_pName, std::uint32_t i_nTag)
{
    for (FSFileIndexC& index : slots()) {
        if (index.m_bBuilt && index.isFile(i_pName, i_nTag)) {
            index.refresh();
            return;
        }
    }
}

std::array<FSFileIndexC, 8>& FSFileIndexC::slots()
{
    // Two jobs' measurements and fixed points and the code list at once, so
    // that going from one job to another and back finds both still indexed;
    // the oldest gives way to another file.
    static std::array<FSFileIndexC, 8> s_indexes;
    return s_indexes;
}

FSFileIndexC& FSFileIndexC::shared(const char* i_pName, std::uint32_t i_nTag)
{
    std::array<FSFileIndexC, 8>& s_indexes = slots();
    static std::size_t s_nNext = 0;
    // Lookups come in runs on one file: the one asked for last is tried first.
    static std::size_t s_nLast = 0;
    for (std::size_t k = 0; k < s_indexes.size(); ++k) {
        const std::size_t slot = (s_nLast + k) % s_indexes.size();
        FSFileIndexC& index = s_indexes[slot];
        if (index.m_bBuilt && index.isFile(i_pName, i_nTag)) {
            index.refresh();
            s_nLast = slot;
            return index;
        }
    }
    s_nLast = s_nNext;
    FSFileIndexC& index = s_indexes[s_nNext];
    s_nNext = (s_nNext + 1) % s_indexes.size();
    index.setFile(i_pName, i_nTag);
    index.clear();
    index.refresh();
    return index;
}

// ---------------------------------------------------------------------------
// FSIndexIteratorC

FSIndexIteratorC::FSIndexIteratorC(const char* i_pName, std::uint32_t i_nTag,
                                   std::initializer_list<std::uint8_t> i_types, int i_nStateMode)
    : m_nTag(i_nTag), m_nStateMode(i_nStateMode)
{
    if (i_pName != nullptr) {
        std::strncpy(m_szName, i_pName, FlashBlockC::MAX_NAME);
    }
    for (const std::uint8_t nType : i_types) {
        if (QUARLO_ASSERT(m_nTypes < MAX_TYPES)) {
            m_types[m_nTypes++] = nType;
        }
    }
    rewind();
}

bool FSIndexIteratorC::isValid() const
{
    return m_nTypes >= 0 && m_nTypes <= MAX_TYPES && m_nStateMode >= FSItemIteratorC::SHOW_ALL &&
           m_nStateMode <= FSItemIteratorC::HIDE_DELETED_AND_MARKED;
}

const FSFileIndexC& FSIndexIteratorC::index()
{
    const FSFileIndexC& fileIndex = FSFileIndexC::shared(m_szName, m_nTag);
    if (&fileIndex != m_pIndex || fileIndex.buildCount() != m_nIndexBuilds) {
        // Built anew (or handed out from another slot): ordinals from before
        // no longer hold, the record's address does.
        m_pIndex = &fileIndex;
        m_nIndexBuilds = fileIndex.buildCount();
        m_nOrdinal = fileIndex.ordinalOf(m_current);
        if (m_nOrdinal < 0) {
            m_current = FSAddressC();
        }
    }
    return fileIndex;
}

void FSIndexIteratorC::seek(const FSFileIndexC& i_index, int i_nOrdinal)
{
    m_current = FSAddressC();
    m_nOrdinal = -1;
    for (int from = i_nOrdinal;;) {
        int found = -1;
        for (int t = 0; t < m_nTypes; ++t) {
            const int ordinal = i_index.firstOfTypeFrom(m_types[t], from);
            if (ordinal >= 0 && (found < 0 || ordinal < found)) {
                found = ordinal;
            }
        }
        if (found < 0) {
            return;
        }
        const FSAddressC address = i_index.address(found);
        if (FSItemIteratorC::stateAccepts(address, m_nStateMode)) {
            m_current = address;
            m_nOrdinal = found;
            return;
        }
        from = found + 1;
    }
}

void FSIndexIteratorC::rewind()
{
    m_current = FSAddressC();
    seek(index(), 0);
}

void FSIndexIteratorC::next()
{
    if (isAtEnd()) {
        return;
    }
    const FSFileIndexC& fileIndex = index();
    if (!isAtEnd()) {
        seek(fileIndex, m_nOrdinal + 1);
    }
}
