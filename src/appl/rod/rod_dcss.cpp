#include "appl/rod/rod_dcss.h"

RodCenterSideDlgC::RodCenterSideDlgC(RodApplC* i_pAppl) : RodDlgC(DIALOG_ID), m_pAppl(i_pAppl) {}

RodCenterSideDlgC::~RodCenterSideDlgC() = default;
