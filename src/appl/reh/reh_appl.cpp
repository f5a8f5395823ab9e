#include "appl/reh/reh_appl.h"

RehApplC::RehApplC() = default;

RehApplC::~RehApplC() = default;
