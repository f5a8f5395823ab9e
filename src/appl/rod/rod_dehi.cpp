#include "appl/rod/rod_dehi.h"

RodEHIDlgC::RodEHIDlgC(RodApplC* i_pAppl) : RodDlgC(DIALOG_ID), m_pAppl(i_pAppl) {}

RodEHIDlgC::~RodEHIDlgC() = default;
