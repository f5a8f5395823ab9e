/*
 * Zeroes the assertion count before each test, so that earlier failures don't show.
 */
#include "support/debug_fixture.h"

namespace support {

void QuietTest::SetUp()
{
    plat::resetAssertFailures();
}

} // namespace support
