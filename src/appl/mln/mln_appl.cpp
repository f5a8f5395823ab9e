#include "appl/mln/mln_appl.h"

MlnApplC::MlnApplC() = default;

MlnApplC::~MlnApplC() = default;
