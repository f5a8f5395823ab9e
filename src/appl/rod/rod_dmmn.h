// The road main menu (15010): the edit menu, the layout menu, the data
// transfer and the result-viewer menu. The transfer first shows box 15350.
#pragma once

#include "appl/rod/rod_menu.h"

class RodMainMenuDlgC : public RodMenuDlgC {
public:
    static constexpr IdT DIALOG_ID = 15010;
    static constexpr IdT ADG_SOFTKEYS = 15011;
    static constexpr int NOF_ENTRIES = 4;
    // Selections.
    static constexpr int SEL_EDIT = 0;
    static constexpr int SEL_LAYOUT = 1;
    static constexpr int SEL_TRANSMIT = 2;
    static constexpr int SEL_VIEW = 3;

    RodMainMenuDlgC();
    ~RodMainMenuDlgC() override;

    static const char* getClassName() { return "RodMainMenuDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    bool beforeReport(const ChoiceS& i_choice) override;

private:
    AutoNumTextAdgC m_entries[NOF_ENTRIES];
};

static_assert(fitsDlgPool<RodMainMenuDlgC>());
