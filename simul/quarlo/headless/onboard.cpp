#include "quarlo/headless/onboard.h"

#include "lib_mmi/mmi.h"
#include "sim/theosim.h"

void onboardStartUp()
{
    // The view hands every package over while the onboard software is
    // halted; the MMI reads it in place from then on.
    TheoSimSetPackageLoader([](const std::uint8_t* i_pData, std::size_t i_size) {
        MmiC::loadUIDescription(i_pData, static_cast<std::uint32_t>(i_size));
    });
}

void onboardShutDown()
{
    TheoSimSetPackageLoader(nullptr);
}

CHeadlessDriver::StackReaderT onboardStackReader()
{
    return {};
}
