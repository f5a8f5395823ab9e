/*
 * Stores code list entries as flash records and finds them again by number or by code text.
 * Entries are written in a fixed field order, which lets the number be read straight from the
 * record bytes without restoring the entry. Lookup by number walks the file's records, while
 * lookup by text goes through FSCodeIteratorC, which adds a code pattern to the tests of the base
 * iterator. Storing and both lookups use the same list name and the CODELIST file type, so these
 * must change together.
 */
#include "lib_fld/fs_code.h"

#include "plat/debug.h"

// ---------------------------------------------------------------------------
// FSCodeListEntryC

FSCodeListEntryC::FSCodeListEntryC() : FSItemC(FS_CODELIST_ENTRY) {}

FSCodeListEntryC::~FSCodeListEntryC() = default;

bool FSCodeListEntryC::store()
{
    return storeInFile(FSCodeListC::getCodeListName(), CODELIST);
}

// The number must directly follow the type, because getStoredCodeNo() takes it from bytes 1 and 2.
// The iterator likewise matches the code text at CODE_OFFSET, so moving a field ahead of it means
// changing that constant.
bool FSCodeListEntryC::write(FSStreamC& io_stream) const
{
    // All eight attribute groups are written whatever the count, so that
    // every entry has the same shape.
    bool ok = writeType(io_stream) && io_stream.putShort(m_sCodeNo) &&
              io_stream.putByte(static_cast<char>(m_nAttribCount)) && io_stream.putText(m_szCode) &&
              io_stream.putText(m_szDescription);
    for (int i = 0; i < MAX_ATTRIBUTES && ok; ++i) {
        ok = io_stream.putText(m_szAttribNames[i]) && io_stream.putText(m_szAttribDefaults[i]) &&
             io_stream.putByte(static_cast<char>(m_nAttribTypes[i])) &&
             io_stream.putByte(static_cast<char>(m_nAttribModes[i]));
    }
    return ok;
}

// Takes the fields in the order write() puts them. On false the entry may be partly overwritten.
bool FSCodeListEntryC::read(FSStreamC& io_stream)
{
    char count = 0;
    bool ok = readType(io_stream) && io_stream.getShort(m_sCodeNo) && io_stream.getByte(count) &&
              io_stream.getText(m_szCode) && io_stream.getText(m_szDescription);
    // Going through signed char keeps negative values where plain char is unsigned: a stored 0xFF
    // becomes -1, not 255.
    m_nAttribCount = static_cast<signed char>(count);
    for (int i = 0; i < MAX_ATTRIBUTES && ok; ++i) {
        char type = 0;
        char mode = 0;
        ok = io_stream.getText(m_szAttribNames[i]) && io_stream.getText(m_szAttribDefaults[i]) &&
             io_stream.getByte(type) && io_stream.getByte(mode);
        m_nAttribTypes[i] = static_cast<signed char>(type);
        m_nAttribModes[i] = static_cast<signed char>(mode);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// FSCodeListC

std::int16_t FSCodeListC::getStoredCodeNo(const FSAddressC& i_address)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const std::uint8_t* pData = nullptr;
    int length = 0;
    // Three bytes are the minimum: one before the number and two for the number itself.
    if (!QUARLO_ASSERT(pFBM!=0) || !pFBM->getRecord(i_address, pData, length) || length < 3) {
        return FSCodeListEntryC::NO_CODE_NO;
    }
    // Low byte first: 0x34 then 0x12 gives 0x1234, and 0xFF 0xFF gives -1.
    return static_cast<std::int16_t>(pData[1] | pData[2] << 8);
}

bool FSCodeListC::findCodeNo(std::int16_t i_sCodeNo, FSAddressC& o_address)
{
    // Cleared first, so a failed search cannot leave the caller with an old address.
    o_address.setInvalid();
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    if (!QUARLO_ASSERT(pFBM!=0)) {
        return false;
    }
    FlashFileRecordIteratorC records(getCodeListName(), FSItemC::CODELIST);
    records.setTypeFilter(FSItemC::FS_CODELIST_ENTRY);
    FSAddressC address;
    for (bool bFound = records.first(address); bFound; bFound = records.next(address)) {
        // An entry that was changed is stored again and its old copy deleted:
        // only the live copy may answer for the number.
        std::uint16_t flags = 0;
        if (pFBM->getRecordFlags(address, flags) && (flags & FlashBlockC::REC_DELETED) == 0 &&
            getStoredCodeNo(address) == i_sCodeNo) {
            o_address = address;
            return true;
        }
    }
    return false;
}

FSCodeListEntryC* FSCodeListC::loadCode(std::int16_t i_sCodeNo)
{
    FSAddressC address;
    return findCodeNo(i_sCodeNo, address) ? FSItemC::restoreNew<FSCodeListEntryC>(address) : nullptr;
}

// Takes the entry a freshly filtered iterator stands on; an invalid address means there was no
// match.
bool FSCodeListC::findCode(const char* i_pCode, FSAddressC& o_address)
{
    FSCodeIteratorC codes;
    codes.initFilter(i_pCode);
    o_address = codes.current();
    return o_address.isValid();
}

bool FSCodeListC::deleteCodeList()
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    return QUARLO_ASSERT(pFBM!=0) && pFBM->eraseFiles(nullptr, FSItemC::CODELIST);
}

