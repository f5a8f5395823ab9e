// The common start of a measuring program's tests on the whole road: a fresh
// flash with the job JOB1 current, the next point id given, the record key
// set to measure and record; the program started as the program menu starts
// it. The test checks no assertion failed on the way.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/wstring.h"

namespace boxtest {

class MeasuringProgramTest : public BoxesTest {
protected:
    explicit MeasuringProgramTest(const char* i_pcPointId) : m_pcPointId(i_pcPointId) {}

    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName("JOB1");
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "JOB1"));
        ASSERT_EQ(RC_OK, olmetSetSysString(11, m_pcPointId));
        // The record key measures and records.
        setStatus(205, 1);
        setStatus(30, 1);
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }

    // i_pAppl started as the program menu starts a program.
    void startProgram(ApplicationC* i_pAppl)
    {
        show([i_pAppl](CommandC*& io_rpCmd) {
            ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(i_pAppl, ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }

    static std::string text(const WStringC& i_text)
    {
        char buffer[WStringC::MAXLEN + 1] = {};
        i_text.getString(buffer, sizeof buffer);
        return buffer;
    }

private:
    const char* m_pcPointId;
};

} // namespace boxtest
