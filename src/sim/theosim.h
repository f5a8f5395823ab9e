// Bridge between the simulator core and the onboard software: runs the
// onboard root in the worker thread and hands the UI package to the MMI.
//
// The onboard root and the MMI's package reader are reached through two
// hooks that the start-up code sets, so that the simulator core builds and
// runs without the onboard main loop linked in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// The root's run operation: runs the onboard main loop until the software
// switches off and returns 0 when it ended normally.
using TheoSimRootRunT = std::function<int()>;
// Makes the MMI read its UI description from the buffer in place and redraw.
using TheoSimPackageLoaderT = std::function<void(const std::uint8_t*, std::size_t)>;

void TheoSimSetRootRun(TheoSimRootRunT i_run);
void TheoSimSetPackageLoader(TheoSimPackageLoaderT i_loader);

int TheoSimInit();
// Worker-thread body: 0 when the root's run returned 0; 1 when it returned
// anything else or there is no root.
int TheoSimRun();
// The buffer stays owned by the caller and must outlive its use by the MMI.
int TheoSimSetPackage(const std::uint8_t* i_pSrc, std::size_t i_byteCount);
int TheoSimReset();
