/*
 * Keeps two independent flags for the whole program, both false at start and changed only through
 * their setters.
 */
#include "appl/com/com_zeroset.h"

namespace {

bool s_bZeroedSetUp = false;
bool s_bLineSystem = false;

} // namespace

void markZeroedSetUp(bool i_bInForce)
{
    s_bZeroedSetUp = i_bInForce;
}

bool isZeroedSetUpInForce()
{
    return s_bZeroedSetUp;
}

void markLineSystem(bool i_bInForce)
{
    s_bLineSystem = i_bInForce;
}

bool isLineSystemInForce()
{
    return s_bLineSystem;
}
