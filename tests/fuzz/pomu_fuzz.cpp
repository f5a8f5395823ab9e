// libFuzzer entry for the Pomu parser: any text from the peer, one serial
// line per text line, is parsed within its bounds, every column descriptor
// goes back to its pool, and the counts stay consistent with the log.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ioa/pomu/pomupars.h"

namespace {

const std::uint8_t* s_pNext = nullptr;
const std::uint8_t* s_pEnd = nullptr;
std::size_t s_logLines = 0;

// Hands out the input line by line, at most i_usMax characters of each and
// a longer one marked, as the serial read of the import does.
char* nextLine(char* o_pDest, std::uint16_t i_usMax)
{
    if (s_pNext >= s_pEnd) {
        return nullptr;
    }
    const auto* pLineEnd = std::find(s_pNext, s_pEnd, std::uint8_t{'\n'});
    const auto length = static_cast<std::size_t>(pLineEnd - s_pNext);
    const std::size_t n = std::min<std::size_t>(length, i_usMax);
    std::memcpy(o_pDest, s_pNext, n);
    o_pDest[n] = '\0';
    if (length > i_usMax) {
        pomuNoteLineTooLong();
    }
    s_pNext = pLineEnd == s_pEnd ? s_pEnd : pLineEnd + 1;
    return o_pDest;
}

void countLog(const char* /*i_pLine*/)
{
    ++s_logLines;
}

// Refuses a code named STOP, so that break-offs are reached too.
std::uint16_t store(std::uint16_t i_usKind, const void* i_pRecord)
{
    if (i_usKind == POMU_REC_CODE && std::strcmp(static_cast<const PomuCodeRecS*>(i_pRecord)->m_szCode, "STOP") == 0) {
        return POMU_STORE_REFUSED;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    s_pNext = i_pData;
    s_pEnd = i_pData + i_size;
    s_logLines = 0;
    pomuSetLineSource(nextLine);
    pomuSetLogSink(countLog);
    pomuResetParser();

    const std::uint16_t result = pomuParseText(store);
    if (result != POMU_END_OF_INPUT && result != POMU_BREAK_OFF) {
        __builtin_trap();
    }
    const MemoryManagerC* pPool = DataLstC::s_pool.getManager();
    if (pPool != nullptr && pPool->getUsed() != 0) {
        __builtin_trap();
    }
    if (std::size_t{g_pomuParser.m_usErrors} + g_pomuParser.m_usWarnings != s_logLines) {
        __builtin_trap();
    }
    pomuSetLineSource(nullptr);
    pomuSetLogSink(nullptr);
    return 0;
}
