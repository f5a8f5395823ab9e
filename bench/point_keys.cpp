// bench-libs: quarlo_host fld
// The keys that look points up, pressed as a surveyor presses them in the
// simulator: the headless driver in this process, the UI package of the
// build, a job that fills the flash to its end (known points first, then
// measurements until the memory refuses the next) against a small job of
// the same kinds of records, a few of each, so that every key shows the
// same page in both. Each case opens its program from the main menu
// (untimed), presses its keys with each key timed alone, and leaves with
// ESC; the jobs take turns, so that a change of the machine's load meets
// them alike. A key's figure is "full/small": its time on the full job over
// its time on the small one, with the goal of 3.
//
// The onboard software runs on the simulator's worker thread: the figures
// are the processor time of the whole process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "figures.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/datetime.h"
#include "quarlo/headless/headless.h"
#include "quarlo/headless/onboard.h"

namespace {

constexpr const char* SMALL = "SMALL";
constexpr const char* FULL = "FULL-FLASH";
// Known points of each job, and the measurements of the small one.
constexpr int SMALL_POINTS = 12;
constexpr int FULL_POINTS = 1000;
constexpr int SMALL_MEASUREMENTS = 12;
// Turns of each case in each job.
constexpr int ROUNDS = 6;

using benchfig::buildFolder;
using benchfig::processSeconds;

// A case: its keys from the main menu, each a script line; those with a
// name are timed, the others (the keys that lead there, the clock run on)
// are not. ESC leads back to the main menu afterwards.
struct StepT {
    const char* name;
    const char* line;
};
struct CaseT {
    const char* name;
    std::vector<StepT> steps;
};

class Simulator {
public:
    Simulator()
    {
        onboardStartUp();
        m_pDriver = std::make_unique<CHeadlessDriver>(m_out, m_errors,
                                                      (buildFolder() / "bin" / "libplaxen.so").string());
        m_pDriver->setStackReader(onboardStackReader());
        m_pDriver->setWidgetsReader(onboardWidgetsReader());
    }
    ~Simulator()
    {
        m_pDriver->endScript();
        m_pDriver.reset();
        onboardShutDown();
    }

    bool run(const std::string& i_line) { return m_pDriver->runLine(i_line, ++m_nLine); }
    bool runAll(const std::vector<std::string>& i_lines)
    {
        for (const std::string& line : i_lines) {
            if (!run(line)) {
                return false;
            }
        }
        return true;
    }
    // The application stack as the driver prints it, one line.
    std::string stack()
    {
        m_out.str("");
        run("stack");
        std::string text = m_out.str();
        for (char& c : text) {
            c = c == '\n' ? '|' : c;
        }
        m_out.str("");
        return text;
    }
    std::string errors() const { return m_errors.str(); }
    // The active dialog's widgets, for a look at what a case showed
    // (POINT_KEYS_TRACE=1).
    std::string widgets()
    {
        m_out.str("");
        run("widgets");
        std::string text = m_out.str();
        m_out.str("");
        return text;
    }

