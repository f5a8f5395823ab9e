// "Event consumed, nothing to do."
#pragma once

#include "lib_mmi/command.h"

// A command that adds no fields to CommandC, so the defaulted copy has nothing extra to carry.
class NopCmdC : public CommandC {
public:
    explicit NopCmdC(IdT i_id);
    NopCmdC(const NopCmdC&) = default;

    CommandC* clone() const override;
    bool execute() override;
    bool isValid() const override;
};
