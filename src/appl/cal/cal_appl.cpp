#include "appl/cal/cal_appl.h"

CalApplC::CalApplC() = default;

CalApplC::~CalApplC() = default;
