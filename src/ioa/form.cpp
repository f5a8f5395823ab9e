/*
 * Keeps the table of transfer formats: fixed entries, stored slots in the OS's format RAM, and one
 * loaded format that the transfer engine works with. The object's methods work on one shared
 * store, which holds the active number, the loaded descriptor and the text being read, so a change
 * through one FormC is seen by the next. A text comes in line by line through readFormatLine(),
 * which both appends it to the text buffer and feeds it to the reader; endFormatText() closes it
 * and storeFormat() copies it into a slot. In the other direction loadFormatText() runs a stored
 * or built-in text through the same line reader. A transfer begins with beginOutput() or
 * beginInput(), which refuse a number from FIRST_SLOT up while nothing is loaded.
 */
#include "ioa/form.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "appl/com/com_sysval.h"
#include "ioa/frtengine.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"
#include "quarlo/bmmform.h"

// "\xA7" is the checksum placeholder of the transfer protocol; the data ids
// follow the templates without separators.
const char FORM_BUILTIN_TEXT[] =
    "@t:FRT\0"
    "@i:Melko\0"
    "@v:1.00\0"
    "@a:Tarsel generated\0"
    "@c:Velmora\0"
    "@d:Donnerstag, Juni 10, 1999\0"
    "@o:Tarsel 1.0\0"
    "@l:Melko_Standard\0"
    "%Nquibo_cad\0"
    "#WD\0"
    "#LM\0"
    "#TC\0"
    "#PH\0"
    "&W1.000000000000\0"
    "&L1000.000000000000\0"
    "&T1.000000000000\0"
    "&P1.000000000000\0"
    "@Dd\0"
    "@Df\0"
    "@Ds\0"
    "$1400000\"A,01,\xA7,\"\0"
    "$1500000\"Z,\xA7,\"\0"
    "$1713000\"B,%-0.0s,%-0.0s,%-0.0s,%-0.0s,%02.0f/%02.0f/%02.0f,\xA7,\""
    "011001211011001213011001214011001212004001123004001122004001121;\0"
    "$1111000\"D,%1.16s,,%#1.3f,%1.1s,%4.4s%03.0f,%02.0f:%02.0f,%02.0f:%02.0f,\xA7,\""
    "011001016208010088011005425011005422004001433004001430004001431004001682004001681;127\0"
    "$1110000\"F,%1.0s,,%#.3f,%1.1s%01.0f%03.0f,%#.4f,%#.4f,%#.3f,%#.3f,,,000,\xA7,\""
    "011001011208200087011001424004001311004001312108121021108121022208200031208200432;127\0"
    "$1710000\"F,%1.0s,,%#.3f,%1.1s%01.0f%03.0f,%#.4f,%#.4f,%#.3f,%#.3f,,,000,\xA7,\""
    "011001011208200087011001424004001311004001312108121021108121022208200031208200432;\0"
    "$1711000\"D,%01.16s,,%#1.3f,0,9911%03.0f,%02.0f:%02.0f,%02.0f:%02.0f,\xA7,\""
    "011001016208010088004001433004001114004001112004001114004001112;\0"
    "$1118000\"C,%1.1s,%1.1s,%#01.0f,%#01.1f,%01.0f,1,\xA7,\""
    "011001420011001421308300532408401531004001059;127\0"
    "$1718000\"C,1,1,%#01.0f,%#01.1f,%01.0f,1,\xA7,\"308300532408401531004001059;\0"
    "$1712000\"E,%01.1s,\xA7,\"011001423;\0"
    "\x1A";
// Taken with sizeof because the text is full of NULs: strlen would stop after "@t:FRT". The size
// also counts the literal's closing NUL, which loadFormatText() needs to find the end of the last
// line.
const std::size_t FORM_BUILTIN_TEXT_SIZE = sizeof(FORM_BUILTIN_TEXT);

