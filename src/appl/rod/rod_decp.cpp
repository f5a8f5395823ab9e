#include "appl/rod/rod_decp.h"

RodECPDlgC::RodECPDlgC() : RodDlgC(DIALOG_ID) {}

RodECPDlgC::~RodECPDlgC() = default;
