// The point dialogs of the reference-line program and its coordinate view,
// walked through the simulator's UI package: what a point dialog shows,
// how it measures, records and searches, and what the view of a stored
// point shows.
#include <gtest/gtest.h>

#include "appl/pse/pse_list.h"
#include "appl/rli/rli_coordvw.h"
#include "lib_mmi/dlgcmd.h"
#include "quarlo/bmmsimul.h"
#include "rli_fixture.h"

namespace {

using namespace rlitest;

class RefPointTest : public RefLineTest {
protected:
    // Base point 1 on show, the next point id i_pcId.
    void atBasePoint1(const char* i_pcId)
    {
        ASSERT_EQ(RC_OK, olmetSetSysString(11, i_pcId));
        startSetUp();
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    }
    static double storedDouble(std::uint16_t i_id) { return boxtest::sysValue(i_id); }
    static int measurementsOf(const char* i_pcId)
    {
        int n = 0;
        for (const FSAddressC& address : records(FSItemC::FS_MEASUREMENT)) {
            FSMeasurementC meas;
            EXPECT_TRUE(meas.restore(address));
            n += std::string(meas.getPtId()) == i_pcId && meas.getApplicationId() == 's' ? 1 : 0;
        }
        return n;
    }
};

// The dialog opens with the next point id and the reflector height; a
// reflector height typed goes to value 87 at once; recording before any
// measurement shows box 6070 and writes nothing.
TEST_F(RefPointTest, OpensWithTheNextIdAndRecordsOnlyAMeasurement)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.7, 0));
    atBasePoint1("Q5");
    RLiBasPtDlgC* const pDlg = current<RLiBasPtDlgC>();
    EXPECT_EQ("Q5", text(pDlg->m_sPtId));
    EXPECT_DOUBLE_EQ(1.7, pDlg->m_dReflHeight);

    const int before = boxtest::jobRecordCount("JOB1");
    softkey(2); // REC
    ASSERT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    advance(5000);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(before, boxtest::jobRecordCount("JOB1"));
    EXPECT_FALSE(pDlg->isRecorded());

    press(BoxesTest::OS_KEY_DOWN); // to the reflector height
    type("1.55");
    EXPECT_DOUBLE_EQ(1.55, storedDouble(87));
    EXPECT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
}

// The record key measures and records: a measurement of the program, the
// base point recorded at the measured position, and base point 2 asked
// for with base point 1's id shown and the next id proposed.
TEST_F(RefPointTest, RecordKeyMeasuresRecordsAndTakesThePoint)
{
    boxtest::setStatus(205, 1);
    atBasePoint1("P1");
    postMeasurement(0.5, LEVEL_SIGHT - 0.1, true, 20.0, RC_OK);
    settle();
    // The sight's point as a distance measurement gives it.
    ASSERT_EQ(RC_OK, BMM_MeasureDistance());
    const double e = storedDouble(81);
    const double n = storedDouble(82);
    press(OS_KEY_REC_1);
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, measurementsOf("P1"));
    const std::vector<FSAddressC> points = records(FSItemC::FS_REFLINE_POINT);
    ASSERT_EQ(1u, points.size());
    FSRefLinePointC point;
    ASSERT_TRUE(point.restore(points[0]));
    EXPECT_STREQ("P1", point.getPtId());
    EXPECT_EQ('s', point.getApplicationId());
    EXPECT_NEAR(e, point.getValue1(), 1e-9);
    EXPECT_NEAR(n, point.getValue2(), 1e-9);
    EXPECT_TRUE(std::isfinite(point.getValue3()));
    EXPECT_EQ("P1", shownText(RLiBasPt2DlgC::ADG_BASE_PT1));
    EXPECT_EQ("P2", text(current<RLiBasPtDlgC>()->m_sPtId));
}

// Measure then record: the measurement is recorded and taken, the id the
// dialog recorded under is the point's.
TEST_F(RefPointTest, MeasureThenRecordTakesThePoint)
{
    atBasePoint1("M1");
    postMeasurement(1.0, LEVEL_SIGHT, true, 15.0, RC_OK);
    settle();
    softkey(1); // DIST
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(std::isfinite(current<RLiBasPtDlgC>()->getEast()));
    softkey(2); // REC
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    EXPECT_STREQ("M1", data().m_aBasePt[RLiDataC::PT1].getPtId());
    EXPECT_EQ(1, measurementsOf("M1"));
}

