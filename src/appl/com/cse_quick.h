// Quick code: two digit keys in a coding dialog choose a code of the code
// list, by its code number or else by its place in the list, and have the
// point measured and recorded with it. One object serves the one active
// coding dialog.
#pragma once

#include <cstddef>
#include <cstdint>

#include "appl/com/cse_data.h"
#include "lib_mmi/memmng.h"

class CommandC;
class EventC;

class CseQuickCodeC {
public:
    // What applying a code number gives.
    static constexpr std::int16_t QC_SET = 0;
    static constexpr std::int16_t QC_NEEDS_APPL = 3;
    static constexpr std::int16_t QC_BOX_SHOWN = 8;

    CseQuickCodeC();
    virtual ~CseQuickCodeC();
    virtual bool isPoolObject() const;

    // Digits 0 .. 9 and the key that drops a first digit; other keys are the
    // dialog's. Nothing happens when a command is already there.
    void handleKeyEvt(EventC* i_e, CommandC*& io_rpCmd, const char* i_pcPointId, char i_applId);
    // Code number n (00 means the 100th entry) for the point id.
    std::int16_t applyQuickCode(std::int16_t i_n, const char* i_pcPointId, char i_applId);
    // When quick coding had to start the coding program, the measurement it
    // put off is asked for now; the flag is cleared in any case.
    static void postDeferredMeasure();

    // Quick coding started the coding program to have open attributes filled.
    static bool s_bMeasureAfterCoding;

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;
    static ClassPoolC s_pool;

private:
    std::int16_t takeEntry(const FSCodeListEntryC& i_entry, const char* i_pcPointId, char i_applId);

    CseDataC* m_pCseData;
    std::int16_t m_firstDigit = -1;
    char m_pointId[CseDataC::TEXT_SIZE] = {};
};
