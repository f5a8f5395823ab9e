// The format I/O applications: the format list, and the receive of a
// format text into a stored-format slot.
#pragma once

#include <cstdint>

#include "ioa/form.h"
#include "ioa/ioappl.h"

class FormConfListC : public IoListApplC {
public:
    FormConfListC();
    ~FormConfListC() override;

    bool activate() override;
    static const char* getClassName() { return "FormConfListC"; }

private:
    bool composeNextLine() override;
    void fillEntry(std::int16_t i_n);
    void composeFormatLine();

    SioSettingsGuardC m_guard;
    std::uint16_t m_sItemNo = 0;
    std::uint16_t m_usProtection = 0;
    std::uint16_t m_usDirection = 0;
    char m_szName[20] = {};
    bool m_bOwnsForm = false;
};

class FormRcvC : public IoTransferApplC {
public:
    FormRcvC();
    // A receive that stored nothing leaves the format active that was
    // active before it.
    ~FormRcvC() override;

    bool activate() override;
    static const char* getClassName() { return "FormRcvC"; }

private:
    SioSettingsGuardC m_guard;
    std::uint16_t m_savedFormat = 0;
    bool m_bOwnsForm = false;
};

static_assert(fitsApplPool<FormConfListC>());
static_assert(fitsApplPool<FormRcvC>());
