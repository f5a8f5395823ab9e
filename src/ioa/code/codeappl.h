// The code-list I/O applications: the code-list list, and the receive and
// send of the code list.
#pragma once

#include <cstdint>

#include "ioa/ioappl.h"

class CodeConfListC : public IoListApplC {
public:
    CodeConfListC();
    ~CodeConfListC() override;

    bool activate() override;
    static const char* getClassName() { return "CodeConfListC"; }

private:
    bool composeNextLine() override;
    bool fillList(std::int16_t i_n);
    void composeListLine();

    std::uint16_t m_sItemNo = 1;
    std::uint16_t m_usCount = 0;
    char m_szName[20] = {};
    bool m_bOwnsCode = false;
};

// Receives the code list (SND/CODE, CODE/SND/n).
class CodeRcvC : public IoTransferApplC {
public:
    CodeRcvC();
    ~CodeRcvC() override;
    bool activate() override;
    static const char* getClassName() { return "CodeRcvC"; }

private:
    bool m_bOwnsCode = false;
};

// Sends the code list (RCV/CODE, CODE/RCV/n).
class CodeSndC : public IoTransferApplC {
public:
    CodeSndC();
    ~CodeSndC() override;
    bool activate() override;
    static const char* getClassName() { return "CodeSndC"; }

private:
    bool m_bOwnsCode = false;
};

static_assert(fitsApplPool<CodeConfListC>());
static_assert(fitsApplPool<CodeRcvC>());
static_assert(fitsApplPool<CodeSndC>());
