// The job send dialogs opened on a test program: a job's lines go out one per
// request of the peer (or per tick of the data manager's step timer), the
// end of the text follows the last, and the replies at the end say how the
// transfer ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ioa/fixtrans.h"
#include "ioa/form.h"
#include "ioa/job/jobscdlg.h"
#include "ioa/job/jobsodlg.h"
#include "ioa/jobmeas.h"
#include "ioa/jobtable.h"
#include "ioa/pomu/dlg/pmuscrdd.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "frt_fixture.h"
#include "iodlg_fixture.h"

namespace {

using iodlgtest::END_OF_TEXT;
using iodlgtest::Lines;
using iodlgtest::s_hosts;

// Each test starts from the same two jobs: number 1, "A", stays empty unless a test fills it, and
// number 2, "B", holds two measurements and one fixed point. The unequal counts show which kind of
// record a dialog counted.
class JobSendDialogs : public iodlgtest::IoDialogTest {
protected:
    void SetUp() override
    {
        IoDialogTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(209, 1);
        frttest::resetFormTable();
        sioResetProtocol();
        // With the flag at 1 an opened remote send starts with the job line, such as "B,2,1,2".
        // The all-jobs test sets it to 0 and gets a "?" and the first line instead. It is static,
        // so TearDown puts it back.
        SerialIOApplicationC::s_bNumberGiven = 1;
        jobTableRefresh();
        ASSERT_TRUE(jobTableCreateJob("A", 1, "op", "", ""));
        ASSERT_TRUE(jobTableCreateJob("B", 2, "op", "", ""));
        storeMeasurement("B", "P1");
        storeMeasurement("B", "P2");
        storePoint("B", "F1");
        jobTableRefresh();
        // The format's opening line prints the same letter as job 2's name: a lone "B" in the
        // expected lines is this opening line, while the one in "B,2,1,2" is the job.
        frttest::activateStoredFormat(4, {"$1400000\"B\"", "$1500000\"E\"", "$1710000\"M,%s\"011001011",
                        "$1714000\"F,%s\"011001011"});
    }
    void TearDown() override
    {
        // Both exports must be gone before the base class ends the programs, so a test has to
        // bring its dialog to an end itself; a host program may still be running here.
        EXPECT_EQ(nullptr, s_pTheJobMeas);
        EXPECT_EQ(nullptr, s_pTheFix);
        SerialIOApplicationC::s_bNumberGiven = 0;
        frttest::resetFormTable();
        sioResetProtocol();
        IoDialogTest::TearDown();
    }

    static void storeMeasurement(const char* i_pJob, const char* i_pId)
    {
        FSMeasurementC measurement;
        measurement.setJobName(i_pJob);
        measurement.setPtId(i_pId);
        // Application 'd' makes the record leave through the format's M line; another one, such as
        // 'g', gives a record of another kind, for which this format has no line.
        measurement.setApplicationId('d');
        ASSERT_TRUE(measurement.store());
    }
    static void storePoint(const char* i_pJob, const char* i_pId)
    {
        FSFixedPointC point;
        point.setJobName(i_pJob);
        point.setPtId(i_pId);
        point.setEast(1.0);
        point.setNorth(2.0);
        ASSERT_TRUE(point.store());
    }
};

TEST_F(JobSendDialogs, ARemoteMeasurementSendAnswersOneLinePerRequestAndEndsAfterTheEndOfText)
{
    m_observer.clear();
    open([] { return new JobSndMeaDlgC(2, 0, 0, 1, 0); });
    EXPECT_EQ((Lines{"B,2,1,2"}), sent()) << "the job line: name, number, fixed points, measurements";
    EXPECT_EQ(JobSndMeaDlgC::DLG_ID, shownId());
    EXPECT_EQ("00002", shownText(JobSndMeaDlgC::ADG_COUNT));
    EXPECT_EQ("02", shownText(JobSndMeaDlgC::ADG_JOB_NO));
    EXPECT_EQ("B", shownText(JobSndMeaDlgC::ADG_JOB_NAME));

    // Comparing the whole answer also proves that nothing extra goes out: one request, one line,
    // and the fixed point F1 does not appear in a measurement send.
    for (const char* line : {"B", "M,P1", "M,P2", "E"}) {
        EXPECT_EQ((Lines{line}), answer("?"));
    }
    EXPECT_EQ((Lines{END_OF_TEXT}), answer("?")) << "the export is done";
    EXPECT_EQ(JobSndMeaDlgC::DLG_ID, shownId());
    EXPECT_EQ((Lines{}), answer("?")) << "the next request ends the program, with no reply";
    EXPECT_EQ(0, s_hosts);
}

TEST_F(JobSendDialogs, AJobThatCannotBeSentIsRefusedOnceAndEndsAtTheNextRequest)
{
    for (const bool bCoordinates : {false, true}) {
        m_observer.clear();
        if (bCoordinates) {
            open([] { return new JobSndCrdDlgC(7, 0, 0, 1, 0); });
        } else {
            open([] { return new JobSndMeaDlgC(7, 0, 0, 1, 0); });
        }
        const Lines lines = sent();
        // The refusal need not be the only line, as the measurement send also sends its format's
        // closing line. So the test looks at the first line and counts the refusals instead of
        // comparing the whole list.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ("@W127", lines.front());
        EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "@W127")) << "refused once";
        EXPECT_EQ((Lines{}), answer("?"));
        EXPECT_EQ(0, s_hosts);
    }
}