    // Both jobs: each made by measure and record (its header, corrections,
    // station and orientation, and the small job's measurements), then its
    // known points, then the full job's measurements until the flash is full.
    bool makeJobs(int& o_fullRecords)
    {
        const std::string package = (buildFolder() / "ui" / "quarlo-ui.lay").string();
        if (!runAll({"package " + package, "sys short 30 0", "sys short 76 0", "sys short 205 1", "sys short 222 1",
                     "sys string 11 1", "start", "sys string 912 STATION-0001", "sys string 72 BACKSIGHT-001",
                     "key 1"})) {
            return false;
        }
        for (const char* job : {SMALL, FULL}) {
            if (!run(std::string("sys string 913 ") + job) || !run("sys string 11 1")) {
                return false;
            }
            // The same points by the record key in both, ids 1 to 12.
            const int points = SMALL_MEASUREMENTS;
            for (int p = 0; p < points; ++p) {
                const std::string measure = "measure " + std::to_string(p * 7 % 360) + ".5 " +
                                            std::to_string(80 + p % 20) + ".25 " + std::to_string(10 + p % 50) +
                                            ".125 1 0 deg";
                if (!run(measure) || !run("key REC1")) {
                    return false;
                }
            }
            storeKnownPoints(job, job == SMALL ? SMALL_POINTS : FULL_POINTS);
        }
        // The onboard software is idle between the driver's lines: the
        // records go straight into the storage.
        o_fullRecords = fillWithMeasurements(FULL);
        return run("key ESC") && run("sys string 913 " + std::string(SMALL));
    }

private:
    static void storeKnownPoints(const char* i_pJob, int i_nPoints)
    {
        FSFixedPointC point;
        point.setJobName(i_pJob);
        for (const char* own : {"STATION-0001", "BACKSIGHT-001"}) {
            point.setPtId(own);
            point.setEast(2511000.0);
            point.setNorth(1233000.0 + own[0]);
            point.setHeight(399.0);
            point.store();
        }
        char id[20];
        for (int k = 0; k < i_nPoints; ++k) {
            std::snprintf(id, sizeof id, "KNOWN-PT-%05d", k + 1);
            point.setPtId(id);
            point.setCode("BOUNDARY-STONE");
            point.setEast(2512000.35 + 17.0 * k);
            point.setNorth(1234000.81 + 29.0 * k);
            point.setHeight(400.12 + 0.01 * k);
            point.store();
        }
    }
    static int fillWithMeasurements(const char* i_pJob)
    {
        FSMeasurementC meas;
        meas.setJobName(i_pJob);
        meas.setV(1.5);
        meas.setSlopeDist(12.5);
        meas.setIsDistanceAvailable(true);
        meas.setApplicationId('d');
        meas.setDateTime(DateTimeC(2026, 12, 14, 8, 30, 0));
        char id[20];
        int stored = 0;
        for (;;) {
            std::snprintf(id, sizeof id, "MEAS-PT-%06d", stored + 1);
            meas.setPtId(id);
            meas.setHz(0.001 * stored);
            if (!meas.store()) {
                return stored;
            }
            ++stored;
        }
    }

