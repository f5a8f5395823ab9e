#include "appl/rod/rod_dsrp.h"

RodSRPDlgC::RodSRPDlgC() : RodDlgC(DIALOG_ID) {}

RodSRPDlgC::~RodSRPDlgC() = default;