// A job number without a job: both sends keep the number they were asked
// for beside an empty name and no records (the measurement send has sent
// its format's closing line, the coordinate send was over before it began).
TEST_F(JobSendDialogs, AJobThatCannotBeSentKeepsItsNumberInTheFields)
{
    for (const bool bCoordinates : {false, true}) {
        SCOPED_TRACE(bCoordinates);
        if (bCoordinates) {
            open([] { return new JobSndCrdDlgC(7, 0, 0, 1, 0); });
        } else {
            open([] { return new JobSndMeaDlgC(7, 0, 0, 1, 0); });
        }
        EXPECT_EQ("00000", shownText(bCoordinates ? JobSndCrdDlgC::ADG_COUNT : JobSndMeaDlgC::ADG_COUNT));
        EXPECT_EQ("07", shownText(bCoordinates ? JobSndCrdDlgC::ADG_JOB_NO : JobSndMeaDlgC::ADG_JOB_NO));
        EXPECT_EQ("------", shownText(bCoordinates ? JobSndCrdDlgC::ADG_JOB_NAME : JobSndMeaDlgC::ADG_JOB_NAME));
        // This request ends the program, so the second pass opens its dialog with no earlier one
        // left.
        EXPECT_EQ((Lines{}), answer("?"));
    }
}

TEST_F(JobSendDialogs, EscapeOrTheAbortButtonEndsAtTheNextRequestWithARefusal)
{
    for (const bool bButton : {false, true}) {
        m_observer.clear();
        open([] { return new JobSndMeaDlgC(2, 0, 0, 1, 0); });
        ASSERT_EQ(JobSndMeaDlgC::DLG_ID, shownId());
        EXPECT_EQ((Lines{"B"}), answer("?"));
        // The button has the focus: ENTER presses it.
        press(bButton ? OS_KEY_ENTER : OS_KEY_ESC);
        EXPECT_EQ(JobSndMeaDlgC::DLG_ID, shownId()) << "its command never reaches the root";
        // The key alone sends nothing and leaves the dialog up. The next request would have
        // fetched "M,P1"; it gets the refusal in its place, and the program ends.
        EXPECT_EQ((Lines{"@W127"}), answer("?")) << (bButton ? "button" : "escape");
        EXPECT_EQ(0, s_hosts);
    }
}

TEST_F(JobSendDialogs, TheDataManagersDownloadSendsALinePerTickAndEscapeClosesOnlyTheDialog)
{
    m_observer.clear();
    // No peer asks here: the lines are driven by the 50 ms step, and the test only moves the clock
    // and reads what was sent.
    open([] { return new JobSndMeaDlgC(2, 0, 50, 0, 1); });
    EXPECT_EQ((Lines{"B"}), sent()) << "the first line goes out at once";
    m_observer.clear();
    advance(100);
    EXPECT_EQ((Lines{"M,P1"}), sent()) << "the OS runs the 50 ms step at 100 ms";
    m_observer.clear();
    advance(100);
    EXPECT_EQ((Lines{"M,P2"}), sent());
    press(OS_KEY_ESC);
    m_observer.clear();
    advance(100);
    EXPECT_EQ((Lines{}), sent()) << "closed by the tick, no reply";
    EXPECT_EQ(1, s_hosts) << "only the dialog closed";
    EXPECT_TRUE(dialogIds().empty());
    EXPECT_EQ(nullptr, s_pTheJobMeas);
}

