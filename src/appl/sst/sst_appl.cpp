#include "appl/sst/sst_appl.h"

SetStationApplC::SetStationApplC(char i_callerApplId) : m_callerApplId(i_callerApplId) {}

SetStationApplC::~SetStationApplC() = default;
