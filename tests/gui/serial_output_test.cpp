// The window prints the serial line on standard output, as the headless
// driver does, so that a user sees what a PC on the line would receive.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include <QApplication>

#include "quarlo/bmmsimul.h"
#include "quarlo/gui/mainfrm.h"
#include "quarlo/gui/quarlo.h"
#include "quarlo/gui/quarloform.h"
#include "sim/theosim.h"
#include "simcore/host_fixture.h"

namespace {

class SerialOutputTest : public hosttest::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_pApp = std::make_unique<CQuarloApp>(FAKE_PLAXEN_GOOD_PATH);
        ASSERT_TRUE(m_pApp->initInstance({}));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The buffer goes back before m_out is destroyed, so that std::cout never points into a
        // dead stream; m_pSaved is valid even when nothing was captured.
        std::cout.rdbuf(m_pSaved);
        m_pApp.reset();
        HostTest::TearDown();
    }

    std::string capturedWhileRunning()
    {
        // The swap comes after set-up, which keeps whatever the window prints while opening out of
        // the text. Once the core is idle, the texts of the root have been printed.
        m_pSaved = std::cout.rdbuf(m_out.rdbuf());
        EXPECT_EQ(m_pApp->mainFrame()->form()->view().startSimulator(), 0);
        EXPECT_TRUE(m_pCore->waitUntilIdle());
        std::cout.rdbuf(m_pSaved);
        return m_out.str();
    }

    std::unique_ptr<CQuarloApp> m_pApp;
    std::ostringstream m_out;
    std::streambuf* m_pSaved = std::cout.rdbuf();
};

TEST_F(SerialOutputTest, EachSerialTextIsOneEscapedLineOnStandardOutput)
{
    TheoSimSetRootRun([] {
        BMM_WriteSerial("HEADER");
        BMM_WriteSerial("P1,100.000,200.000\r\n");
        BMM_WriteSerial("\x1A");
        return 0;
    });
    // CR and LF come out as the visible characters \x0D and \x0A, so the second text stays on one
    // line; the byte 0x1A is expected unchanged.
    EXPECT_EQ(capturedWhileRunning(), "serial> HEADER\nserial> P1,100.000,200.000\\x0D\\x0A\nserial> \x1A\n");
}

} // namespace
