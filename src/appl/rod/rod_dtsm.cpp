#include "appl/rod/rod_dtsm.h"

RodTransmitDlgC::RodTransmitDlgC() : RodDlgC(DIALOG_ID) {}

RodTransmitDlgC::~RodTransmitDlgC() = default;
