#include "appl/hgt/hgt_appl.h"

HgtApplC::HgtApplC(int i_mode, int i_flag) : m_mode(i_mode), m_flag(i_flag) {}

HgtApplC::~HgtApplC() = default;
