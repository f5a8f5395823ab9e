// quarlo-headless [--flash-sectors N] [SCRIPT] | --help: runs the onboard software
// without windows on a virtual clock, driven by the script (standard input
// without one, or "-"). The flash has N sectors of 32 KB (1 .. 26, the
// instrument's 26 by default), so that a script can fill it in seconds.
//
// Exit status: 0 when every line ran, 1 when a line was bad (each is reported
// with its line number and the rest still runs), 2 when the script could not
// be read at all. At the end the onboard software is stopped as `stop`
// does, whatever it was waiting for; one that will not stop is reported and
// the status is 1.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "lib_fld/flashsim.h"
#include "quarlo/headless/headless.h"
#include "quarlo/headless/onboard.h"

namespace {

constexpr int EXIT_BAD_LINES = 1;
constexpr int EXIT_NO_SCRIPT = 2;

constexpr const char* USAGE_LINE = "usage: quarlo-headless [--flash-sectors N] [SCRIPT]\n";
constexpr const char* USAGE =
    "Runs the onboard software without windows on a virtual clock, driven by\n"
    "SCRIPT (standard input without one, or \"-\"), one command a line.\n"
    "\n"
    "  --flash-sectors N  the simulated flash has N sectors of 32 KB\n"
    "                     (1 .. 26, the instrument's 26 by default)\n"
    "  -h, --help         this text\n"
    "\n"
    "The commands (package, start, key, measure, run, frame, widgets, ...) are\n"
    "listed in simul/quarlo/headless/headless.h; the README's \"Without windows\"\n"
    "shows them at work. Load the simulator's UI package first, so that start\n"
    "shows the main menu:  package build/ui/quarlo-ui.lay\n"
    "Keys, serial lines, sights and control values go to the instrument only\n"
    "while it runs: sent before start or after stop, each is a bad line.\n"
    "\n"
    "Exit status: 0 when every line ran, 1 when a line was bad (each reported\n"
    "with its line number), 2 when the script could not be read at all.\n";

// The simulator's UI package beside the build's bin/ folder, as the shell
// beside the build would name it.
std::string uiPackagePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "build/ui/quarlo-ui.lay";
    }
    const std::filesystem::path package = program.parent_path().parent_path() / "ui" / "quarlo-ui.lay";
    const std::filesystem::path shown = std::filesystem::proximate(package, error);
    return (error ? package : shown).string();
}

int cannotRead(const std::string& i_name, const std::string& i_reason)
{
    std::cerr << "quarlo-headless: cannot read " << i_name << ": " << i_reason << "\n";
    return EXIT_NO_SCRIPT;
}

} // namespace

int main(int argc, char** argv)
{
    for (int n = 1; n < argc; ++n) {
        if (std::strcmp(argv[n], "--help") == 0 || std::strcmp(argv[n], "-h") == 0) {
            std::cout << USAGE_LINE << USAGE;
            return EXIT_SUCCESS;
        }
    }
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--flash-sectors") == 0) {
        const char* const pCount = arg + 1 < argc ? argv[arg + 1] : "";
        char* pEnd = nullptr;
        const long count = std::strtol(pCount, &pEnd, 10);
        if (pEnd == pCount || *pEnd != '\0' || count < 1 || count > FlashROMSimC::SECTOR_COUNT ||
            !FlashROMSimC::setSectorCount(static_cast<int>(count))) {
            std::cerr << "quarlo-headless: --flash-sectors takes 1 .. " << FlashROMSimC::SECTOR_COUNT << "\n";
            return EXIT_NO_SCRIPT;
        }
        arg += 2;
    }
    if (argc - arg > 1) {
        std::cerr << USAGE_LINE;
        return EXIT_NO_SCRIPT;
    }
    if (arg < argc && argv[arg][0] == '-' && argv[arg][1] != '\0') {
        // A script whose name starts with '-' is given as ./-NAME.
        std::cerr << "quarlo-headless: unknown option " << argv[arg] << "\n" << USAGE_LINE;
        return EXIT_NO_SCRIPT;
    }
    const std::string scriptName = arg < argc ? argv[arg] : "-";
    std::ifstream file;
    if (scriptName != "-") {
        // A folder opens like a file here and then reads as empty.
        std::error_code error;
        if (std::filesystem::is_directory(scriptName, error)) {
            return cannotRead(scriptName, "it is a directory");
        }
        file.open(scriptName);
        if (!file.is_open()) {
            return cannotRead(scriptName, std::strerror(errno));
        }
    }
    std::istream& script = scriptName == "-" ? std::cin : file;

    onboardStartUp();
    int bad = 0;
    {
        CHeadlessDriver driver(std::cout, std::cerr);
        driver.setStackReader(onboardStackReader());
        driver.setWidgetsReader(onboardWidgetsReader());
        driver.setMissesReader(onboardMissesReader());
        driver.setDefaultPackageNote("quarlo-headless: the default package has no main menu; the programs' UI package "
                                     "is loaded by the line: package " + uiPackagePath());
        bad = driver.runScript(script);
        if (!driver.endScript()) {
            // Its thread still runs the onboard software: nothing it uses
            // may be torn down, and waiting for it would never end.
            std::cerr << "quarlo-headless: the onboard software did not stop\n";
            std::cout.flush();
            std::cerr.flush();
            std::_Exit(EXIT_BAD_LINES);
        }
    }
    onboardShutDown();
    if (script.bad()) {
        return cannotRead(scriptName == "-" ? "standard input" : scriptName, "read error");
    }
    return bad > 0 ? EXIT_BAD_LINES : EXIT_SUCCESS;
}
