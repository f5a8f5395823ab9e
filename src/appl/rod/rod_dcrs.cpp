#include "appl/rod/rod_dcrs.h"

RodSurveyCrsDlgC::RodSurveyCrsDlgC(RodApplC* i_pAppl) : RodDlgC(DIALOG_ID), m_pAppl(i_pAppl) {}

RodSurveyCrsDlgC::~RodSurveyCrsDlgC() = default;
