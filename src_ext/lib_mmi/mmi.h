// Holder of the MMI's static objects, and the one place where they are
// built and torn down.
//
// The objects depend on each other (the factories keep a pointer to the UI
// description, every pool must exist before the first object of its class),
// so they are built in one fixed order before the root and the programs
// start, and torn down in reverse order after the onboard software has
// ended; each pool writes its report then.
#pragma once

#include <cstdint>

#include "lib_mmi/registry.h"
#include "lib_mmi/uidesc.h"

class DisplayContextC;
class EventQueueC;
class FontFactoryC;

class MmiC {
public:
    MmiC() = delete;

    // Builds the start-up objects; false when they were up already.
    static bool startUp();
    // Tears them down in reverse order; nothing when they are down.
    static void shutDown();
    static bool isUp() { return s_bUp; }

    // The MMI's own event queue; none while the MMI is down.
    static EventQueueC* getEventQueue();

    // The one UI description. Constant-initialised: it exists, empty, before
    // any static constructor runs, so start-up order cannot reach it unbuilt
    // (it and the package reader's map-entry accessor are the first items of
    // the start-up order and the last to go).
    static UIDescriptionC s_uiDesc;

    // Finds the adget that controls a widget by the id the widget was read
    // with. Lives for the whole program; owns none of the adgets.
    static RegistryC s_registry;

    // Takes the host's package buffer as the UI description (not copied; the
    // host keeps it alive and unchanged while the onboard software runs) and
    // lets the owners of fonts re-read them. Only while the onboard software
    // is halted.
    static void loadUIDescription(const std::uint8_t* i_pBuf, std::uint32_t i_bufLen);

    // Hook run after every load. The display context sets it at start-up to
    // reload its fonts from the new description.
    using UiReloadHookT = void (*)();
    static void setUiReloadHook(UiReloadHookT i_pfnHook) { s_pfnUiReload = i_pfnHook; }

    // The display context of the instrument's display, which everything
    // draws through; none while the MMI is down.
    static DisplayContextC* getDisplayContext();
    // The font factory over s_uiDesc; none while the MMI is down.
    static FontFactoryC* getFontFactory();

private:
    static bool s_bUp;
    static UiReloadHookT s_pfnUiReload;
};
