#include "appl/hip/hip_appl.h"

HiddenPointApplC::HiddenPointApplC() = default;

HiddenPointApplC::~HiddenPointApplC() = default;
