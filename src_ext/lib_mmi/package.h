// The "PCKG" container: a big-endian header, an index of {id, offset, length}
// entries and a data area.
//
// The reader works in place on memory it does not own (the host's document),
// so every size and offset a package states is checked against the bytes it
// was handed before anything is read through it; a package that fails is not
// attached at all. The layout compiler builds packages with the same class
// (build, sortIndex, write); only then does the package own its buffer.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

// Reads and writes the fields of one index entry.
class MapEntryAccessorC {
public:
    virtual ~MapEntryAccessorC() = default;
    virtual std::uint8_t getEntrySize() const = 0;
    virtual std::uint8_t getIdSize() const = 0;
    virtual std::uint8_t getOffsetSize() const = 0;
    virtual std::uint8_t getLengthSize() const = 0;
    virtual std::uint16_t getId(const std::uint8_t* i_pEntry) const = 0;
    virtual void setId(std::uint8_t* io_pEntry, std::uint16_t i_id) const = 0;
    virtual std::uint32_t getOffset(const std::uint8_t* i_pEntry) const = 0;
    virtual void setOffset(std::uint8_t* io_pEntry, std::uint32_t i_offset) const = 0;
    virtual std::uint16_t getLength(const std::uint8_t* i_pEntry) const = 0;
    virtual void setLength(std::uint8_t* io_pEntry, std::uint16_t i_length) const = 0;

    // An entry must at least hold the three fields it describes.
    bool isValid() const { return getEntrySize() >= getIdSize() + getOffsetSize() + getLengthSize(); }
};

// The only entry layout in use: id u16 at 0, offset u32 at 2, length u16 at 6.
class DefaultMapEntryAccessorC final : public MapEntryAccessorC {
public:
    static constexpr std::uint8_t ENTRY_SIZE = 8;
    static constexpr std::uint8_t ID_SIZE = 2;
    static constexpr std::uint8_t OFFSET_SIZE = 4;
    static constexpr std::uint8_t LENGTH_SIZE = 2;

    constexpr DefaultMapEntryAccessorC() = default;

    std::uint8_t getEntrySize() const override { return ENTRY_SIZE; }
    std::uint8_t getIdSize() const override { return ID_SIZE; }
    std::uint8_t getOffsetSize() const override { return OFFSET_SIZE; }
    std::uint8_t getLengthSize() const override { return LENGTH_SIZE; }
    std::uint16_t getId(const std::uint8_t* i_pEntry) const override;
    void setId(std::uint8_t* io_pEntry, std::uint16_t i_id) const override;
    std::uint32_t getOffset(const std::uint8_t* i_pEntry) const override;
    void setOffset(std::uint8_t* io_pEntry, std::uint32_t i_offset) const override;
    std::uint16_t getLength(const std::uint8_t* i_pEntry) const override;
    void setLength(std::uint8_t* io_pEntry, std::uint16_t i_length) const override;

    // The one instance of the program; constant-initialised, so it exists
    // before any static object could attach a package.
    static const DefaultMapEntryAccessorC& getInstance();
};

// One entry to be written by PackageC::build.
struct PackageItem {
    std::uint16_t id = 0;
    const void* pData = nullptr;
    std::uint32_t length = 0;
    // The data is itself a whole package, which states its own size: beyond
    // the 16 bits of the index it is written with the length 0xFFFF, and a
    // reader bounds it by the enclosing buffer instead.
    bool selfSized = false;
};

class PackageC {
public:
    static constexpr std::uint32_t MAGIC = 0x50434B47; // "PCKG"
    static constexpr std::uint16_t VERSION = 0x0100;
    static constexpr std::uint16_t FLAG_SORTED = 0x0001;
    static constexpr std::uint32_t MAX_ENTRY_LENGTH = 0xFFFF;
    static constexpr std::uint32_t MAX_ENTRIES = 0xFFFF;

    constexpr PackageC() = default;
    virtual ~PackageC();
    PackageC(const PackageC&) = delete;
    PackageC& operator=(const PackageC&) = delete;

    // With no accessor the header must state the default entry geometry.
    virtual int setMEA(const MapEntryAccessorC* i_pMea);

    static constexpr std::uint32_t getPackageHeaderSize() { return 40; }
    // True when the i_len bytes at pPackageHeader begin with the magic.
    static bool isPackage(const std::uint8_t* pPackageHeader, std::uint32_t i_len);

    // Attaches to the i_len bytes at i_pHeader (a whole buffer or the data of
    // an enclosing entry): 0, or -1 and detached when the bytes are not a
    // package or any size, offset or length in them points outside i_len.
    int attach(const std::uint8_t* i_pHeader, std::uint32_t i_len);
    // Attaches to separately held parts: the fixed header (at least
    // getPackageHeaderSize bytes), the index of i_indexSize bytes and the
    // data area of i_dataSize bytes. 0, or -1 and detached when a part is
    // missing, the header is no package, or an entry lies outside its part.
    int attach(const std::uint8_t* i_pHeader, const std::uint8_t* i_pIndexTable, std::uint32_t i_indexSize,
               const std::uint8_t* i_pDataArea, std::uint32_t i_dataSize);
    void detach();
    bool isAttached() const { return m_pPackageHeader != nullptr; }
    bool isValid() const;

