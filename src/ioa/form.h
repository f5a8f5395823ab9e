// The output-format table: the eight output formats of the instrument
// (0 Zemf, 1 Pomu, 2-5 the four RAM slots of received formats, 6 the loaded
// stored format, 7 the built-in "Quibo CAD"), the active one kept as system
// short 136, and the loading of a format text into the loaded format. The
// table, slots and buffers are one store that every FormC object shares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ioa/frtformat.h"
#include "ioa/frtreader.h"
#include "mmii/classpool.h"

// The built-in FRT text of entry 7, "Quibo CAD": lines separated by NUL,
// ended by the byte 26.
extern const char FORM_BUILTIN_TEXT[];
extern const std::size_t FORM_BUILTIN_TEXT_SIZE;

class FormatDescriptorC {
public:
    static constexpr std::size_t NAME_SIZE = 18;
    static constexpr std::size_t MAX_NAME = 16;
    static constexpr std::int16_t STATE_DEFINED = 0;
    static constexpr std::int16_t STATE_EMPTY = -1;
    static constexpr std::uint16_t PROTECTED = 1;
    static constexpr std::uint16_t DELETABLE = 2;

    bool isValid() const { return m_nState == STATE_DEFINED || m_nState == STATE_EMPTY; }

    std::int16_t m_nState;
    char m_szName[NAME_SIZE];
    std::uint16_t m_unProtection;
    // 1 send lines only, 2 receive lines only, 3 both, 0 not set.
    std::uint16_t m_unDirection;
};
static_assert(sizeof(FormatDescriptorC) == 24, "a slot stores its descriptor in 24 bytes");

class FormC {
public:
    static constexpr std::int16_t NOF_ENTRIES = 8;
    static constexpr std::int16_t ENTRY_ZEMF = 0;
    static constexpr std::int16_t ENTRY_POMU = 1;
    static constexpr std::int16_t FIRST_SLOT = 2;
    static constexpr std::int16_t LAST_SLOT = 5;
    static constexpr std::int16_t ENTRY_LOADED = 6;
    static constexpr std::int16_t ENTRY_BUILTIN = 7;
    static constexpr std::uint16_t NOF_SLOTS = 4;
    static constexpr std::size_t SLOT_SIZE = 16384;
    static constexpr std::size_t TEXT_AREA_SIZE = SLOT_SIZE - sizeof(FormatDescriptorC);
    // A stored text keeps one byte of its area free.
    static constexpr std::size_t STORED_TEXT_SIZE = TEXT_AREA_SIZE - 1;
    static constexpr std::size_t LINE_SIZE = 2048;
    static constexpr char END_MARKER = '\x1A';
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 2;
    // The record code under which received coordinates are looked up.
    static constexpr std::int32_t INPUT_RECORD_CODE = 14;

    // Results of readFormatLine.
    static constexpr std::int16_t LINE_OK = 0;
    static constexpr std::int16_t LINE_REFUSED = 2;
    static constexpr std::int16_t LINE_BAD_HEADER = 4;
    static constexpr std::int16_t LINE_NO_ROOM = 9;

    // With i_bLoadActive the active stored format (or the built-in text) is
    // loaded unless it is loaded already.
    explicit FormC(bool i_bLoadActive);
    ~FormC() = default;
    FormC(const FormC&) = delete;
    FormC& operator=(const FormC&) = delete;

    FrtFormatC* getLoadedFormat() { return m_pLoadedFormat; }
    // Reads system short 136.
    std::int16_t getActiveFormatNo();
    bool isEmpty(std::int16_t i_n) const;
    bool isDefined(std::int16_t i_n) const { return !isEmpty(i_n); }
    static bool isSlotNumber(std::int16_t i_n) { return i_n >= FIRST_SLOT && i_n <= LAST_SLOT; }
    // The name of entry i_n (at most i_capacity - 1 characters); false and
    // an empty text for an empty entry.
    bool getName(char* o_pText, std::size_t i_capacity, std::int16_t i_n) const;
    bool getLoadedName(char* o_pText, std::size_t i_capacity) const;
    std::uint16_t getDirection(std::int16_t i_n) const;
    std::uint16_t getProtection(std::int16_t i_n) const;
    bool setLoadedProtection(std::uint16_t i_value, std::int16_t i_n);
    // The protection (PROTECTED or DELETABLE) of a defined slot, and of the
    // loaded copy when that slot is loaded; entry ENTRY_LOADED changes only
    // the loaded copy.
    bool setProtection(std::uint16_t i_value, std::int16_t i_n);
    bool setActive(std::int16_t i_n);
    void activateZemf();
    void activateCadFormat();
    bool activateStored(std::int16_t i_n);
    bool deleteFormat(std::int16_t i_n);
    // Keeps the format just read (text and loaded descriptor) in slot i_n.
    bool storeFormat(std::int16_t i_n);
    bool isActiveLoaded() const;
    const FormatDescriptorC* getDescriptor(std::int16_t i_n) const;
    void setTargetNo(std::int16_t i_n) { m_nTargetNo = i_n; }
    std::int16_t getTargetNo() const { return m_nTargetNo; }
    // The entries the format list reports: Zemf, Pomu and the slots.
    std::uint16_t getEntryCount() const;
    // Bind the loaded format to the format engine before a transfer and
    // clear the data words.
    bool beginOutput();
    bool beginInput();

    // Reads a whole stored text of at most i_size bytes.
    bool loadFormatText(const char* i_pText, std::size_t i_size);
    // Reads line i_number of a format text: LINE_OK or why not. A line that
    // is not read leaves the text and the loaded format as they were.
    std::int16_t readFormatLine(const char* i_pLine, std::int16_t i_number);
    // Whether the text read since its line 0 has reached the line that
    // names it: a text without a name is no format to store.
    bool isTextNamed() const;
    bool appendFormatLine(const char* i_pLine);
    void clearFormatText();
    void endFormatText();
    void copyLoadedName();

    bool isValid() const { return m_pLoadedFormat != nullptr && m_reader.isValid(); }

    CLASS_POOL_MEMBERS;

private:
    std::int16_t readContentLine(const char* i_pLine);
    std::int16_t readLineOfText(const char* i_pLine, std::int16_t i_number);
    void setActiveNo(std::int16_t i_n);

    FrtReaderC m_reader;
    std::uint16_t m_unSlotCount = 0;
    FrtFormatC* m_pLoadedFormat = nullptr;
    std::int16_t m_nTargetNo = 0;
};
