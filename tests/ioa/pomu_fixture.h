// Runs the Pomu parser over lines held in memory, with a memory log and a
// store that records every record it is handed (and may refuse one kind).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ioa/pomu/pomupars.h"

namespace pomutest {

// One record as the store callback was handed it: the kind and a copy of its bytes, so a test can
// look at it after the parse has returned.
struct StoredS {
    std::uint16_t kind;
    std::vector<unsigned char> bytes;

    // The caller must name the struct that belongs to kind. sizeof(RecordT) bytes are copied with
    // no check against bytes.size(), so a larger struct would read past the end.
    template <class RecordT>
    RecordT as() const
    {
        RecordT record{};
        std::memcpy(&record, bytes.data(), sizeof(RecordT));
        return record;
    }
};

// The parser takes its line source, log sink and store as plain function pointers, so the
// callbacks and the state they share are static. That state outlives a test object, which is why
// SetUp clears all of it before it installs the hooks.
class PomuParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_lines.clear();
        s_next = 0;
        s_log.clear();
        s_stored.clear();
        s_refuseKind = 0;
        pomuSetLineSource(source);
        pomuSetLogSink(sink);
        pomuResetParser();
    }
    void TearDown() override
    {
        // Must come before the pool check below: a test that calls pomuParseTableHeader directly
        // may still hold column descriptors, which would count as left behind.
        pomuFreeColumns();
        pomuSetLineSource(nullptr);
        pomuSetLogSink(nullptr);
        const MemoryManagerC* pPool = DataLstC::s_pool.getManager();
        EXPECT_TRUE(pPool == nullptr || pPool->getUsed() == 0) << "column descriptors left behind";
    }

    // Parses the lines as a whole text.
    std::uint16_t parse(std::vector<std::string> i_lines)
    {
        s_lines = std::move(i_lines);
        s_next = 0;
        return pomuParseText(store);
    }
    // Feeds lines for the lower-level operations.
    static void feed(std::vector<std::string> i_lines)
    {
        s_lines = std::move(i_lines);
        s_next = 0;
    }

    // Returns copies in the order of arrival. Refused records are among them, because store()
    // records before it answers.
    static std::vector<StoredS> storedOf(std::uint16_t i_kind)
    {
        std::vector<StoredS> found;
        for (const StoredS& stored : s_stored) {
            if (stored.kind == i_kind) {
                found.push_back(stored);
            }
        }
        return found;
    }
    static std::vector<std::uint16_t> kinds()
    {
        std::vector<std::uint16_t> kinds;
        for (const StoredS& stored : s_stored) {
            kinds.push_back(stored.kind);
        }
        return kinds;
    }

    static std::vector<std::string> s_lines;
    static std::size_t s_next;
    static std::string s_log;
    static std::vector<StoredS> s_stored;
    // A record kind the store refuses (2574), 0 for none.
    static std::uint16_t s_refuseKind;

private:
    static char* source(char* o_pDest, std::uint16_t i_usMax)
    {
        if (s_next >= s_lines.size()) {
            return nullptr;
        }
        const std::string& line = s_lines[s_next++];
        // At most i_usMax characters are copied and the end mark follows them, so the destination
        // needs room for i_usMax + 1 bytes. A longer line loses its tail without any sign.
        const std::size_t n = std::min<std::size_t>(line.size(), i_usMax);
        std::memcpy(o_pDest, line.data(), n);
        o_pDest[n] = '\0';
        return o_pDest;
    }
    static void sink(const char* i_pLine) { s_log += i_pLine; }
    static std::uint16_t store(std::uint16_t i_usKind, const void* i_pRecord)
    {
        std::size_t size = 0;
        switch (i_usKind) {
        case POMU_REC_HEADER:
            size = sizeof(PomuHeaderRecS);
            break;
        case POMU_REC_UNITS:
            size = sizeof(PomuUnitsRecS);
            break;
        case POMU_REC_OFFSETS:
            size = sizeof(PomuOffsetsRecS);
            break;
        case POMU_REC_PROJECT:
            size = sizeof(PomuProjectRecS);
            break;
        case POMU_REC_CODELIST:
            size = sizeof(PomuCodeListRecS);
            break;
        case POMU_REC_CODE:
            size = sizeof(PomuCodeRecS);
            break;
        case POMU_REC_ATTRIBUTE:
            size = sizeof(PomuAttributeRecS);
            break;
        case POMU_REC_POINT:
            size = sizeof(PomuPointRecS);
            break;
        // The remaining kinds, such as the key and column lists, are taken as id lists. A new kind
        // with a struct of its own needs a case above, or the wrong number of bytes is copied.
        default:
            size = sizeof(PomuIdListS);
            break;
        }
        const auto* pBytes = static_cast<const unsigned char*>(i_pRecord);
        s_stored.push_back({i_usKind, std::vector<unsigned char>(pBytes, pBytes + size)});
        return i_usKind == s_refuseKind ? std::uint16_t{POMU_STORE_REFUSED} : std::uint16_t{0};
    }
};

inline std::vector<std::string> PomuParserTest::s_lines;
inline std::size_t PomuParserTest::s_next = 0;
inline std::string PomuParserTest::s_log;
inline std::vector<StoredS> PomuParserTest::s_stored;
inline std::uint16_t PomuParserTest::s_refuseKind = 0;

// The ids of an id-list record up to its end mark.
inline std::vector<std::uint32_t> idsOf(const StoredS& i_stored)
{
    // An id of 0, which stands for an unknown column, is kept as an entry. Only POMU_LIST_END
    // stops the loop early; a list without it yields the whole array.
    const PomuIdListS list = i_stored.as<PomuIdListS>();
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : list.m_aulIds) {
        if (id == POMU_LIST_END) {
            break;
        }
        ids.push_back(id);
    }
    return ids;
}

} // namespace pomutest
