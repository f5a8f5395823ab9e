#include "appl/rod/rod_dvcp.h"

RodVCPDlgC::RodVCPDlgC() : RodDlgC(DIALOG_ID) {}

RodVCPDlgC::~RodVCPDlgC() = default;
