#include "lib_mmi/mmi.h"

#include <iterator>
#include <optional>

#include "lib_mmi/command.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/font.h"
#include "lib_mmi/fontfact.h"
#include "lib_mmi/ifont.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/wdgfact.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvandc.h"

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

constinit std::optional<FontFactoryC> s_fontFactory;
constinit std::optional<ZorvanDC> s_displayContext;

constexpr StartUpItemS fontFactory()
{
    return {[] { s_fontFactory.emplace(&MmiC::s_uiDesc); }, [] { s_fontFactory.reset(); }};
}

// Every new UI description brings its own fonts.
constexpr StartUpItemS displayContext()
{
    return {[] {
                s_displayContext.emplace(*s_fontFactory);
                MmiC::setUiReloadHook([] { s_displayContext->loadFonts(); });
            },
            [] {
                MmiC::setUiReloadHook(nullptr);
                s_displayContext.reset();
            }};
}

// The UI description offers the built-in font by its id.
constexpr StartUpItemS builtInFont()
{
    return {[] { UIDescriptionC::setBuiltInFont(&IFontC::getInstance(), IFontC::ID); },
            [] { UIDescriptionC::setBuiltInFont(nullptr, UIDescriptionC::NO_FONT); }};
}

// Built from top to bottom, torn down from bottom to top. The UI package's
// map-entry accessor and the UI description are constant-initialised and so
// come first without an entry; the adget registry is a plain static that
// needs nothing at start-up and is empty until adgets register. The message
// box's objects, still to come, follow the root and the programs.
// The font pool is up before the display context, so that the context has
// returned its fonts when the pool reports.
constexpr StartUpItemS START_UP_LIST[] = {
    {WidgetFactoryC::startUp, WidgetFactoryC::shutDown},
    fontFactory(),
    pool<FontC::s_pool>(),
    displayContext(),
    {buildEventQueue, tearDownEventQueue},
    builtInFont(),
    pool<WidgetC::s_pool>(),
    pool<DialogWdgMementoC::s_pool>(),
    pool<EventC::s_pool>(),
    pool<CommandC::s_pool>(),
    pool<EditorIC::s_pool>(),
    {NumKeyImeC::startUp, NumKeyImeC::shutDown},
};

} // namespace

bool MmiC::s_bUp = false;
RegistryC MmiC::s_registry;

EventQueueC* MmiC::getEventQueue()
{
    return s_optEvtQueue ? &*s_optEvtQueue : nullptr;
}

DisplayContextC* MmiC::getDisplayContext()
{
    return s_displayContext ? &*s_displayContext : nullptr;
}

FontFactoryC* MmiC::getFontFactory()
{
    return s_fontFactory ? &*s_fontFactory : nullptr;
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