namespace {

constexpr FormatDescriptorC ZEMF_DESCRIPTOR = {FormatDescriptorC::STATE_DEFINED, "Zemf", 1, 3};
constexpr FormatDescriptorC POMU_DESCRIPTOR = {FormatDescriptorC::STATE_DEFINED, "Pomu", 1, 3};
constexpr FormatDescriptorC BUILTIN_DESCRIPTOR = {FormatDescriptorC::STATE_DEFINED, "Quibo CAD", 1, 3};
constexpr FormatDescriptorC EMPTY_DESCRIPTOR = {FormatDescriptorC::STATE_EMPTY, "", 0, 0};

// The descriptor comes first, so the head the OS reads lies at the start of each slot and the text
// follows it.
struct SlotS {
    FormatDescriptorC descriptor;
    char text[FormC::TEXT_AREA_SIZE];
};
static_assert(sizeof(SlotS) == FormC::SLOT_SIZE, "slots lie one after another, 16384 bytes each");
// The slots lie in the OS's RAM of received formats, which the OS erases on
// request: it must read their heads as this table writes them.
static_assert(FormC::SLOT_SIZE == BMM_FORMAT_SLOT_SIZE && FormC::NOF_SLOTS == BMM_FORMAT_SLOTS &&
              FormC::FIRST_SLOT == BMM_FORMAT_FIRST_NO);
static_assert(offsetof(FormatDescriptorC, m_nState) == offsetof(BMM_FormatHeadS, m_nState) &&
              offsetof(FormatDescriptorC, m_szName) == offsetof(BMM_FormatHeadS, m_szName) &&
              offsetof(FormatDescriptorC, m_unProtection) == offsetof(BMM_FormatHeadS, m_unProtection) &&
              offsetof(FormatDescriptorC, m_unDirection) == offsetof(BMM_FormatHeadS, m_unDirection));
static_assert(FormatDescriptorC::STATE_EMPTY == BMM_FORMAT_EMPTY &&
              FormatDescriptorC::PROTECTED == BMM_FORMAT_PROTECTED);
// Keeps SlotS free of any member that would need stricter alignment than ordinary maximally
// aligned memory gives.
static_assert(alignof(SlotS) <= alignof(std::max_align_t));

// A view of one format and not its owner: for a slot the pointers lead into the format RAM, so a
// change of the slot shows here at once. An entry without a text has a null pText, which
// loadFormatText() refuses.
struct EntryS {
    const FormatDescriptorC* pDescriptor;
    const char* pText;
    std::size_t textSize;
};

// What every FormC object shares: it outlives them all.
struct FormStoreS {
    FormStoreS()
    {
        unsigned char* const pRam = BMM_GetFormatRam();
        for (std::size_t i = 0; i < FormC::NOF_SLOTS; ++i) {
            // Placement new puts the slots into RAM that belongs to the OS, so nothing is
            // allocated here and nothing may be deleted.
            slots[i] = new (pRam + i * FormC::SLOT_SIZE) SlotS;
        }
    }

    // The last active number read or set; it stands in when the system value cannot be read.
    std::int16_t activeNo = 0;
    EntryS entries[FormC::NOF_ENTRIES] = {};
    SlotS* slots[FormC::NOF_SLOTS] = {};
    // True when the loaded format holds a whole text that was loaded or stored. It changes
    // together with loadedNo, which is -1 whenever this is false.
    bool bLoaded = false;
    std::int16_t loadedNo = -1;
    // A copy of the descriptor, not a reference to the slot: changes made here reach a slot
    // through storeFormat(). While a text is being read it already takes on that text's values.
    FormatDescriptorC loaded = EMPTY_DESCRIPTOR;
    // The lines one after another, each with its NUL, then the end marker. Everything behind them
    // is kept zero.
    char formatText[FormC::TEXT_AREA_SIZE] = {};
    // Offset in formatText where the next line goes, just behind the NUL of the last one.
    std::size_t writePos = 0;
    // The text being read has reached the line that names it.
    bool bNamed = false;
    char line[FormC::LINE_SIZE] = {};
    // Makes the first FormC of a program run empty the slots, whatever the RAM held; later ones
    // leave the stored formats alone.
    bool bFirstConstruction = true;
};

// The store is built at the first call and not at program start, so the OS is asked for its format
// RAM only when the table is first used.
FormStoreS& store()
{
    static FormStoreS s_store;
    return s_store;
}

void copyName(char* o_pText, std::size_t i_capacity, const char* i_pName)
{
    if (o_pText != nullptr && i_capacity > 0) {
        frtCopyText(o_pText, i_capacity, i_pName);
    }
}

alignas(std::max_align_t) unsigned char s_aucFormChunks[MemoryManagerC::storageSize(sizeof(FormC),
                                                                                     FormC::NOF_POOL_CHUNKS)];

} // namespace

