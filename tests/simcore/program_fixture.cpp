#include "program_fixture.h"

#include "lib_mmi/mmi.h"
#include "mmii/yantel.h"

namespace simtest {

TextLeafAdgC::TextLeafAdgC(int i_wdgType, IdT i_id, const char* i_pcText)
    : LeafAdgC(i_wdgType, i_id, WStringC::MAXLEN, nullptr)
{
    setDisplayString(WStringC(i_pcText));
}

void ProbeProgramC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("ProbeProgramC", "handleKeyEvt", &ProbeProgramC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    ApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void ProbeProgramC::closeDialogs()
{
    while (closeDlg() != nullptr) {
    }
}

void ProgramTest::SetUp()
{
    SimTest::SetUp();
    ASSERT_TRUE(YantelC::startUp());
}

void ProgramTest::TearDown()
{
    int exitCode = 0;
    // A box still open announces the shutdown with a notice that closes on
    // its timer; the test clock only runs when told to.
    if (m_pCore->stop(3000, &exitCode) != 0) {
        advance(1000);
        EXPECT_EQ(0, m_pCore->stop(3000, &exitCode));
    }
    // The programs belong to the worker while it runs: ending them under it
    // would pull its dialogs away mid-event.
    if (m_pCore->isRunning()) {
        ADD_FAILURE() << "worker still running at the end of the test: its programs are left as they are";
        SimTest::TearDown();
        return;
    }
    YantelC::shutDown();
    MmiC::loadUIDescription(nullptr, 0);
    SimTest::TearDown();
}

void ProgramTest::loadPackage(const support::PackageBuilder& i_builder)
{
    m_package = i_builder.build();
    MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
}

void ProgramTest::start(ApplicationC* i_pAppl)
{
    ASSERT_EQ(0, YantelC::getInstance()->startAppl(i_pAppl));
    ASSERT_EQ(0, m_pCore->start());
    settle();
}

void ProgramTest::settle()
{
    ASSERT_TRUE(m_pCore->waitUntilIdle());
}

void ProgramTest::press(std::uint16_t i_osKey)
{
    postKey(i_osKey);
    settle();
    if (i_osKey == OS_KEY_ENTER) {
        advance(ENTER_DELAY_MS);
    }
}

} // namespace simtest
