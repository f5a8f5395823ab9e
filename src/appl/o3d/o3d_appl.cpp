#include "appl/o3d/o3d_appl.h"

O3dApplC::O3dApplC(char i_applId) : m_applId(i_applId) {}

O3dApplC::~O3dApplC() = default;
