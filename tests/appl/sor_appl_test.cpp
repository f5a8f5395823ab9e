// Set orientation on the whole road, from the simulator's UI package:
// started as a program's start dialog starts it, backsight points taken
// from the job and measured, the results and residuals, the closing box,
// and the keys the program itself answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/pse/ptsrch.h"
#include "appl/sor/sor_appl.h"
#include "appl/sor/sor_dlg.h"
#include "appl/sor/sor_meas.h"
#include "appl/sor/sor_msg.h"
#include "appl/sor/sor_res.h"
#include "box_fixture.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/utf16.h"
#include "quarlo/splsimul.h"

namespace {

using sor::PI;
// Stands for a value that is not there: the fixed point NOPOS is stored with it as its east.
constexpr double U = HUGE_VAL;
constexpr const char* JOB = "J1";
// The two accuracies written to system value 20. The FNC menu test expects menu 4000 with the
// first and menu 4050 with the second.
constexpr double CLASS_1 = 0.0001;
constexpr double CLASS_2 = 0.000048;

// Converts by length, not up to a terminator, so page texts and point ids can be compared with
// plain literals.
std::string narrow(const WStringC& i_text)
{
    return plat::utf16ToUtf8(std::u16string(i_text.getBuffer(), i_text.getBuffer() + i_text.length()));
}

// Each test starts with job J1 holding its job record and station ST at the origin. The helpers
// then press keys to reach a given dialog and assert its id on the way. A helper called from a
// state it does not expect therefore fails there and not in a later check.
class SetOrientationTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // The job is stored before the station and the fixed points, which name it as theirs.
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        // The program takes its job and station from these strings, so they must match the records
        // stored below.
        setText(913, JOB);
        setText(912, "ST");
        boxtest::setStatus(76, 0);
        boxtest::setStatus(174, 0);
        boxtest::setStatus(122, 0);
        boxtest::setStatus(171, 0);
        setDouble(20, CLASS_1);
        // East, north and height of the station, equal to those in the record of ST. With the
        // station at 0/0 the azimuth of B1 is PI / 2 and that of B2 is 0, which makes the readings
        // in the tests easy to follow.
        setDouble(84, 0.0);
        setDouble(85, 0.0);
        setDouble(86, 10.0);
        setDouble(87, 1.5);
        fldtest::storeStation(JOB, "ST", 0.0, 0.0, 10.0, 1.6);
        fixedPoint("B1", 100.0, 0.0);   // due east
        fixedPoint("B2", 0.0, 100.0);   // due north
        // Only the north is known, so the search can find this point although no azimuth to it can
        // be computed.
        fixedPoint("NOPOS", U, 50.0);
    }
    void TearDown() override
    {
        // Failed assertions of the code under test are counted, not thrown, so every test checks
        // the count here, with the debug text as explanation.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    static void setText(std::uint16_t i_id, const char* i_pText) { ASSERT_EQ(RC_OK, SPL_SetSysString(i_id, i_pText)); }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[32] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    static void setDouble(std::uint16_t i_id, double i_value) { ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)); }
    static double value(std::uint16_t i_id) { return boxtest::sysValue(i_id); }
    static void fixedPoint(const char* i_pId, double i_e, double i_n)
    {
        FSFixedPointC point;
        point.setJobName(JOB);
        point.setPtId(i_pId);
        point.setEast(i_e);
        point.setNorth(i_n);
        ASSERT_TRUE(point.store());
    }
    // Lists the record types in storage order. Without wrapping, next() returns false at the last
    // record and ends the loop. An empty job never enters it, as there is no current record to
    // look at.
    static std::vector<int> jobRecordTypes()
    {
        std::vector<int> types;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(JOB);
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            types.push_back(FSItemC::getItemType(iter.current()));
        }
        return types;
    }
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }
    // Null while another program is on top or none is active, which the user key test uses to see
    // who has the screen.
    static SetOrientationApplC* program()
    {
        return dynamic_cast<SetOrientationApplC*>(YantelC::getInstance()->getActiveAppl());
    }
    // Null if no program is active or its dialog is of another type, so a caller that has not just
    // asserted the dialog id should check the result.
    template <class DialogT>
    static DialogT* dialog()
    {
        const ApplicationC* const pAppl = YantelC::getInstance()->getActiveAppl();
        return pAppl != nullptr ? dynamic_cast<DialogT*>(pAppl->getActiveDlg()) : nullptr;
    }

    // As a program's start dialog starts it.
    void startSetOrientation(char i_callerId = 'j')
    {
        // The program is not run directly: it travels in a start command handed out by a dialog,
        // so it lands on top of the running application. That is why one application is left when
        // it ends. The caller id given here comes back as the application id of the records.
        show([i_callerId](CommandC*& io_rpCmd) {
            auto* const pSor = new SetOrientationApplC(i_callerId);
            pSor->setInitFlag(true);
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(pSor, ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(SorSelectDlgC::DIALOG_ID, shownId());
    }
    // From the method choice to the point entry.
    void toPointEntry()
    {
        startSetOrientation();
        press(OS_KEY_F1);
        ASSERT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());
    }
    // The id accepted in the point entry by its first softkey.
    void accept(const char* i_pId)
    {
        auto* const pEntry = dialog<SorBsPtIdEntryDlgC>();
        ASSERT_NE(nullptr, pEntry);
        // The id is put straight into the entry's field, so only the softkey goes through the key
        // handling.
        pEntry->m_ptId = WStringC(i_pId);
        press(OS_KEY_F1);
    }
    // Aims in face I at the direction and records.
    void recordAt(double i_hz)
    {
        ASSERT_EQ(SorMeasureDlgC::DIALOG_ID, shownId());
        // The horizontal reading goes to value 21 and the zenith angle to value 22. A zenith angle
        // of PI / 2 is not above PI, so the reading counts as face I.
        setDouble(21, i_hz);
        setDouble(22, PI / 2);
        press(OS_KEY_F3);
    }
    // Two points measured, on to the results.
    void toResults()
    {
        toPointEntry();
        accept("B1");
        // An orientation is the azimuth minus the reading. B1 gives PI / 2 - (PI / 2 + 0.001) =
        // -0.001, and B2 below gives 0 - 0.002 = -0.002. The mean is -0.0015 and each point is off
        // it by 0.0005, so the residuals are small but not zero.
        recordAt(PI / 2 + 0.001);
        ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
        // In this box the first softkey asks for another point and the second goes on to the
        // results.
        press(OS_KEY_F1);
        accept("B2");
        recordAt(0.002);
        ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
        press(OS_KEY_F2);
        ASSERT_EQ(SorResultsDlgC::DIALOG_ID, shownId());
    }
};

TEST_F(SetOrientationTest, TwoBacksightPointsAreMeasuredAndTheOrientationSet)
{
    toResults();
    EXPECT_EQ("2", shownText(SorResultsDlgC::ADG_COUNT));
    EXPECT_EQ("ST", shownText(SorResultsDlgC::ADG_STATION));
    press(OS_KEY_F3);
    ASSERT_EQ(SorConfirmMsgBoxC::DIALOG_ID, shownId());
    // The box has no key to press here: it closes by itself at 800 and not a step earlier, and the
    // program ends with it.
    advance(799);
    EXPECT_EQ(SorConfirmMsgBoxC::DIALOG_ID, shownId());
    advance(1);
    EXPECT_EQ(1, nofAppls()) << "the program has ended";

    const std::vector<int> types = jobRecordTypes();
    // The first back sight's reading, recorded with its own orientation
    // alone, is stored again with the final mean before the result.
    const std::vector<int> expected = {FSItemC::FS_ORI_TARGET,         FSItemC::FS_ORI_TARGET,
                                       FSItemC::FS_MEASUREMENT,        FSItemC::FS_MEASUREMENT,
                                       FSItemC::FS_ORIENTATION_RESULT, FSItemC::FS_ORI_RESIDUAL,
                                       FSItemC::FS_ORI_RESIDUAL};
    // Must be an assertion that stops the test, because end() - 7 below is only valid with at
    // least seven records.
    ASSERT_GE(types.size(), expected.size());
    EXPECT_EQ(expected, std::vector<int>(types.end() - 7, types.end()));
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
        const int type = FSItemC::getItemType(iter.current());
        // These two come from SetUp and not from the program, so they do not carry its ids.
        if (type == FSItemC::FS_JOB_INFO || type == FSItemC::FS_STATION) {
            continue;
        }
        FSMeasurementC header; // every record type shares the header fields read here
        FSOriTargetC target;
        FSOrientationResultC result;
        FSOriResidualC residual;
        // A record has to be restored into the class of its own type. Whatever is not named here
        // is taken as a residual.
        FSRecordC* const pRecord = type == FSItemC::FS_MEASUREMENT ? static_cast<FSRecordC*>(&header)
                                   : type == FSItemC::FS_ORI_TARGET ? static_cast<FSRecordC*>(&target)
                                   : type == FSItemC::FS_ORIENTATION_RESULT ? static_cast<FSRecordC*>(&result)
                                                                             : static_cast<FSRecordC*>(&residual);
        ASSERT_TRUE(pRecord->restore(iter.current())) << type;
        EXPECT_EQ('j', pRecord->getApplicationId()) << type;
        EXPECT_EQ('g', pRecord->getSubApplicationId()) << type;
    }
    EXPECT_NEAR(PI / 2, value(426), 0.01) << "the circle reads about the azimuth of B1 there";
    EXPECT_EQ(0, boxtest::status(121));
    // The backsight left in the instrument is the first target of the run, not B2, which was
    // measured last. The east of 100 below confirms it.
    EXPECT_EQ("B1", text(72));
    double e = 0, n = 0, h = 0;
    getSystemCoordinates(&e, &n, &h);
    EXPECT_EQ(100.0, e);
}

