// What a transfer answers the peer: a received line that stops short of its
// format's line is refused, not glued to the next one, and a job line counts
// what the job holds when it goes out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "frt_fixture.h"
#include "iodlg_fixture.h"
#include "ioa/fixtrans.h"
#include "ioa/form.h"
#include "ioa/job/jobrcdlg.h"
#include "ioa/jobtable.h"
#include "ioa/pomu/dlg/pmuscrdd.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

using iodlgtest::Lines;

// Plays the peer of a transfer: open() starts a dialog and answer() feeds it a line and returns
// what went back. SetUp begins with new storage and a fresh job table, so QUARRY-NORTH becomes
// entry 1 and can be selected by that number.
class TransferAnswers : public iodlgtest::IoDialogTest {
protected:
    void SetUp() override
    {
        IoDialogTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(209, 1);
        frttest::resetFormTable();
        sioResetProtocol();
        SerialIOApplicationC::s_bNumberGiven = 0;
        SerialIOApplicationC::s_lastResult = 0;
        jobTableRefresh();
        ASSERT_TRUE(jobTableCreateJob("QUARRY-NORTH", 1, "op", "", ""));
        ASSERT_TRUE(jobTableSelect(1, false));
    }
    void TearDown() override
    {
        // No point may be left in progress, so each receiving test ends its transfer with "c"
        // before it gets here.
        EXPECT_EQ(nullptr, s_pTheFix);
        delete SerialIOApplicationC::s_pTheForm;
        // The form is static and outlives the test; null keeps the next TearDown from deleting it
        // twice.
        SerialIOApplicationC::s_pTheForm = nullptr;
        frttest::resetFormTable();
        sioResetProtocol();
        IoDialogTest::TearDown();
    }

    // The caller owns the point that was loaded. A null pointer means that the job has no point of
    // that id.
    static std::unique_ptr<FSFixedPointC> stored(const char* i_pPtId)
    {
        return std::unique_ptr<FSFixedPointC>(loadLastFixedPoint(i_pPtId, "QUARRY-NORTH"));
    }
};

TEST_F(TransferAnswers, AShortLineIsRefusedAndTheNextIsReadOnItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(4, {"$2114000\"P,%s,%lf,%lf,%lf\"011001011208200081208200082208200083"}));
    open([] { return new JobRcvCrdDlgC(1); });
    // The line ends where the height should follow. If the reader waited for more, the line of
    // CTRL-02 would be taken as that height; instead @W127 refuses it and CTRL-02 is read from its
    // start.
    EXPECT_EQ((Lines{"@W127"}), answer("P,CTRL-01,2500123.456,1200234.567,"));
    EXPECT_EQ((Lines{"?"}), answer("P,CTRL-02,2500200.111,1200300.222,352.100"));
    EXPECT_EQ(nullptr, stored("CTRL-01"));
    const auto pNext = stored("CTRL-02");
    ASSERT_NE(nullptr, pNext);
    EXPECT_DOUBLE_EQ(2500200.111, pNext->getEast());
    EXPECT_DOUBLE_EQ(1200300.222, pNext->getNorth());
    EXPECT_DOUBLE_EQ(352.100, pNext->getHeight());
    EXPECT_EQ((Lines{"@W127"}), answer("P,CTRL-03,2500200.111")) << "short within the line";
    EXPECT_EQ((Lines{"?"}), answer("P,CTRL-04,1,2,3"));
    EXPECT_EQ(nullptr, stored("CTRL-03"));
    EXPECT_NE(nullptr, stored("CTRL-04"));
    answer("c");
}

TEST_F(TransferAnswers, ALineOfATwoLineTemplateWaitsForItsSecondLine)
{
    // Byte 18 is the template's line break.
    ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(
        4, {"$2114000\"P,%s,%lf,%lf,\x12%lf\"011001011208200081208200082208200083"}));
    open([] { return new JobRcvCrdDlgC(1); });
    // The same break after the third comma is accepted here, because the template itself changes
    // lines there. The height arrives as a line of its own and completes CTRL-05.
    EXPECT_EQ((Lines{"?"}), answer("P,CTRL-05,2500123.456,1200234.567,"));
    EXPECT_EQ((Lines{"?"}), answer("351.234"));
    const auto pPoint = stored("CTRL-05");
    ASSERT_NE(nullptr, pPoint);
    EXPECT_DOUBLE_EQ(351.234, pPoint->getHeight());
    answer("c");
}

// SetUp read the job table while the job was still empty. Counts taken from there would miss the
// 13 points and the measurement stored here.
TEST_F(TransferAnswers, AJobLineCountsTheRecordsTheJobHoldsWhenItGoesOut)
{
    // Points stored after the job table last read the job.
    for (int n = 0; n < 13; ++n) {
        FSFixedPointC point;
        point.setJobName("QUARRY-NORTH");
        point.setPtId(("PT-" + std::to_string(n)).c_str());
        point.setEast(2500000.0 + n);
        point.setNorth(1200000.0 + n);
        point.setHeight(350.0);
        ASSERT_TRUE(point.store());
    }
    FSMeasurementC measurement;
    measurement.setJobName("QUARRY-NORTH");
    measurement.setPtId("M-1");
    ASSERT_TRUE(measurement.store());
    SerialIOApplicationC::s_bNumberGiven = 1;
    // Drops earlier output, so that the front of sent() is the job line.
    m_observer.clear();
    open([] { return new PomuSndCrdDlgC(); });
    const Lines lines = sent();
    ASSERT_FALSE(lines.empty());
    // After the name and the job number 1 come 13 points, PT-0 to PT-12, and one measurement.
    EXPECT_EQ("QUARRY-NORTH,1,13,1", lines.front()) << ::testing::PrintToString(lines);
    EXPECT_EQ("00013", shownText(PomuSndCrdDlgC::ADG_COUNT)) << "the page counts the same";
    answer("?");
    answer("?");
}

} // namespace
