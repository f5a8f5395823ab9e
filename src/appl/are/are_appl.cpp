#include "appl/are/are_appl.h"

AreaC::AreaC() = default;

AreaC::~AreaC() = default;
