// A request to the application stack, executed on the root that claimed it.
#pragma once

#include <cstdint>

#include "lib_mmi/command.h"

class ApplicationC;
class ZorvanC;

class ApplCmdC : public CommandC {
public:
    using ModeT = std::uint32_t;

    static constexpr ModeT MD_INVALID = 0;
    // Replace the top application.
    static constexpr ModeT MD_SWITCH = 1;
    // Push a new application.
    static constexpr ModeT MD_START = 2;
    // End the top application.
    static constexpr ModeT MD_TERMINATE = 3;
    // End every application down to the bottom one.
    static constexpr ModeT MD_RESET = 4;

    explicit ApplCmdC(IdT i_id);
    ApplCmdC(const ApplCmdC&) = default;

    CommandC* clone() const override;
    bool execute() override;
    // Valid only once claimed by the root.
    bool isValid() const override;

    // The application is not owned by the command.
    void setAppl(ApplicationC* i_appl, ModeT i_smode);
    void setReceiver(ZorvanC* i_receiver);

    ZorvanC* getReceiver() const { return m_receiver; }
    ApplicationC* getAppl() const { return m_appl; }
    ModeT getMode() const { return m_smode; }

private:
    static bool needsAppl(ModeT i_smode) { return i_smode != MD_TERMINATE && i_smode != MD_RESET; }

    ZorvanC* m_receiver;
    ModeT m_smode;
    ApplicationC* m_appl;
};