// constinit has the pool initialised at compile time, so its use does not depend on the order in
// which static objects are constructed.
constinit ClassPoolC FormC::s_pool{"FormC", s_aucFormChunks, sizeof(FormC), FormC::NOF_POOL_CHUNKS};

// Rebuilds the entry table and, when asked, loads the active format unless that very number is
// loaded already. A failed load leaves nothing loaded, while the active number stays as it is.
FormC::FormC(bool i_bLoadActive)
{
    FormStoreS& s = store();
    // One instance serves every FormC, which is why the record of what is loaded is kept in the
    // shared store and not in the object.
    m_pLoadedFormat = &FrtFormatC::getInstance();
    m_reader.attach(m_pLoadedFormat);
    m_nTargetNo = getActiveFormatNo();
    m_unSlotCount = 0;

    s.entries[ENTRY_ZEMF] = {&ZEMF_DESCRIPTOR, nullptr, 0};
    s.entries[ENTRY_POMU] = {&POMU_DESCRIPTOR, nullptr, 0};
    for (std::int16_t n = FIRST_SLOT; n <= LAST_SLOT; ++n) {
        SlotS& slot = *s.slots[n - FIRST_SLOT];
        s.entries[n] = {&slot.descriptor, slot.text, sizeof(slot.text)};
        if (s.bFirstConstruction) {
            slot.descriptor = EMPTY_DESCRIPTOR;
        }
        ++m_unSlotCount;
    }
    s.entries[ENTRY_BUILTIN] = {&BUILTIN_DESCRIPTOR, FORM_BUILTIN_TEXT, FORM_BUILTIN_TEXT_SIZE};
    // The OS's format erase may have emptied the slot the loaded format
    // came from.
    if (s.bLoaded && isSlotNumber(s.loadedNo) && isEmpty(s.loadedNo)) {
        s.bLoaded = false;
        s.loadedNo = -1;
    }

    const std::int16_t active = s.activeNo;
    const bool bLoadedAlready = s.bLoaded && s.loadedNo == active;
    // Numbers below FIRST_SLOT have no text to load. The active number comes from a system value,
    // so it is checked against the table's end before it is used as an index.
    if (!bLoadedAlready && active >= FIRST_SLOT && i_bLoadActive) {
        const EntryS* pEntry = active < NOF_ENTRIES ? &s.entries[active] : nullptr;
        if (pEntry != nullptr && active != ENTRY_LOADED && loadFormatText(pEntry->pText, pEntry->textSize)) {
            // Reading the text has put its own values into the loaded descriptor; the entry's
            // descriptor replaces them, which keeps a slot's protection and direction. bLoaded
            // must be set again too, as reading the first line cleared it.
            s.loaded = *pEntry->pDescriptor;
            s.bLoaded = true;
            s.loadedNo = active;
        } else {
            s.bLoaded = false;
            s.loadedNo = -1;
        }
    }
    s.bFirstConstruction = false;
}

// Asks the system value each time, so a change made elsewhere is noticed, and falls back to the
// last known number when that fails.
std::int16_t FormC::getActiveFormatNo()
{
    std::int16_t value = 0;
    if (olmetGetSysShort(STA_ACTIVE_FORMAT, &value) == RC_OK) {
        store().activeNo = value;
    }
    return store().activeNo;
}

void FormC::setActiveNo(std::int16_t i_n)
{
    store().activeNo = i_n;
    olmetSetSysShort(STA_ACTIVE_FORMAT, i_n);
}

std::uint16_t FormC::getEntryCount() const
{
    return static_cast<std::uint16_t>(m_unSlotCount + 2);
}

