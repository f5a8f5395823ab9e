#include "appl/rod/rod_dvhp.h"

RodVHPDlgC::RodVHPDlgC(RodApplC* i_pAppl) : RodDlgC(DIALOG_ID), m_pAppl(i_pAppl) {}

RodVHPDlgC::~RodVHPDlgC() = default;
