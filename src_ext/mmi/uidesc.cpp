/*
 * Gives access to the layouts, texts and fonts of one UI package held in memory. load attaches the
 * master package and then its three sub-packages, and empties the description again if one of them
 * is damaged. The getters look ids up and hand out pointers to the entry data; failed lookups of
 * dialogs and texts are noted in a small table of misses. The built-in font is static and so
 * shared by all descriptions.
 */
#include "lib_mmi/uidesc.h"

#include "plat/debug.h"

FontC* UIDescriptionC::s_pBuiltInFont = nullptr;
UIDescriptionC::FontIdT UIDescriptionC::s_builtInFontId = UIDescriptionC::NO_FONT;

// The recorded misses stay; load resets them separately.
void UIDescriptionC::clear()
{
    m_fonts.detach();
    m_texts.detach();
    m_layouts.detach();
    m_master.detach();
    m_pUiBuf = nullptr;
    m_uiBufLen = 0;
}

// m_pUiBuf keeps the caller's pointer and not a copy, so the bytes must stay in place while the
// description uses them. A package with an absent part still loads, but isValid then returns
// false.
void UIDescriptionC::load(const std::uint8_t* i_pBuf, std::uint32_t i_bufLen)
{
    clear();
    resetMisses();
    m_pUiBuf = i_pBuf;
    m_uiBufLen = i_bufLen;
    bool refused = true;
    if (i_pBuf != nullptr && PackageC::isPackage(i_pBuf, i_bufLen) && m_master.attach(i_pBuf, i_bufLen) == 0) {
        refused = !attachSubPackage(ENTRY_LAYOUTS, m_layouts) || !attachSubPackage(ENTRY_TEXTS, m_texts) ||
                  !attachSubPackage(ENTRY_FONTS, m_fonts);
        // The text check needs an attached sub-package, so a package without texts skips it and is
        // not refused for that.
        if (!refused && m_texts.isAttached() && !textsAreTerminated()) {
            refused = true;
        }
    }
    if (refused) {
        // A damaged package is dropped as a whole: nothing may keep pointing
        // into bytes that failed a check.
        plat::debugOut("UIDescriptionC: UI package refused, the description is empty\n");
        clear();
    }
    // Both assertions also report a refused package, since clear has reset the two members by
    // then.
    QUARLO_ASSERT(NULL != m_pUiBuf);
    QUARLO_ASSERT(0 != m_uiBufLen);
}

// False only for a sub-package that is damaged. A missing entry or one whose
// data is not a package leaves just that part empty.
bool UIDescriptionC::attachSubPackage(std::uint16_t i_entryId, PackageC& io_package)
{
    const int rc = m_master.attachSubPackage(i_entryId, io_package);
    QUARLO_ASSERT(PackageC::SUB_MISSING != rc);
    return rc != PackageC::SUB_DAMAGED;
}

// Texts are read up to their zero unit; it must lie inside the entry, or a
// reader would run on into the next entry or off the buffer.
bool UIDescriptionC::textsAreTerminated() const
{
    const std::uint16_t count = m_texts.getNumOfEntries();
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t id = 0;
        const std::uint8_t* pData = nullptr;
        std::uint16_t length = 0;
        m_texts.getEntry(i, id, pData, length);
        bool terminated = false;
        // Units are two bytes wide and are tested at even offsets. A length of 5 checks offsets 0
        // and 2 and ignores the odd last byte; a length of 0 or 1 holds no full unit and counts as
        // not terminated.
        for (std::uint32_t pos = 0; pos + 1 < length && !terminated; pos += 2) {
            terminated = pData[pos] == 0 && pData[pos + 1] == 0;
        }
        if (!terminated) {
            plat::debugPrintf("UIDescriptionC: text %u does not end inside its entry\n", static_cast<unsigned>(id));
            return false;
        }
    }
    return true;
}

bool UIDescriptionC::isValid() const
{
    return m_pUiBuf != nullptr && m_uiBufLen != 0 && m_master.isAttached() && m_layouts.isAttached() &&
           m_texts.isAttached() && m_fonts.isAttached();
}

bool UIDescriptionC::getDialog(std::uint16_t i_dlgId, const std::uint8_t*& o_pData, std::uint16_t& o_length) const
{
    if (m_layouts.findEntry(i_dlgId, o_pData, o_length) == 0) {
        return true;
    }
    recordMiss(MISS_DIALOG, i_dlgId);
    return false;
}

const std::uint8_t* UIDescriptionC::getTxt(TxtIdT i_id) const
{
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    if (m_texts.findEntry(i_id, pData, length) == 0) {
        return pData;
    }
    // NO_TXT is the callers' "no text", never an id of the package.
    if (i_id != NO_TXT) {
        recordMiss(MISS_TEXT, i_id);
    }
    return nullptr;
}

// Asks without leaving a trace: unlike getTxt, a failed lookup here is not recorded as a miss.
bool UIDescriptionC::hasTxt(TxtIdT i_id) const
{
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    return m_texts.findEntry(i_id, pData, length) == 0;
}

// A kind and id pair is stored once, however often it is asked for. When the table is full, new
// pairs are just counted, and since they are not stored, the same lost pair asked for twice adds
// 2.
void UIDescriptionC::recordMiss(MissKindT i_kind, std::uint16_t i_id) const
{
    for (int i = 0; i < m_nofMisses; ++i) {
        if (m_misses[i].kind == i_kind && m_misses[i].id == i_id) {
            return;
        }
    }
    if (m_nofMisses < MAX_MISSES) {
        m_misses[m_nofMisses++] = MissT{i_kind, i_id};
    } else {
        ++m_nofMissesLost;
    }
}

void UIDescriptionC::resetMisses()
{
    m_nofMisses = 0;
    m_nofMissesLost = 0;
}

int UIDescriptionC::getNumFonts() const
{
    if (!m_fonts.isAttached()) {
        return 0;
    }
    const int count = m_fonts.getNumOfEntries();
    return count < MAX_PACKAGE_FONTS ? count : MAX_PACKAGE_FONTS;
}

// An entry without data gives NO_FONT even when the index is in range, so a loop up to getNumFonts
// must expect that value.
UIDescriptionC::FontIdT UIDescriptionC::getFontId(int i_index) const
{
    if (!m_fonts.isAttached() || i_index < 0 || i_index >= m_fonts.getNumOfEntries()) {
        return NO_FONT;
    }
    std::uint16_t id = 0;
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    if (m_fonts.getEntry(static_cast<std::uint16_t>(i_index), id, pData, length) != 0 || pData == nullptr ||
        length == 0) {
        return NO_FONT;
    }
    return id;
}

// A font that is not found is reported by the return value alone, with no entry among the misses.
bool UIDescriptionC::getFont(FontIdT i_fontId, const std::uint8_t*& o_pData, std::uint16_t& o_length) const
{
    return m_fonts.findEntry(i_fontId, o_pData, o_length) == 0;
}

bool UIDescriptionC::getBuiltInFont(FontIdT i_fontId, FontC*& o_pFont) const
{
    if (s_pBuiltInFont != nullptr && i_fontId == s_builtInFontId) {
        o_pFont = s_pBuiltInFont;
        return true;
    }
    o_pFont = nullptr;
    return false;
}

// The pointer is stored without taking ownership. Passing null withdraws the font, because
// getBuiltInFont tests the pointer before the id.
void UIDescriptionC::setBuiltInFont(FontC* i_pFont, FontIdT i_fontId)
{
    s_pBuiltInFont = i_pFont;
    s_builtInFontId = i_fontId;
}
