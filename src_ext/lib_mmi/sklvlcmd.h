// A change of the softkey level; the softkey bar consumes it inside the chain.
#pragma once

#include <cstdint>

#include "lib_mmi/command.h"

class SKLvlCmdC : public CommandC {
public:
    using ModeT = std::uint32_t;

    SKLvlCmdC(IdT i_id, ModeT i_smode);
    explicit SKLvlCmdC(ModeT i_smode);
    SKLvlCmdC(const SKLvlCmdC&) = default;

    CommandC* clone() const override;
    // False: one that reaches the main loop found no softkey bar.
    bool execute() override;
    bool isValid() const override;

    void setMode(ModeT i_smode) { m_smode = i_smode; }
    ModeT getMode() const { return m_smode; }

private:
    ModeT m_smode;
};
