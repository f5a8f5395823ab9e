#include "lib_mmi/mmi.h"

// --- UI description -----------------------------------------------------
constinit UIDescriptionC MmiC::s_uiDesc;
constinit MmiC::UiReloadHookT MmiC::s_pfnUiReload = nullptr;

void MmiC::loadUIDescription(const std::uint8_t* i_pBuf, std::uint32_t i_bufLen)
{
    s_uiDesc.load(i_pBuf, i_bufLen);
    if (s_pfnUiReload != nullptr) {
        s_pfnUiReload();
    }
}
// --- end UI description -------------------------------------------------
