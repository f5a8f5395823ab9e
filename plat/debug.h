// Debug output and the report-and-go-on assertion.
//
// The onboard software writes its diagnostics (handler traces, pool reports,
// failed assertions) to one debug channel. It is silent unless QUARLO_DEBUG=1
// is set in the environment, in which case it goes to stderr; tests install a
// sink to read what was written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {

using DebugSink = std::function<void(std::string_view)>;

// Writes text as it stands (no line end is added).
void debugOut(std::string_view i_text);

// printf-style variant for onboard code.
void debugPrintf(const char* i_format, ...) __attribute__((format(printf, 1, 2)));

// Installs a sink that receives every piece of debug output; an empty sink
// restores the default. Returns the sink that was installed before.
DebugSink setDebugSink(DebugSink i_sink);

// Called by QUARLO_ASSERT when its expression is false: reports the
// expression, file and line on the debug output and counts the failure.
void assertFailed(const char* i_expr, const char* i_file, int i_line);

// Number of failed assertions since start or the last reset.
int assertFailures();
void resetAssertFailures();

// Collects debug output for the lifetime of the object (tests).
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    const std::string& text() const { return m_text; }
    void clear() { m_text.clear(); }

private:
    std::string m_text;
    DebugSink m_previous;
};

} // namespace plat

// Evaluates to true when the expression holds; otherwise reports it and
// evaluates to false, so that the caller can take its fallback:
//   if (!QUARLO_ASSERT(p != nullptr)) return RC_ABORT;
#define QUARLO_ASSERT(expr) \
    (static_cast<bool>(expr) ? true : (::plat::assertFailed(#expr, __FILE__, __LINE__), false))