// A number outside the table counts as empty, so callers can test with this before they index. A
// slot's state is read from the format RAM itself, so an erase by the OS shows without a new
// FormC.
bool FormC::isEmpty(std::int16_t i_n) const
{
    const FormStoreS& s = store();
    if (i_n < 0 || i_n >= NOF_ENTRIES) {
        return true;
    }
    if (i_n == ENTRY_LOADED) {
        return !s.bLoaded;
    }
    if (i_n == ENTRY_BUILTIN) {
        return false;
    }
    return s.entries[i_n].pDescriptor == nullptr ||
           s.entries[i_n].pDescriptor->m_nState != FormatDescriptorC::STATE_DEFINED;
}

// The descriptor that entry i_n names, none for an empty entry.
static const FormatDescriptorC* entryDescriptor(const FormC& i_form, std::int16_t i_n)
{
    if (i_form.isEmpty(i_n)) {
        return nullptr;
    }
    // The loaded format has its descriptor in the store; its place in the entries table is never
    // filled.
    return i_n == FormC::ENTRY_LOADED ? &store().loaded : store().entries[i_n].pDescriptor;
}

// For an empty entry the buffer gets an empty text and the result is false.
bool FormC::getName(char* o_pText, std::size_t i_capacity, std::int16_t i_n) const
{
    const FormatDescriptorC* pDescriptor = entryDescriptor(*this, i_n);
    copyName(o_pText, i_capacity, pDescriptor != nullptr ? pDescriptor->m_szName : "");
    return pDescriptor != nullptr;
}

// The name is copied even when the result is false: during a receive it can already be that of the
// unfinished text.
bool FormC::getLoadedName(char* o_pText, std::size_t i_capacity) const
{
    copyName(o_pText, i_capacity, store().loaded.m_szName);
    return store().bLoaded;
}

std::uint16_t FormC::getDirection(std::int16_t i_n) const
{
    const FormatDescriptorC* pDescriptor = entryDescriptor(*this, i_n);
    return pDescriptor != nullptr ? pDescriptor->m_unDirection : 0;
}

std::uint16_t FormC::getProtection(std::int16_t i_n) const
{
    const FormatDescriptorC* pDescriptor = entryDescriptor(*this, i_n);
    return pDescriptor != nullptr ? pDescriptor->m_unProtection : 0;
}

// Changes the loaded copy alone; a slot takes the value over when storeFormat() writes that copy
// to it.
bool FormC::setLoadedProtection(std::uint16_t i_value, std::int16_t i_n)
{
    if (isEmpty(i_n) || i_n < FIRST_SLOT ||
        (i_value != FormatDescriptorC::PROTECTED && i_value != FormatDescriptorC::DELETABLE)) {
        return false;
    }
    store().loaded.m_unProtection = i_value;
    return true;
}

bool FormC::setProtection(std::uint16_t i_value, std::int16_t i_n)
{
    if (i_n == ENTRY_LOADED) {
        return setLoadedProtection(i_value, i_n);
    }
    if (!isSlotNumber(i_n) || isEmpty(i_n) ||
        (i_value != FormatDescriptorC::PROTECTED && i_value != FormatDescriptorC::DELETABLE)) {
        return false;
    }
    FormStoreS& s = store();
    s.slots[i_n - FIRST_SLOT]->descriptor.m_unProtection = i_value;
    // The loaded copy of the same slot must follow, or a later storeFormat() would write the old
    // protection back.
    if (s.bLoaded && s.loadedNo == i_n) {
        s.loaded.m_unProtection = i_value;
    }
    return true;
}

bool FormC::setActive(std::int16_t i_n)
{
    // The loaded copy is no format of its own: a slot is loaded by its own
    // number, so an active 6 would load nothing and refuse every transfer.
    if (i_n == ENTRY_LOADED || isEmpty(i_n)) {
        return false;
    }
    setActiveNo(i_n);
    return true;
}

void FormC::activateZemf()
{
    setActiveNo(ENTRY_ZEMF);
}

// Sets the number only. The built-in text is read by a FormC constructed afterwards with
// i_bLoadActive.
void FormC::activateCadFormat()
{
    setActiveNo(ENTRY_BUILTIN);
}