TEST_F(JobSendDialogs, ACoordinateSendEndsOnThePeersTextAndRepliesOnlyToItsEnd)
{
    // The peer's text comes after the last point, while the closing "E" is still unsent. Any of
    // the three texts ends the program without it, but only a single "c" is answered; "cc" is not
    // taken as two of them.
    const struct {
        const char* text;
        Lines replies;
    } cases[] = {{"c", {"?"}}, {"x", {}}, {"cc", {}}};
    for (const auto& c : cases) {
        m_observer.clear();
        open([] { return new JobSndCrdDlgC(2, 0, 0, 1, 0); });
        EXPECT_EQ((Lines{"B,2,1,2"}), sent());
        EXPECT_EQ("00001", shownText(JobSndCrdDlgC::ADG_COUNT));
        EXPECT_EQ((Lines{"B"}), answer("?"));
        EXPECT_EQ((Lines{"F,F1"}), answer("?"));
        EXPECT_EQ(c.replies, answer(c.text)) << c.text;
        EXPECT_EQ(0, s_hosts) << c.text;
    }
}

TEST_F(JobSendDialogs, AllJobsFromTheFirstGoOnIntoTheNextWithoutAJobLine)
{
    storeMeasurement("A", "Q1");
    jobTableRefresh();
    SerialIOApplicationC::s_bNumberGiven = 0;
    m_observer.clear();
    open([] { return new JobSndMeaDlgC(0, 1, 0, 1, 0); });
    EXPECT_EQ((Lines{"?", "B"}), sent()) << "reply 0, then the first line of job 1";
    Lines lines;
    // Six requests are expected: five bring a line and the sixth ends the program with none. The
    // limit of 10 makes a send that never ends fail the comparison below instead of hanging the
    // test.
    for (int n = 0; n < 10 && shownId() == JobSndMeaDlgC::DLG_ID; ++n) {
        for (const std::string& line : answer("?")) {
            lines.push_back(line);
        }
    }
    // The opening and closing lines frame both jobs together: after job 1's "M,Q1" comes job 2's
    // "M,P1" directly, with no "E" and "B" in between.
    EXPECT_EQ((Lines{"M,Q1", "M,P1", "M,P2", "E", END_OF_TEXT}), lines);
}

TEST_F(JobSendDialogs, APomuCoordinateSendWritesTheWholeTextAtTheFirstRequest)
{
    // This dialog takes no job number, so the job has to be selected in the table before it opens;
    // the job line then names job 2.
    ASSERT_TRUE(jobTableSelect(2, false));
    m_observer.clear();
    open([] { return new PomuSndCrdDlgC(); });
    EXPECT_EQ((Lines{"B,2,1,2"}), sent());
    EXPECT_EQ((Lines{}), answer("x")) << "only a request starts it";
    const Lines text = answer("?");
    // Stops the test before front() and back() are called on an empty list.
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ("HEADER", text.front());
    EXPECT_EQ(END_OF_TEXT, text.back());
    // Finds a line anywhere in the text but compares it exactly, leading tab included; the order
    // of the lines between the first and the last is not checked.
    auto has = [&text](const char* i_pLine) { return std::find(text.begin(), text.end(), i_pLine) != text.end(); };
    for (const char* line : {"END HEADER", "DATABASE", "\tEND POINTS", "END DATABASE", "THEODOLITE", "END THEODOLITE"}) {
        EXPECT_TRUE(has(line)) << line;
    }
    // The dialog shows under the same id as the plain coordinate send, and it stays up after the
    // whole text has gone out.
    EXPECT_EQ(JobSndCrdDlgC::DLG_ID, shownId());
    EXPECT_EQ((Lines{}), answer("?")) << "the next request ends the program, with no reply";
    EXPECT_EQ(0, s_hosts);
}

} // namespace
