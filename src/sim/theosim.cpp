/*
 * Keeps two hooks behind one mutex, through which the simulator runs the onboard root and passes
 * on a UI package.
 */
#include "sim/theosim.h"

#include <mutex>

#include "plat/debug.h"

namespace {

struct Hooks {
    std::mutex lock;
    TheoSimRootRunT rootRun;
    TheoSimPackageLoaderT packageLoader;
};

Hooks& hooks()
{
    static Hooks s_hooks;
    return s_hooks;
}

} // namespace

void TheoSimSetRootRun(TheoSimRootRunT i_run)
{
    std::lock_guard<std::mutex> lock(hooks().lock);
    hooks().rootRun = std::move(i_run);
}

void TheoSimSetPackageLoader(TheoSimPackageLoaderT i_loader)
{
    std::lock_guard<std::mutex> lock(hooks().lock);
    hooks().packageLoader = std::move(i_loader);
}

int TheoSimInit()
{
    return 0;
}

int TheoSimRun()
{
    // The hook is copied under the lock and called after its release: the run may last as long as
    // the onboard software, and a held mutex would block the setters and the package hand-over.
    TheoSimRootRunT run;
    {
        std::lock_guard<std::mutex> lock(hooks().lock);
        run = hooks().rootRun;
    }
    if (!run) {
        return 1;
    }
    return run() == 0 ? 0 : 1;
}

int TheoSimSetPackage(const std::uint8_t* i_pSrc, std::size_t i_byteCount)
{
    QUARLO_ASSERT(NULL != i_pSrc && 0 != i_byteCount);
    TheoSimPackageLoaderT load;
    {
        std::lock_guard<std::mutex> lock(hooks().lock);
        load = hooks().packageLoader;
    }
    // Without a loader the package is dropped, and the result is still 0.
    if (load) {
        load(i_pSrc, i_byteCount);
    }
    return 0;
}

int TheoSimReset()
{
    return 0;
}
