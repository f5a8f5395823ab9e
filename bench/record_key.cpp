// bench-libs: quarlo_host
// Recording with the record key as a surveyor does it in the simulator: the
// headless driver in this process, the UI package of the build, measure and
// record open, the record key set to measure and record. Each point is a
// measurement posted and the record key pressed; the driver waits until the
// onboard software is idle after each, as a script does. Two jobs are
// filled, one to 1000 points and one to 8000 (the measurement records of the
// points, with the corrections, station and orientation of the first), and
// then recorded into by turns, a few points at a time: a point in the large
// job must cost what it does in the small one. A second run does the same
// with jobs made as a PC makes them, JOB/SET and coordinates received over
// the serial line, so that their headers lie among the fixed points, after
// every measurement of the job. Baseline in the same run: the
// conversion of the display frame into the window's bitmap, which each
// point's redraws run several times.
//
// The onboard software runs on the simulator's worker thread: the figures
// are the processor time of the whole process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "figures.h"
#include "quarlo/headless/headless.h"
#include "quarlo/headless/onboard.h"
#include "quarlo/quarloview.h"
#include "quarlo/simcls.h"
#include "quarlo/splsimul.h"

namespace {

// Points timed in each job: rounds of a few points each.
constexpr int ROUNDS = 8;
constexpr int POINTS_A_ROUND = 25;
// The instrument's count of stored measurements.
constexpr std::uint16_t COUNTER_MEASUREMENTS = 972;

using benchfig::buildFolder;
using benchfig::processSeconds;

struct JobT {
    std::string name;
    int size;
    // Made over the serial line with this job number; 0: by the record key.
    int serialNumber;
    int points;
    double seconds;
};

class RecordKeyRun {
public:
    RecordKeyRun() : m_null(nullptr)
    {
        onboardStartUp();
        m_pDriver = std::make_unique<CHeadlessDriver>(m_null, m_errors,
                                                      (buildFolder() / "bin" / "libplaxen.so").string());
    }
    ~RecordKeyRun()
    {
        m_pDriver->endScript();
        m_pDriver.reset();
        onboardShutDown();
    }

    // False with the error text when a line was refused.
    bool run(const std::string& i_line)
    {
        return m_pDriver->runLine(i_line, ++m_nLine);
    }
    std::string errors() const { return m_errors.str(); }

    // The jobs of the PC made first, then measure and record open, the
    // record key measuring and recording.
    bool open(const std::vector<JobT>& i_jobs)
    {
        const std::string package = (buildFolder() / "ui" / "quarlo-ui.lay").string();
        std::vector<std::string> lines = {"package " + package, "sys short 76 0", "sys short 205 1",
                                          "sys short 222 1", "sys string 11 1", "start", "serial FORM/SET/0"};
        for (const JobT& job : i_jobs) {
            if (job.serialNumber == 0) {
                continue;
            }
            const std::string number = std::to_string(job.serialNumber);
            lines.push_back("serial JOB/SET/" + job.name + "/" + number);
            lines.push_back("serial JOB/SND/COORD/" + number);
            // A few known points as Zemf lines of long words.
            for (int k = 1; k <= 20; ++k) {
                char line[160];
                std::snprintf(line, sizeof line, "serial *11...0%17s 81...1+%016.4f 82...1+%016.4f 83...1+%016.4f ",
                              ("FIX-" + std::to_string(k)).c_str(), 2512000.35 + 17 * k, 1234000.81 + 29 * k,
                              400.12 + k);
                lines.emplace_back(line);
            }
            lines.push_back("serial \x1a");
        }
        lines.push_back("key 1");
        for (const std::string& line : lines) {
            if (!run(line)) {
                return false;
            }
        }
        return true;
    }

    // The next point: its observation changes from point to point.
    bool recordPoint()
    {
        ++m_nPoints;
        const std::string measure = "measure " + std::to_string(m_nPoints * 7 % 360) + ".5 " +
                                    std::to_string(80 + m_nPoints % 20) + ".25 " +
                                    std::to_string(10 + m_nPoints % 50) + ".125 1 0 deg";
        return run(measure) && run("key REC1");
    }
    int points() const { return m_nPoints; }

