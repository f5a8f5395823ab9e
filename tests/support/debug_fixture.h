// Base fixture for suites that read the debug output or count assertions.
#pragma once

#include <gtest/gtest.h>

#include "plat/debug.h"

namespace support {

class QuietTest : public ::testing::Test {
protected:
    void SetUp() override;

    plat::DebugCapture m_debug;
};

} // namespace support
