#include "appl/mer/mer_appl.h"

MeasRecC::MeasRecC() = default;

MeasRecC::~MeasRecC() = default;
