#include "appl/rso/rso_appl.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remotevt.h"
#include "plat/debug.h"

namespace {

// Remote stake-out running, and remote mode.
constexpr std::uint16_t STA_REMOTE_STAKEOUT = 188;
constexpr std::uint16_t STA_REMOTE_MODE = 250;

void setRemoteMode(std::int16_t i_sValue)
{
    RcT rc = olmetSetSysShort(STA_REMOTE_STAKEOUT, i_sValue);
    QUARLO_ASSERT(RC_OK == rc);
    rc = olmetSetSysShort(STA_REMOTE_MODE, i_sValue);
    QUARLO_ASSERT(RC_OK == rc);
}

std::int32_t stateOfSubType(const RemoteEvtC* i_pRemEvt)
{
    if (i_pRemEvt == nullptr) {
        return RemoteStakeoutApplC::STATE_RECEIVE_DATA;
    }
    QUARLO_ASSERT(i_pRemEvt->isValid());
    switch (i_pRemEvt->getSubType()) {
    case 1:
    case 2:
    case 4:
    case 5:
        return RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT;
    case 3:
    case 6:
        return RemoteStakeoutApplC::STATE_GEOMETRY_STAKEOUT;
    default:
        return RemoteStakeoutApplC::STATE_RECEIVE_DATA;
    }
}

} // namespace

RemoteStakeoutApplC::RemoteStakeoutApplC(const RemoteEvtC* i_pRemEvt) : m_nNextState(stateOfSubType(i_pRemEvt))
{
    setRemoteMode(1);
}

RemoteStakeoutApplC::~RemoteStakeoutApplC()
{
    setRemoteMode(0);
}
