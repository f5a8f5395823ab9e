// The serial line as the headless driver and the window print it.
#include <gtest/gtest.h>

#include <sstream>

#include "quarlo/bmmsimul.h"
#include "quarlo/headless/headless.h"
#include "quarlo/headless/serialecho.h"
#include "sim/theosim.h"
#include "support/debug_fixture.h"

namespace {

TEST(SerialEcho, EveryByteThatWouldHideOrBreakTheLineIsEscapedTabAndEndByteStay)
{
    struct CaseT {
        const char* text;
        const char* shown;
    };
    const CaseT cases[] = {
        {"P1,100.000,200.000", "serial> P1,100.000,200.000"},
        {"", "serial> "},
        // A format's template may end its lines with CR LF.
        {"P1,1.000\r\n", "serial> P1,1.000\\x0D\\x0A"},
        {"\tEND POINTS", "serial> \tEND POINTS"},
        {"\x1A", "serial> \x1A"},
        {"\x1B[2J", "serial> \\x1B[2J"},
        {"\x7F", "serial> \\x7F"},
        // A literal backslash cannot pass for an escape.
        {"C:\\x0D", "serial> C:\\x5Cx0D"},
        // Latin-1, as the onboard software writes it: 12 degrees.
        {"12\xB0", "serial> 12\\xB0"},
    };
    for (const CaseT& c : cases) {
        EXPECT_EQ(serialecho::line(c.text), c.shown) << "text: " << serialecho::escapeBytes(c.text, false);
    }
}

TEST(SerialEcho, WithoutKeepingTabAndEndByteThoseAreEscapedToo)
{
    EXPECT_EQ(serialecho::escapeBytes("a\tb\x1A", false), "a\\x09b\\x1A");
}

// Writes two texts and ends.
int writerRun()
{
    BMM_WriteSerial("P1,1.000\r\n");
    BMM_WriteSerial("\x1A");
    return 0;
}

class SerialEchoDriverTest : public support::QuietTest {
protected:
    void TearDown() override
    {
        TheoSimSetRootRun(nullptr);
        CSimulatorCore::getInstance()->drainQueues();
    }
};

TEST_F(SerialEchoDriverTest, TheDriverPrintsEachSerialTextAsOneEscapedLine)
{
    TheoSimSetRootRun(writerRun);
    std::ostringstream out;
    std::ostringstream err;
    {
        CHeadlessDriver driver(out, err, FAKE_PLAXEN_GOOD_PATH);
        std::istringstream script("start\nstop\n");
        EXPECT_EQ(driver.runScript(script), 0);
    }
    EXPECT_EQ(out.str(), "serial> P1,1.000\\x0D\\x0A\nserial> \x1A\n");
    EXPECT_EQ(err.str(), "");
}

} // namespace
