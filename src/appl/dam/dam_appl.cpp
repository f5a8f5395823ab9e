#include "appl/dam/dam_appl.h"

DamApplC::DamApplC(std::int16_t i_sStartLayout) : m_sStartLayout(i_sStartLayout) {}

DamApplC::~DamApplC() = default;
