// The common functions that show boxes or switch the EDM mode, on the whole
// road: the test program runs them on the worker thread with the
// simulator's UI package.
#include <gtest/gtest.h>

#include <string>

#include "appl/com/com_fnc.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "quarlo/poolsim.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::s_result;
using boxtest::setStatus;
using boxtest::status;

// Hands captureless functions to show(), then checks from the test side which dialog is up, moves
// the simulated time on and reads the outcome. Results come back through the shared s_result or,
// for a text, s_pointId, and through the status values and the job's record count. A result set
// after a box is valid only once the time has passed that closes the box. Tests that expect
// records must call createJob() before they show anything.
class CommonFunctionFlow : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        // Storage restarts after the base fixture is up, so each test begins on a newly started
        // one; two tests use the name J1 and count its records exactly.
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
    }
    void TearDown() override
    {
        // The base fixture goes first, so storage is still up while it tears down.
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    static double value(std::uint16_t i_id) { return boxtest::sysValue(i_id); }
    static int jobRecords(const char* i_pcJob) { return boxtest::jobRecordCount(i_pcJob); }
    // The stored header is itself the first record of the job, so a job without measurements
    // counts 1. The void return is required by the ASSERT macros.
    static void createJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, i_pcName));
    }

    // Static because the function given to show() captures nothing and has no other way to hand
    // back a text.
    static inline std::string s_pointId;
};

// The id has 14 letters and 2 digits. Counting 99 up to 100 would need 17 characters, so the id is
// left as it was.
TEST_F(CommonFunctionFlow, PointIdThatWouldOutgrowSixteenCharactersStaysAndIsShown)
{
    show([](CommandC*&) {
        WStringC id("ABCDEFGHIJKLMN99");
        incrementPointId(id);
        char text[WStringC::MAXLEN + 1] = {};
        id.getString(text, sizeof text);
        s_pointId = text;
        return 0;
    });
    ASSERT_EQ(ErrMsg6020C::DIALOG_ID, shownId());
    // Stopping at 799 ms and then adding 1 ms pins the display time of the box to 800 ms.
    advance(799);
    EXPECT_EQ(ErrMsg6020C::DIALOG_ID, shownId());
    advance(1);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ("ABCDEFGHIJKLMN99", s_pointId);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(CommonFunctionFlow, InvalidPointIdIsShownOnlyWhenAsked)
{
    show([](CommandC*&) { return isPointIdValid(WStringC("12*"), false) ? 1 : 0; });
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());

    show([](CommandC*&) { return isPointIdValid(WStringC(""), true) ? 1 : 0; });
    ASSERT_EQ(ErrMsg6060C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(0, s_result);
}

TEST_F(CommonFunctionFlow, AutomaticSwitchGoesBackToThePrismFamilyWithACorrectionsRecord)
{
    createJob("J1");
    // The values of each pair differ so that an exchange is visible: 161 and 201 hold 7 and 0, 130
    // and 207 hold 5 and 3, 87 and 420 hold 0.0 and 1.6.
    setStatus(218, 1);
    setStatus(161, 7);
    setStatus(201, 0);
    setStatus(130, 5);
    setStatus(207, 3);
    ASSERT_EQ(RC_OK, SPL_SetSysValue(87, 0.0, false));
    ASSERT_EQ(RC_OK, SPL_SetSysValue(420, 1.6, false));

    show([](CommandC*&) { return autoSwitchEdmMode('d', true) ? 1 : 0; });
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "the compensator settles first";
    advance(50);
    ASSERT_EQ(QteMsg5920C::DIALOG_ID, shownId());
    EXPECT_EQ(0, status(161));
    EXPECT_EQ(7, status(201));
    EXPECT_EQ(3, status(130));
    EXPECT_EQ(5, status(207));
    EXPECT_DOUBLE_EQ(1.6, value(87));
    EXPECT_DOUBLE_EQ(0.0, value(420));
    advance(800);
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(2, jobRecords("J1")) << "header and one corrections record";

    // Without the automatic switch, or in a prism mode, nothing happens.
    for (const auto& [autoSwitch, mode] : {std::pair<std::int16_t, std::int16_t>{0, 7}, {1, 2}}) {
        // The first row has the switch off in mode 7, the second has it on in mode 2. Both return
        // 1 as well, so the return value does not tell whether a switch took place.
        setStatus(218, autoSwitch);
        setStatus(161, mode);
        show([](CommandC*&) { return autoSwitchEdmMode('d', false) ? 1 : 0; });
        EXPECT_EQ(1, s_result);
        EXPECT_EQ(mode, status(161));
    }
    EXPECT_EQ(2, jobRecords("J1"));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(CommonFunctionFlow, EdmModeSwitchToReflectorlessIsAnnouncedAndRecorded)
{
    createJob("J1");
    setStatus(161, 2);
    setStatus(201, 9);
    ASSERT_EQ(RC_OK, SPL_SetSysValue(87, 1.5, false));
    show([](CommandC*&) {
        fncSwitchEdmMode('d', true, true);
        return 0;
    });
    ASSERT_EQ(QteMsg5930C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(9, status(161));
    EXPECT_EQ(2, status(201));
    EXPECT_DOUBLE_EQ(0.0, value(87)) << "no reflector";
    EXPECT_DOUBLE_EQ(1.5, value(420));
    EXPECT_EQ(2, jobRecords("J1"));

    // A locked mode is shown and stays.
    StaPoolSimC::getInstance()->getEntry(161)->flags |= StaPoolSimC::FLAG_READ_ONLY;
    // The same call now meets a mode that can't be written: 161 stays 9 and no further record
    // joins the two in the job.
    show([](CommandC*&) {
        fncSwitchEdmMode('d', true, true);
        return 0;
    });
    ASSERT_EQ(InfoMsg6420C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(9, status(161));
    EXPECT_EQ(2, jobRecords("J1"));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