    static double storedCount()
    {
        double display = 0.0;
        double value = 0.0;
        return SPL_GetSysValue(COUNTER_MEASUREMENTS, 0, display, value) == RC_OK ? value : -1.0;
    }

private:
    std::ostream m_null;
    std::ostringstream m_errors;
    std::unique_ptr<CHeadlessDriver> m_pDriver;
    int m_nLine = 0;
    int m_nPoints = 0;
};

// Fills the jobs, records into them by turns and reports the time per point
// by job size, with the frame conversion as the baseline.
void recordKeyGrowth(benchmark::State& io_state, std::vector<JobT> i_jobs, double i_goal)
{
    std::vector<std::pair<int, double>> recording;
    double frameSeconds = 0.0;
    for (auto _ : io_state) {
        RecordKeyRun run;
        // All jobs filled first, then recorded into by turns, so that a
        // change of the machine's load meets them alike.
        std::vector<JobT> jobs = i_jobs;
        const double storedBefore = RecordKeyRun::storedCount();
        if (!run.open(jobs)) {
            io_state.SkipWithError(("the measure program did not open: " + run.errors()).c_str());
            return;
        }
        bool bOk = true;
        for (JobT& job : jobs) {
            bOk = bOk && run.run("sys string 913 " + job.name);
            for (; bOk && job.points < job.size; ++job.points) {
                bOk = run.recordPoint();
            }
        }
        for (int round = 0; bOk && round < ROUNDS; ++round) {
            for (JobT& job : jobs) {
                bOk = run.run("sys string 913 " + job.name);
                const double start = processSeconds();
                for (int p = 0; p < POINTS_A_ROUND && bOk; ++p, ++job.points) {
                    bOk = run.recordPoint();
                }
                job.seconds += processSeconds() - start;
            }
        }
        // The counter goes on from the run before.
        const double stored = RecordKeyRun::storedCount() - storedBefore;
        if (!bOk || stored != run.points()) {
            io_state.SkipWithError(("a point was not recorded (" + std::to_string(stored) + " of " +
                                    std::to_string(run.points()) + " stored): " + run.errors())
                                       .c_str());
            return;
        }
        recording.clear();
        for (const JobT& job : jobs) {
            recording.emplace_back(job.size, job.seconds / (ROUNDS * POINTS_A_ROUND));
        }
        // The measure page as the last point left it.
        CSimulatorCore::FrameT frame{};
        CSimulatorCore::getInstance()->readFrame(frame.data(), frame.size());
        CDib bitmap(CQuarloView::DISPLAY_WIDTH, -CQuarloView::DISPLAY_HEIGHT, 1);
        bitmap.createSection();
        frameSeconds = benchfig::secondsPerCall([&] {
            CQuarloView::frameToDib(CQuarloView::DISPLAY_WIDTH, CQuarloView::DISPLAY_HEIGHT, frame.data(),
                                    frame.size(), bitmap);
            benchmark::DoNotOptimize(bitmap.getPixels());
        });
    }
    benchfig::reportGrowth(io_state, recording, "pt");
    io_state.counters["x8000/1000 goal"] = i_goal;
    io_state.counters["frame us"] = 1e6 * frameSeconds;
    const double small = recording.front().second;
    io_state.counters["frame/point"] = small > 0.0 ? frameSeconds / small : 0.0;
}

// Jobs made by recording into them: the header is their first record.
void BM_RecordKeyGrowth(benchmark::State& io_state)
{
    recordKeyGrowth(io_state, {{"SMALL", 1000, 0, 0, 0.0}, {"LARGE", 8000, 0, 0, 0.0}}, 1.2);
}
BENCHMARK(BM_RecordKeyGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

// Jobs made by a PC: JOB/SET and coordinates received, the header among the
// fixed points. A run of its own, since the flash holds no four such jobs.
void BM_RecordKeyGrowthJobFromPc(benchmark::State& io_state)
{
    recordKeyGrowth(io_state, {{"PC1000", 1000, 1, 0, 0.0}, {"PC8000", 8000, 2, 0, 0.0}}, 1.5);
}
BENCHMARK(BM_RecordKeyGrowthJobFromPc)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
