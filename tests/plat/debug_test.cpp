/*
 * Debug text goes to one replaceable sink, which DebugCapture takes over for its lifetime, and
 * failed assertions report through it as well.
 */
#include <gtest/gtest.h>

#include "plat/debug.h"

namespace {

TEST(DebugOutput, CaptureSeesTextUnchangedAndRestoresPreviousSink)
{
    std::string outer;
    // The sink refers to outer, so the previous one must be put back before this test returns.
    plat::DebugSink previous = plat::setDebugSink([&](std::string_view t) { outer.append(t); });
    {
        plat::DebugCapture capture;
        plat::debugOut("abc");
        plat::debugPrintf("%s (%d)\n", "x", 7);
        EXPECT_EQ(capture.text(), "abc" "x (7)\n");
    }
    // The capture has ended, so this text reaches the outer sink, which saw nothing of what was
    // captured.
    plat::debugOut("after");
    EXPECT_EQ(outer, "after");
    plat::setDebugSink(std::move(previous));
}

TEST(DebugOutput, LongFormattedTextIsNotCut)
{
    plat::DebugCapture capture;
    // Long enough to show that formatting is not limited by a small fixed buffer.
    const std::string big(2000, 'z');
    plat::debugPrintf("<%s>", big.c_str());
    EXPECT_EQ(capture.text(), "<" + big + ">");
}

int checked(int* p)
{
    // The macro yields the condition's value, so the caller can back out after a failure.
    if (!QUARLO_ASSERT(p != nullptr)) {
        return -1;
    }
    return *p;
}

TEST(Assertion, FailureIsReportedCountedAndExecutionGoesOn)
{
    plat::DebugCapture capture;
    // The count outlives a single test, so it is cleared before and after.
    plat::resetAssertFailures();
    int value = 4;
    EXPECT_EQ(checked(&value), 4);
    EXPECT_EQ(plat::assertFailures(), 0);
    EXPECT_TRUE(capture.text().empty());

    EXPECT_EQ(checked(nullptr), -1);
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_NE(capture.text().find("p != nullptr"), std::string::npos);
    EXPECT_NE(capture.text().find("debug_test.cpp"), std::string::npos);
    EXPECT_NE(capture.text().find("line "), std::string::npos);
    plat::resetAssertFailures();
    EXPECT_EQ(plat::assertFailures(), 0);
}

} // namespace