    std::ostringstream m_out;
    std::ostringstream m_errors;
    std::unique_ptr<CHeadlessDriver> m_pDriver;
    int m_nLine = 0;
};

// Every case: its program opened, its keys, and back to the main menu.
const std::vector<CaseT>& cases()
{
    static const std::vector<CaseT> s_cases = {
        {"set station",
         {{"", "key 2"}, {"TAC start", "key F1"}, {"STN", "key F3"}, {"FIND", "key F1"}, {"", "key ESC"},
          {"LIST", "key F2"}, {"DOWN", "key DOWN"}, {"DOWN", "key DOWN"}, {"UP", "key UP"}, {"ENTER", "key ENTER"}}},
        {"set orientation",
         {{"", "key 2 F1"}, {"", "key F4"}, {"ORI", "key F1"}, {"POINTS", "key F1"}, {"LIST", "key F2"},
          {"DOWN", "key DOWN"}, {"UP", "key UP"}}},
        {"free station",
         {{"", "key 2"}, {"start", "key 5"}, {"START", "key F1"}, {"OK", "key F3"}, {"LIST", "key F1"},
          {"DOWN", "key DOWN"}, {"UP", "key UP"}}},
        {"COGO",
         {{"", "key 2"}, {"start", "key 9"}, {"", "run 500"}, {"START", "key F1"}, {"", "run 500"}, {"", "key F1"},
          {"INV", "key F1"}, {"FIND", "key F2"}, {"", "key ESC"}, {"LIST", "key F3"}, {"DOWN", "key DOWN"},
          {"UP", "key UP"}}},
        {"stake-out",
         {{"", "key 2"}, {"start", "key F2"}, {"START", "key F1"}, {"", "run 1000"}, {"RIGHT", "key RIGHT"},
          {"RIGHT", "key RIGHT"}, {"LEFT", "key LEFT"}, {"", "key F4"}, {"FIND", "key F1"}, {"", "key ESC"},
          {"LIST", "key F2"}, {"DOWN", "key DOWN"}}},
        {"area", {{"", "key 2"}, {"start", "key 4"}}},
        {"remote height", {{"", "key 2"}, {"start", "key 6"}}},
        {"reference line", {{"", "key 2"}, {"start", "key 7"}}},
    };
    return s_cases;
}

void BM_PointKeysFullJob(benchmark::State& io_state)
{
    benchfig::Stopwatch watch;
    for (auto _ : io_state) {
        Simulator sim;
        int fullRecords = 0;
        if (!sim.makeJobs(fullRecords)) {
            io_state.SkipWithError(("the jobs were not made: " + sim.errors()).c_str());
            return;
        }
        io_state.counters["records"] = fullRecords;
        const std::string menu = sim.stack();
        for (int round = 0; round < ROUNDS; ++round) {
            for (const CaseT& c : cases()) {
                // POINT_KEYS_CASE=name presses one case's keys alone, for a profile of them.
                const char* const pOnly = std::getenv("POINT_KEYS_CASE");
                if (pOnly != nullptr && c.name != std::string(pOnly)) {
                    continue;
                }
                std::string seen[2];
                for (int j = 0; j < 2; ++j) {
                    const char* job = j == 0 ? SMALL : FULL;
                    bool bOk = sim.run(std::string("sys string 913 ") + job);
                    for (const StepT& step : c.steps) {
                        const double start = processSeconds();
                        rusage before{};
                        getrusage(RUSAGE_SELF, &before);
                        bOk = bOk && sim.run(step.line);
                        const double seconds = processSeconds() - start;
                        // POINT_KEYS_EACH=1 shows every timed press: a job's
                        // first press of a key apart from the rest, with the
                        // page faults of the memory it touched first.
                        if (step.name[0] != '\0' && std::getenv("POINT_KEYS_EACH") != nullptr) {
                            rusage after{};
                            getrusage(RUSAGE_SELF, &after);
                            std::fprintf(stderr, "round %d %s %s %s: %.3f ms, %ld page faults\n", round, job, c.name,
                                         step.name, seconds * 1e3, after.ru_minflt - before.ru_minflt);
                        }
                        if (step.name[0] != '\0') {
                            watch.add(std::string(c.name) + " " + step.name + (j == 0 ? " small" : " full"), seconds);
                        }
                        seen[j] += sim.stack();
                        if (std::getenv("POINT_KEYS_TRACE") != nullptr) {
                            std::fprintf(stderr, "%s %s: %s\n%s", job, step.line, sim.stack().c_str(),
                                         sim.widgets().c_str());
                        }
                    }
                    for (int n = 0; n < 8 && bOk && sim.stack() != menu; ++n) {
                        bOk = sim.run("key ESC");
                    }
                    if (!bOk || sim.stack() != menu) {
                        io_state.SkipWithError((std::string(c.name) + " did not lead back to the main menu in " + job +
                                                ": " + sim.stack() + sim.errors())
                                                   .c_str());
                        return;
                    }
                }
                if (seen[0] != seen[1]) {
                    io_state.SkipWithError((std::string(c.name) + " showed other pages in the two jobs: " + seen[0] +
                                            " / " + seen[1])
                                               .c_str());
                    return;
                }
            }
        }
    }
    for (const CaseT& c : cases()) {
        for (const StepT& step : c.steps) {
            if (step.name[0] != '\0') {
                const std::string part = std::string(c.name) + " " + step.name;
                watch.reportRatio(io_state, part + " full", part + " small", 3.0);
            }
        }
    }
    watch.reportTimes(io_state);
}
BENCHMARK(BM_PointKeysFullJob)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
