// The built-in Zemf templates of the record output.
#include <gtest/gtest.h>

#include "ioa/outblock.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

class OutputBlocks : public simtest::SimTest {};

TEST_F(OutputBlocks, CodesWithATemplateGoToTheOsFormatterAndOthersAreRefused)
{
    char line[2048] = {};
    const struct {
        std::int32_t code;
        std::uint8_t variant;
        std::int16_t kind; // status 135
        std::int16_t answer;
    } cases[] = {
        // The simulated OS has no formatter: 5.
        {0, 0, 0, 5}, {10, 0, 0, 5}, {10, 0, 1, 5}, {10, 1, 1, 5}, {12, 1, 0, 5},
        // No template: 10, without asking the OS.
        {11, 0, 0, 10}, {18, 0, 0, 10}, {-1, 1, 0, 10},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(RC_OK, olmetSetSysShort(135, c.kind));
        EXPECT_EQ(c.answer, formatBuiltinZemf(line, sizeof line, c.code, c.variant)) << c.code;
    }
}

} // namespace
