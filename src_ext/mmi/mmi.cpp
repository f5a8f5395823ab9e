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

// Built from top to bottom, torn down from bottom to top. Still to come:
// before the event queue the UI package, the UI description, the widget
// factory, the adget registry, the font factory, the display context; after
// it the built-in font, the pools of fonts, widgets and dialog mementos;
// after the command pool the editor pool, the input method. The message
// box's objects come after the root and the programs.
constexpr StartUpItemS START_UP_LIST[] = {
    {buildEventQueue, tearDownEventQueue},
    pool<EventC::s_pool>(),
    pool<CommandC::s_pool>(),
};

} // namespace

bool MmiC::s_bUp = false;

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
