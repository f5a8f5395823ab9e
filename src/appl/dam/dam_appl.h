// The data manager, started from the main menu either on its own menu or on
// the data download. Until its dialogs are there it shows nothing of its
// own, and ESC, which it leaves to the root, ends it.
#pragma once

#include <cstdint>

#include "mmii/userappl.h"

class DamApplC : public UserApplicationC {
public:
    // The two dialogs it can start on.
    static constexpr std::int16_t LAYOUT_DATA_MANAGER = 7880;
    static constexpr std::int16_t LAYOUT_DATA_DOWNLOAD = 7750;

    explicit DamApplC(std::int16_t i_sStartLayout);
    ~DamApplC() override;

    std::int16_t getStartLayout() const { return m_sStartLayout; }

    static const char* getClassName() { return "DamApplC"; }

private:
    std::int16_t m_sStartLayout;
};

static_assert(fitsApplPool<DamApplC>());
