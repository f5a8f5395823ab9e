// The construction program keeps its line in the instrument's value store
// and reads and writes some values there directly, with the store's own
// unit conversion instead of the OS wrapper's. These are those calls; the
// onboard build reaches the store through the OS wrapper, and a host or a
// test may install its own.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

struct CnsSysStoreS {
    RcT (*m_pfnGetSysValue)(std::uint16_t i_id, std::int16_t i_mode, double& o_display, double& o_value);
    // i_bFromDisplay: the value is in display units and is converted first.
    RcT (*m_pfnSetSysValue)(std::uint16_t i_id, double i_value, bool i_bFromDisplay);
    RcT (*m_pfnGetSysString)(std::uint16_t i_id, char* o_pText);
};

// The calls in use.
const CnsSysStoreS& cnsSysStore();
// Installs i_store and returns the calls installed before.
CnsSysStoreS setCnsSysStore(const CnsSysStoreS& i_store);
