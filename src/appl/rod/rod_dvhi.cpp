#include "appl/rod/rod_dvhi.h"

RodVHIDlgC::RodVHIDlgC(RodApplC* i_pAppl) : RodDlgC(DIALOG_ID), m_pAppl(i_pAppl) {}

RodVHIDlgC::~RodVHIDlgC() = default;
