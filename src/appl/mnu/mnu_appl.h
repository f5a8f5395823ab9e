// The host of the instrument's settings menus. The main menu starts it for
// the system settings, the FNC menu for the settings page; until those
// dialogs are there it shows nothing of its own, and ESC, which it leaves to
// the root, ends it.
#pragma once

#include <cstdint>

#include "mmii/userappl.h"

class MenuApplC : public UserApplicationC {
public:
    // Where the settings start.
    static constexpr std::int32_t MODE_SETTINGS = 1;
    static constexpr std::int32_t MODE_SYSTEM_SETTINGS = 2;

    explicit MenuApplC(std::int32_t i_mode);
    ~MenuApplC() override;

    // The settings page decides by it where a confirmation returns.
    std::int32_t getMode() const { return m_mode; }

    static const char* getClassName() { return "MenuApplC"; }

private:
    std::int32_t m_mode;
};

static_assert(fitsApplPool<MenuApplC>());
