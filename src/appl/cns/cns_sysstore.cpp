/*
 * Routes the construction program's value-store calls through one replaceable set of function
 * pointers, which starts out pointing at the OS wrapper. Installing another set returns the
 * previous one, so that the caller can put it back afterwards.
 */
#include "appl/cns/cns_sysstore.h"

#include "lib_mmi/olmetiwrp.h"

namespace {

RcT getSysValue(std::uint16_t i_id, std::int16_t i_mode, double& o_display, double& o_value)
{
    return olmetGetSysDouble(i_id, i_mode, &o_display, &o_value);
}

RcT setSysValue(std::uint16_t i_id, double i_value, bool i_bFromDisplay)
{
    return olmetSetSysDouble(i_id, i_value, i_bFromDisplay ? 1 : 0);
}

RcT getSysString(std::uint16_t i_id, char* o_pText)
{
    return olmetGetSysString(i_id, o_pText);
}

CnsSysStoreS s_store{&getSysValue, &setSysValue, &getSysString};

} // namespace

const CnsSysStoreS& cnsSysStore()
{
    return s_store;
}

CnsSysStoreS setCnsSysStore(const CnsSysStoreS& i_store)
{
    const CnsSysStoreS previous = s_store;
    s_store = i_store;
    return previous;
}
