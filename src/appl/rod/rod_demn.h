// The road edit menu (15020): the job's coordinate points and the choice of
// the alignment input method by entry or softkey, the layout menu and the
// frame dialog by softkey; three softkeys of the bar do nothing.
#pragma once

#include "appl/rod/rod_menu.h"

class RodEditMenuDlgC : public RodMenuDlgC {
public:
    static constexpr IdT DIALOG_ID = 15020;
    static constexpr IdT ADG_SOFTKEYS = 15025;
    static constexpr int NOF_ENTRIES = 2;
    // Selections.
    static constexpr int SEL_LAYOUT = 0;
    static constexpr int SEL_FRAME = 1;
    static constexpr int SEL_POINTS = 2;
    static constexpr int SEL_ALIGNMENT = 3;

    RodEditMenuDlgC();
    ~RodEditMenuDlgC() override;

    static const char* getClassName() { return "RodEditMenuDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    AutoNumTextAdgC m_entries[NOF_ENTRIES];
};

static_assert(fitsDlgPool<RodEditMenuDlgC>());
