// The adget behind a progress bar: a pointer to the program's progress
// fraction (0.0 to 1.0), which the bar reads at every draw pass.
#pragma once

#include "lib_mmi/adget.h"

class ProgressBarAdgC : public LeafAdgC {
public:
    ProgressBarAdgC(IdT i_id, const float* i_val);
    ~ProgressBarAdgC() override;

    bool isValid() const override;

    // None when the program gave no value.
    const float* getValue() const { return m_val; }
    void setValue(const float* i_val) { m_val = i_val; }

private:
    const float* m_val;
};
