#include "ioa/jobtrans.h"

#include "ioa/sioline.h"
#include "lib_mmi/olmetiwrp.h"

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

JobTransferC::JobTransferC()
{
    if (readActiveFormatNo() == CAD_FORMAT) {
        m_nCadStep = 0;
        m_bCadMode = true;
        sioSetTransferProtocol();
    }
}

std::int16_t JobTransferC::readActiveFormatNo()
{
    std::int16_t value = 0;
    return olmetGetSysShort(136, &value) == RC_OK ? value : 0;
}