// False means that the slot is none or is empty. When its text cannot be loaded the result is
// still true, but the active number stays as it was and isActiveLoaded() answers false.
bool FormC::activateStored(std::int16_t i_n)
{
    if (!isSlotNumber(i_n) || isEmpty(i_n)) {
        return false;
    }
    FormStoreS& s = store();
    SlotS& slot = *s.slots[i_n - FIRST_SLOT];
    if (loadFormatText(slot.text, sizeof(slot.text))) {
        setActiveNo(i_n);
        s.loaded = slot.descriptor;
        s.bLoaded = true;
        s.loadedNo = i_n;
    } else {
        s.bLoaded = false;
        s.loadedNo = -1;
    }
    return true;
}

// Slot i_n unless it is no slot or is protected.
static SlotS* changeableSlot(std::int16_t i_n)
{
    if (!FormC::isSlotNumber(i_n)) {
        return nullptr;
    }
    SlotS& slot = *store().slots[i_n - FormC::FIRST_SLOT];
    return slot.descriptor.m_unProtection == FormatDescriptorC::PROTECTED ? nullptr : &slot;
}

// Empties the slot's descriptor and leaves its text bytes in place. If the slot was the active
// one, its format is unloaded and Zemf becomes active, so the active number does not point at an
// empty slot.
bool FormC::deleteFormat(std::int16_t i_n)
{
    SlotS* pSlot = changeableSlot(i_n);
    if (pSlot == nullptr) {
        return false;
    }
    FormStoreS& s = store();
    pSlot->descriptor = EMPTY_DESCRIPTOR;
    if (i_n == getActiveFormatNo()) {
        s.bLoaded = false;
        s.loadedNo = -1;
        setActiveNo(ENTRY_ZEMF);
    }
    return true;
}

// Writes the text and descriptor last read into the slot and counts it as loaded from there.
// endFormatText() must have run before, since loadFormatText() refuses a text without its end
// marker. The active number is not changed.
bool FormC::storeFormat(std::int16_t i_n)
{
    SlotS* pSlot = changeableSlot(i_n);
    if (pSlot == nullptr) {
        return false;
    }
    FormStoreS& s = store();
    // The direction is known only once the records are read, so it replaces the provisional value
    // from readLineOfText(). 1 is send, 2 is receive and 3 is both; with any other answer the
    // provisional value stays.
    switch (m_pLoadedFormat->getDirection()) {
    case FrtFormatC::DIRECTION_SEND:
        s.loaded.m_unDirection = 1;
        break;
    case FrtFormatC::DIRECTION_RECEIVE:
        s.loaded.m_unDirection = 2;
        break;
    case FrtFormatC::DIRECTION_BOTH:
        s.loaded.m_unDirection = 3;
        break;
    default:
        break;
    }
    // Copies the full stored size and not just the used part, so the zeros behind a short text
    // overwrite the rest of a longer one that the slot held before.
    std::memcpy(pSlot->text, s.formatText, STORED_TEXT_SIZE);
    pSlot->text[STORED_TEXT_SIZE] = '\0';
    pSlot->descriptor = s.loaded;
    s.bLoaded = true;
    s.loadedNo = i_n;
    return true;
}

bool FormC::isActiveLoaded() const
{
    return store().bLoaded;
}

// Never returns null: a number that is neither Zemf, Pomu nor a filled slot gets the empty
// descriptor.
const FormatDescriptorC* FormC::getDescriptor(std::int16_t i_n) const
{
    if (i_n == ENTRY_ZEMF) {
        return &ZEMF_DESCRIPTOR;
    }
    if (i_n == ENTRY_POMU) {
        return &POMU_DESCRIPTOR;
    }
    if (isSlotNumber(i_n) && !isEmpty(i_n)) {
        return &store().slots[i_n - FIRST_SLOT]->descriptor;
    }
    return &EMPTY_DESCRIPTOR;
}

// Formats from FIRST_SLOT up must be loaded and accepted by the engine; lower numbers need
// neither. The temporary values are cleared last, so a refused start leaves them untouched.
bool FormC::beginOutput()
{
    if (getActiveFormatNo() >= FIRST_SLOT &&
        (!store().bLoaded || FrtEngineC::getInstance().attachFormat(m_pLoadedFormat) != FRT_OK)) {
        return false;
    }
    olmetClearTempValues();
    return true;
}

