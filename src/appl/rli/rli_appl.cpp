#include "appl/rli/rli_appl.h"

RefLineApplC::RefLineApplC() = default;

RefLineApplC::~RefLineApplC() = default;
