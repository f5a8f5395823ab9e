// The built-in Zemf templates of the record output.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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
        // The simulated OS's formatter lays out the templates of data words;
        // code 0's "@W127" names none: 5.
        {0, 0, 0, 5}, {10, 0, 0, 0}, {10, 0, 1, 0}, {10, 1, 1, 0}, {12, 1, 0, 0},
        // No template: 10, without asking the OS.
        {11, 0, 0, 10}, {18, 0, 0, 10}, {-1, 1, 0, 10},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(RC_OK, olmetSetSysShort(135, c.kind));
        std::fill(std::begin(line), std::end(line), 'x');
        EXPECT_EQ(c.answer, formatBuiltinZemf(line, sizeof line, c.code, c.variant)) << c.code;
        if (c.answer == 0) {
            EXPECT_TRUE(line[0] == '*' || line[0] == '\0') << c.code << ": " << line;
        }
    }
}

} // namespace
