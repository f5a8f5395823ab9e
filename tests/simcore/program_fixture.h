// Fixture of the suites that run a program of the onboard framework on the
// whole road: the root over the simulated OS with a test package, the main
// loop on the worker thread, keys posted as the host posts them.
#pragma once

#include <cstdint>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/keyevt.h"
#include "sim_fixture.h"
#include "support/package_builder.h"

namespace simtest {

// A field of a program dialog that shows a fixed text.
class TextLeafAdgC : public LeafAdgC {
public:
    TextLeafAdgC(int i_wdgType, IdT i_id, const char* i_pcText);
    const WStringC* getString() override { return &m_displayString; }
};

// A test program whose dialogs are its members: it opens them in its
// constructor and must close them in its destructor (closeDialogs), before
// they go. Its keys reach handleKeyEvt.
class ProbeProgramC : public ApplicationC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

protected:
    virtual void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) = 0;
    void closeDialogs();
};

class ProgramTest : public SimTest {
protected:
    static constexpr std::uint64_t ENTER_DELAY_MS = 300;

    void SetUp() override;
    // Stops the onboard software and the root, and drops the package.
    void TearDown() override;

    // Hands the package over while the onboard software is halted, as the
    // host does.
    void loadPackage(const support::PackageBuilder& i_builder);
    // Puts i_pAppl on the root and starts the main loop.
    void start(ApplicationC* i_pAppl);
    void settle();
    // A key as the host posts it; ENTER is delivered once its long-press
    // timer has run out.
    void press(std::uint16_t i_osKey);

    std::vector<std::uint8_t> m_package;
};

} // namespace simtest
