#include "appl/cse/cse_appl.h"

CodingApplC::CodingApplC(int i_mode) : m_mode(i_mode) {}

CodingApplC::~CodingApplC() = default;