// ---------------------------------------------------------------------------
// FSCodeIteratorC

FSCodeIteratorC::FSCodeIteratorC() = default;

FSCodeIteratorC::~FSCodeIteratorC() = default;

void FSCodeIteratorC::selectCodeList()
{
    setFileType(FSItemC::CODELIST);
    setJobName(FSCodeListC::getCodeListName());
    addTypeFilter(FSItemC::FS_CODELIST_ENTRY);
}

void FSCodeIteratorC::start(bool i_bAtEnd)
{
    selectCodeList();
    clearCodeFilter();
    FSItemIteratorC::start(i_bAtEnd);
}

// The filter is set before the base start because setCodeFilter() invalidates the iterator.
void FSCodeIteratorC::initFilter(const char* i_pCode)
{
    selectCodeList();
    setCodeFilter(i_pCode);
    FSItemIteratorC::start(false);
}

void FSCodeIteratorC::setCodeFilter(const char* i_pCode)
{
    invalidate();
    m_nFilterLength = static_cast<std::uint32_t>(copyPattern(m_szFilter, i_pCode));
    // A pattern of length 0 switches the filter off, so entries are then accepted on the base
    // tests alone.
    m_bCodeFilter = m_nFilterLength > 0;
}

void FSCodeIteratorC::clearCodeFilter()
{
    invalidate();
    m_bCodeFilter = false;
}

bool FSCodeIteratorC::accept(const FSAddressC& i_address) const
{
    return FSItemIteratorC::accept(i_address) &&
           (!m_bCodeFilter || storedTextMatches(i_address, FSCodeListEntryC::CODE_OFFSET, m_szFilter,
                                                static_cast<int>(m_nFilterLength)));
}

// Tests the current entry before moving, so it returns true without a step if that entry already
// matches. To reach a later match the caller has to move on first.
bool FSCodeIteratorC::nextFiltered()
{
    QUARLO_ASSERT(m_bCodeFilter==true);
    if (total() <= 0 || position() == 0) {
        return false;
    }
    // The search ends at the end of the list; it never starts over.
    const bool bWrap = isWrapping();
    // With wrapping on, a list without a match might never yield the invalid address that ends the
    // loop.
    setWrap(false);
    bool bAccepted = false;
    for (;;) {
        const FSAddressC address = current();
        if (!address.isValid()) {
            break;
        }
        if (accept(address)) {
            bAccepted = true;
            break;
        }
        FSItemIteratorC::next();
    }
    if (!bAccepted) {
        // After a miss the iterator is restarted instead of being left past the end.
        restart(false);
    }
    // Both ways out of the loop pass here, so the caller's wrap setting is restored.
    setWrap(bWrap);
    return bAccepted;
}
