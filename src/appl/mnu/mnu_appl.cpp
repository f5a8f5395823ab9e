#include "appl/mnu/mnu_appl.h"

MenuApplC::MenuApplC(std::int32_t i_mode) : m_mode(i_mode) {}

MenuApplC::~MenuApplC() = default;
