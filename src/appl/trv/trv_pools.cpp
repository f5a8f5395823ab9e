#include "appl/trv/trv_pools.h"

#include "lib_appl/Trv/trv_model.h"

namespace {

ClassPoolC* const POOLS[] = {
    &TrvStnResultC::s_pool,
};

} // namespace

void trvStartPools()
{
    for (ClassPoolC* pPool : POOLS) {
        pPool->start();
    }
}

void trvStopPools()
{
    for (ClassPoolC* pPool : POOLS) {
        pPool->stop();
    }
}
