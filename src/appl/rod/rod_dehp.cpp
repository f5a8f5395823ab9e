#include "appl/rod/rod_dehp.h"

RodEHPDlgC::RodEHPDlgC(RodApplC* i_pAppl) : RodDlgC(DIALOG_ID), m_pAppl(i_pAppl) {}

RodEHPDlgC::~RodEHPDlgC() = default;
