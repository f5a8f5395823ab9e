// Holder of the MMI's static objects.
#pragma once

#include <cstdint>

#include "lib_mmi/uidesc.h"

class MmiC {
public:
    // --- UI description -------------------------------------------------
    // The one UI description. Constant-initialised: it exists, empty, before
    // any static constructor runs, so start-up order cannot reach it unbuilt.
    static UIDescriptionC s_uiDesc;

    // Takes the host's package buffer as the UI description (not copied; the
    // host keeps it alive and unchanged while the onboard software runs) and
    // lets the owners of fonts re-read them. Only while the onboard software
    // is halted.
    static void loadUIDescription(const std::uint8_t* i_pBuf, std::uint32_t i_bufLen);

    // Hook run after every load. The display context sets it at start-up to
    // reload its fonts from the new description.
    using UiReloadHookT = void (*)();
    static void setUiReloadHook(UiReloadHookT i_pfnHook) { s_pfnUiReload = i_pfnHook; }

private:
    static UiReloadHookT s_pfnUiReload;
    // --- end UI description ---------------------------------------------
};