TEST_F(SetOrientationTest, ResultsLeadToResidualsAndBackToMeasuring)
{
    toResults();
    press(OS_KEY_F1);
    ASSERT_EQ(SorResidualsDlgC::DIALOG_ID, shownId());
    auto* pResiduals = dialog<SorResidualsDlgC>();
    // The list opens on the point measured last, so one step to the right goes round to the first.
    EXPECT_EQ("2/2", narrow(pResiduals->getPageText()));
    press(OS_KEY_RIGHT);
    EXPECT_EQ("1/2", narrow(pResiduals->getPageText()));
    EXPECT_EQ("B1", narrow(pResiduals->getPointId()));
    press(OS_KEY_F1); // back to the results
    ASSERT_EQ(SorResultsDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F2); // measure more
    ASSERT_EQ(SorMeasureDlgC::DIALOG_ID, shownId());
    // Paging in the residuals also selects the point: measuring goes on with B1 although B2 was
    // the last one measured.
    EXPECT_EQ("B1", shownText(SorMeasureDlgC::ADG_POINT_ID)) << "the point last shown";
}

TEST_F(SetOrientationTest, ResidualsPageRoundThePointsOnlyFromTheList)
{
    toPointEntry();
    const char* ids[] = {"B1", "B2", "B3"};
    fixedPoint("B3", -100.0, 0.0);
    // B3 lies due west, at azimuth 3 * PI / 2. All three readings equal their azimuths, so the
    // orientation is 0.
    const double hz[] = {PI / 2, 0.0, 3 * PI / 2};
    for (int i = 0; i < 3; ++i) {
        accept(ids[i]);
        recordAt(hz[i]);
        // The first two rounds ask for a further point, the third goes to the results.
        press(i < 2 ? OS_KEY_F1 : OS_KEY_F2);
    }
    ASSERT_EQ(SorResultsDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    auto* const pResiduals = dialog<SorResidualsDlgC>();
    ASSERT_NE(nullptr, pResiduals);
    EXPECT_EQ("3/3", narrow(pResiduals->getPageText()));
    press(OS_KEY_RIGHT);
    EXPECT_EQ("1/3", narrow(pResiduals->getPageText()));
    EXPECT_EQ("B1", narrow(pResiduals->getPointId()));
    // To the left of the first entry comes the last one, so the list is a ring in both directions.
    press(OS_KEY_LEFT);
    EXPECT_EQ("3/3", narrow(pResiduals->getPageText()));
    EXPECT_EQ("B3", narrow(pResiduals->getPointId()));
    press(OS_KEY_PAGE); // the second page: the list has no focus there
    press(OS_KEY_RIGHT);
    EXPECT_EQ("3/3", narrow(pResiduals->getPageText())) << "no paging away from the list";
}

TEST_F(SetOrientationTest, LeavingTheResultsAsksUntilAnOrientationIsStored)
{
    toResults();
    press(OS_KEY_ESC);
    ASSERT_EQ(SorQuitMsgBoxC::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(SorResultsDlgC::DIALOG_ID, shownId()) << "the second softkey keeps the dialog";
    // Opens the residuals, so that escape is tried from there as well.
    press(OS_KEY_F1);
    press(OS_KEY_ESC);
    ASSERT_EQ(SorQuitMsgBoxC::DIALOG_ID, shownId()) << "in the residuals too";
    press(OS_KEY_F1);
    EXPECT_EQ(1, nofAppls());

    toResults();
    // The flag is set by hand instead of storing, which shows that the question depends on it
    // alone.
    program()->getSorData().setOriStored(1);
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls()) << "stored already: no question";
}

TEST_F(SetOrientationTest, ASetThatFailsBeepsAndTheResultsStay)
{
    toResults();
    // Without the station's record the results cannot be stored.
    setText(912, "OTHER");
    // The program read the station name when it started, so the changed string has no effect until
    // the values are read again.
    program()->getSorData().readSystemValues();
    boxtest::setStatus(30, 1);
    // Drops the beeps of the way here, so that only the one from the failed set is counted.
    m_observer.clear();
    press(OS_KEY_F3);
    EXPECT_EQ(SorResultsDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
}

TEST_F(SetOrientationTest, EscapeWhereNoDialogTakesItEndsTheProgram)
{
    startSetOrientation();
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
    toPointEntry();
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
    // Leaving before a measurement writes nothing to the job. The fixed points of SetUp do not
    // show up in this list.
    EXPECT_EQ(std::vector<int>({FSItemC::FS_JOB_INFO, FSItemC::FS_STATION}), jobRecordTypes());
}

TEST_F(SetOrientationTest, ThePointSearchHandsItsPointToTheMeasuring)
{
    struct Case {
        const char* id;
        bool choose;
        AdgetC::IdT after;
    };
    // The order matters: the first two cases end in the point entry, where the next one begins,
    // while the last one moves on to measuring and so must stay last.
    const Case cases[] = {
        {"NOPOS", true, SorMsgBox2160C::DIALOG_ID}, // no E: the box, then the entry again
        {"B1", false, SorBsPtIdEntryDlgC::DIALOG_ID}, // the search left without a point
        {"B1", true, SorMeasureDlgC::DIALOG_ID},      // a point with E and N: measured at once
    };
    toPointEntry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());
        dialog<SorBsPtIdEntryDlgC>()->m_ptId = WStringC(c.id);
        press(OS_KEY_F2);
        ASSERT_EQ(PtSrchC::DLG_LIST, shownId());
        press(c.choose ? OS_KEY_ENTER : OS_KEY_ESC);
        EXPECT_EQ(c.after, shownId());
        if (c.after == SorMsgBox2160C::DIALOG_ID) {
            // The box closes by itself. The point it refused has still become the current target,
            // as the checks below show.
            advance(800);
            EXPECT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());
            const SorPointC* const pCurrent = program()->getSorData().getCurrTargPnt();
            ASSERT_NE(nullptr, pCurrent);
            EXPECT_STREQ("NOPOS", pCurrent->getPtId()) << "the current, unmeasured target";
        }
    }
    EXPECT_EQ(SetOrientationApplC::ST_MEASURE, program()->getApplState());
}

