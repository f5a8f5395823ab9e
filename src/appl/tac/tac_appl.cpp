#include "appl/tac/tac_appl.h"

TacApplC::TacApplC() = default;

TacApplC::~TacApplC() = default;
