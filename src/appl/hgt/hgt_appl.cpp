#include "appl/hgt/hgt_appl.h"

#include "appl/com/com_sysval.h"

namespace {

constexpr std::int32_t UNIT_TYPE_NUMBER = 3;

} // namespace

HgtApplC::HgtApplC(int i_mode, int i_startKind) : m_mode(i_mode), m_startKind(i_startKind)
{
    writeTempNumber(TMP_HEIGHT_STORED, 0.0, UNIT_TYPE_NUMBER);
}

HgtApplC::~HgtApplC() = default;
