#include "appl/com/com_zeroset.h"

namespace {

bool s_bZeroedSetUp = false;

} // namespace

void markZeroedSetUp(bool i_bInForce)
{
    s_bZeroedSetUp = i_bInForce;
}

bool isZeroedSetUpInForce()
{
    return s_bZeroedSetUp;
}
