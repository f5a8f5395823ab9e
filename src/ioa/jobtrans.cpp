#include "ioa/jobtrans.h"

namespace {

std::int16_t s_pomuWriteError = 0;

} // namespace

void pomuSetWriteError(std::int16_t i_value)
{
    s_pomuWriteError = i_value;
}

std::int16_t pomuGetWriteError()
{
    return s_pomuWriteError;
}