TEST_F(SetOrientationTest, TheFncMenuOpensOnTopAndLeavesTheStateAlone)
{
    for (const double accuracy : {CLASS_1, CLASS_2}) {
        setDouble(20, accuracy);
        toPointEntry();
        press(OS_KEY_FNC);
        EXPECT_EQ(accuracy == CLASS_1 ? 4000 : 4050, shownId());
        press(OS_KEY_ESC);
        // Leaving the menu may bring up this box first; it has to be answered before the point
        // entry is back.
        if (shownId() == FncMsg6570C::DIALOG_ID) {
            press(OS_KEY_F1); // the units shown are dropped
        }
        EXPECT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(SetOrientationApplC::ST_BS_PT_ID_ENTRY, program()->getApplState());
        press(OS_KEY_ESC);
        // The program has to be gone before the next round, which starts it again with the other
        // accuracy.
        ASSERT_EQ(1, nofAppls());
    }
}

TEST_F(SetOrientationTest, TheUserKeyRunsItsFunctionOrBeeps)
{
    boxtest::setStatus(30, 1);
    toPointEntry();
    // Status 204 chooses the function behind the user key. With 14 the key only beeps, with 0 it
    // switches the EDM mode.
    boxtest::setStatus(204, 14);
    m_observer.clear();
    press(OS_KEY_USER);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());

    boxtest::setStatus(204, 0);
    // Changed behind the program's back: its station can only show 7.0 later if it reads the
    // values again once the function is done.
    setDouble(84, 7.0);
    press(OS_KEY_USER);
    EXPECT_EQ(QteMsg5930C::DIALOG_ID, shownId()) << "the new EDM mode is shown";
    advance(800);
    EXPECT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(7.0, program()->getSorData().m_station.getEast()) << "the data's values read again";
    EXPECT_EQ(SetOrientationApplC::ST_BS_PT_ID_ENTRY, program()->getApplState());
}

// The functions that start a program bring it on top of the orientation,
// which comes back where it was when the program ends.
TEST_F(SetOrientationTest, TheUserKeyStartsTheProgramsOfItsFunctions)
{
    toPointEntry();
    for (const std::int16_t function : {4, 5, 6, 12}) {
        SCOPED_TRACE(function);
        boxtest::setStatus(204, function);
        press(OS_KEY_USER);
        EXPECT_EQ(nullptr, program()) << "another program on top";
        // The programs need a different number of escapes to end. The loop stops as soon as the
        // orientation is back on top, since one escape more would end that too. The limit of four
        // keeps a program that does not end from hanging the test.
        for (int n = 0; n < 4 && program() == nullptr; ++n) {
            press(OS_KEY_ESC);
        }
        EXPECT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());
    }
}

} // namespace
