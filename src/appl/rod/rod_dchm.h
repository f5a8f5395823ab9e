// The choice of the horizontal alignment input method (15160): element by
// element, or by intersection points. The intersection-point method is
// refused while the job holds an element entered one by one.
#pragma once

#include "appl/rod/rod_menu.h"

class RodCHMDlgC : public RodMenuDlgC {
public:
    static constexpr IdT DIALOG_ID = 15160;
    static constexpr IdT ADG_SOFTKEYS = 15161;
    static constexpr int NOF_ENTRIES = 2;
    static constexpr std::int32_t RES_ELEMENTS = 3;
    static constexpr std::int32_t RES_IPS = 1;

    RodCHMDlgC();
    ~RodCHMDlgC() override;

    static const char* getClassName() { return "RodCHMDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    bool beforeReport(const ChoiceS& i_choice) override;

private:
    AutoNumTextAdgC m_entries[NOF_ENTRIES];
};

static_assert(fitsDlgPool<RodCHMDlgC>());
