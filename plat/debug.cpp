/*
 * Carries debug text to one process-wide sink, or to stderr when no sink is set and the
 * environment asks for it. Formatted text and assertion reports end in debugOut, which calls the
 * sink under the same mutex that guards its replacement, so a sink must not itself write debug
 * output or install a sink.
 */
#include "plat/debug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace plat {
namespace {

std::mutex& sinkMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

DebugSink& currentSink()
{
    static DebugSink s_sink;
    return s_sink;
}

bool debugEnabled()
{
    // Read once, on the first write that finds no sink; a later change of the variable has no
    // effect.
    static const bool s_enabled = [] {
        const char* value = std::getenv("QUARLO_DEBUG");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return s_enabled;
}

std::atomic<int> s_assertFailures{0};

} // namespace

void debugOut(std::string_view i_text)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    DebugSink& sink = currentSink();
    if (sink) {
        sink(i_text);
    } else if (debugEnabled()) {
        std::fwrite(i_text.data(), 1, i_text.size(), stderr);
    }
}

void debugPrintf(const char* i_format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, i_format);
    const int needed = std::vsnprintf(buffer, sizeof buffer, i_format, args);
    va_end(args);
    if (needed < 0) {
        return;
    }
    if (static_cast<size_t>(needed) < sizeof buffer) {
        debugOut(std::string_view(buffer, static_cast<size_t>(needed)));
        return;
    }
    // The first vsnprintf used up the argument list, so it is started again. A text of 511
    // characters still fits the buffer with its terminator; one of 512 comes here.
    std::vector<char> large(static_cast<size_t>(needed) + 1);
    va_start(args, i_format);
    std::vsnprintf(large.data(), large.size(), i_format, args);
    va_end(args);
    debugOut(std::string_view(large.data(), static_cast<size_t>(needed)));
}

DebugSink setDebugSink(DebugSink i_sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    DebugSink previous = std::move(currentSink());
    currentSink() = std::move(i_sink);
    return previous;
}

void assertFailed(const char* i_expr, const char* i_file, int i_line)
{
    ++s_assertFailures;
    debugPrintf("Assertion failed: %s, file %s, line %d\n", i_expr, i_file, i_line);
}

int assertFailures()
{
    return s_assertFailures.load();
}

void resetAssertFailures()
{
    s_assertFailures = 0;
}

DebugCapture::DebugCapture()
{
    m_previous = setDebugSink([this](std::string_view i_text) { m_text.append(i_text); });
}

// Captures nest: each puts back the sink it replaced, so they must end in reverse order of their
// start.
DebugCapture::~DebugCapture()
{
    setDebugSink(std::move(m_previous));
}

} // namespace plat