// As beginOutput(), but the engine is attached for receiving and is told the code of the record to
// read.
bool FormC::beginInput()
{
    if (getActiveFormatNo() >= FIRST_SLOT &&
        (!store().bLoaded ||
         FrtEngineC::getInstance().attachInputFormat(m_pLoadedFormat, INPUT_RECORD_CODE) != FRT_OK)) {
        return false;
    }
    olmetClearTempValues();
    return true;
}

// Feeds a text line by line through readFormatLine(), which also rebuilds formatText, so a loaded
// format can be stored again at once. On success the caller must set the loaded descriptor,
// bLoaded and loadedNo, because the first line resets them. A failure part way leaves nothing
// loaded.
bool FormC::loadFormatText(const char* i_pText, std::size_t i_size)
{
    if (i_pText == nullptr) {
        return false;
    }
    FormStoreS& s = store();
    std::size_t pos = 0;
    std::int16_t number = 0;
    for (;;) {
        // The next line, cut to what the line buffer holds; a text that ends
        // without its end marker is refused.
        const void* pEnd = std::memchr(i_pText + pos, '\0', i_size - pos);
        if (pos >= i_size || pEnd == nullptr) {
            return false;
        }
        const std::size_t length = static_cast<const char*>(pEnd) - (i_pText + pos);
        const std::size_t kept = std::min(length, LINE_SIZE - 1);
        std::memcpy(s.line, i_pText + pos, kept);
        s.line[kept] = '\0';
        if (s.line[0] == END_MARKER) {
            break;
        }
        if (readFormatLine(s.line, number) != LINE_OK) {
            return false;
        }
        ++number;
        // Moves on by the full length and not by the kept one, so the cut end of a long line is
        // not taken for a line of its own.
        pos += length + 1;
    }
    // A text that starts with its end marker holds no format.
    if (number == 0) {
        return false;
    }
    endFormatText();
    return true;
}

// Only a full format and a syntax error refuse the line; every other answer of the reader counts
// as taken.
std::int16_t FormC::readContentLine(const char* i_pLine)
{
    switch (m_reader.readLine(i_pLine)) {
    case FRT_FULL:
        return LINE_NO_ROOM;
    case FRT_SYNTAX:
        return LINE_REFUSED;
    default:
        return LINE_OK;
    }
}

// A control byte is refused, as in a Pomu text: nothing could print or
// parse it as it came. TAB is a blank, and 18, 19 and 20 are the template's
// own escapes for a line feed, a double quote and a carriage return.
static bool holdsControlByte(const char* i_pLine)
{
    for (const char* p = i_pLine; *p != '\0'; ++p) {
        // Without the cast a byte such as 0xA7, the checksum placeholder, would be negative where
        // char is signed and would be refused as a control byte.
        const auto c = static_cast<unsigned char>(*p);
        // Line feed (10) and 26 are refused, 18 to 20 pass. The closing "\x1A" of a text is 26,
        // but loadFormatText() stops at the end marker before it gets here.
        if (c < 32 && c != '\t' && (c < 18 || c > 20)) {
            return true;
        }
    }
    return false;
}

// Takes one line of a text, number 0 starting a new one. The line is taken whole or not at all:
// the state is saved first and put back on any result but LINE_OK.
std::int16_t FormC::readFormatLine(const char* i_pLine, std::int16_t i_number)
{
    if (i_pLine == nullptr || holdsControlByte(i_pLine)) {
        return LINE_REFUSED;
    }
    FormStoreS& s = store();
    if (i_number == 0) {
        clearFormatText();
        m_pLoadedFormat->reset();
        // The loaded format now holds the new text, not the stored one: until
        // that text is stored or read whole nothing is loaded, so a receive
        // that ends early cannot leave its half text in use.
        s.bLoaded = false;
        s.loadedNo = -1;
        s.bNamed = false;
    }
    // A refused line leaves no trace: neither in the text that is stored
    // nor in the loaded format, so that the stored text reads back as the
    // lines that were answered as taken, every time it is loaded.
    const std::size_t writePos = s.writePos;
    const FrtReaderC reader = m_reader;
    const FormatDescriptorC loaded = s.loaded;
    const bool bNamed = s.bNamed;
    FrtFormatC::MarkS mark;
    m_pLoadedFormat->mark(mark);
    const std::int16_t result = readLineOfText(i_pLine, i_number);
    if (result != LINE_OK) {
        // Zeroed as well as cut off, because storeFormat() also copies the bytes behind writePos.
        std::memset(s.formatText + writePos, 0, s.writePos - writePos);
        s.writePos = writePos;
        m_reader = reader;
        s.loaded = loaded;
        s.bNamed = bNamed;
        m_pLoadedFormat->rollBack(mark);
    }
    return result;
}

