/*
 * Routes the key events of three test doubles to hooks that a test supplies and hands other events
 * to the base class. The dialog and the application also append lines to a log when given one, so
 * a test can check the order of life-cycle calls. The fixture starts the MMI before the dialog
 * pool and stops them in reverse order, with the leak checks ahead of both stops.
 */
#include "mmi/mmi_fixture.h"

#include <gtest/gtest.h>

#include "lib_mmi/mmi.h"
#include "plat/debug.h"

namespace mmitest {

namespace {
alignas(std::max_align_t) unsigned char s_aucDlgChunks[MemoryManagerC::storageSize(
    sizeof(TestDlgC), TestDlgC::NOF_POOL_CHUNKS)];
} // namespace

// Constant initialization makes the pool object ready before any dynamic initializer runs,
// whatever the order of the translation units.
constinit ClassPoolC TestDlgC::s_pool{"TestDlgC", s_aucDlgChunks, sizeof(TestDlgC), TestDlgC::NOF_POOL_CHUNKS};

void TestDlgWdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("TestDlgWdgC", "handleKeyEvt", &TestDlgWdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    DialogWdgC::handleEvent(i_pEvt, io_rpCmd);
}

void TestDlgWdgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The second check matters as much as the null check: calling an empty std::function throws
    // std::bad_function_call.
    if (m_pOnKey != nullptr && *m_pOnKey) {
        (*m_pOnKey)(i_pEvt, io_rpCmd);
    }
}

TestDlgC::~TestDlgC()
{
    log("delete");
}

bool TestDlgC::createView()
{
    log("createView");
    if (m_bFailView) {
        return false;
    }
    // The widget gets the address of the hook, not a copy, so a hook assigned after the view was
    // built still takes effect.
    setWidget(new TestDlgWdgC(&m_onKey));
    return true;
}

void TestDlgC::destroyView()
{
    log("destroyView");
    // No memento: the dialogs of these suites are members of the fixture and
    // outlive the MMI's pools.
    WidgetC* const pWidget = getWidget();
    // The links are cleared before the delete, so the dialog never points at a destroyed widget.
    setWidget(nullptr);
    setSuccessor(nullptr);
    delete pWidget;
}

void TestDlgC::onActivate()
{
    log("onActivate");
    DialogAdgC::onActivate();
}

void TestDlgC::onDeactivate()
{
    log("onDeactivate");
    DialogAdgC::onDeactivate();
}

void TestDlgC::log(const char* i_pcWhat)
{
    if (m_pLog != nullptr) {
        m_pLog->push_back(std::to_string(getId()) + " " + i_pcWhat);
    }
}

TestApplC::~TestApplC()
{
    if (m_pLog != nullptr) {
        m_pLog->push_back(m_name + " delete");
    }
}

void TestApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("TestApplC", "handleKeyEvt", &TestApplC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    ApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

bool TestApplC::activate()
{
    // Logged before the outcome is known, so a refused activation leaves its line too.
    if (m_pLog != nullptr) {
        m_pLog->push_back(m_name + " activate");
    }
    return !m_bFailActivate && ApplicationC::activate();
}

void TestApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (m_onKey) {
        m_onKey(i_pEvt, io_rpCmd);
    }
}

void TestRootC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("TestRootC", "handleKeyEvt", &TestRootC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    ZorvanC::handleEvent(i_pEvt, io_rpCmd);
}

void TestRootC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (m_onKey) {
        m_onKey(i_pEvt, io_rpCmd);
    }
}

void MmiTest::SetUp()
{
    QuietTest::SetUp();
    ASSERT_TRUE(MmiC::startUp());
    TestDlgC::s_pool.start();
}

void MmiTest::TearDown()
{
    // usedChunks also gives 0 for a pool without a manager, so the counts are read before the
    // pools stop.
    EXPECT_EQ(0, usedChunks(EventC::s_pool)) << "events left behind";
    EXPECT_EQ(0, usedChunks(CommandC::s_pool)) << "commands left behind";
    EXPECT_EQ(0, usedChunks(TestDlgC::s_pool)) << "dialogs left behind";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    TestDlgC::s_pool.stop();
    MmiC::shutDown();
}

int MmiTest::takeAssertFailures()
{
    const int failures = plat::assertFailures();
    plat::resetAssertFailures();
    return failures;
}

std::uint16_t usedChunks(const ClassPoolC& i_pool)
{
    const MemoryManagerC* const pManager = i_pool.getManager();
    return pManager != nullptr ? pManager->getUsed() : 0;
}

} // namespace mmitest
