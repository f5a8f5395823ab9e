#include "appl/sor/sor_appl.h"

SetOrientationApplC::SetOrientationApplC(char i_callerApplId) : m_callerApplId(i_callerApplId) {}

SetOrientationApplC::~SetOrientationApplC() = default;
