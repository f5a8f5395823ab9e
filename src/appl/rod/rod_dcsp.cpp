#include "appl/rod/rod_dcsp.h"

RodCSPDlgC::RodCSPDlgC() : RodDlgC(DIALOG_ID) {}

RodCSPDlgC::~RodCSPDlgC() = default;
