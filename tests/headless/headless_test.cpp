/*
 * Feeds short scripts to the headless driver and compares what it prints, the errors it reports
 * and the number of bad lines. Script commands reach the simulator core as keys, serial lines,
 * control values or measurements; a small loop installed as the onboard root answers them with
 * serial texts, which the driver prints to the fixture's output stream. Errors go to a second
 * stream with their line number. The core, the value pools and the root function are shared by the
 * whole process, so set-up resets the pools and installs the root before a script can start it.
 * Two further roots, one deaf to the stop and one that waits for serial lines only, serve the
 * tests of how a script ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "quarlo/bmmsimul.h"
#include "quarlo/headless/headless.h"
#include "quarlo/poolsim.h"
#include "quarlo/splsimul.h"
#include "sim/theosim.h"
#include "support/debug_fixture.h"

namespace {

// Stand-in for the onboard main loop: echoes on the serial line what it
// receives, so that a test reads the order in which things arrived. A timer
// of 100 ms ticks from the start; a frame with the pixel (3, 9) is written.
int echoLoop()
{
    BMM_SetBeepEnable(1);
    std::uint8_t timer = 0;
    BMM_StartTimer(100, 1, timer);
    CSimulatorCore::FrameT frame{};
    // Each byte holds eight pixels of a column, the top one in the lowest bit. Row 9 is 8 * 1 + 1:
    // bit 1 (0x02) in the second band of 280 bytes.
    frame[3 + 280] = 0x02;
    BMM_WriteLcd(0, 0, 0, 0, frame.data());
    for (;;) {
        // The wait changes a wanted status into a ready one in place, so each pass must declare
        // them afresh.
        std::uint16_t key = BMM_SOURCE_WANTED, serial = BMM_SOURCE_WANTED, cmd = BMM_SOURCE_NOT_WANTED,
                      reserved = BMM_SOURCE_NOT_WANTED, control = BMM_SOURCE_WANTED,
                      measurement = BMM_SOURCE_WANTED, timerStatus = BMM_SOURCE_WANTED;
        if (BMM_WaitForEvents(-1, false, key, serial, cmd, reserved, control, measurement, timerStatus) != RC_OK) {
            continue;
        }
        // Control is looked at first, so a stop ends the loop before other input of the same pass
        // is echoed; the stop itself prints nothing.
        if (control == BMM_SOURCE_READY) {
            std::uint16_t value = 0;
            BMM_ReadControl(value);
            if (value == CSimulatorCore::CONTROL_STOP) {
                BMM_StopTimer(timer);
                return 0;
            }
            const std::string text = "control " + std::to_string(value) + " dialog " + std::to_string(BMM_GetShowDialogId());
            BMM_WriteSerial(text.c_str());
        }
        if (key == BMM_SOURCE_READY) {
            std::uint16_t code = 0;
            BMM_ReadKey(0, code);
            BMM_WriteSerial(("key " + std::to_string(code)).c_str());
            if (code == 20) {
                BMM_BeepAlarm();
            }
        }
        if (serial == BMM_SOURCE_READY) {
            char line[128] = {};
            BMM_ReadSerialString(line, sizeof line);
            BMM_WriteSerial((std::string("got '") + line + "'").c_str());
        }
        if (timerStatus == BMM_SOURCE_READY) {
            std::uint8_t id = 0;
            BMM_ReadTimer(id);
            BMM_WriteSerial("tick");
        }
        if (measurement == BMM_SOURCE_READY) {
            CSimulatorCore* pCore = CSimulatorCore::getInstance();
            // The record is copied before its pending mark is cleared, so a sight posted later
            // cannot alter the text. Fifteen decimals make small changes of the angle conversion
            // visible.
            const CMeasRecord meas = pCore->getMeasurement();
            pCore->clearMeasurementPending();
            char text[128];
            std::snprintf(text, sizeof text, "meas %.15f %.15f %d %.3f %u", meas.getHz(), meas.getV(),
                          meas.isDistValid() ? 1 : 0, meas.getSlopeDist(), meas.getReturnCode());
            BMM_WriteSerial(text);
        }
    }
}

// Gives each test default pool values, a reset BMM state and its own driver with echoLoop as the
// root. A test that needs another root must set it before its script starts the simulator.
class HeadlessTest : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        StaPoolSimC::getInstance()->setDefaults();
        SysPoolSimC::getInstance()->setDefaults();
        TempPoolSimC::getInstance()->setDefaults();
        bmmResetState();
        TheoSimSetRootRun(echoLoop);
        m_pDriver = std::make_unique<CHeadlessDriver>(m_out, m_err, FAKE_PLAXEN_GOOD_PATH);
    }
    void TearDown() override
    {
        // The driver goes while its root is still installed; then the shared core's queues are
        // emptied, so that the next test does not receive what is left.
        m_pDriver.reset();
        TheoSimSetRootRun(nullptr);
        CSimulatorCore::getInstance()->drainQueues();
    }

    // Returns all of m_out, including the text of earlier calls in the same test unless the test
    // cleared it. m_bad counts the bad lines of the latest script only, and line numbers start at
    // 1 again with each call.
    std::string run(const std::string& i_script)
    {
        std::istringstream script(i_script);
        m_bad = m_pDriver->runScript(script);
        return m_out.str();
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
    std::unique_ptr<CHeadlessDriver> m_pDriver;
    int m_bad = 0;
};

TEST_F(HeadlessTest, SerialOutputAndBeepsArePrintedInTheOrderTheyHappen)
{
    // Digit keys arrive as the digit plus one, so 7 is echoed as key 8. ESC is code 20, which sets
    // off the alarm. The serial command sends the rest of its line as it stands, # included, and
    // an empty line when nothing follows.
    const std::string out = run("start\n"
                                "key 7 ENTER REC2 ESC\n"
                                "serial PUT/11....+00000001 # not a comment\n"
                                "serial\n"
                                "stop\n");
    EXPECT_EQ(out, "serial> key 8\n"
                   "serial> key 60\n"
                   "serial> key 64\n"
                   "serial> key 20\n"
                   "beep 32000 50\nbeep 3500 50\nbeep 32000 50\nbeep 3500 50\nbeep 32000 50\nbeep 3500 50\n"
                   "serial> got 'PUT/11....+00000001 # not a comment'\n"
                   "serial> got ''\n");
    EXPECT_EQ(m_bad, 0);
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(HeadlessTest, RunAdvancesTheVirtualClockFiringEachExpiryInTurn)
{
    // The loop's 100 ms timer is silent at 99 ms and ticks at 100; 250 ms more take the clock to
    // 350, past the expiries at 200 and 300. The simulator runs on between the calls, and each
    // expectation holds all ticks so far.
    EXPECT_EQ(run("start\nrun 99\n"), "");
    EXPECT_EQ(run("run 1\n"), "serial> tick\n");
    EXPECT_EQ(run("run 250 # two more\n"), "serial> tick\nserial> tick\nserial> tick\n");
    EXPECT_EQ(m_pDriver->getClock().nowMs(), 350u);
}

TEST_F(HeadlessTest, BadCommandsAreReportedWithTheirLineNumberAndTheScriptGoesOn)
{
    const std::string out = run("# a comment\n"
                                "\n"
                                "start\n"
                                "fly away\n"
                                "key 7 F5\n"
                                "show 70000\n"
                                "measure 1 2 3\n"
                                "run soon\n"
                                "stack\n"
                                "key 9\n");
    EXPECT_EQ(m_bad, 6);
    EXPECT_EQ(m_err.str(), "line 4: unknown command 'fly'\n"
                           "line 5: no key 'F5'\n"
                           "line 6: no dialog id 70000\n"
                           "line 7: VALID and RC are missing (usage: measure HZ V DIST VALID RC [gon|deg|rad])\n"
                           "line 8: usage: run MS\n"
                           "line 9: no onboard root to read the stack of\n");
    // A bad key list posts none of its keys.
    EXPECT_EQ(out, "serial> key 10\n");
}

TEST_F(HeadlessTest, MeasurementIsPostedInRadiansWithItsReturnCode)
{
    // Angles without a unit are in gon: 100 gon and 90 degrees are both a quarter turn. The return
    // code may be a name or a number. The expected digits pin the conversion factor: pi/2 rounded
    // to fifteen decimals would end in 897, not 895, so another factor fails here.
    const std::string out = run("start\n"
                                "measure 100 100 12.5 1 TMC_DIST_ERROR\n"
                                "measure 90 45 0 0 1283 deg\n"
                                "measure 1.5 0.25 3 0 RC_OK rad\n");
    EXPECT_EQ(out, "serial> meas 1.570796326794895 1.570796326794895 1 12.500 1292\n"
                   "serial> meas 1.570796326794895 0.785398163397448 0 0.000 1283\n"
                   "serial> meas 1.500000000000000 0.250000000000000 0 3.000 0\n");
    EXPECT_EQ(m_bad, 0);
}

// A field left out shifts the rest: the message names the field the line
// lacks or could not read, and nothing is posted, so that the next recording
// cannot take the previous sight under a new id.
TEST_F(HeadlessTest, MeasureLineThatDoesNotFitNamesTheFieldAndPostsNothing)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // A unit at the end is set aside before the fields are counted: 108 88.2 1 0 deg has four
    // numbers, so RC is missing. When another field follows it, deg stands in the place of RC and
    // is refused as a return code.
    const Case cases[] = {
        {"measure 108 88.2 1 0 deg", "RC is missing"},
        {"measure 108 88.2 1 0", "RC is missing"},
        {"measure 108 88.2 1 rad", "VALID and RC are missing"},
        {"measure 108", "V, DIST, VALID and RC are missing"},
        {"measure", "HZ, V, DIST, VALID and RC are missing"},
        {"measure 108 x 1 1 0", "V 'x' is not a number"},
        {"measure 108 88.2 1.5m 1 0 deg", "DIST '1.5m' is not a number"},
        {"measure 108 88.2 1 2 0", "VALID '2' is not 0 or 1"},
        {"measure 108 88.2 1 1 deg 0", "RC 'deg' is not a return code (a number or a name from the list)"},
        {"measure 108 88.2 1 1 0 mil", "unknown angle unit 'mil'"},
        {"measure 108 88.2 1 1 0 deg rad", "'rad' is one field too many"},
    };
    EXPECT_EQ(run("start\n"), "");
    for (const Case& c : cases) {
        m_err.str("");
        EXPECT_EQ(run(std::string(c.line) + "\n"), "") << c.line;
        EXPECT_EQ(m_bad, 1) << c.line;
        EXPECT_EQ(m_err.str(),
                  "line 1: " + std::string(c.error) + " (usage: measure HZ V DIST VALID RC [gon|deg|rad])\n")
            << c.line;
    }
    // The driver goes on after a bad line, and the next good one is taken.
    EXPECT_EQ(run("measure 108 88.2 1 0 deg\nmeasure 90 45 2 1 0 deg\n"),
              "serial> meas 1.570796326794895 0.785398163397448 1 2.000 0\n");
    EXPECT_EQ(m_bad, 1);
}

// Values that are no plain finite decimal never reach the onboard software.
TEST_F(HeadlessTest, NumbersInScriptsArePlainFiniteDecimals)
{
    struct Case {
        const char* value;
        const char* shown; // the double 88 read back; null when refused
    };
    const Case cases[] = {
        {"1.5", "1.5"},    {"+2", "2"},        {"-0.25", "-0.25"}, {".5", "0.5"},  {"3.", "3"},
        {"1e2", "100"},    {"2.5E-1", "0.25"}, {"nan", nullptr},   {"NAN", nullptr}, {"inf", nullptr},
        {"-inf", nullptr}, {"infinity", nullptr}, {"+-5", nullptr}, {"--5", nullptr}, {"1e400", nullptr},
        {"0x10", nullptr}, {".", nullptr},     {"1e", nullptr},    {"1.2.3", nullptr}, {"5m", nullptr},
    };
    for (const Case& c : cases) {
        m_out.str("");
        m_err.str("");
        // The first line stores 0.75, so a refused value shows as 0.75 read back plus one bad
        // line, while an accepted one replaces it. 1e400 is refused because it exceeds the range
        // of a double.
        run("sys double 88 0.75\nsys double 88 " + std::string(c.value) + "\nsys double 88\n");
        EXPECT_EQ(m_out.str(), "double 88 = " + std::string(c.shown != nullptr ? c.shown : "0.75") + "\n") << c.value;
        EXPECT_EQ(m_bad, c.shown != nullptr ? 0 : 1) << c.value;
    }
    // The measurement's numbers follow the same rule.
    m_out.str("");
    EXPECT_EQ(run("start\nmeasure nan 100 1 1 0\nmeasure 100 inf 1 1 0\nmeasure 100 100 +-5 1 0\n"), "");
    EXPECT_EQ(m_bad, 3);
}

TEST_F(HeadlessTest, LinesThatAreNotTextAreReportedEscapedAndTwentyBadLinesEndTheScript)
{
    // The literal of the fourth line is split because a hex escape takes every hex digit that
    // follows: the E of ELF would otherwise become part of \x7F.
    std::string script = "sys short 31 1\n"
                         "# \xC2\xB7 UTF-8 text is text\n"
                         "sys short\x01 31\n"
                         "\x7F" "ELF\\\xFF\n";
    for (int n = 0; n < 18; ++n) {
        script += "fly\n";
    }
    script += "sys short 31 2\nsys short 31\n";
    run(script);
    EXPECT_EQ(m_bad, CHeadlessDriver::MAX_ERRORS);
    std::istringstream err(m_err.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "line 3: not text: sys short\\x01 31");
    EXPECT_EQ(lines[1], "line 4: not text: \\x7FELF\\x5C\\xFF");
    EXPECT_EQ(lines[2], "line 5: unknown command 'fly'");
    EXPECT_EQ(lines[20], "line 23: too many errors, the rest of the script is not read");
    // Nothing after the twentieth bad line ran.
    EXPECT_EQ(m_out.str(), "");
    std::int16_t value = 0;
    EXPECT_EQ(SPL_GetStaValue(31, value), RC_OK);
    EXPECT_EQ(value, 1);
}

// What a script sends to the instrument while it is off is an error and
// reaches nothing: queued, a key sent after `stop` acted at the next start
// and a request sent before `start` was answered by an instrument that was
// off when it came.
TEST_F(HeadlessTest, WhatIsSentWhileTheInstrumentIsOffIsAnErrorAndReachesNothing)
{
    // Only key 2 and key 3 are sent while the instrument runs, and they are echoed as 3 and 4. Had
    // either key 1 been queued, key 2 would show up in the output.
    const std::string out = run("key 1\n"
                                "serial JOB/CONF/LIST\n"
                                "measure 100 100 12.5 1 RC_OK\n"
                                "control 5\n"
                                "start\n"
                                "key 2\n"
                                "stop\n"
                                "key 1\n"
                                "start\n"
                                "key 3\n");
    EXPECT_EQ(m_bad, 5);
    const std::string off = "the instrument is not started (`start` first): ";
    EXPECT_EQ(m_err.str(), "line 1: " + off + "the keys are not sent\n"
                           "line 2: " + off + "the line is not sent\n"
                           "line 3: " + off + "the sight is not sent\n"
                           "line 4: " + off + "the control value is not sent\n"
                           "line 8: " + off + "the keys are not sent\n");
    EXPECT_EQ(out, "serial> key 3\nserial> key 4\n");
    // A bad key list is reported as such, started or not.
    run("stop\nkey 7 F5\n");
    // The key names are checked before the instrument's state, so this error wins although the
    // stop came first.
    EXPECT_NE(std::string::npos, m_err.str().find("line 2: no key 'F5'\n"));
}

TEST_F(HeadlessTest, ShowAndControlPostControlValues)
{
    // No start is needed: show starts the simulator itself and posts 2559 with the dialog id in
    // place. The id is still 200 when the second value is read.
    const std::string out = run("show 200\ncontrol 5\n");
    EXPECT_EQ(out, "serial> control 2559 dialog 200\nserial> control 5 dialog 200\n");
    EXPECT_TRUE(CSimulatorCore::getInstance()->isRunning());
}

TEST_F(HeadlessTest, FramePrintsTheDisplayAsTextOrWritesItAsPbm)
{
    const std::string out = run("start\nframe\n");
    std::istringstream lines(out);
    std::vector<std::string> rows;
    for (std::string row; std::getline(lines, row);) {
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 160u);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        ASSERT_EQ(rows[y].size(), 280u);
        const std::size_t dark = rows[y].find('#');
        if (y == 9) {
            EXPECT_EQ(dark, 3u);
            EXPECT_EQ(rows[y].find('#', 4), std::string::npos);
        } else {
            EXPECT_EQ(dark, std::string::npos) << y;
        }
    }

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "headless_test_frame.pbm";
    run("frame " + file.string() + "\n");
    std::ifstream stream(file, std::ios::binary);
    const std::string pbm((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::string header = "P4\n280 160\n";
    // A row of 280 pixels packs into 35 bytes, the leftmost pixel in the highest bit. Pixel (3, 9)
    // therefore lies in data byte 9 * 35 = 315 as 0x80 >> 3 = 0x10.
    ASSERT_EQ(pbm.size(), header.size() + 35 * 160);
    EXPECT_EQ(pbm.substr(0, header.size()), header);
    for (std::size_t n = header.size(); n < pbm.size(); ++n) {
        const std::size_t offset = n - header.size();
        EXPECT_EQ(static_cast<unsigned char>(pbm[n]), offset == 9 * 35 ? 0x10 : 0x00) << offset;
    }
    std::filesystem::remove(file);
    EXPECT_EQ(m_bad, 0);
}

TEST_F(HeadlessTest, SysReadsAndSetsTheNumberedValues)
{
    // Reading prints, setting is silent. Value 31 starts at 0 because set-up restored the pool
    // defaults, and a string value keeps its spaces. The refused 26 letters and the number 70000
    // leave only error lines.
    const std::string out = run("sys short 31\n"
                                "sys short 31 1\n"
                                "sys short 31\n"
                                "sys double 88 1.65\n"
                                "sys double 88\n"
                                "sys string 912 STN 1\n"
                                "sys string 912\n"
                                "sys string 912 ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
                                "sys short 70000\n");
    EXPECT_EQ(out, "short 31 = 0\n"
                   "short 31 = 1\n"
                   "double 88 = 1.65\n"
                   "string 912 = STN 1\n");
    EXPECT_EQ(m_err.str(), "line 8: cannot set string 912 (rc 2)\n"
                           "line 9: usage: sys short|double|string N [VALUE]\n");
}

TEST_F(HeadlessTest, StackListsEachApplicationWithItsDialogsBottomFirst)
{
    m_pDriver->setStackReader([] {
        return std::vector<CHeadlessDriver::ApplInfoT>{{"MgrApplC", {11300}}, {"DlgTestApplC", {200, 100}}};
    });
    EXPECT_EQ(run("stack\n"), "MgrApplC 11300\nDlgTestApplC 200 100\n");
}

TEST_F(HeadlessTest, WidgetsPrintsTheShownDialogsWidgetsOrSaysWhyItCannot)
{
    EXPECT_EQ(run("widgets\n"), "");
    std::vector<std::string> lines;
    // The reader captures the list by reference, so a later assignment to lines changes what the
    // next widgets command prints. An empty list means that no dialog is shown and makes the line
    // a bad one.
    m_pDriver->setWidgetsReader([&lines] { return lines; });
    run("widgets\nwidgets now\n");
    lines = {"dialog 300 page 1/2", "310 text 0 0 55 24 24 \"Pt ID\""};
    EXPECT_EQ(run("widgets\n"), "dialog 300 page 1/2\n310 text 0 0 55 24 24 \"Pt ID\"\n");
    EXPECT_EQ(m_err.str(), "line 1: no onboard root to read the widgets of\n"
                           "line 1: no dialog is shown\n"
                           "line 2: usage: widgets\n");
}

TEST_F(HeadlessTest, MissesPrintsWhatThePackageLackedAndFailsOnlyThen)
{
    std::vector<std::string> lines;
    m_pDriver->setMissesReader([&lines] { return lines; });
    // Unlike for widgets, an empty list is a success here. Otherwise the ids are printed and the
    // line is counted as bad as well.
    EXPECT_EQ(run("misses\n"), "");
    lines = {"missing text 87", "missing dialog 200"};
    EXPECT_EQ(run("misses\nmisses again\n"), "missing text 87\nmissing dialog 200\n");
    EXPECT_EQ(m_err.str(), "line 1: the UI package lacks 2 ids\n"
                           "line 2: usage: misses\n");
}

TEST_F(HeadlessTest, PackageCommandLoadsTheFileOrFallsBackToTheDefaultPackageAndFailsThen)
{
    const auto defaultPackage = m_pDriver->getDocument().getPackage();
    ASSERT_NE(defaultPackage, nullptr);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "headless_test.lay";
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the driver opens it.
    std::ofstream(file) << "plain text";
    run("package " + file.string() + "\npackage /nonexistent/x.lay\n");
    EXPECT_EQ(*m_pDriver->getDocument().getPackage(), *defaultPackage);
    EXPECT_EQ(*CSimulatorCore::getInstance()->getPackage(), *defaultPackage);
    EXPECT_EQ(m_err.str(), "line 1: " + file.string() + " is not a UI package: the default package is loaded\n"
                           "line 2: cannot open /nonexistent/x.lay\n");
    EXPECT_EQ(m_bad, 2);
    std::filesystem::remove(file);
}

TEST_F(HeadlessTest, StartOnTheDefaultPackageSaysOnceWhichPackageToLoad)
{
    const std::string note = "no main menu: package ui.lay";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "headless_note_test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path package = folder / "package.lay";
    const std::filesystem::path text = folder / "text.lay";
    ASSERT_TRUE(m_pDriver->getDocument().onSaveDocument(package));
    std::ofstream(text) << "plain text";
    const std::string rejected = text.string() + " is not a UI package: the default package is loaded\n";
    struct CaseT {
        std::string script;
        std::string err;
        int bad;
    };
    const CaseT cases[] = {
        {"start\n", note + "\n", 0},
        {"start\nstop\nstart\nstop\nstart\n", note + "\n", 0},
        {"package " + package.string() + "\nstart\n", "", 0},
        {"package " + text.string() + "\nstart\n", "line 1: " + rejected + note + "\n", 1},
        {"package " + package.string() + "\nstart\nstop\npackage " + text.string() + "\nstart\n",
         "line 4: " + rejected + note + "\n", 1},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case needs a fresh driver, since a driver gives the note only once; the old one is
        // gone before the next takes over the shared core.
        m_pDriver.reset();
        m_err.str("");
        m_pDriver = std::make_unique<CHeadlessDriver>(m_out, m_err, FAKE_PLAXEN_GOOD_PATH);
        m_pDriver->setDefaultPackageNote(note);
        run(c.script);
        EXPECT_EQ(m_bad, c.bad);
        EXPECT_EQ(m_err.str(), c.err);
    }
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// The statuses of one selective wait of a stand-in loop: every source not
// wanted until the loop says otherwise.
struct WaitS {
    std::uint16_t key = BMM_SOURCE_NOT_WANTED, serial = BMM_SOURCE_NOT_WANTED, cmd = BMM_SOURCE_NOT_WANTED,
                  reserved = BMM_SOURCE_NOT_WANTED, control = BMM_SOURCE_NOT_WANTED,
                  measurement = BMM_SOURCE_NOT_WANTED, timer = BMM_SOURCE_NOT_WANTED;
    RcT wait() { return BMM_WaitForEvents(-1, false, key, serial, cmd, reserved, control, measurement, timer); }
};

// A root that takes every control value and goes on waiting, the stop
// among them; a serial line "quit" ends it.
int deafLoop()
{
    for (;;) {
        WaitS sources;
        sources.serial = sources.control = BMM_SOURCE_WANTED;
        // The result and the statuses are ignored and both sources are read after each wait, so
        // the stop value is taken and dropped.
        sources.wait();
        std::uint16_t value = 0;
        BMM_ReadControl(value);
        char line[16] = {};
        if (BMM_ReadSerialString(line, sizeof line) == RC_OK && std::string(line) == "quit") {
            return 0;
        }
    }
}

// A receive of its own: after "begin" it waits for serial lines only,
// without time-out, until "end"; the stop ends the main loop.
int receiveLoop()
{
    for (;;) {
        WaitS sources;
        sources.key = sources.serial = sources.control = BMM_SOURCE_WANTED;
        sources.wait();
        std::uint16_t value = 0;
        if (sources.control == BMM_SOURCE_READY && BMM_ReadControl(value) == RC_OK &&
            value == CSimulatorCore::CONTROL_STOP) {
            return 0;
        }
        char line[16] = {};
        if (sources.serial != BMM_SOURCE_READY || BMM_ReadSerialString(line, sizeof line) != RC_OK ||
            std::string(line) != "begin") {
            continue;
        }
        BMM_WriteSerial("receiving");
        // The comma expression marks the serial source as wanted again before each wait, because
        // the last one overwrote the status. A stop makes the wait return something other than
        // RC_OK; the receive then ends, and the outer loop reads the stop.
        for (WaitS receive; (receive.serial = BMM_SOURCE_WANTED, receive.wait() == RC_OK);) {
            BMM_ReadSerialString(line, sizeof line);
            if (std::string(line) == "end") {
                break;
            }
        }
        BMM_WriteSerial("received");
    }
}

} // namespace

TEST_F(HeadlessTest, ScriptEndingInAReceiveStopsTheOnboardSoftware)
{
    TheoSimSetRootRun(receiveLoop);
    // Without a stop in the script endScript does the stopping; after one it finds the simulator
    // off and still returns true.
    for (const char* end : {"", "stop\n"}) {
        SCOPED_TRACE(end);
        m_out.str("");
        run(std::string("start\nserial begin\nserial a line\n") + end);
        EXPECT_TRUE(m_pDriver->endScript());
        EXPECT_FALSE(CSimulatorCore::getInstance()->isRunning());
        EXPECT_EQ(m_out.str(), "serial> receiving\nserial> received\n") << "the receive ended as on silence";
        EXPECT_EQ(m_bad, 0);
    }
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(HeadlessTest, OnboardSoftwareThatIgnoresTheStopIsReportedNotWaitedFor)
{
    TheoSimSetRootRun(deafLoop);
    run("start\nstop\n");
    EXPECT_EQ(m_bad, 1);
    EXPECT_EQ(m_err.str(), "line 2: the onboard software did not stop\n");
    EXPECT_FALSE(m_pDriver->endScript());
    // The stop command and endScript each give up after 3000 ms, which adds up to 6000.
    EXPECT_EQ(m_pDriver->getClock().nowMs(), 6000u) << "twice the host's wait, on the virtual clock";
    // Posted straight to the core, this line ends the root that outlived both stops, so that none
    // is left running at tear-down.
    CSimulatorCore::getInstance()->post(std::make_unique<CSerialRecord>("quit"));
    CSimulatorCore::getInstance()->waitUntilIdle();
    EXPECT_TRUE(m_pDriver->endScript());
}
