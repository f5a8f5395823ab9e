#include "appl/rod/rod_dchm.h"

RodCHMDlgC::RodCHMDlgC() : RodDlgC(DIALOG_ID) {}

RodCHMDlgC::~RodCHMDlgC() = default;
