#include "appl/trv/trv_appl.h"

TraverseApplC::TraverseApplC() = default;

TraverseApplC::~TraverseApplC() = default;
