// quarlo-headless [SCRIPT]: runs the onboard software without windows on a
// virtual clock, driven by the script (standard input without one, or "-").
#include <fstream>
#include <iostream>
#include <string>

#include "quarlo/headless/headless.h"
#include "quarlo/headless/onboard.h"

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: quarlo-headless [SCRIPT]\n";
        return 2;
    }
    const std::string scriptName = argc == 2 ? argv[1] : "-";
    std::ifstream file;
    if (scriptName != "-") {
        file.open(scriptName);
        if (!file.is_open()) {
            std::cerr << "cannot read " << scriptName << "\n";
            return 1;
        }
    }
    std::istream& script = scriptName == "-" ? std::cin : file;

    onboardStartUp();
    {
        CHeadlessDriver driver(std::cout, std::cerr);
        driver.setStackReader(onboardStackReader());
        driver.runScript(script);
    }
    onboardShutDown();
    return script.bad() ? 1 : 0;
}
