// Figures that compare two costs taken in the same run, printed as user
// counters: a subject against its baseline (the ratio and its goal), and a
// computation over growing inputs (the time per size and the growth from
// one size to the next). Both sides of a figure run in one benchmark's
// loop, each timed alone, so that they meet the same caches and the same
// load of the machine.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchfig {

// The processor time of the calling thread: the machine may be shared, and
// a figure must not change with what else runs on it.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The processor time of the whole process: for work that the onboard
// software does on its own worker thread.
inline double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The build folder: a bench program lies in its bench folder.
inline std::filesystem::path buildFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

template <class FnT>
double secondsOf(FnT&& i_fn)
{
    const double start = threadSeconds();
    i_fn();
    return threadSeconds() - start;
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

// Times of named parts of a benchmark's loop, summed over its iterations.
class Stopwatch {
public:
    template <class FnT>
    void time(const std::string& i_part, FnT&& i_fn)
    {
        m_seconds[i_part] += secondsOf(i_fn);
    }
    // Seconds taken otherwise (another thread's work, say).
    void add(const std::string& i_part, double i_seconds) { m_seconds[i_part] += i_seconds; }

    // "<numerator>/<denominator>" the ratio of the two parts' times, and
    // with a goal "<...> goal" the largest ratio that meets it.
    void reportRatio(benchmark::State& io_state, const std::string& i_numerator, const std::string& i_denominator,
                     double i_goal = 0.0) const
    {
        const std::string name = i_numerator + "/" + i_denominator;
        const double denominator = seconds(i_denominator);
        io_state.counters[name] = denominator > 0.0 ? seconds(i_numerator) / denominator : 0.0;
        if (i_goal > 0.0) {
            io_state.counters[name + " goal"] = i_goal;
        }
    }
    // "<part> ms" per iteration, for every part.
    void reportTimes(benchmark::State& io_state) const
    {
        const double iterations = static_cast<double>(io_state.iterations());
        for (const auto& [part, seconds] : m_seconds) {
            io_state.counters[part + " ms"] = 1e3 * seconds / iterations;
        }
    }

    double seconds(const std::string& i_part) const
    {
        const auto found = m_seconds.find(i_part);
        return found != m_seconds.end() ? found->second : 0.0;
    }

private:
    std::map<std::string, double> m_seconds;
};

// For (size, seconds per call) in ascending size: "ms@<size><unit>" for
// each size and "x<size>/<previous>" the growth from the size before.
inline void reportGrowth(benchmark::State& io_state, const std::vector<std::pair<int, double>>& i_series,
                         const char* i_pUnit = "")
{
    char name[48];
    for (std::size_t i = 0; i < i_series.size(); ++i) {
        std::snprintf(name, sizeof name, "ms@%d%s", i_series[i].first, i_pUnit);
        io_state.counters[name] = 1e3 * i_series[i].second;
        if (i > 0 && i_series[i - 1].second > 0.0) {
            std::snprintf(name, sizeof name, "x%d/%d", i_series[i].first, i_series[i - 1].first);
            io_state.counters[name] = i_series[i].second / i_series[i - 1].second;
        }
    }
}

} // namespace benchfig
