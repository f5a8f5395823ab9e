// Figures that compare two costs taken in the same run, printed as user
// counters: a subject against its baseline (the ratio and its goal), and a
// computation over growing inputs (the time per size and the growth from
// one size to the next). Both sides of a figure run in one benchmark's
// loop, each timed alone, so that they meet the same caches and the same
// load of the machine.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace benchfig {

template <class FnT>
double secondsOf(FnT&& i_fn)
{
    const auto start = std::chrono::steady_clock::now();
    i_fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds per call: the mean over calls repeated until i_minSeconds have
// passed (one call at least).
template <class FnT>
double secondsPerCall(FnT&& i_fn, double i_minSeconds = 0.05)
{
    double total = 0.0;
    int calls = 0;
    do {
        total += secondsOf(i_fn);
        ++calls;
    } while (total < i_minSeconds);
    return total / calls;
}

class RatioTimer {
public:
    template <class FnT>
    void subject(FnT&& i_fn)
    {
        m_subject += secondsOf(i_fn);
    }
    template <class FnT>
    void baseline(FnT&& i_fn)
    {
        m_baseline += secondsOf(i_fn);
    }

    // "<name>" the subject's time over the baseline's, "<name> goal" the
    // largest ratio that meets the goal (none when i_goal is 0), and the
    // two times per iteration in milliseconds.
    void report(benchmark::State& io_state, const std::string& i_name, double i_goal = 0.0) const
    {
        const double iterations = static_cast<double>(io_state.iterations());
        io_state.counters[i_name] = m_baseline > 0.0 ? m_subject / m_baseline : 0.0;
        if (i_goal > 0.0) {
            io_state.counters[i_name + " goal"] = i_goal;
        }
        io_state.counters["subject ms"] = 1e3 * m_subject / iterations;
        io_state.counters["baseline ms"] = 1e3 * m_baseline / iterations;
    }

private:
    double m_subject = 0.0;
    double m_baseline = 0.0;
};

// For (size, seconds per call) in ascending size: "ms@<size>" for each size
// and "x<size>/<previous>" the growth from the size before.
inline void reportGrowth(benchmark::State& io_state, const std::vector<std::pair<int, double>>& i_series)
{
    char name[48];
    for (std::size_t i = 0; i < i_series.size(); ++i) {
        std::snprintf(name, sizeof name, "ms@%d", i_series[i].first);
        io_state.counters[name] = 1e3 * i_series[i].second;
        if (i > 0 && i_series[i - 1].second > 0.0) {
            std::snprintf(name, sizeof name, "x%d/%d", i_series[i].first, i_series[i - 1].first);
            io_state.counters[name] = i_series[i].second / i_series[i - 1].second;
        }
    }
}

} // namespace benchfig
