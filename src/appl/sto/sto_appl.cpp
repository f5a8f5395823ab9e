#include "appl/sto/sto_appl.h"

StakeOutApplC::StakeOutApplC() = default;

StakeOutApplC::~StakeOutApplC() = default;
