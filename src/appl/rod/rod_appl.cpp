#include "appl/rod/rod_appl.h"

RodApplC::RodApplC() = default;

RodApplC::~RodApplC() = default;