// The point search of the framework, started by the dialog's softkey and
// ended on a fixed point, takes it; one without a position is refused.
TEST_F(RefPointTest, PointSearchTakesAFixedPoint)
{
    storeFixed("F1", 10.0, 20.0, 3.0);
    storeFixed("F2", HUGE_VAL, HUGE_VAL, 3.0);
    atBasePoint1("F2");
    softkey(4); // FIND
    ASSERT_EQ(PtSrch1DlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiMsg5730C::DIALOG_ID, shownId());
    advance(1600);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(records(FSItemC::FS_REFLINE_POINT).empty());

    ASSERT_EQ(RC_OK, olmetSetSysString(11, "F1"));
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    softkey(4);
    ASSERT_EQ(PtSrch1DlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(AreMsg4995C::DIALOG_ID, shownId()) << "the point taken";
    advance(1000);
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    const std::vector<FSAddressC> points = records(FSItemC::FS_REFLINE_POINT);
    ASSERT_EQ(1u, points.size());
    FSRefLinePointC point;
    ASSERT_TRUE(point.restore(points[0]));
    EXPECT_STREQ("F1", point.getPtId());
    EXPECT_EQ(10.0, point.getValue1());
    EXPECT_EQ(20.0, point.getValue2());
    EXPECT_EQ(3.0, point.getValue3());
}

// A measurement event refreshes the angles and the shown values; the kept
// values (set 2) only in the tracking EDM modes.
TEST_F(RefPointTest, TrackingModesRefreshTheKeptValues)
{
    atBasePoint1("T1");
    postMeasurement(1.0, LEVEL_SIGHT, true, 15.0, RC_OK);
    settle();
    softkey(1); // DIST
    RLiBasPtDlgC* const pDlg = current<RLiBasPtDlgC>();
    const double* const pShown = pDlg->m_adValues[RLiBasPtDlgC::SET_1];
    const double* const pKept = pDlg->m_adValues[RLiBasPtDlgC::SET_2];
    ASSERT_TRUE(std::isfinite(pKept[RLiBasPtDlgC::SLOPE]));
    struct CaseS {
        std::int16_t m_edmMode;
        double m_dDistance;
        bool m_bKeptFollows;
    };
    for (const CaseS& c : {CaseS{0, 17.0, false}, CaseS{5, 18.0, true}, CaseS{9, 19.0, true}}) {
        SCOPED_TRACE(c.m_edmMode);
        boxtest::setStatus(161, c.m_edmMode);
        const double dShownBefore = pShown[RLiBasPtDlgC::SLOPE];
        const double dKeptBefore = pKept[RLiBasPtDlgC::SLOPE];
        // The sight, its distance measured (the tracking modes measure it
        // as it comes), and the event that brings it.
        postMeasurement(1.2, LEVEL_SIGHT, true, c.m_dDistance, RC_OK);
        settle();
        ASSERT_EQ(RC_OK, BMM_MeasureDistance());
        postMeasurement(1.2, LEVEL_SIGHT, true, c.m_dDistance, RC_OK);
        settle();
        EXPECT_NEAR(1.2, pDlg->m_dHz, 1e-9);
        EXPECT_NE(dShownBefore, pShown[RLiBasPtDlgC::SLOPE]);
        EXPECT_EQ(c.m_bKeptFollows ? pShown[RLiBasPtDlgC::SLOPE] : dKeptBefore, pKept[RLiBasPtDlgC::SLOPE]);
    }
}

class RliCoordViewTest : public RefLineTest {
protected:
    // The view of i_pcId at i_address opened over the test program.
    void view(const char* i_pcId, FSAddressC i_address)
    {
        show([i_pcId, i_address](CommandC*& io_rpCmd) {
            auto* const pCmd = new DlgCmdC(0);
            pCmd->setDlg(new RliCoordViewDlgC(WStringC(i_pcId), i_address, true), DlgCmdC::MD_OPEN);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(RliCoordViewDlgC::DIALOG_ID, shownId());
    }
    static RliCoordViewDlgC* shown()
    {
        return dynamic_cast<RliCoordViewDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    }
};

// A measurement shows its kind, position, date and time; a fixed point no
// date; a record of another id nothing but the id asked for. ESC, ENTER
// and the softkey close the view.
TEST_F(RliCoordViewTest, ShowsTheStoredPointOfTheIdAskedFor)
{
    storeFixed("F1", 1.0, 2.0, 3.0);
    // A measurement of the program, which then ends.
    boxtest::setStatus(205, 1);
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "M1"));
    startSetUp();
    press(SimTest::OS_KEY_F1);
    postMeasurement(0.5, LEVEL_SIGHT - 0.1, true, 20.0, RC_OK);
    settle();
    press(OS_KEY_REC_1);
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    escLeaves();
    for (int i = 0; i < 3; ++i) {
        press(SimTest::OS_KEY_ESC);
    }
    ASSERT_EQ(PROGRAM_DLG, shownId());
    FSAddressC measured;
    FSMeasurementC meas;
    for (const FSAddressC& address : records(FSItemC::FS_MEASUREMENT)) {
        ASSERT_TRUE(meas.restore(address));
        if (std::string(meas.getPtId()) == "M1") {
            measured = address;
            break;
        }
    }
    ASSERT_TRUE(measured.isValid());
    PtSrchResultC search;
    search.searchCurrentJob(WStringC("F1"));
    WStringC found;
    search.getPointId(found);
    const FSAddressC fixed = search.getRecId();
    ASSERT_EQ(FSItemC::FS_FIXED_POINT, FSItemC::getItemType(fixed));

    view("M1", measured);
    EXPECT_EQ("M1", text(shown()->m_sShownId));
    EXPECT_EQ(meas.getEast(), shown()->m_dEast);
    EXPECT_EQ(meas.getHeight(), shown()->m_dHeight);
    EXPECT_EQ(text(RStringC(RliCoordViewDlgC::TXT_MEASUREMENT)), text(shown()->m_sKind));
    EXPECT_TRUE(shown()->m_dateTime.isValid());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());

    view("F1", fixed);
    EXPECT_EQ(text(RStringC(RliCoordViewDlgC::TXT_FIXED_POINT)), text(shown()->m_sKind));
    EXPECT_EQ(2.0, shown()->m_dNorth);
    EXPECT_FALSE(shown()->m_dateTime.isValid());
    press(SimTest::OS_KEY_ENTER);
    EXPECT_EQ(PROGRAM_DLG, shownId());

    view("X9", fixed);
    EXPECT_EQ("X9", text(shown()->m_sShownId));
    EXPECT_FALSE(std::isfinite(shown()->m_dEast));
    EXPECT_EQ("", text(shown()->m_sKind));
    EXPECT_NE(std::string::npos, shownText(RliCoordViewDlgC::ADG_EAST).find("---"));
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

} // namespace
