#include "appl/fst/fst_appl.h"

FreeStationApplC::FreeStationApplC() = default;

FreeStationApplC::~FreeStationApplC() = default;
