#include "appl/cns/cns_appl.h"

ConstructionApplC::ConstructionApplC() = default;

ConstructionApplC::~ConstructionApplC() = default;
