// The road layout menu (15040): centre-line and side stake-out, and the
// cross-section survey; five softkeys of the bar do nothing.
#pragma once

#include "appl/rod/rod_menu.h"

class RodLayoutMenuDlgC : public RodMenuDlgC {
public:
    static constexpr IdT DIALOG_ID = 15040;
    static constexpr IdT ADG_SOFTKEYS = 15045;
    static constexpr int NOF_ENTRIES = 2;
    // Selections.
    static constexpr int SEL_CENTER_SIDE = 0;
    static constexpr int SEL_CROSS_SECTION = 1;

    RodLayoutMenuDlgC();
    ~RodLayoutMenuDlgC() override;

    static const char* getClassName() { return "RodLayoutMenuDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    AutoNumTextAdgC m_entries[NOF_ENTRIES];
};

static_assert(fitsDlgPool<RodLayoutMenuDlgC>());