    std::uint16_t getNumOfEntries() const;
    bool isEmpty() const { return getNumOfEntries() == 0; }
    int getEntry(std::uint16_t index, std::uint16_t& o_id, const std::uint8_t*& o_pData,
                 std::uint16_t& o_length) const;
    int findEntry(std::uint16_t i_id, const std::uint8_t*& o_pData, std::uint16_t& o_length) const;
    std::uint32_t getTotalSize() const;

    // Attaches io_sub to the package that entry i_id holds (io_sub is
    // detached first). A package beyond the index's 16 bits is stored with
    // its length saturated at MAX_ENTRY_LENGTH and states its own size, so
    // such an entry is bounded by the rest of this package's data area
    // rather than by its length. SUB_ATTACHED, SUB_MISSING when there is no
    // entry i_id, SUB_NOT_PACKAGE when its data is no package, SUB_DAMAGED
    // when it is one that fails its checks.
    static constexpr int SUB_ATTACHED = 0;
    static constexpr int SUB_MISSING = 1;
    static constexpr int SUB_NOT_PACKAGE = 2;
    static constexpr int SUB_DAMAGED = -1;
    int attachSubPackage(std::uint16_t i_id, PackageC& io_sub) const;

    // Writer side.
    int build(const PackageItem* i_pItems, std::uint32_t i_count, const MapEntryAccessorC* i_pMea,
              std::uint32_t i_alignment);
    void sortIndex();
    std::uint32_t getSize() const { return getTotalSize(); }
    int write(std::uint8_t* o_pDest, std::uint32_t i_capacity) const;
    // Frees the buffer that build made and detaches.
    void release();

    // Header fields; the setters work on a package this object built. A
    // geometry setter (sizes, count) that would make the header point
    // outside the built buffer, or an entry outside the data area, is
    // refused and changes nothing: the index always agrees with the buffer
    // it lies in.
    std::uint32_t getMagic() const;
    std::uint32_t getType() const;
    const std::uint8_t* getName() const;
    std::uint16_t getVersion() const;
    std::uint16_t getFlags() const;
    std::uint16_t getHeaderSize() const;
    std::uint32_t getIndexSize() const;
    std::uint32_t getDataSize() const;
    std::uint8_t getMapEntrySize() const;
    std::uint8_t getIdSize() const;
    std::uint8_t getOffsetSize() const;
    std::uint8_t getLengthSize() const;
    std::uint32_t getReserved() const;
    void setMagic(std::uint32_t i_magic);
    void setType(std::uint32_t i_type);
    void setName(const char* i_pName8);
    void setVersion(std::uint16_t i_version);
    void setFlags(std::uint16_t i_flags);
    void setReserved(std::uint32_t i_reserved);
    void setHeaderSize(std::uint16_t i_size);
    void setIndexSize(std::uint32_t i_size);
    void setDataSize(std::uint32_t i_size);
    void setNumOfEntries(std::uint16_t i_count);
    void setMapEntrySize(std::uint8_t i_size);
    void setIdSize(std::uint8_t i_size);
    void setOffsetSize(std::uint8_t i_size);
    void setLengthSize(std::uint8_t i_size);

private:
    struct FreeDeleterC {
        void operator()(std::uint8_t* i_p) const { std::free(i_p); }
    };

    static int compareEntries(const void* i_pMapEntry1, const void* i_pMapEntry2);
    // The sizes of index and data area that the header at i_pHeader states,
    // when header, index and data all lie in its i_len bytes.
    static bool locateParts(const std::uint8_t* i_pHeader, std::uint32_t i_len, std::uint32_t& o_indexSize,
                            std::uint32_t& o_dataSize);
    // Every entry the header counts lies in the index and points into the
    // data area.
    static bool checkEntries(const std::uint8_t* i_pHeader, const std::uint8_t* i_pIndexTable,
                             std::uint32_t i_indexSize, std::uint32_t i_dataSize, const MapEntryAccessorC& i_mea);
    bool checkIndex() const;
    void setGeometry(std::uint32_t i_offset, std::uint32_t i_width, std::uint32_t i_value);
    const std::uint8_t* entryAt(std::uint32_t i_index) const { return m_pIndexTable + i_index * m_MapEntrySize; }
    std::uint8_t* writableHeader();

    const std::uint8_t* m_pPackageHeader = nullptr;
    std::uint8_t m_MapEntrySize = 0;
    const std::uint8_t* m_pIndexTable = nullptr;
    std::uint32_t m_indexSize = 0;
    const std::uint8_t* m_pDataArea = nullptr;
    std::uint32_t m_dataSize = 0;
    // Bytes the package may occupy: the buffer or the enclosing entry; of
    // separately held parts only the fixed header.
    std::uint32_t m_packageLen = 0;
    bool m_IsOwnerOfStructs = false;
    const MapEntryAccessorC* m_pMEA = nullptr;
    std::unique_ptr<std::uint8_t, FreeDeleterC> m_pOwnBuf;

    // The accessor the qsort comparison reads through; set only while
    // sortIndex runs.
    static const MapEntryAccessorC* s_pCurrentMea;
};
