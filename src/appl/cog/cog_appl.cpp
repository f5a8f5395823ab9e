#include "appl/cog/cog_appl.h"

COGOApplC::COGOApplC() = default;

COGOApplC::~COGOApplC() = default;
