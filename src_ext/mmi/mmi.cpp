#include "lib_mmi/mmi.h"

#include <iterator>
#include <optional>

#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/memmng.h"
#include "plat/debug.h"

namespace {

struct StartUpItemS {
    void (*m_pfnBuild)();
    void (*m_pfnTearDown)();
};

template <ClassPoolC& POOL>
constexpr StartUpItemS pool()
{
    return {[] { POOL.start(); }, [] { POOL.stop(); }};
}

std::optional<EventQueueC> s_optEvtQueue;

void buildEventQueue()
{
    s_optEvtQueue.emplace();
}

// Events still queued go back to their pool while it is up.
void drainEventQueue()
{
    while (EventC* const pEvt = s_optEvtQueue->get()) {
        delete pEvt;
    }
}

void tearDownEventQueue()
{
    s_optEvtQueue.reset();
}

// Built from top to bottom, torn down from bottom to top. The UI package's
// map-entry accessor and the UI description are constant-initialised and so
// come first without an entry; the adget registry is a plain static that
// needs nothing at start-up and is empty until adgets register. Still to
// come: before the event queue the widget factory, the font factory, the
// display context; after it the built-in font, the pools of fonts, widgets
// and dialog mementos; after the command pool the editor pool, the input
// method. The message box's objects come after the root and the programs.
constexpr StartUpItemS START_UP_LIST[] = {
    {buildEventQueue, tearDownEventQueue},
    pool<EventC::s_pool>(),
    pool<CommandC::s_pool>(),
};

} // namespace

bool MmiC::s_bUp = false;
RegistryC MmiC::s_registry;

EventQueueC* MmiC::getEventQueue()
{
    return s_optEvtQueue ? &*s_optEvtQueue : nullptr;
}

bool MmiC::startUp()
{
    if (s_bUp) {
        return false;
    }
    for (const StartUpItemS& item : START_UP_LIST) {
        item.m_pfnBuild();
    }
    s_bUp = true;
    return true;
}

void MmiC::shutDown()
{
    if (!s_bUp) {
        return;
    }
    drainEventQueue();
    for (auto it = std::rbegin(START_UP_LIST); it != std::rend(START_UP_LIST); ++it) {
        it->m_pfnTearDown();
    }
    s_bUp = false;
}

constinit UIDescriptionC MmiC::s_uiDesc;
constinit MmiC::UiReloadHookT MmiC::s_pfnUiReload = nullptr;

void MmiC::loadUIDescription(const std::uint8_t* i_pBuf, std::uint32_t i_bufLen)
{
    s_uiDesc.load(i_pBuf, i_bufLen);
    if (s_pfnUiReload != nullptr) {
        s_pfnUiReload();
    }
}
