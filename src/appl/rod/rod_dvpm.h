// The road result-viewer menu (15450): the stored stake-out results (value
// 3) and the cross-section results (value 1). It has no selection.
#pragma once

#include "appl/rod/rod_menu.h"

class RodVPMDlgC : public RodMenuDlgC {
public:
    static constexpr IdT DIALOG_ID = 15450;
    static constexpr IdT ADG_SOFTKEYS = 15451;
    static constexpr int NOF_ENTRIES = 2;
    static constexpr std::int32_t RES_STAKEOUT_RESULTS = 3;
    static constexpr std::int32_t RES_CROSS_RESULTS = 1;

    RodVPMDlgC();
    ~RodVPMDlgC() override;

    static const char* getClassName() { return "RodVPMDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    AutoNumTextAdgC m_entries[NOF_ENTRIES];
};

static_assert(fitsDlgPool<RodVPMDlgC>());
