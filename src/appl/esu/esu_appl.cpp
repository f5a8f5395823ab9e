#include "appl/esu/esu_appl.h"

EdmSetupApplC::EdmSetupApplC() = default;

EdmSetupApplC::~EdmSetupApplC() = default;