bool FormC::isTextNamed() const
{
    return store().bNamed;
}

// Decides by line number and kind of text how a line is read. The line is appended before it is
// checked; readFormatLine() takes it out again if it is refused.
std::int16_t FormC::readLineOfText(const char* i_pLine, std::int16_t i_number)
{
    FormStoreS& s = store();
    std::int16_t number = i_number;
    if (number == 0 && i_pLine[0] != '@') {
        // A text without a header is an "@frt_orig" text.
        if (m_reader.checkHeader("@frt_orig") != FRT_OK) {
            return LINE_BAD_HEADER;
        }
        if (!appendFormatLine("@frt_orig")) {
            return LINE_NO_ROOM;
        }
        number = 1;
    }
    if (!appendFormatLine(i_pLine)) {
        return LINE_NO_ROOM;
    }
    const bool bFrt = m_reader.getFormatKind() == FrtReaderC::KIND_FRT;
    switch (number) {
    case 0:
        return m_reader.checkHeader(i_pLine) == FRT_OK ? LINE_OK : LINE_BAD_HEADER;
    case 1:
        if (bFrt) {
            return m_reader.checkInstrumentLine(i_pLine, false) == FRT_OK ? LINE_OK : LINE_REFUSED;
        }
        return readContentLine(i_pLine);
    case 2:
        s.loaded.m_nState = FormatDescriptorC::STATE_DEFINED;
        if (bFrt) {
            return LINE_OK;
        }
        s.loaded.m_unProtection = FormatDescriptorC::DELETABLE;
        s.loaded.m_unDirection = 1;
        copyLoadedName();
        s.bNamed = true;
        return readContentLine(i_pLine);
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return bFrt ? LINE_OK : readContentLine(i_pLine);
    case 9:
        if (!bFrt) {
            return readContentLine(i_pLine);
        }
        // The name line has been read: the format is named by it, and this
        // line itself is not read.
        s.loaded.m_unProtection = FormatDescriptorC::DELETABLE;
        s.loaded.m_unDirection = 0;
        copyLoadedName();
        s.bNamed = true;
        return LINE_OK;
    default:
        return readContentLine(i_pLine);
    }
}

bool FormC::appendFormatLine(const char* i_pLine)
{
    FormStoreS& s = store();
    const std::size_t length = std::strlen(i_pLine);
    // The line, its NUL and the end marker behind it must fit in what a
    // slot stores.
    if (s.writePos + length + 2 > STORED_TEXT_SIZE) {
        return false;
    }
    std::memcpy(s.formatText + s.writePos, i_pLine, length + 1);
    s.writePos += length + 1;
    return true;
}

void FormC::clearFormatText()
{
    FormStoreS& s = store();
    std::memset(s.formatText, 0, sizeof(s.formatText));
    s.writePos = 0;
}

// Leaves writePos alone, so a second call writes the same byte again and a further line would
// overwrite the marker.
void FormC::endFormatText()
{
    FormStoreS& s = store();
    if (s.writePos < sizeof(s.formatText)) {
        s.formatText[s.writePos] = END_MARKER;
    }
}

void FormC::copyLoadedName()
{
    FormStoreS& s = store();
    frtCopyText(s.loaded.m_szName, FormatDescriptorC::MAX_NAME + 1, m_pLoadedFormat->getName());
}
